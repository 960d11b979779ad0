// The process-wide state of the application, gathered in one place so that it can be reset
// as a whole (every test starts from a clean state). Only app/ knows this whole: it hands each
// subsystem the parts that subsystem owns or reads.
#pragma once

#include "headlessReport.h"
#include "sentRecords.h"

#include "common/languageTable.h"
#include "common/tickCountdown.h"
#include "common/tickEdge.h"
#include "common/timedMessage.h"
#include "common/trendStore.h"
#include "common/uiRecords.h"
#include "common/vendorData.h"

#include "actions/mqttPublisher.h"
#include "actions/pcActions.h"
#include "devices/currentDevice.h"
#include "devices/deviceEvents.h"
#include "devices/parameterSettings.h"
#include "devices/processInterpretation.h"
#include "link/buildOptions.h"
#include "link/frameCodec.h"
#include "link/linkState.h"
#include "link/portScanning.h"
#include "link/requestCycle.h"
#include "link/rxFields.h"
#include "service/productionCommands.h"
#include "service/serviceLog.h"
#include "service/updatePreparation.h"
#include "storage/eventLog.h"
#include "storage/mqttSettings.h"
#include "storage/nutSettings.h"
#include "storage/userSettings.h"

#include <QString>

// One instance of every record that is sent to QML.
struct UiRecords {
  ProductionWindowStruct productionWindow;
  StatusWindowStruct statusWindow;
  SignalOutputsStruct signalOutputs;
  DeviceParameterStruct parameterWindow;
  IpcSettingStruct ipcWindow;
  StartWindowStruct startWindow;
  MainWindowStruct mainWindow;
  ProcessData processData;
  SystemWindowStruct systemWindow;
  PcShutdownStruct shutdownWindow;
  ProgramstartWindowStruct programstartWindow;
  EmailWindowStruct emailWindow;
  CompanyDataStruct companyData;
};

// The connection step: the link at the previous tick, and the device it was live with.
struct ConnectionStepMemory {
  bool linkLive = false;
  QString deviceName;        // the device the link was live with last
  QString noConnectionSince; // "HH:mm:ss" of the moment a live link ended; empty while live
  QString lastLiveDate;      // "dd.MM.yyyy" and "HH:mm:ss" of the last tick with live data
  QString lastLiveTime;
};

// The alarm step: the alarm shown and the moment ("HH:mm:ss") it began; and the device's own
// state before a link loss, so that the same device in the same state goes on from then.
struct AlarmStepMemory {
  QString key, since;
  QString deviceKey, device, deviceSince;
};

// The status page step: the picture is cleared on the tick the device goes offline or away.
struct StatusPageStepMemory {
  TickEdge offline;
  TickEdge identified;
};

// The signal-contact step: the relay table is built afresh when the device comes or goes, or for
// another model.
struct SignalOutputsStepMemory {
  TickEdge identified;
  QString model; // the model the table was built for
};

// State of the 100 ms main loop.
struct LoopState {
  bool loopBusy = false;
  bool firstTick = true;
  bool fullRefreshPending = false;
  bool uiRefreshPending = true;
  bool startWindowPending = true;
  bool generalSettingsLoaded = false; // the system page's check boxes wait for this
  bool userConfigPending = false;     // a newly identified device asks for the desktop configuration file
  bool userConfigTaken = false;       // the file is imported at most once per run
  bool unattended = false;            // no window: the port opens without the communication button
  uint64_t tickCount = 0;             // ticks that ran past the busy check
  QString eventLogBehindText;         // the waiting-events text last put in the message line

  QString currentDate;       // "dd.MM.yyyy", time stamp of event log rows
  QString currentTime;       // "HH:mm:ss"
  qint64 currentSecond = -1; // seconds since the epoch the two texts above show

  TimedMessage message; // the timed one-line message (extraMessage of ProcessData)

  // Communication-error flag and its 15 s hold time.
  bool communicationError = false;
  bool communicationErrorSeen = false;
  TickCountdown communicationErrorCountdown;

  // What each step remembers from the previous tick; only that step writes it.
  TickEdge interpretationIdentified; // the live values are cleared when the device goes away
  ConnectionStepMemory connection;
  AlarmStepMemory alarm;
  StatusPageStepMemory statusPage;
  TickEdge parameterPageIdentified; // the parameter record is sent again when the device comes or goes
  SignalOutputsStepMemory signalOutputs;
  TickEdge shutdownChoiceIdentified; // the PC shutdown choices are read when the device appears
  uint8_t identifiedModelIndex = 0;  // the catalogue entry of the device identified last
};

// Every record is filled and sent afresh at the next tick, in the language of the moment: for
// whatever changes many labels at once (the language, the model, an imported database).
inline void requestFullRefresh(LoopState &loop)
{
  loop.fullRefreshPending = true;
}

// State of the user commands.
struct CommandState {
  bool ignoreFirstLanguageCall = true;
  bool ignoreFirstTemperatureUnitCall = true;
  QString lastSelectedModelName; // the model the start page chose last
  QString temperatureUnitText;
  QString statusDeviceName; // the identified model's name, shown on the status page
  uint16_t optionBits = 0;  // window options of the system page (bits 0 and 1 stored inverted)
};

class Ups_DataBase;
class EventControl_DataBaseModel;
class MailOutbox;
class NutServer;

// The UPS network server: its settings as stored, what the command line sets for this run, and
// the forced shutdown it announces before this PC shuts down.
struct NutServing {
  NutServer *server = nullptr; // owned by the application object
  NutServerSettings settings;
  bool commandLineOn = false;  // switched on for this run, whatever is stored
  QString commandLineAddress;  // empty: as stored
  quint16 commandLinePort = 0; // 0: as stored
  bool running = false;        // the server listens (or looks up the name to listen on) as asked
  // How far the polling sequence has come since the device's data became live: clients get
  // values only once every request of a whole pass was answered.
  enum class Pass { none, started, wrapped, complete } pass = Pass::none;
  QDateTime forcedShutdownSince;    // invalid while no forced shutdown is announced
  bool clientsWereLoggedIn = false; // at the last tick of the forced shutdown
  QDateTime clientsGoneSince;       // the first tick that found the last of them logged out
};

// Publishing to an MQTT broker: the settings as stored, what the command line sets for this run, and
// what the publisher was last handed.
struct MqttPublishing {
  std::unique_ptr<MqttPublisher> publisher; // none while publishing is off
  MqttSettings settings;
  QString commandLineUrl;    // publishes for this run, whatever is stored; empty: as stored
  QString commandLineCaFile; // empty: as stored
  QString startedWith;       // the broker, CA file and prefix of the running publisher
  QString discoveryPrefix;
  MqttTopics topics;
  QString topicsUpsName;        // the UPS name in the running publisher's default prefix
  QByteArray discoveryIdentity; // whom the discovery handed over describes
  // What the state last handed over was made of: a tick with the same needs no new document.
  NutUpsTable stateTable;
  QString stateRest;            // link, mode, alarm and IPC shutdown
  qint64 stateHandedOverAt = 0; // ms since the epoch
  EventObserver eventObserver;  // hands each new row of the event log to the publisher
  QString status;               // for the system page: the broker in use or the last failure
};

// The database and the event log model; owned by the application object.
struct Storage {
  Ups_DataBase *database = nullptr;
  EventControl_DataBaseModel *eventModel = nullptr;
};

struct AppState {
  LoopState loop;
  LinkState link;
  RxState rx;
  TxState tx;
  RxFields fields;
  RequestCycleState requests;
  PortScanState scan;
  SpecialSettings special;
  DeviceCatalogue catalogue;
  InterpretationState process;
  DeviceEventState events;
  Storage storage;
  CommandState commands;
  UserSettingsState settings;
  PcActionState pcActions;             // program starts after events, PC shutdown
  NutServing nut;                      // other machines on the same UPS
  MqttPublishing mqtt;                 // the fleet's broker
  MailOutbox *mailOutbox = nullptr;    // sends the event e-mails; owned by the application object
  ParameterTransfer parameterTransfer; // a saved parameter set on its way to the device
  WriteConfirmation writeConfirmation; // the write of a page last sent, until the device answers
  ProductionState production;          // the production page's choices
  TrendStore trends;                   // the measured values of the last hour
  qint64 trendSampleSecond = -1;       // the second of the newest trend sample
  UiRecords ui;
  SentRecords sent; // the copies of the records that the pages received last
  LanguageTable language;
  VendorData vendor;
  UpdatePreparation preparation; // the firmware update's preparation
  HeadlessReport headless;       // what a program without window last told about the link
  std::shared_ptr<ServiceLog> serviceLog =
      std::make_shared<ServiceLog>(); // the production page's service log
};

// The one instance of the application state.
AppState &appState();

// A service tool holds the adapter and the port: the adapter listing, the production page's own
// update or the update's preparation.
inline bool adapterBusy(const AppState &s)
{
  return s.production.listing || s.production.updating || s.preparation.ftdiRefreshState != 0;
}

// The event log, its new rows stamped with this tick's moment.
inline EventLog eventLog(const AppState &s)
{
  return {s.storage.database, s.storage.eventModel, s.loop.currentDate, s.loop.currentTime,
          &s.mqtt.eventObserver};
}
// Puts every part of the application state back to its initial value, in place: the parts that
// the link and the stores were handed stay where they are.
void resetAppState();

// The catalogue entry of the device in use.
const DeviceCatalogueEntry &currentCatalogueEntry(const AppState &s);
DeviceCatalogueEntry &currentCatalogueEntry(AppState &s);
