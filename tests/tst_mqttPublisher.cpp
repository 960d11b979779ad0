// The MQTT publisher against Debian's mosquitto, judged by mosquitto_sub: what is retained, the
// events kept while the broker is away, the bound, login and TLS, and every failure told once.
#include "actions/mqttPublisher.h"
#include "mqttBrokerProcess.h"

#include <QtTest>

namespace
{
const QString prefix = QStringLiteral("test/plant/ups");

MqttPublisherOptions optionsFor(const QString &url, const QString &caFile = {}, int eventLimit = 1000)
{
  MqttPublisherOptions options;
  options.broker = *parseMqttBrokerUrl(url);
  options.caFile = caFile;
  options.topics.prefix = prefix;
  options.clientId = QStringLiteral("tst-publisher-%1").arg(QCoreApplication::applicationPid());
  options.eventLimit = eventLimit;
  return options;
}

// Collects the publisher's reports until one of `kind` came; false after the time-out.
bool waitForReport(MqttPublisher &publisher, MqttReport::Kind kind, QVector<MqttReport> &reports,
                   int timeoutMs = 20000)
{
  QElapsedTimer waited;
  waited.start();
  do {
    reports += publisher.takeReports();
    for (const MqttReport &r : std::as_const(reports))
      if (r.kind == kind)
        return true;
    QTest::qWait(20);
  } while (waited.elapsed() < timeoutMs);
  return false;
}

int countOf(const QVector<MqttReport> &reports, MqttReport::Kind kind)
{
  return int(std::count_if(reports.cbegin(), reports.cend(),
                           [kind](const MqttReport &r) { return r.kind == kind; }));
}

QByteArray eventPayload(int n)
{
  return QByteArray("{\"event\":") + QByteArray::number(n) + '}';
}

// What a client that comes later gets of the retained topics.
QStringList retained(const MqttBrokerProcess &broker, const QStringList &topics)
{
  QProcess sub;
  QStringList arguments = broker.clientArguments()
                          << QStringLiteral("-v") << QStringLiteral("--retained-only") << QStringLiteral("-W")
                          << QStringLiteral("3") << QStringLiteral("-C") << QString::number(topics.size());
  for (const QString &topic : topics)
    arguments << QStringLiteral("-t") << topic;
  sub.start(QStringLiteral("mosquitto_sub"), arguments);
  sub.waitForFinished(10000);
  QStringList lines =
      QString::fromUtf8(sub.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  lines.sort();
  return lines;
}
} // namespace

class tst_mqttPublisher : public QObject
{
  Q_OBJECT

private slots:
  void publishesRetainedStateAndOrderedEventsThenOffline()
  {
    MqttBrokerProcess broker;
    MqttSubscriber sub(broker, {prefix + QStringLiteral("/#")});
    auto publisher = std::make_unique<MqttPublisher>(optionsFor(broker.url()));
    QVector<MqttReport> reports;
    QVERIFY(waitForReport(*publisher, MqttReport::Kind::Connected, reports));
    publisher->setState("{\"mode\":\"mains\"}");
    for (int n = 1; n <= 50; ++n)
      publisher->addEvent(eventPayload(n));
    publisher->setState("{\"mode\":\"buffer\"}");
    QVERIFY(!sub.waitFor(prefix + QStringLiteral("/event"), QStringLiteral("50")).isEmpty());
    QStringList expected;
    for (int n = 1; n <= 50; ++n)
      expected << QString::fromUtf8(eventPayload(n));
    QCOMPARE(sub.payloads(prefix + QStringLiteral("/event")), expected);
    QTRY_COMPARE(publisher->waitingEvents(), 0); // each one confirmed by the broker
    QVERIFY(!sub.waitFor(prefix + QStringLiteral("/state"), QStringLiteral("buffer")).isEmpty());
    // A dashboard that starts later sees the newest state and that the program is there.
    QCOMPARE(retained(broker, {prefix + QStringLiteral("/availability"), prefix + QStringLiteral("/state")}),
             (QStringList{prefix + QStringLiteral("/availability online"),
                          prefix + QStringLiteral("/state {\"mode\":\"buffer\"}")}));

    QVERIFY(publisher->finish(5000));
    QVERIFY(!sub.waitFor(prefix + QStringLiteral("/availability"), QStringLiteral("offline")).isEmpty());
    // Ended in order: the broker did not need the last will.
    QVERIFY(!broker.log().contains(QStringLiteral("disconnected, not authorised")));
    QVERIFY(broker.log().contains(QStringLiteral("disconnected.")));
  }

  // The broker goes away: events wait for it in their order, up to the bound, and the loss of the
  // oldest is told once the broker is back; the failure itself is told once, not per attempt.
  void eventsWaitForTheBrokerUpToTheBound()
  {
    BrokerOptions keep;
    keep.persistence = true;
    MqttBrokerProcess broker(keep);
    // A subscriber session that lives on in the broker: it gets what arrives while it is away.
    const QStringList session{QStringLiteral("-c"), QStringLiteral("-i"), QStringLiteral("tst-dashboard")};
    {
      MqttSubscriber once(broker, {prefix + QStringLiteral("/event")},
                          session + QStringList{QStringLiteral("-E")});
      QVERIFY(once.process.waitForFinished(10000));
    }
    auto publisher = std::make_unique<MqttPublisher>(optionsFor(broker.url(), {}, 3));
    QVector<MqttReport> reports;
    QVERIFY(waitForReport(*publisher, MqttReport::Kind::Connected, reports));
    publisher->addEvent(eventPayload(1));
    QTRY_COMPARE(publisher->waitingEvents(), 0);

    broker.stop();
    QVERIFY(waitForReport(*publisher, MqttReport::Kind::Failed, reports));
    for (int n = 2; n <= 7; ++n)
      publisher->addEvent(eventPayload(n));
    QCOMPARE(publisher->waitingEvents(), 3);

    QVERIFY(broker.start());
    reports.clear();
    QVERIFY(waitForReport(*publisher, MqttReport::Kind::EventsDropped, reports, 40000));
    QCOMPARE(reports.constLast().text, QStringLiteral("3"));
    QTRY_COMPARE_WITH_TIMEOUT(publisher->waitingEvents(), 0, 10000);
    MqttSubscriber back(broker, {prefix + QStringLiteral("/event")},
                        session + QStringList{QStringLiteral("-C"), QStringLiteral("4")});
    QVERIFY(back.process.waitForFinished(10000));
    QCOMPARE(back.payloads(prefix + QStringLiteral("/event")),
             (QStringList{QString::fromUtf8(eventPayload(1)), QString::fromUtf8(eventPayload(5)),
                          QString::fromUtf8(eventPayload(6)), QString::fromUtf8(eventPayload(7))}));
  }

  void loginAndTls_data()
  {
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QString>("userInfo");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<QString>("failure"); // empty: it connects
    QTest::newRow("user and password") << false << QStringLiteral("tester:s%3Acret") << true << QString();
    QTest::newRow("wrong password") << false << QStringLiteral("tester:guess") << true
                                    << QStringLiteral("not authorised");
    QTest::newRow("no login") << false << QString() << true << QStringLiteral("not authorised");
    QTest::newRow("TLS with the CA file") << true << QString() << true << QString();
    QTest::newRow("TLS, certificate not trusted") << true << QString() << false << QStringLiteral("TLS");
  }
  void loginAndTls()
  {
    QFETCH(bool, tls);
    QFETCH(QString, userInfo);
    QFETCH(bool, trusted);
    QFETCH(QString, failure);
    BrokerOptions options;
    options.tls = tls;
    if (!tls) {
      options.user = QStringLiteral("tester");
      options.password = QStringLiteral("s:cret");
    }
    MqttBrokerProcess broker(options);
    MqttSubscriber sub(broker, {prefix + QStringLiteral("/state")});
    const QString url = broker.url(tls ? QStringLiteral("mqtts") : QStringLiteral("mqtt"), userInfo);
    auto publisher =
        std::make_unique<MqttPublisher>(optionsFor(url, trusted && tls ? broker.caFile() : QString()));
    publisher->setState("{\"mode\":\"mains\"}");
    QVector<MqttReport> reports;
    if (failure.isEmpty()) {
      QVERIFY(waitForReport(*publisher, MqttReport::Kind::Connected, reports));
      QVERIFY(!sub.waitFor(prefix + QStringLiteral("/state"), QStringLiteral("mains")).isEmpty());
      return;
    }
    QVERIFY(waitForReport(*publisher, MqttReport::Kind::Failed, reports));
    QVERIFY2(reports.constFirst().text.contains(failure, Qt::CaseInsensitive),
             qPrintable(reports.constFirst().text));
    // Refused again on the next attempts, told once.
    QTRY_VERIFY_WITH_TIMEOUT(broker.log().count(QStringLiteral("New connection from 127.0.0.1")) >= 3, 20000);
    reports += publisher->takeReports();
    QCOMPARE(countOf(reports, MqttReport::Kind::Failed), 1);
    QCOMPARE(countOf(reports, MqttReport::Kind::Connected), 0);
    QVERIFY(sub.payloads(prefix + QStringLiteral("/state")).isEmpty());
  }

  // Topics given up (the UPS got another name) are removed, not left "offline" for ever.
  void withdrawnTopicsAreRemoved()
  {
    MqttBrokerProcess broker;
    auto publisher = std::make_unique<MqttPublisher>(optionsFor(broker.url()));
    publisher->setState("{\"mode\":\"mains\"}");
    QTRY_COMPARE(retained(broker, {prefix + QStringLiteral("/state")}).size(), 1);
    publisher->withdrawOnEnd();
    QVERIFY(publisher->finish(5000));
    QCOMPARE(retained(broker, {prefix + QStringLiteral("/availability"), prefix + QStringLiteral("/state")}),
             QStringList());
  }
};

QTEST_GUILESS_MAIN(tst_mqttPublisher)
#include "tst_mqttPublisher.moc"
