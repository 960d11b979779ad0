// Figures of MQTT publishing with the back end running against the simulator, printed, not
// judged: the longest gap of the main thread while the broker refuses, is silent or is there, and
// how long a mains failure takes to reach the broker's subscribers (state and event) beside the
// time it takes to reach the event log.
#include "app/appState.h"
#include "app/upsApp.h"
#include "mqttBrokerProcess.h"
#include "simulatorProcess.h"
#include "temporaryWorkingDirectory.h"

#include <QDateTime>
#include <QSysInfo>
#include <QtTest>

#include <algorithm>

namespace
{
struct Running {
  std::unique_ptr<upsApp> app;
  explicit Running(const QStringList &ports, const QString &brokerUrl)
  {
    resetAppState();
    AppState &s = appState();
    s.scan.extraPorts = ports;
    s.mqtt.commandLineUrl = brokerUrl;
    fillCompanyData(s.ui.companyData, s.vendor, QCoreApplication::applicationDirPath());
    app = std::make_unique<upsApp>();
  }
};

// The longest time the main thread went without running a 100 ms timer, over `ms`.
qint64 longestGap(int ms, const std::function<void()> &meanwhile)
{
  QElapsedTimer sinceLast, run;
  qint64 longest = 0;
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] { longest = std::max(longest, sinceLast.restart()); });
  sinceLast.start();
  run.start();
  probe.start(100);
  while (run.elapsed() < ms) {
    QTest::qWait(500);
    meanwhile();
  }
  return longest;
}

double median(QVector<double> v)
{
  std::sort(v.begin(), v.end());
  return v.isEmpty() ? 0 : v.at(v.size() / 2);
}
} // namespace

class MqttBenchmark : public QObject
{
  Q_OBJECT

  TemporaryWorkingDirectory workDir;

private slots:
  void tickGapWithBrokerAway_data()
  {
    QTest::addColumn<QString>("broker");
    QTest::newRow("broker there") << QStringLiteral("there");
    QTest::newRow("broker stopped") << QStringLiteral("stopped");
    QTest::newRow("broker silent") << QStringLiteral("silent");
  }
  // The device changes mode every 2 s, so that state and events keep coming while the broker is
  // away.
  void tickGapWithBrokerAway()
  {
    QFETCH(QString, broker);
    MqttBrokerProcess mosquitto;
    if (broker == QLatin1String("stopped"))
      mosquitto.stop();
    QTcpServer silent; // takes connections and never answers
    if (broker == QLatin1String("silent"))
      silent.listen(QHostAddress::LocalHost, 0);
    const QString url = broker == QLatin1String("silent")
                            ? QStringLiteral("mqtt://127.0.0.1:%1").arg(silent.serverPort())
                            : mosquitto.url();
    SimulatorProcess simulator({});
    Running running(simulator.ports, url);
    QTRY_VERIFY_WITH_TIMEOUT(appState().link.deviceLive(), 20000);
    int n = 0;
    // ctest runs it briefly, only to keep it working.
    const int seconds = qEnvironmentVariableIsSet("BENCH_MQTT_SECONDS")
                            ? qEnvironmentVariableIntValue("BENCH_MQTT_SECONDS")
                            : 20;
    const qint64 longest = longestGap(seconds * 1000, [&] {
      if (++n % 4 == 0)
        simulator.command(n % 8 == 0 ? QStringLiteral("mode mains") : QStringLiteral("mode buffer"));
    });
    qInfo("longest gap of the 100 ms loop, %s: %lld ms", qPrintable(broker), longest);
  }

  // From the device's change (the simulator's command) to the subscriber's message and to the
  // event log's row, over mains failures and returns.
  void mainsFailureLatency()
  {
    MqttBrokerProcess mosquitto;
    SimulatorProcess simulator({});
    const QString prefix = defaultMqttPrefix(QSysInfo::machineHostName(), "vt-40a");
    MqttSubscriber sub(mosquitto, {prefix + QStringLiteral("/#")},
                       {QStringLiteral("-F"), QStringLiteral("%U %t %p")});
    Running running(simulator.ports, mosquitto.url());
    AppState &s = appState();
    QTRY_VERIFY_WITH_TIMEOUT(s.link.deviceLive(), 20000);
    // When each row reaches the log, seen from inside.
    qint64 logged = 0;
    const EventObserver publishing = s.mqtt.eventObserver;
    s.mqtt.eventObserver = [&](const QString &device, const QString &date, const QString &time,
                               const QString &text) {
      logged = QDateTime::currentMSecsSinceEpoch();
      publishing(device, date, time, text);
    };
    QVector<double> toLog, toState, toEvent;
    const auto arrival = [&](const QString &topic, const QString &part, int from) -> qint64 {
      QElapsedTimer waited;
      waited.start();
      while (waited.elapsed() < 10000) {
        const QStringList lines = sub.messages();
        for (int i = from; i < lines.size(); ++i) {
          const QStringList f = lines.at(i).split(QLatin1Char(' '));
          if (f.value(1) == topic && lines.at(i).contains(part))
            return qint64(f.value(0).toDouble() * 1000);
        }
        sub.process.waitForReadyRead(20);
        QCoreApplication::processEvents();
      }
      return -1;
    };
    for (int run = 0; run < 12; ++run) {
      const bool failure = run % 2 == 0;
      const int from = sub.messages().size();
      logged = 0;
      const qint64 start = QDateTime::currentMSecsSinceEpoch();
      simulator.command(failure ? QStringLiteral("mode buffer") : QStringLiteral("mode mains"));
      const QString word = failure ? QStringLiteral("\"status\":\"OB") : QStringLiteral("\"status\":\"OL");
      const qint64 state = arrival(prefix + QStringLiteral("/state"), word, from);
      const qint64 event =
          arrival(prefix + QStringLiteral("/event"),
                  failure ? QStringLiteral("Buffer operation") : QStringLiteral("Mains operation"), from);
      QTRY_VERIFY(logged != 0);
      QVERIFY(state > 0 && event > 0);
      toLog << double(logged - start);
      toState << double(state - start);
      toEvent << double(event - start);
      QTest::qWait(1500);
    }
    const auto line = [](const char *what, const QVector<double> &v) {
      qInfo("%-22s median %4.0f ms, max %4.0f ms (%d changes)", what, median(v),
            *std::max_element(v.begin(), v.end()), int(v.size()));
    };
    line("to the event log", toLog);
    line("to MQTT state", toState);
    line("to MQTT event", toEvent);
    s.mqtt.eventObserver = publishing;
  }
};

QTEST_GUILESS_MAIN(MqttBenchmark)
#include "bench_mqtt.moc"
