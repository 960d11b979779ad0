// The real window and back end against the simulator while nothing is monitored: the status page,
// the start page, the foot bar and the tray say so and why, and their one button resumes it.
#include "app/systemControls.h"
#include "devices/currentDevice.h"
#include "realWindow.h"
#include "simulatorProcess.h"
#include "storage/portChoice.h"
#include "temporaryWorkingDirectory.h"

#include <QQmlContext>
#include <QSqlQuery>
#include <QSystemTrayIcon>
#include <QtTest>

#include <memory>

class MonitoringOffTest : public QObject
{
  Q_OBJECT

  std::unique_ptr<TemporaryWorkingDirectory> workDir;
  std::unique_ptr<SimulatorProcess> simulator;
  std::unique_ptr<RealWindow> real;
  QString devicePath;

  // The window on the simulator's port; `manual` stores detection by hand with that port chosen,
  // as the Disconnect button leaves it for the next start.
  void openWindow(bool manual)
  {
    real = std::make_unique<RealWindow>(QStringList{devicePath}, false, [this, manual](AppState &s) {
      if (!manual)
        return;
      s.storage.database->UpdateRow_inDatabase(QStringLiteral("SystemMain"),
                                               QStringLiteral("auto_device_detecting"), 1, 1);
      storeChosenPortName(devicePath);
    });
    QVERIFY(real->window);
  }

  QQuickItem *notice(const QString &name)
  {
    QQuickItem *found = real->item(name);
    if (!found)
      qWarning() << "no item" << name;
    return found;
  }

  static QString textOf(QQuickItem *notice, const char *child)
  {
    QQuickItem *label = findItem(notice, QLatin1String(child));
    return label && label->isVisible() ? label->property("text").toString() : QString();
  }

  QString footMode() { return real->item(QStringLiteral("footOperationMode"))->property("text").toString(); }

  QSystemTrayIcon *tray() { return real->window->findChild<QSystemTrayIcon *>(QStringLiteral("trayIcon")); }

  qint64 trayIconKey(const char *name)
  {
    return real->engine->rootContext()->contextProperty(QLatin1String(name)).value<QIcon>().cacheKey();
  }

  // The notice of page `page` (0 start, 1 status) shows `reason` and offers `action`.
  void checkNotice(int page, const QString &name, const QRegularExpression &reason, const QString &action)
  {
    QVERIFY(real->showPage(page));
    QQuickItem *shown = nullptr;
    QTRY_VERIFY((shown = notice(name)) && shown->isVisible());
    QCOMPARE(textOf(shown, "monitoringOffTitle"), QStringLiteral("The UPS is not being monitored"));
    QTRY_VERIFY2(reason.match(textOf(shown, "monitoringOffReason")).hasMatch(),
                 qPrintable(textOf(shown, "monitoringOffReason")));
    QCOMPARE(textOf(shown, "monitoringResumeButton"), action);
  }

  // Every place says that nothing is monitored: both pages, the foot bar and the tray.
  void checkNotMonitored(const QRegularExpression &reason, const QString &words, const QString &action)
  {
    checkNotice(0, QStringLiteral("startMonitoringOff"), reason, action);
    checkNotice(1, QStringLiteral("statusMonitoringOff"), reason, action);
    QTRY_COMPARE(footMode(), QStringLiteral("Not monitored: ") + words);
    QVERIFY(tray());
    QTRY_COMPARE(tray()->icon().cacheKey(), trayIconKey("iconTrayWarning"));
    QVERIFY2(tray()->toolTip().contains(QStringLiteral("Not monitored: ") + words),
             qPrintable(tray()->toolTip()));
  }

  void pressResume(int page, const QString &name)
  {
    QVERIFY(real->showPage(page));
    QQuickItem *button = findItem(notice(name), QStringLiteral("monitoringResumeButton"));
    QVERIFY(button && button->isVisible());
    QVERIFY(real->waitForSettledFrames());
    clickItem(real->window, button);
  }

  // The device is live as `model`: no notice is left, the tray is as usual, the log says so.
  void checkMonitored(const QString &model)
  {
    const AppState &s = appState();
    QTRY_VERIFY_WITH_TIMEOUT(s.link.deviceLive() && currentCatalogueEntry(s).name == model, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(footMode(), QStringLiteral("Mains operation"), 10000);
    QVERIFY(!notice(QStringLiteral("statusMonitoringOff"))->isVisible());
    QVERIFY(!notice(QStringLiteral("startMonitoringOff"))->isVisible());
    QTRY_COMPARE(tray()->icon().cacheKey(), trayIconKey("iconTray"));
    QTRY_VERIFY(deviceEvents().contains(model + QStringLiteral("|Connected")));
  }

private slots:
  void initTestCase()
  {
    QCoreApplication::setOrganizationName(QStringLiteral("Norvex"));
    QCoreApplication::setApplicationName(QStringLiteral("Talvane tests"));
  }

  void init()
  {
    workDir = std::make_unique<TemporaryWorkingDirectory>();
    devicePath = workDir->path() + QStringLiteral("/ups");
    simulator = std::make_unique<SimulatorProcess>(QStringList{"--model", "VT-40A", "--link", devicePath});
    QVERIFY(!simulator->ports.isEmpty());
  }

  void cleanup()
  {
    real.reset();
    simulator.reset();
    workDir.reset();
  }

  // After a restart with detection by hand the port stays closed until the user resumes; then the
  // device that answers is named, and taking it monitors it.
  void restartInManualModeSaysSo()
  {
    openWindow(true);
    QTRY_VERIFY(appState().loop.generalSettingsLoaded);
    checkNotMonitored(QRegularExpression(QStringLiteral("^Monitoring was stopped by the user")),
                      QStringLiteral("stopped by the user"), QStringLiteral("Resume monitoring"));
    QVERIFY(!appState().link.has(LinkFlag::deviceIdentified));
    QVERIFY(
        real->saveScreenshot(QStringLiteral(SCREENSHOT_DIR), QStringLiteral("monitoringOff_manualRestart")));

    pressResume(0, QStringLiteral("startMonitoringOff"));
    const QRegularExpression answers(QStringLiteral("^A VT-40A answers on .*ups; no model is chosen\\.$"));
    checkNotMonitored(answers, QStringLiteral("VT-40A answers"), QStringLiteral("Use the VT-40A"));

    pressResume(1, QStringLiteral("statusMonitoringOff"));
    checkMonitored(QStringLiteral("VT-40A"));
    QCOMPARE(appState().ui.startWindow.currentDevice,
             static_cast<int>(appState().catalogue.currentCatalogueIndex));
  }

  // A model chosen by hand that is not the one answering: the window names the one that answers
  // instead of showing a lost link forever.
  void anotherModelAnswersInManualMode()
  {
    openWindow(false);
    AppState &s = appState();
    QTRY_VERIFY(s.loop.generalSettingsLoaded);
    QTRY_VERIFY_WITH_TIMEOUT(s.link.deviceLive(), 30000);
    real->app->receiveFromQml_SystemWindow_CheckBox(SystemControl::ConnectButton, true); // Disconnect
    real->app->receiveFromQml_GetDevicesImage(QStringLiteral("VS-1700-0"));
    real->app->receiveFromQml_SystemWindow_CheckBox(SystemControl::ConnectButton, true); // Activate
    checkNotMonitored(
        QRegularExpression(QStringLiteral("^A VT-40A answers on .*ups, not the chosen VS-1700-0\\.$")),
        QStringLiteral("VT-40A answers"), QStringLiteral("Use the VT-40A"));
    pressResume(1, QStringLiteral("statusMonitoringOff"));
    checkMonitored(QStringLiteral("VT-40A"));
  }

  // Nothing answers the model chosen by hand: the way out is the automatic search, which finds the
  // device once it answers again.
  void silentDeviceOffersTheSearch()
  {
    simulator->command(QStringLiteral("silent on"));
    openWindow(true);
    AppState &s = appState();
    QTRY_VERIFY(s.loop.generalSettingsLoaded);
    real->app->receiveFromQml_GetDevicesImage(QStringLiteral("VT-40A"));
    real->app->receiveFromQml_SystemWindow_CheckBox(SystemControl::ConnectButton, true); // Activate
    checkNotMonitored(QRegularExpression(QStringLiteral("^The chosen VT-40A does not answer on .*ups\\. ")),
                      QStringLiteral("no device answers"), QStringLiteral("Find the device automatically"));
    pressResume(1, QStringLiteral("statusMonitoringOff"));
    QTRY_VERIFY(s.link.has(LinkFlag::autoDetect));
    checkNotMonitored(QRegularExpression(QStringLiteral("^No UPS answers on the serial ports\\. ")),
                      QStringLiteral("no device answers"), QString());
    simulator->command(QStringLiteral("silent off"));
    checkMonitored(QStringLiteral("VT-40A"));
  }
};

QTEST_MAIN(MonitoringOffTest)

#include "tst_monitoringOff.moc"
