#include "mqttMessages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>

namespace
{
// The measured values of the network server's table, as a dashboard shows them.
struct MeasuredValue {
  const char *variable; // the table's name, also the key in the state document
  const char *objectId; // the entity's id below the device
  const char *name;     // the entity's name in Home Assistant
  const char *unit;
  const char *deviceClass; // Home Assistant's sensor device class
};
const MeasuredValue measuredValues[] = {
    {"input.voltage", "input_voltage", "Input voltage", "V", "voltage"},
    {"output.voltage", "output_voltage", "Output voltage", "V", "voltage"},
    {"output.current", "output_current", "Output current", "A", "current"},
    {"battery.voltage", "storage_voltage", "Storage voltage", "V", "voltage"},
    {"battery.current", "storage_current", "Storage current", "A", "current"},
    {"battery.runtime", "remaining_buffer_time", "Remaining buffer time", "s", "duration"},
    {"ups.temperature", "temperature", "Temperature", "°C", "temperature"},
};

// The binary sensors: on when the template gives ON.
struct Flag {
  const char *objectId;
  const char *name;
  const char *deviceClass; // empty: none
  const char *valueTemplate;
};
const Flag flags[] = {
    {"on_battery", "On battery", "",
     "{{ 'ON' if 'OB' in (value_json.status | default('')).split() else 'OFF' }}"},
    {"low_storage", "Low storage", "battery",
     "{{ 'ON' if 'LB' in (value_json.status | default('')).split() else 'OFF' }}"},
    {"replace_storage", "Replace storage", "problem",
     "{{ 'ON' if 'RB' in (value_json.status | default('')).split() else 'OFF' }}"},
    {"overload", "Overload", "problem",
     "{{ 'ON' if 'OVER' in (value_json.status | default('')).split() else 'OFF' }}"},
    {"ipc_shutdown_pending", "IPC shutdown pending", "",
     "{{ 'ON' if value_json.ipc_shutdown_pending else 'OFF' }}"},
    {"link_lost", "Link lost", "problem", "{{ 'OFF' if value_json.link == 'live' else 'ON' }}"},
};

// One topic level or id: only letters, digits, '-' and '_'.
QString topicLevel(QString text)
{
  static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9_-]+"));
  text.replace(other, QStringLiteral("_"));
  return text.isEmpty() ? QStringLiteral("_") : text;
}

QString text(const NutUpsTable &table, const char *name)
{
  const QByteArray *value = table.value(name);
  return value ? QString::fromUtf8(*value) : QString();
}

QString linkName(MqttLink link)
{
  switch (link) {
  case MqttLink::Live:
    return QStringLiteral("live");
  case MqttLink::Lost:
    return QStringLiteral("lost");
  case MqttLink::NotMonitored:
    break;
  }
  return QStringLiteral("not monitored");
}

QByteArray compact(const QJsonObject &object)
{
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}
} // namespace

std::optional<MqttBroker> parseMqttBrokerUrl(const QString &url, QString *error)
{
  const auto fail = [error](const QString &why) -> std::optional<MqttBroker> {
    if (error)
      *error = why;
    return std::nullopt;
  };
  const QUrl parsed(url, QUrl::StrictMode);
  if (!parsed.isValid())
    return fail(QStringLiteral("'%1' is no URL").arg(url));
  MqttBroker broker;
  if (parsed.scheme() == QLatin1String("mqtts"))
    broker.tls = true;
  else if (parsed.scheme() != QLatin1String("mqtt"))
    return fail(QStringLiteral("'%1': the URL starts with mqtt:// or mqtts://").arg(url));
  broker.host = parsed.host();
  if (broker.host.isEmpty())
    return fail(QStringLiteral("'%1' names no broker host").arg(url));
  if (!parsed.path().isEmpty() && parsed.path() != QLatin1String("/"))
    return fail(QStringLiteral("'%1': a broker URL has no path").arg(url));
  if (parsed.hasQuery() || parsed.hasFragment())
    return fail(QStringLiteral("'%1': a broker URL has no query or fragment").arg(url));
  const int port = parsed.port(broker.tls ? 8883 : 1883);
  if (port <= 0 || port > 65535)
    return fail(QStringLiteral("'%1': the port is 1 to 65535").arg(url));
  broker.port = static_cast<quint16>(port);
  broker.user = parsed.userName(QUrl::FullyDecoded);
  broker.password = parsed.password(QUrl::FullyDecoded);
  if (broker.user.isEmpty() && !broker.password.isEmpty())
    return fail(QStringLiteral("'%1': a password needs a user name").arg(url));
  return broker;
}

QString defaultMqttPrefix(const QString &hostName, const QByteArray &upsName)
{
  return QStringLiteral("talvane/") + topicLevel(hostName) + QLatin1Char('/') +
         topicLevel(QString::fromUtf8(upsName));
}

QByteArray mqttStatePayload(const MqttStateSource &source)
{
  QJsonObject state;
  state[QStringLiteral("link")] = linkName(source.link);
  state[QStringLiteral("mode")] = source.modeText;
  state[QStringLiteral("alarm")] = source.alarm;
  state[QStringLiteral("ipc_shutdown_pending")] = source.ipcShutdownPending;
  state[QStringLiteral("time")] = source.time;
  const NutUpsTable &table = source.table;
  QJsonObject values;
  if (source.link == MqttLink::Live && !table.stale) {
    state[QStringLiteral("model")] = text(table, "ups.model");
    state[QStringLiteral("serial")] = text(table, "ups.serial");
    state[QStringLiteral("firmware")] = text(table, "ups.firmware");
    state[QStringLiteral("status")] = text(table, "ups.status");
    for (const MeasuredValue &m : measuredValues) {
      const QByteArray *value = table.value(m.variable);
      bool number = false;
      const double reading = value ? value->toDouble(&number) : 0.0;
      if (!number || !std::isfinite(reading))
        continue;
      values[QLatin1String(m.variable)] = QJsonObject{{QStringLiteral("value"), reading},
                                                      {QStringLiteral("unit"), QString::fromUtf8(m.unit)}};
    }
  }
  state[QStringLiteral("values")] = values;
  return compact(state);
}

QByteArray mqttEventPayload(const QString &device, const QString &date, const QString &time,
                            const QString &text)
{
  return compact(QJsonObject{{QStringLiteral("device"), device},
                             {QStringLiteral("date"), date},
                             {QStringLiteral("time"), time},
                             {QStringLiteral("event"), text}});
}

QVector<MqttMessage> homeAssistantDiscovery(const QString &discoveryPrefix, const MqttTopics &topics,
                                            const NutUpsTable &table)
{
  const QString serial = text(table, "ups.serial");
  const QString node =
      QStringLiteral("talvane_") + topicLevel(serial.isEmpty() ? QString::fromUtf8(table.upsName) : serial);
  const QJsonObject device{{QStringLiteral("identifiers"), QJsonArray{node}},
                           {QStringLiteral("name"), QString::fromUtf8(table.upsName)},
                           {QStringLiteral("manufacturer"), text(table, "ups.mfr")},
                           {QStringLiteral("model"), text(table, "ups.model")},
                           {QStringLiteral("serial_number"), serial},
                           {QStringLiteral("sw_version"), text(table, "ups.firmware")}};
  const auto entity = [&](const char *component, const char *objectId, const char *name) {
    QJsonObject config{{QStringLiteral("name"), QString::fromUtf8(name)},
                       {QStringLiteral("unique_id"), node + QLatin1Char('_') + QLatin1String(objectId)},
                       {QStringLiteral("object_id"), node + QLatin1Char('_') + QLatin1String(objectId)},
                       {QStringLiteral("state_topic"), topics.state()},
                       {QStringLiteral("availability_topic"), topics.availability()},
                       {QStringLiteral("payload_available"), QStringLiteral("online")},
                       {QStringLiteral("payload_not_available"), QStringLiteral("offline")},
                       {QStringLiteral("device"), device}};
    const QString topic = discoveryPrefix + QLatin1Char('/') + QLatin1String(component) + QLatin1Char('/') +
                          node + QLatin1Char('/') + QLatin1String(objectId) + QStringLiteral("/config");
    return std::make_pair(topic, config);
  };

  QVector<MqttMessage> messages;
  for (const MeasuredValue &m : measuredValues) {
    if (!table.value(m.variable))
      continue;
    auto [topic, config] = entity("sensor", m.objectId, m.name);
    const QString key = QLatin1String(m.variable);
    // A value missing from the document (link not live) is "None": Home Assistant shows unknown.
    config[QStringLiteral("value_template")] =
        QStringLiteral("{% if '%1' in value_json['values'] %}{{ value_json['values']['%1'].value }}"
                       "{% else %}None{% endif %}")
            .arg(key);
    config[QStringLiteral("unit_of_measurement")] = QString::fromUtf8(m.unit);
    config[QStringLiteral("device_class")] = QLatin1String(m.deviceClass);
    config[QStringLiteral("state_class")] = QStringLiteral("measurement");
    messages.append({topic, compact(config), true});
  }
  for (const Flag &f : flags) {
    auto [topic, config] = entity("binary_sensor", f.objectId, f.name);
    config[QStringLiteral("value_template")] = QLatin1String(f.valueTemplate);
    if (*f.deviceClass)
      config[QStringLiteral("device_class")] = QLatin1String(f.deviceClass);
    messages.append({topic, compact(config), true});
  }
  return messages;
}
