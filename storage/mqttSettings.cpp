#include "mqttSettings.h"

#include "namedSettings.h"

namespace
{
const QString table = QStringLiteral("Mqtt");
} // namespace

MqttSettings readMqttSettings()
{
  MqttSettings settings;
  for (const auto &row : readNamedSettings(table)) {
    const QString &name = row.first;
    const QString &value = row.second;
    if (name == QLatin1String("enabled"))
      settings.enabled = value == QLatin1String("1");
    else if (name == QLatin1String("url"))
      settings.url = value;
    else if (name == QLatin1String("password"))
      settings.password = value;
    else if (name == QLatin1String("caFile"))
      settings.caFile = value;
    else if (name == QLatin1String("prefix"))
      settings.prefix = value;
    else if (name == QLatin1String("discoveryPrefix") && !value.isEmpty())
      settings.discoveryPrefix = value;
  }
  return settings;
}

void storeMqttSetting(const QString &name, const QString &value)
{
  storeNamedSetting(table, name, value);
}
