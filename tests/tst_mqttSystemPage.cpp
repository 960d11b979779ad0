// The system page's MQTT box on the real window, typed into as a user does, against Debian's
// mosquitto: a password typed into the URL moves to its own field, the switch starts and stops
// publishing, the status line says where it publishes, and a wrong URL is refused with its reason.
#include "mqttBrokerProcess.h"
#include "realWindow.h"
#include "temporaryWorkingDirectory.h"

#include "storage/mqttSettings.h"

#include <QQuickItem>
#include <QtTest>

#include <memory>

class MqttSystemPageTest : public QObject
{
  Q_OBJECT

  std::unique_ptr<TemporaryWorkingDirectory> workDir;
  std::unique_ptr<RealWindow> real;

  QString textOf(const QString &name) { return real->item(name)->property("text").toString(); }

  // Replaces the text of field `name` as typed on the keyboard, ended with Return.
  void type(const QString &name, const QString &text)
  {
    QQuickItem *field = real->item(name);
    QVERIFY(field);
    field->forceActiveFocus();
    QTRY_VERIFY(field->hasActiveFocus());
    QMetaObject::invokeMethod(field, "selectAll");
    for (const QChar c : text)
      QTest::keyClick(real->window, c.toLatin1());
    QTest::keyClick(real->window, Qt::Key_Return);
  }

private slots:
  void initTestCase()
  {
    QCoreApplication::setOrganizationName(QStringLiteral("Norvex"));
    QCoreApplication::setApplicationName(QStringLiteral("Talvane tests"));
  }

  void cleanup()
  {
    real.reset();
    workDir.reset();
  }

  void boxPublishesAsTyped()
  {
    workDir = std::make_unique<TemporaryWorkingDirectory>();
    MqttBrokerProcess broker({QStringLiteral("fleet"), QStringLiteral("s3cret!")});
    MqttSubscriber sub(broker, {QStringLiteral("talvane/#")});
    real = std::make_unique<RealWindow>(QStringList{});
    QVERIFY(real->window);
    QTRY_VERIFY(appState().loop.tickCount > 1);
    QVERIFY(real->showPage(9));
    QTRY_VERIFY(real->item(QStringLiteral("mqtt_url")));

    // Typed with its password: the URL is kept without it, the password apart.
    type(QStringLiteral("mqtt_url"), broker.url(QStringLiteral("mqtt"), QStringLiteral("fleet:s3cret!")));
    const QString withUser = QStringLiteral("mqtt://fleet@127.0.0.1:%1").arg(broker.port);
    QTRY_COMPARE(textOf(QStringLiteral("mqtt_url")), withUser);
    QCOMPARE(textOf(QStringLiteral("mqtt_password")), QStringLiteral("s3cret!"));
    QCOMPARE(readMqttSettings().url, withUser);
    QVERIFY(!readMqttSettings().enabled);
    QVERIFY(textOf(QStringLiteral("mqttStatus")).isEmpty()); // off: nothing to say

    // Switched on: the broker has the program online and the page says where it publishes.
    QQuickItem *box = real->item(QStringLiteral("mqttCheckBox"));
    box->forceActiveFocus();
    QTRY_VERIFY(box->hasActiveFocus());
    QTest::keyClick(real->window, Qt::Key_Space);
    QTRY_VERIFY(box->property("checked").toBool());
    QTRY_VERIFY(appState().mqtt.publisher);
    const QString availability = appState().mqtt.topics.availability();
    QVERIFY(!sub.waitFor(availability, QStringLiteral("online")).isEmpty());
    QTRY_COMPARE(textOf(QStringLiteral("mqttStatus")),
                 QStringLiteral("MQTT: publishing to 127.0.0.1:%1").arg(broker.port));

    // A URL of another scheme is refused with its reason; the stored one stays in use.
    type(QStringLiteral("mqtt_url"), QStringLiteral("http://127.0.0.1:1883"));
    QTRY_COMPARE(textOf(QStringLiteral("mqttStatus")),
                 QStringLiteral("MQTT: 'http://127.0.0.1:1883': the URL starts with mqtt:// or mqtts://"));
    QCOMPARE(readMqttSettings().url, withUser);

    // Switched off: "offline" goes out at once and the status line is gone.
    const int onlineSeen = sub.payloads(availability).size();
    box->forceActiveFocus();
    QTest::keyClick(real->window, Qt::Key_Space);
    QTRY_VERIFY(!box->property("checked").toBool());
    QVERIFY(!sub.waitFor(availability, QStringLiteral("offline"), onlineSeen).isEmpty());
    QTRY_VERIFY(textOf(QStringLiteral("mqttStatus")).isEmpty());
    QVERIFY(!readMqttSettings().enabled);
  }
};

QTEST_MAIN(MqttSystemPageTest)
#include "tst_mqttSystemPage.moc"
