// The service program publishing a simulated UPS to Debian's mosquitto, as a plant's fleet sees it
// through mosquitto_sub: retained state and availability, discovery, a mains failure in the state
// and the events, the last will after SIGKILL, and the broker set up with the settings options.
#include "actions/mqttMessages.h"
#include "mqttBrokerProcess.h"
#include "simulatorProcess.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>
#include <QtTest>

#include <csignal>

namespace
{
const QString upsPrefix = defaultMqttPrefix(QSysInfo::machineHostName(), "vt-40a");

QProcessEnvironment withoutDisplay()
{
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    env.remove(QLatin1String(name));
  return env;
}

// Runs the service program to its end (settings options) and returns its standard output.
QString runToEnd(const QStringList &arguments, int *exitCode = nullptr)
{
  QProcess p;
  p.setProcessEnvironment(withoutDisplay());
  p.start(QStringLiteral(TALVANE_SERVICE_EXE), arguments);
  p.waitForFinished(30000);
  if (exitCode)
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

class Service
{
public:
  Service(const QString &folder, const QString &port, const QStringList &extra)
  {
    process.setProcessEnvironment(withoutDisplay());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(
        QStringLiteral(TALVANE_SERVICE_EXE),
        QStringList{QStringLiteral("--data-folder"), folder, QStringLiteral("--serial-port"), port} + extra);
    process.waitForStarted(10000);
  }
  ~Service()
  {
    if (process.state() != QProcess::NotRunning) {
      process.terminate();
      if (!process.waitForFinished(10000))
        process.kill();
    }
  }
  QProcess process;
};
} // namespace

class tst_mqttService : public QObject
{
  Q_OBJECT

private slots:
  void fleetSeesTheUps()
  {
    MqttBrokerProcess broker;
    SimulatorProcess simulator({});
    QVERIFY(!simulator.ports.isEmpty());
    QTemporaryDir data;
    MqttSubscriber sub(broker, {upsPrefix + QStringLiteral("/#"), QStringLiteral("homeassistant/#")});
    Service service(data.path(), simulator.ports.constFirst(),
                    {QStringLiteral("--mqtt-broker"), broker.url()});

    const QString state =
        sub.waitFor(upsPrefix + QStringLiteral("/state"), QStringLiteral("\"status\":\"OL\""));
    QVERIFY2(!state.isEmpty(), qPrintable(sub.messages().join(QLatin1Char('\n'))));
    const QJsonObject live = QJsonDocument::fromJson(state.toUtf8()).object();
    QCOMPARE(live.value(QStringLiteral("model")).toString(), QStringLiteral("VT-40A"));
    QCOMPARE(live.value(QStringLiteral("link")).toString(), QStringLiteral("live"));
    QVERIFY(live.value(QStringLiteral("values")).toObject().contains(QStringLiteral("battery.voltage")));
    QVERIFY(!sub.waitFor(upsPrefix + QStringLiteral("/event"), QStringLiteral("Mains operation")).isEmpty());

    // Discovery: every entity follows this UPS's topics.
    QTRY_VERIFY_WITH_TIMEOUT(sub.messages().filter(QStringLiteral("homeassistant/")).size() >= 12, 10000);
    for (const QString &line : sub.messages().filter(QRegularExpression(QStringLiteral("^homeassistant/")))) {
      const QString topic = line.section(QLatin1Char(' '), 0, 0);
      const QJsonObject config = QJsonDocument::fromJson(line.section(QLatin1Char(' '), 1).toUtf8()).object();
      QVERIFY2(topic.endsWith(QLatin1String("/config")), qPrintable(topic));
      QCOMPARE(config.value(QStringLiteral("state_topic")).toString(), upsPrefix + QStringLiteral("/state"));
      QCOMPARE(config.value(QStringLiteral("availability_topic")).toString(),
               upsPrefix + QStringLiteral("/availability"));
      QVERIFY(config.value(QStringLiteral("device")).toObject().contains(QStringLiteral("identifiers")));
    }

    // Retained: a dashboard started now sees the program and the state at once.
    {
      MqttSubscriber late(broker,
                          {upsPrefix + QStringLiteral("/availability"), upsPrefix + QStringLiteral("/state")},
                          {QStringLiteral("--retained-only"), QStringLiteral("-C"), QStringLiteral("2")});
      QVERIFY(late.process.waitForFinished(10000));
      QCOMPARE(late.payloads(upsPrefix + QStringLiteral("/availability")),
               QStringList{QStringLiteral("online")});
      QVERIFY(late.payloads(upsPrefix + QStringLiteral("/state"))
                  .constFirst()
                  .contains(QLatin1String("\"link\":\"live\"")));
    }

    // A mains failure reaches the state and the events.
    const int states = sub.payloads(upsPrefix + QStringLiteral("/state")).size();
    const int events = sub.payloads(upsPrefix + QStringLiteral("/event")).size();
    simulator.command(QStringLiteral("mode buffer"));
    QVERIFY(!sub.waitFor(upsPrefix + QStringLiteral("/state"), QStringLiteral("\"status\":\"OB"), states)
                 .isEmpty());
    QVERIFY(!sub.waitFor(upsPrefix + QStringLiteral("/event"), QStringLiteral("Buffer operation"), events)
                 .isEmpty());

    // The device falls silent: the link's loss is published, and no value stays as if current.
    const int beforeLoss = sub.payloads(upsPrefix + QStringLiteral("/state")).size();
    simulator.command(QStringLiteral("silent on"));
    const QString lost =
        sub.waitFor(upsPrefix + QStringLiteral("/state"), QStringLiteral("\"link\":\"lost\""), beforeLoss);
    QVERIFY(!lost.isEmpty());
    const QJsonObject lostState = QJsonDocument::fromJson(lost.toUtf8()).object();
    QVERIFY(lostState.value(QStringLiteral("values")).toObject().isEmpty());
    QCOMPARE(lostState.value(QStringLiteral("mode")).toString(), QString());

    // Killed: the broker says so with the last will.
    ::kill(pid_t(service.process.processId()), SIGKILL);
    QVERIFY(!sub.waitFor(upsPrefix + QStringLiteral("/availability"), QStringLiteral("offline")).isEmpty());
  }

  // Set up for a service with the settings options: the password stays out of what is shown, and
  // the service logs in with it.
  void storedSettingsReachTheBroker()
  {
    BrokerOptions login;
    login.user = QStringLiteral("plant");
    login.password = QStringLiteral("p@ss");
    MqttBrokerProcess broker(login);
    SimulatorProcess simulator({});
    QTemporaryDir data;
    int exitCode = -1;
    const QString folder = data.path();
    const QStringList settingsOf{QStringLiteral("--data-folder"), folder, QStringLiteral("--device"),
                                 QStringLiteral("VT-40A")};
    runToEnd(settingsOf + QStringList{QStringLiteral("--set"),
                                      QStringLiteral("mqtt.broker=") +
                                          broker.url(QStringLiteral("mqtt"), QStringLiteral("plant:p%40ss")),
                                      QStringLiteral("--set"), QStringLiteral("mqtt.enabled=on")},
             &exitCode);
    QCOMPARE(exitCode, 0);
    const QString shown = runToEnd(settingsOf + QStringList{QStringLiteral("--show-settings")});
    QVERIFY2(shown.contains(QStringLiteral("mqtt.broker = mqtt://plant@127.0.0.1:%1").arg(broker.port)),
             qPrintable(shown));
    QVERIFY(shown.contains(QStringLiteral("mqtt.password = ")));
    QVERIFY(!shown.contains(QStringLiteral("p@ss")) && !shown.contains(QStringLiteral("p%40ss")));
    runToEnd(settingsOf +
                 QStringList{QStringLiteral("--set"), QStringLiteral("mqtt.broker=http://127.0.0.1")},
             &exitCode);
    QCOMPARE(exitCode, 2);

    MqttSubscriber sub(broker, {upsPrefix + QStringLiteral("/state")});
    Service service(folder, simulator.ports.constFirst(), {});
    QVERIFY(
        !sub.waitFor(upsPrefix + QStringLiteral("/state"), QStringLiteral("\"link\":\"live\"")).isEmpty());
  }

  void wrongBrokerUrlIsWrongUse()
  {
    int exitCode = -1;
    const QString said =
        runToEnd({QStringLiteral("--mqtt-broker"), QStringLiteral("tcp://broker")}, &exitCode);
    QCOMPARE(exitCode, 2);
    QVERIFY2(said.contains(QLatin1String("--mqtt-broker")), qPrintable(said));
  }
};

QTEST_GUILESS_MAIN(tst_mqttService)
#include "tst_mqttService.moc"
