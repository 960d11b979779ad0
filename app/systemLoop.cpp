// The 100 ms main loop: one run of SystemLoop per timer tick.
#include "upsApp.h"

#include "alarmStep.h"
#include "communicationError.h"
#include "connectionIndicator.h"
#include "eventLogQueueStep.h"
#include "interpreterPass.h"
#include "loopHooks.h"
#include "mailOutcomeStep.h"
#include "monitoringStep.h"
#include "mqttStep.h"
#include "nutServerStep.h"
#include "pcShutdownStep.h"
#include "serviceNotifier.h"
#include "signalOutputsRecord.h"
#include "stateParts.h"
#include "staticRecords.h"
#include "systemSettingsLoad.h"
#include "trendStep.h"
#include "updatePreparationStep.h"

#include "common/logging.h"
#include "devices/deviceIdentification.h"
#include "devices/operatingMode.h"
#include "devices/pageRecords.h"
#include "link/linkCycle.h"
#include "link/serialPort.h"
#include "storage/eventControlModel.h"
#include "storage/upsDataBase.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>

#include <exception>

namespace
{
QString text(int slot)
{
  return languageText(appState().language, slot);
}

// A per-device record is sent again when its data changed or the device came or went.
bool takeRecordUpdate(bool &changed, bool identified, TickEdge &identifiedEdge)
{
  const bool cameOrWent = identifiedEdge.changed(identified);
  const bool send = changed || cameOrWent;
  changed = false;
  return send;
}

template <typename T> void replaceIfDifferent(T &target, const T &value)
{
  if (target != value)
    target = value;
}

// Once the link has ended, what the pages still show of the device is marked with the moment it
// was last live; its date only when that was another day.
QString lastKnownNote(const AppState &s)
{
  const LoopState &loop = s.loop;
  if (loop.connection.noConnectionSince.isEmpty() || loop.connection.lastLiveTime.isEmpty())
    return {};
  const QString when = loop.connection.lastLiveDate == loop.currentDate
                           ? loop.connection.lastLiveTime
                           : loop.connection.lastLiveDate + QLatin1Char(' ') + loop.connection.lastLiveTime;
  return languageText(s.language, TextSlot::lastKnownValues).arg(when);
}
} // namespace

void upsApp::SystemLoop()
{
  LoopState &loop = appState().loop;
  runCommunicationErrorTimer(loop);
  if (loop.loopBusy)
    return;
  loop.loopBusy = true;
  // A failing step abandons this tick only; the next tick starts afresh.
  try {
    runTickSteps();
  } catch (const std::exception &e) {
    qCWarning(lcLoop) << "main loop tick abandoned:" << e.what();
  } catch (...) {
    qCWarning(lcLoop) << "main loop tick abandoned by an unknown exception";
  }
  appState().loop.loopBusy = false;
}

void upsApp::runTickSteps()
{
  AppState &s = appState();
  LoopState &loop = s.loop;
  LinkState &link = s.link;
  ProcessData &pd = s.ui.processData;
  ++loop.tickCount;

  refreshDateAndTime();

  if (loop.firstTick) {
    loop.firstTick = false;
    loadSystemSettings(s);
    applyNutServerSettings(s);
    applyMqttSettings(s);
    requestFullRefresh(loop);
    runFullRefresh(); // with the start-up language
    requestFullRefresh(loop);
  }
  runFullRefresh();

  runIdentificationStep();

  pd.textCommunicationButton =
      text(link.has(LinkFlag::portSuspended) ? TextSlot::activate : TextSlot::disconnect);
  pd.offlineMode = link.hasStatus(DeviceStatusFlag::offline);
  pd.deviceDetectingAutomatically = link.has(LinkFlag::autoDetect);
  replaceIfDifferent(pd.comportList, serialPort->availablePorts());
  if (!link.has(LinkFlag::portSuspended))
    runLinkCycle(*serialPort, pd.comPortList_currentNumber,
                 static_cast<uint32_t>(currentCatalogueEntry(s).selectable));
  if (s.scan.deviceFound) {
    s.scan.deviceFound = false;
    // A device the scan found asks for the desktop configuration file.
    if (catalogueRowOfCurrentModel(s.catalogue) != 0)
      loop.userConfigPending = true;
  }
  if (loop.unattended) {
    const qint64 now = QDeadlineTimer::current().deadline();
    const QString status =
        runHeadlessReport(s.headless, s, serialPort->portName(), pd.comportList.size(), now);
#ifndef Q_OS_WIN
    if (!serviceNotifier)
      serviceNotifier = std::make_unique<ServiceNotifier>();
    serviceNotifier->tick(status, now);
#endif
  }
  runParameterTransferStep(parameterContext(s), s.parameterTransfer);
  runWriteConfirmationStep(writeConfirmationContext(s));
  if (s.scan.modelUpdateRequested) {
    s.scan.modelUpdateRequested = false;
    publish(s.sent.startWindow, s.ui.startWindow, &upsApp::sendToQml_StartWindow);
  }

  // Every start and end of the live link is logged, whether or not an interpreter runs.
  runConnectionEventStep();
  // Before the status record goes out, so that its port texts are of this tick and its language.
  buildCommunicationStatusText(s, *serialPort);
  runInterpretationStep();
  publishNutUpsTable(s);
  publishMqtt(s);
  s.ui.systemWindow.mqttStatus = s.mqtt.status;
  publish(s.sent.systemWindow, s.ui.systemWindow, &upsApp::sendToQml_SystemWindow);
  if (runMailOutcomeStep(s))
    publish(s.sent.emailWindow, s.ui.emailWindow, &upsApp::sendToQml_EmailWindow);
  runExtraMessageStep(loop.message, pd.extraMessage, loop.communicationError,
                      s.process.operatingMode == OperatingMode::Off, text(TextSlot::deviceParameters));
  runEventLogQueueStep(s);
  runTrendStep(s, QDateTime::currentMSecsSinceEpoch());

  runUserConfigStep();
  // Settings edits reach their pages at once, also while no device answers.
  const bool settingsSent =
      loadRequestedSettings(s.settings, deviceRows(s), s.ui.programstartWindow, s.ui.emailWindow);
  if (settingsSent)
    sendActionSettingsRecords();

  // Every tick: a shutdown request still runs out when the link has just dropped, since the
  // device may be about to cut the power.
  if (runPcShutdownStep(s, [this] { suspendForPcShutdown(); }))
    publish(s.sent.shutdownWindow, s.ui.shutdownWindow, &upsApp::sendToQml_ShutdownWindow); // the countdown

  // The rest of the tick refreshes what an interpreter run may have changed. A firmware update or
  // an adapter listing suspends the link: its log and progress reach the page all the same.
  if (!loop.uiRefreshPending && !s.preparation.ftdiRefreshRunning) {
    if (adapterBusy(s))
      runProductionWindowStep();
    return;
  }
  loop.uiRefreshPending = false;

  if (s.preparation.ftdiRefreshRunning) {
    runFtdiRefreshStep(s);
    if (link.adapterTaken) {
      link.adapterTaken = false;
      // The adapter is about to be reprogrammed: the port lets go of it before the next step.
      serialPort->closePort();
    }
  }

  runStatusWindowStep();

  publish(s.sent.shutdownWindow, s.ui.shutdownWindow, &upsApp::sendToQml_ShutdownWindow);

  if (!settingsSent && !currentCatalogueEntry(s).name.isEmpty())
    sendActionSettingsRecords();

  runParameterWindowStep();
  runSignalOutputsStep();
  runProductionWindowStep();
}

// A device the link heard from is matched against the catalogue; the pages follow a new one.
void upsApp::runIdentificationStep()
{
  AppState &s = appState();
  if (!identifyDevice(s.link, s.fields, s.catalogue))
    return;
  DeviceCatalogueEntry &entry = currentCatalogueEntry(s);
  // Another model than the one before: its pages are rebuilt (the signal-contact step sees the
  // model change itself), and its state at start is logged without actions, as for a device
  // found at start-up.
  if (s.loop.identifiedModelIndex != s.catalogue.currentCatalogueIndex) {
    s.loop.identifiedModelIndex = s.catalogue.currentCatalogueIndex;
    entry.parametersChanged = true;
    s.events = DeviceEventState{};
  }
  s.commands.statusDeviceName = entry.name;
  requestFullRefresh(s.loop);
  if (s.link.has(LinkFlag::autoDetect))
    s.commands.lastSelectedModelName = entry.name; // the start page shows it as chosen
  s.ui.startWindow.currentDevice = s.catalogue.currentCatalogueIndex;
  s.scan.modelUpdateRequested = true;
}

void upsApp::refreshDateAndTime()
{
  LoopState &loop = appState().loop;
  // The texts change once a second; the local time (which reads the time zone file each time) is
  // only asked for then, not on every tick.
  const qint64 second = QDateTime::currentMSecsSinceEpoch() / 1000;
  if (second == loop.currentSecond)
    return;
  loop.currentSecond = second;
  const QDateTime now = QDateTime::fromSecsSinceEpoch(second);
  loop.currentDate = now.toString(QStringLiteral("dd.MM.yyyy"));
  loop.currentTime = now.toString(QStringLiteral("HH:mm:ss"));
}

// A newly identified device takes the configuration file on the desktop, when the system page
// allows it: the file replaces the settings (the event log stays) and its parameter set goes to
// the device. Once per run, so that a reconnection does not import it again.
void upsApp::runUserConfigStep()
{
  AppState &s = appState();
  if (!s.loop.userConfigPending)
    return;
  s.loop.userConfigPending = false;
  if (!s.ui.processData.loadConfigFile_checkBox || s.loop.userConfigTaken)
    return;
  const QString file = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) +
                       QStringLiteral("/ups_user_config.db");
  if (!QFileInfo::exists(file))
    return;
  s.loop.userConfigTaken = true;
  qCInfo(lcLoop) << "importing" << file;
  if (importDatabase(file, true))
    receiveFromQml_SetGetSetting(2);
}

void upsApp::sendActionSettingsRecords()
{
  AppState &s = appState();
  publish(s.sent.programstartWindow, s.ui.programstartWindow, &upsApp::sendToQml_ProgramstartWindow);
  publish(s.sent.emailWindow, s.ui.emailWindow, &upsApp::sendToQml_EmailWindow);
}

void upsApp::runFullRefresh()
{
  AppState &s = appState();
  if (!s.loop.fullRefreshPending)
    return;
  s.loop.fullRefreshPending = false;
  s.sent.forgetAll();                // every record goes out again, also where nothing changed
  requestSettingsReload(s.settings); // the next tick sends the action records with their new labels
  fillProgramstartLabels(s.ui.programstartWindow, s.language);
  fillEmailLabels(s.ui.emailWindow, s.language);
  if (s.storage.eventModel)
    s.storage.eventModel->setShownEventTexts(textsInCurrentLanguage(s.language));
  fillMainWindowRecord(s.ui.mainWindow, s.language);
  publish(s.sent.mainWindow, s.ui.mainWindow, &upsApp::sendToQml_mainWindow, true);
  fillIpcSettingRecord(s.ui.ipcWindow, s.language);
  publish(s.sent.ipcWindow, s.ui.ipcWindow, &upsApp::sendToQml_ipcWindow, true);
  fillPcShutdownRecord(s.ui.shutdownWindow, s.language);
  publish(s.sent.shutdownWindow, s.ui.shutdownWindow, &upsApp::sendToQml_ShutdownWindow, true);
  fillSystemWindowRecord(s.ui.systemWindow, s.language);
  publish(s.sent.systemWindow, s.ui.systemWindow, &upsApp::sendToQml_SystemWindow, true);
  publish(s.sent.statusWindow, s.ui.statusWindow, &upsApp::sendToQml_StatusWindow, true);
  runProductionWindowStep();
}

void upsApp::runInterpretationStep()
{
  AppState &s = appState();
  LinkState &link = s.link;
  const bool offline = link.hasStatus(DeviceStatusFlag::offline);
  // A device that is gone leaves no stale values on the status page.
  const bool identified = link.has(LinkFlag::deviceIdentified);
  if (s.loop.interpretationIdentified.ended(identified))
    resetProcessValues(s.process, s.ui.processData);
  if (link.modelToInterpret()) {
    s.loop.startWindowPending = true;
    // Answers that may come from another device (after the port reopened or the model code
    // changed) wait until the device has told its model again.
    if (s.rx.newDataAvailable && !link.identityConfirmed() && !offline)
      s.rx.newDataAvailable = false;
    if ((offline || s.rx.newDataAvailable) && familyInterpreterAvailable(currentCatalogueEntry(s))) {
      s.loop.uiRefreshPending = true;
      runInterpreterPass(s);
    }
  } else if (s.loop.startWindowPending) {
    s.loop.startWindowPending = false;
    resetRequestCycle(s.requests);
    publish(s.sent.startWindow, s.ui.startWindow, &upsApp::sendToQml_StartWindow);
  }

  ProcessData &pd = s.ui.processData;
  // Nothing the device reported before the link ended is shown as current.
  if (!s.loop.connection.noConnectionSince.isEmpty()) {
    showNoConnection(
        pd, languageText(s.language, TextSlot::noConnectionSince).arg(s.loop.connection.noConnectionSince),
        languageText(s.language, TextSlot::relayUnknown),
        s.commands.temperatureUnitText.isEmpty() ? QStringLiteral("°C") : s.commands.temperatureUnitText);
    s.process.potiPicture.clear();
  }
  pd.lastKnownNote = lastKnownNote(s);
  runAlarmStep(s);
  runMonitoringStep(s, pd.comportList.isEmpty(), serialPort->portName(), pcShutdownResumeTimer.isActive());
  pd.currentLanguageNr = s.language.current;
  // The parameter pages need a model to know which controls exist.
  const bool modelKnown = !currentCatalogueEntry(s).name.isEmpty();
  pd.parameterGeneral_PageEnabled = modelKnown;
  pd.parameterIpcSetting_PageEnabled = modelKnown;
  publish(s.sent.processData, pd, &upsApp::sendToQml_ProcessData);
}

// The link is live while the identified device answers; whatever ends it (silence, Disconnect, a
// lost port, the PC shutdown) is logged at once, with the moment the pages show.
void upsApp::runConnectionEventStep()
{
  AppState &s = appState();
  LoopState &loop = s.loop;
  const bool live = s.link.deviceLive();
  const QString deviceName = currentCatalogueEntry(s).name;
  const auto logConnection = [&](const QString &device, bool connected) {
    eventLog(s).append(device, text(connected ? TextSlot::connected : TextSlot::disconnected));
  };
  // Another device identified within one tick (its model code changed while polling): the old
  // one's link ended.
  if (live && loop.connection.linkLive && deviceName != loop.connection.deviceName) {
    logConnection(loop.connection.deviceName, false);
    logConnection(deviceName, true);
  } else if (live != loop.connection.linkLive) {
    logConnection(live ? deviceName : loop.connection.deviceName, live);
    loop.connection.noConnectionSince = live ? QString() : loop.currentTime;
  }
  if (live) {
    loop.connection.deviceName = deviceName;
    loop.connection.lastLiveDate = loop.currentDate;
    loop.connection.lastLiveTime = loop.currentTime;
  }
  loop.connection.linkLive = live;
}

void upsApp::runStatusWindowStep()
{
  AppState &s = appState();
  LoopState &loop = s.loop;
  StatusWindowStruct &st = s.ui.statusWindow;
  const bool offline = s.link.hasStatus(DeviceStatusFlag::offline);
  const bool identified = s.link.has(LinkFlag::deviceIdentified);
  // The picture goes on the tick the device goes offline or away.
  const bool wentOffline = loop.statusPage.offline.began(offline);
  const bool wentAway = loop.statusPage.identified.ended(identified);
  st.poti_image = wentOffline || wentAway ? QString() : s.process.potiPicture;
  if (identified) // in the language of the moment, which may have changed since
    st.deviceInfoTitel = text(TextSlot::deviceInformation);
  publish(s.sent.statusWindow, st, &upsApp::sendToQml_StatusWindow);
}

void upsApp::runParameterWindowStep()
{
  AppState &s = appState();
  const bool identified = s.link.has(LinkFlag::deviceIdentified);
  if (takeRecordUpdate(currentCatalogueEntry(s).parametersChanged, identified,
                       s.loop.parameterPageIdentified)) {
    fillDeviceParameterRecord(s.ui.parameterWindow, currentCatalogueEntry(s));
    publish(s.sent.parameterWindow, s.ui.parameterWindow, &upsApp::sendToQml_Parameter);
  }
}

// The relay table follows the routing the device reports, and is built afresh for another model.
void upsApp::runSignalOutputsStep()
{
  AppState &s = appState();
  const bool identified = s.link.has(LinkFlag::deviceIdentified);
  const bool rebuild = takeRecordUpdate(currentCatalogueEntry(s).signalOutputsChanged, identified,
                                        s.loop.signalOutputs.identified) ||
                       signalOutputsModelChanged(s);
  if (rebuild)
    buildSignalOutputs(s);
  publish(s.sent.signalOutputs, s.ui.signalOutputs, &upsApp::sendToQml_SignalOutputs);
}

void upsApp::runProductionWindowStep()
{
  AppState &s = appState();
  ProductionWindowStruct &p = s.ui.productionWindow;
  p.slaveID_text = text(TextSlot::deviceNumber);
  p.slaveID_extra_text = text(TextSlot::deviceNumberHint);
  p.sn_text = text(TextSlot::serial);
  p.fa_text = text(TextSlot::batchNumber);
  p.write_button_Text = text(TextSlot::write);
  showIdentityNumbers(p, s.fields);
  p.calibrationResponse_Text = s.fields.rxField88b != 0 ? QStringLiteral("OK") : QString();
  const DeviceCatalogueEntry &entry = currentCatalogueEntry(s);
  replaceIfDifferent(p.calibrationCommandsText, entry.calibrationCommandNames);
  replaceIfDifferent(p.deviceNameList, LoopHooks::ftdiDescriptionList());
  replaceIfDifferent(p.devicesList_withFtdFirmwareUpdate, modelsWithFtdiUpdate(s.catalogue));
  p.flasherLogsText = LoopHooks::serviceLogText();
  p.firmwareProgress = s.serviceLog->progress();
  p.connectedModel = s.link.has(LinkFlag::deviceIdentified) ? entry.name : QString();
  p.flasherLogsTextGlobal = LoopHooks::serviceLogTextGlobal();
  p.flasherLogsTextGlobal2 = LoopHooks::serviceLogTextGlobal2();
  const int mode = s.process.operatingMode;
  // Offered while the device is off or in mains operation, offline or reports bit 7 of its status
  // byte.
  p.firmwareUpdateWithFtdi =
      (entry.updateFlags & UpdateFlag::ftdiUpdate) != 0 &&
      (mode == OperatingMode::Off || mode == OperatingMode::Mains || (s.process.statusWord & 0x80u) != 0 ||
       s.link.hasStatus(DeviceStatusFlag::offline));
  publish(s.sent.productionWindow, p, &upsApp::sendToQml_ProductionWindow);
}
