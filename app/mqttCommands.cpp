// The system page's box for the fleet's MQTT broker.
#include "upsApp.h"

#include "mqttStep.h"
#include "stateParts.h"

QVariantMap upsApp::mqttState() const
{
  const AppState &s = appState();
  const MqttSettings &st = s.mqtt.settings;
  const bool forThisRun = !s.mqtt.commandLineUrl.isEmpty();
  return {{QStringLiteral("enabled"), st.enabled || forThisRun},
          {QStringLiteral("url"), forThisRun ? urlWithoutPassword(s.mqtt.commandLineUrl) : st.url},
          {QStringLiteral("password"), st.password},
          {QStringLiteral("switchText"), languageText(s.language, TextSlot::mqttSwitch)},
          {QStringLiteral("urlText"), languageText(s.language, TextSlot::mqttBroker)},
          {QStringLiteral("passwordText"), languageText(s.language, TextSlot::nutServerPassword)}};
}

void upsApp::receiveFromQml_SetMqtt(QString name, QString value)
{
  AppState &s = appState();
  QString error;
  if (name == QLatin1String("enabled")) {
    if (value != QLatin1String("1"))
      s.mqtt.commandLineUrl.clear(); // switched off by hand: also for this run
    storeMqttSetting(name, value == QLatin1String("1") ? value : QStringLiteral("0"));
  } else if (name == QLatin1String("url")) {
    error = storeMqttBrokerUrl(value);
  } else if (name == QLatin1String("password")) {
    storeMqttSetting(name, value);
  } else {
    return;
  }
  if (!error.isEmpty()) {
    s.mqtt.status = languageText(s.language, TextSlot::mqttUrlRefused).arg(error);
    postMessage(s.loop.message, s.mqtt.status);
  } else {
    applyMqttSettings(s);
  }
}
