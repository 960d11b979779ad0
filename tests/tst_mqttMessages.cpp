// What goes to an MQTT broker: the broker URL, the topics, the state document and Home Assistant's
// discovery messages, field by field; the discovery's templates are rendered by Jinja, as Home
// Assistant renders them, against the state documents the program writes.
#include "actions/mqttMessages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QtTest>

Q_DECLARE_METATYPE(MqttBroker)

namespace
{
NutUpsTable liveTable()
{
  NutUpsTable t;
  t.upsName = "vt-40a";
  t.stale = false;
  t.variables = {{"ups.mfr", "Norvex"},        {"ups.model", "VT-40A"},         {"ups.serial", "2411-00042"},
                 {"ups.firmware", "1.07"},     {"ups.status", "OB DISCHRG LB"}, {"ups.temperature", "31.5"},
                 {"input.voltage", "0.00"},    {"output.voltage", "24.10"},     {"output.current", "18.50"},
                 {"battery.voltage", "25.50"}, {"battery.current", "-12.00"},   {"battery.runtime", "1500"}};
  return t;
}

QJsonObject json(const QByteArray &payload)
{
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(payload, &error);
  if (error.error != QJsonParseError::NoError)
    qWarning() << "not JSON:" << payload << error.errorString();
  return document.object();
}

// Renders each template against each state document with Jinja, the template engine Home
// Assistant uses; the answer is one line per pair.
QStringList rendered(const QStringList &templates, const QList<QByteArray> &states)
{
  const char *script = R"(
import json, sys
from jinja2 import Environment
job = json.load(sys.stdin)
env = Environment()
for template in job['templates']:
    for state in job['states']:
        print(env.from_string(template).render(value_json=json.loads(state)).strip())
)";
  QJsonArray stateTexts;
  for (const QByteArray &s : states)
    stateTexts.append(QString::fromUtf8(s));
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script)});
  python.write(QJsonDocument(QJsonObject{{QStringLiteral("templates"), QJsonArray::fromStringList(templates)},
                                         {QStringLiteral("states"), stateTexts}})
                   .toJson());
  python.closeWriteChannel();
  if (!python.waitForFinished(30000) || python.exitCode() != 0)
    qWarning() << "jinja:" << python.readAllStandardError();
  return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
} // namespace

class MqttMessagesTest : public QObject
{
  Q_OBJECT

private slots:
  void brokerUrls_data()
  {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << "mqtt://broker.plant" << true << false << "broker.plant" << 1883 << ""
                           << "";
    QTest::newRow("port") << "mqtt://10.0.0.5:1884" << true << false << "10.0.0.5" << 1884 << ""
                          << "";
    QTest::newRow("tls default port") << "mqtts://broker" << true << true << "broker" << 8883 << ""
                                      << "";
    QTest::newRow("login, encoded") << "mqtt://ups%40hall3:p%40ss%3Aword@broker:1883" << true << false
                                    << "broker" << 1883 << "ups@hall3"
                                    << "p@ss:word";
    QTest::newRow("user only") << "mqtts://ups@broker" << true << true << "broker" << 8883 << "ups"
                               << "";
    QTest::newRow("IPv6") << "mqtt://[::1]:1885" << true << false << "::1" << 1885 << ""
                          << "";
    QTest::newRow("other scheme") << "http://broker" << false << false << "" << 0 << ""
                                  << "";
    QTest::newRow("no scheme") << "broker:1883" << false << false << "" << 0 << ""
                               << "";
    QTest::newRow("no host") << "mqtt://" << false << false << "" << 0 << ""
                             << "";
    QTest::newRow("port 0") << "mqtt://broker:0" << false << false << "" << 0 << ""
                            << "";
    QTest::newRow("port too large") << "mqtt://broker:70000" << false << false << "" << 0 << ""
                                    << "";
    QTest::newRow("password without user") << "mqtt://:secret@broker" << false << false << "" << 0 << ""
                                           << "";
    QTest::newRow("path") << "mqtt://broker/topic" << false << false << "" << 0 << ""
                          << "";
  }

  void brokerUrls()
  {
    QFETCH(QString, url);
    QFETCH(bool, valid);
    QString error;
    const std::optional<MqttBroker> broker = parseMqttBrokerUrl(url, &error);
    QCOMPARE(broker.has_value(), valid);
    if (!valid) {
      QVERIFY2(error.contains(url), qPrintable(error)); // the message names what was given
      return;
    }
    QFETCH(bool, tls);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QCOMPARE(broker->tls, tls);
    QCOMPARE(broker->host, host);
    QCOMPARE(int(broker->port), port);
    QCOMPARE(broker->user, user);
    QCOMPARE(broker->password, password);
  }

  // Each of host and UPS stays one topic level, whatever characters the names hold.
  void prefixKeepsOneLevelPerName()
  {
    QCOMPARE(defaultMqttPrefix(QStringLiteral("plc-hall3"), "vt-40a"),
             QStringLiteral("talvane/plc-hall3/vt-40a"));
    QCOMPARE(defaultMqttPrefix(QStringLiteral("hall 3/+#"), "ups one"),
             QStringLiteral("talvane/hall_3_/ups_one"));
    QCOMPARE(defaultMqttPrefix(QString(), ""), QStringLiteral("talvane/_/_"));
  }

  void stateCarriesValuesOnlyWhileLive()
  {
    const NutUpsTable table = liveTable();
    MqttStateSource source{table};
    source.link = MqttLink::Live;
    source.modeText = QStringLiteral("Buffer operation");
    source.alarm = QStringLiteral("buffer");
    source.ipcShutdownPending = true;
    source.time = QStringLiteral("2026-12-12T14:00:00+01:00");
    const QJsonObject live = json(mqttStatePayload(source));
    QCOMPARE(live[QStringLiteral("link")].toString(), QStringLiteral("live"));
    QCOMPARE(live[QStringLiteral("model")].toString(), QStringLiteral("VT-40A"));
    QCOMPARE(live[QStringLiteral("serial")].toString(), QStringLiteral("2411-00042"));
    QCOMPARE(live[QStringLiteral("status")].toString(), QStringLiteral("OB DISCHRG LB"));
    QCOMPARE(live[QStringLiteral("mode")].toString(), QStringLiteral("Buffer operation"));
    QCOMPARE(live[QStringLiteral("alarm")].toString(), QStringLiteral("buffer"));
    QCOMPARE(live[QStringLiteral("ipc_shutdown_pending")].toBool(), true);
    QCOMPARE(live[QStringLiteral("time")].toString(), source.time);
    const QJsonObject values = live[QStringLiteral("values")].toObject();
    QCOMPARE(values.size(), 7);
    const QJsonObject output = values[QStringLiteral("output.voltage")].toObject();
    QCOMPARE(output[QStringLiteral("value")].toDouble(), 24.1);
    QCOMPARE(output[QStringLiteral("unit")].toString(), QStringLiteral("V"));
    QCOMPARE(values[QStringLiteral("battery.current")].toObject()[QStringLiteral("value")].toDouble(), -12.0);
    QCOMPARE(values[QStringLiteral("ups.temperature")].toObject()[QStringLiteral("unit")].toString(),
             QStringLiteral("°C"));
    QCOMPARE(values[QStringLiteral("battery.runtime")].toObject()[QStringLiteral("unit")].toString(),
             QStringLiteral("s"));

    // A lost link: the document says so and shows nothing of the device as current, even while
    // the table still holds the last values.
    source.link = MqttLink::Lost;
    const QJsonObject lost = json(mqttStatePayload(source));
    QCOMPARE(lost[QStringLiteral("link")].toString(), QStringLiteral("lost"));
    QVERIFY(lost[QStringLiteral("values")].toObject().isEmpty());
    QVERIFY(!lost.contains(QStringLiteral("status")));
    const NutUpsTable stale;
    MqttStateSource none{stale};
    QCOMPARE(json(mqttStatePayload(none))[QStringLiteral("link")].toString(),
             QStringLiteral("not monitored"));
  }

  void eventIsOneRow()
  {
    const QJsonObject event =
        json(mqttEventPayload(QStringLiteral("VT-40A"), QStringLiteral("12.12.2026"),
                              QStringLiteral("14:00:01"), QStringLiteral("Buffer \"operation\"")));
    QCOMPARE(event[QStringLiteral("device")].toString(), QStringLiteral("VT-40A"));
    QCOMPARE(event[QStringLiteral("date")].toString(), QStringLiteral("12.12.2026"));
    QCOMPARE(event[QStringLiteral("time")].toString(), QStringLiteral("14:00:01"));
    QCOMPARE(event[QStringLiteral("event")].toString(), QStringLiteral("Buffer \"operation\""));
  }

  // Field by field as Home Assistant's MQTT discovery documents them: one retained config message
  // per entity, below <prefix>/<component>/<node>/<object>/config, with a unique id, the state and
  // availability topics and the device it belongs to.
  void discoveryDescribesEveryEntity()
  {
    const MqttTopics topics{QStringLiteral("talvane/plc-hall3/vt-40a")};
    const QVector<MqttMessage> messages =
        homeAssistantDiscovery(QStringLiteral("homeassistant"), topics, liveTable());
    QCOMPARE(messages.size(), 7 + 6);
    QSet<QString> uniqueIds;
    QSet<QString> topicsSeen;
    for (const MqttMessage &m : messages) {
      QVERIFY(m.retained);
      const QStringList levels = m.topic.split(QLatin1Char('/'));
      QCOMPARE(levels.size(), 5);
      QCOMPARE(levels[0], QStringLiteral("homeassistant"));
      QVERIFY2(levels[1] == QLatin1String("sensor") || levels[1] == QLatin1String("binary_sensor"),
               qPrintable(m.topic));
      QCOMPARE(levels[2], QStringLiteral("talvane_2411-00042"));
      QCOMPARE(levels[4], QStringLiteral("config"));
      const QJsonObject config = json(m.payload);
      QVERIFY(!config[QStringLiteral("name")].toString().isEmpty());
      QCOMPARE(config[QStringLiteral("unique_id")].toString(), levels[2] + QLatin1Char('_') + levels[3]);
      uniqueIds.insert(config[QStringLiteral("unique_id")].toString());
      topicsSeen.insert(m.topic);
      QCOMPARE(config[QStringLiteral("state_topic")].toString(), topics.state());
      QCOMPARE(config[QStringLiteral("availability_topic")].toString(), topics.availability());
      QCOMPARE(config[QStringLiteral("payload_available")].toString(), QStringLiteral("online"));
      QCOMPARE(config[QStringLiteral("payload_not_available")].toString(), QStringLiteral("offline"));
      QVERIFY(!config[QStringLiteral("value_template")].toString().isEmpty());
      const QJsonObject device = config[QStringLiteral("device")].toObject();
      QCOMPARE(device[QStringLiteral("identifiers")].toArray(),
               QJsonArray{QStringLiteral("talvane_2411-00042")});
      QCOMPARE(device[QStringLiteral("name")].toString(), QStringLiteral("vt-40a"));
      QCOMPARE(device[QStringLiteral("manufacturer")].toString(), QStringLiteral("Norvex"));
      QCOMPARE(device[QStringLiteral("model")].toString(), QStringLiteral("VT-40A"));
      QCOMPARE(device[QStringLiteral("serial_number")].toString(), QStringLiteral("2411-00042"));
      QCOMPARE(device[QStringLiteral("sw_version")].toString(), QStringLiteral("1.07"));
      if (levels[1] == QLatin1String("sensor")) {
        QCOMPARE(config[QStringLiteral("state_class")].toString(), QStringLiteral("measurement"));
        const QString unit = config[QStringLiteral("unit_of_measurement")].toString();
        const QString deviceClass = config[QStringLiteral("device_class")].toString();
        // The units Home Assistant accepts for each device class.
        const QHash<QString, QStringList> units{{QStringLiteral("voltage"), {QStringLiteral("V")}},
                                                {QStringLiteral("current"), {QStringLiteral("A")}},
                                                {QStringLiteral("temperature"), {QStringLiteral("°C")}},
                                                {QStringLiteral("duration"), {QStringLiteral("s")}}};
        QVERIFY2(units.value(deviceClass).contains(unit), qPrintable(deviceClass + QLatin1Char(' ') + unit));
      } else {
        const QString deviceClass = config[QStringLiteral("device_class")].toString();
        QVERIFY2(deviceClass.isEmpty() || deviceClass == QLatin1String("battery") ||
                     deviceClass == QLatin1String("problem"),
                 qPrintable(deviceClass));
      }
    }
    QCOMPARE(uniqueIds.size(), messages.size());
    QCOMPARE(topicsSeen.size(), messages.size());

    // A table without storage values describes no storage sensors.
    NutUpsTable noStorage = liveTable();
    noStorage.variables.erase(
        std::remove_if(noStorage.variables.begin(), noStorage.variables.end(),
                       [](const NutVariable &v) { return v.name.startsWith("battery."); }),
        noStorage.variables.end());
    QCOMPARE(homeAssistantDiscovery(QStringLiteral("ha"), topics, noStorage).size(), 4 + 6);
  }

  // The templates rendered against a live and a lost document: values and flags while live,
  // "None" (unknown) and the link flag after the loss.
  void discoveryTemplatesReadTheState()
  {
    const NutUpsTable table = liveTable();
    MqttStateSource source{table};
    source.link = MqttLink::Live;
    source.ipcShutdownPending = true;
    const QByteArray live = mqttStatePayload(source);
    source.link = MqttLink::Lost;
    source.ipcShutdownPending = false;
    const QByteArray lost = mqttStatePayload(source);

    QHash<QString, QString> templates; // object id -> template
    for (const MqttMessage &m : homeAssistantDiscovery(QStringLiteral("homeassistant"), MqttTopics{}, table))
      templates.insert(m.topic.section(QLatin1Char('/'), 3, 3),
                       json(m.payload)[QStringLiteral("value_template")].toString());
    const QStringList ids{QStringLiteral("output_voltage"),       QStringLiteral("remaining_buffer_time"),
                          QStringLiteral("on_battery"),           QStringLiteral("low_storage"),
                          QStringLiteral("replace_storage"),      QStringLiteral("overload"),
                          QStringLiteral("ipc_shutdown_pending"), QStringLiteral("link_lost")};
    QStringList chosen;
    for (const QString &id : ids)
      chosen << templates.value(id);
    const QStringList expected{QStringLiteral("24.1"), QStringLiteral("None"), // output voltage
                               QStringLiteral("1500"), QStringLiteral("None"), // buffer time
                               QStringLiteral("ON"),   QStringLiteral("OFF"),  // on battery
                               QStringLiteral("ON"),   QStringLiteral("OFF"),  // low storage
                               QStringLiteral("OFF"),  QStringLiteral("OFF"),  // replace storage
                               QStringLiteral("OFF"),  QStringLiteral("OFF"),  // overload
                               QStringLiteral("ON"),   QStringLiteral("OFF"),  // IPC shutdown
                               QStringLiteral("OFF"),  QStringLiteral("ON")};  // link lost
    QCOMPARE(rendered(chosen, {live, lost}), expected);
  }
};

QTEST_GUILESS_MAIN(MqttMessagesTest)
#include "tst_mqttMessages.moc"
