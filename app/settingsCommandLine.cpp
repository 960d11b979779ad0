#include "settingsCommandLine.h"

#include "mqttStep.h"

#include "actions/emailNotification.h"
#include "actions/mailOutbox.h"
#include "actions/programTest.h"
#include "common/deviceEventRows.h"
#include "common/languageTable.h"
#include "common/uiRecords.h"
#include "devices/deviceCatalogue.h"
#include "storage/emailFieldCheck.h"
#include "storage/eventLogExport.h"
#include "storage/mqttSettings.h"
#include "storage/nutSettings.h"
#include "storage/portChoice.h"
#include "storage/settingsStore.h"
#include "storage/upsDataBase.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlQuery>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace
{
void say(const QString &line)
{
  std::fprintf(stdout, "%s\n", qPrintable(line));
}
void complain(const QString &line)
{
  std::fprintf(stderr, "%s\n", qPrintable(line));
}

// What the settings of one device are read from and written to.
struct Settings {
  Ups_DataBase &database;
  DeviceRows rows;
  QStringList eventNames; // the model's fourteen events, numbered from 1
  UserSettingsState user;
  ShutdownChoice shutdown;
};

void reload(Settings &s)
{
  s.user.programReload = s.user.delayReload = s.user.emailReload = true;
  ProgramstartWindowStruct programs;
  EmailWindowStruct emails;
  loadRequestedSettings(s.user, s.rows, programs, emails);
  s.shutdown = loadShutdownChoice(s.rows).value_or(ShutdownChoice{});
}

std::optional<bool> onOff(const QString &value)
{
  const QString v = value.trimmed().toLower();
  if (v == QLatin1String("1") || v == QLatin1String("on") || v == QLatin1String("true") ||
      v == QLatin1String("yes"))
    return true;
  if (v == QLatin1String("0") || v == QLatin1String("off") || v == QLatin1String("false") ||
      v == QLatin1String("no"))
    return false;
  return std::nullopt;
}

// "1,3,5" as the bits 1 to 14 of a signal mask; nothing when a number is out of range.
std::optional<uint32_t> eventBits(const QString &value)
{
  uint32_t bits = 0;
  const QStringList parts = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
  for (const QString &part : parts) {
    bool number = false;
    const int event = part.trimmed().toInt(&number);
    if (!number || event < 1 || event > deviceEventRows)
      return std::nullopt;
    bits |= 1u << event;
  }
  return bits;
}

QString eventList(uint32_t mask, const QStringList &names)
{
  QStringList numbers;
  QStringList named;
  for (int event = 1; event <= deviceEventRows; ++event) {
    if ((mask & (1u << event)) == 0)
      continue;
    numbers << QString::number(event);
    named << names.value(event - 1).trimmed();
  }
  return numbers.isEmpty() ? QString()
                           : numbers.join(QLatin1Char(',')) + QStringLiteral(" (") +
                                 named.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString secret(const QString &value)
{
  return value.trimmed().isEmpty() ? QStringLiteral("(not set)") : QStringLiteral("(set)");
}

// A setting by its name: how it is shown and how it is changed. A change returns what is wrong with
// the value, or nothing.
struct Setting {
  QString name;
  std::function<QString(const Settings &)> show;
  std::function<QString(Settings &, const QString &)> change;
};

const QString refused = QStringLiteral("refused as the page refuses it");

// "active" (bit 0) and "events" (bits 1 to 14) of an e-mail's or a program start's signal mask.
void addSignalMask(std::vector<Setting> &table, const QString &prefix,
                   const std::function<uint32_t(const Settings &)> &mask,
                   const std::function<void(Settings &, unsigned, bool)> &storeBit)
{
  table.push_back(
      {prefix + QStringLiteral("active"),
       [mask](const Settings &s) { return (mask(s) & 1u) ? QStringLiteral("on") : QStringLiteral("off"); },
       [storeBit](Settings &s, const QString &value) {
         const std::optional<bool> on = onOff(value);
         if (!on)
           return QStringLiteral("on or off");
         storeBit(s, 0, *on);
         return QString();
       }});
  table.push_back(
      {prefix + QStringLiteral("events"),
       [mask](const Settings &s) { return eventList(mask(s), s.eventNames); },
       [storeBit](Settings &s, const QString &value) {
         const std::optional<uint32_t> bits = eventBits(value);
         if (!bits)
           return QStringLiteral("event numbers from 1 to %1, separated by commas").arg(deviceEventRows);
         for (int event = 1; event <= deviceEventRows; ++event)
           storeBit(s, static_cast<unsigned>(event), (*bits >> event) & 1u);
         return QString();
       }});
}

void addEmail(std::vector<Setting> &table, int n)
{
  const QString prefix = QStringLiteral("email%1.").arg(n + 1);
  // Server, login, password, port and encryption are the configuration fields 1 to 5 of the page.
  const char *const configNames[] = {"server", "user", "password", "port", "encryption"};
  for (int field = 1; field <= 5; ++field) {
    table.push_back({prefix + QLatin1String(configNames[field - 1]),
                     [n, field](const Settings &s) {
                       const EmailConfig &e = s.user.email[n];
                       const QString values[] = {e.server, e.user, secret(e.password), e.port, e.coding};
                       return values[field - 1];
                     },
                     [n, field](Settings &s, const QString &value) {
                       QString v = value.trimmed();
                       // The page takes the port as a number and the encryption from a list.
                       if (field == 4) {
                         bool number = false;
                         const uint port = v.toUInt(&number);
                         if (!number || port == 0 || port > 65535)
                           return QStringLiteral("a port number from 1 to 65535");
                       } else if (field == 5) {
                         const QStringList names{QStringLiteral("none"), QStringLiteral("ssl"),
                                                 QStringLiteral("starttls")};
                         if (names.contains(v.toLower()))
                           v = QString::number(names.indexOf(v.toLower()));
                         if (v != QLatin1String("0") && v != QLatin1String("1") && v != QLatin1String("2"))
                           return QStringLiteral("0 or none, 1 or ssl, 2 or starttls");
                       } else {
                         v = value;
                       }
                       return storeEmailConfig(s.user, s.rows, n, field, v) ? QString() : refused;
                     }});
  }
  // From, to, attachment, cc, subject, text and the event log as attachment: message fields 1 to 7.
  const char *const messageNames[] = {"from", "to", "attachment", "cc", "subject", "text", "attach-log"};
  for (int field = 1; field <= 7; ++field) {
    table.push_back({prefix + QLatin1String(messageNames[field - 1]),
                     [n, field](const Settings &s) {
                       const EmailConfig &e = s.user.email[n];
                       const QString values[] = {
                           e.from,
                           e.to,
                           e.path,
                           e.cc,
                           e.subject,
                           e.text,
                           e.attachReport ? QStringLiteral("on") : QStringLiteral("off")};
                       return values[field - 1];
                     },
                     [n, field](Settings &s, const QString &value) {
                       QString v = value;
                       if (field == 7) {
                         const std::optional<bool> on = onOff(value);
                         if (!on)
                           return QStringLiteral("on or off");
                         v = *on ? QStringLiteral("true") : QStringLiteral("false");
                       }
                       return storeEmailMessage(s.user, s.rows, n, field, v) ? QString() : refused;
                     }});
  }
  addSignalMask(
      table, prefix, [n](const Settings &s) { return s.user.email[n].signalMask; },
      [n](Settings &s, unsigned bit, bool on) { storeEmailEvent(s.user, s.rows, n, bit, on); });
}

void addProgram(std::vector<Setting> &table, int n)
{
  const QString prefix = QStringLiteral("program%1.").arg(n + 1);
  table.push_back({prefix + QStringLiteral("command"),
                   [n](const Settings &s) { return s.user.program[n].path; },
                   [n](Settings &s, const QString &value) {
                     storeProgramStartPath(s.user, s.rows, n, value);
                     return QString();
                   }});
  table.push_back({prefix + QStringLiteral("delay"),
                   [n](const Settings &s) { return QString::number(s.user.program[n].delaySeconds()); },
                   [n](Settings &s, const QString &value) {
                     bool number = false;
                     const int seconds = value.trimmed().toInt(&number);
                     // The page's three fields hold at most 255 each.
                     if (!number || seconds < 0 || seconds / 3600 > 255)
                       return QStringLiteral("seconds from 0 on");
                     const int parts[] = {seconds / 3600, seconds / 60 % 60, seconds % 60};
                     for (int field = 1; field <= 3; ++field)
                       storeProgramDelay(s.user, s.rows, n, field, parts[field - 1]);
                     return QString();
                   }});
  addSignalMask(
      table, prefix, [n](const Settings &s) { return s.user.program[n].signalMask; },
      [n](Settings &s, unsigned bit, bool on) { storeProgramStartEvent(s.user, s.rows, n, bit, on); });
}

// The network server's settings, which belong to no device.
void addNutServer(std::vector<Setting> &table)
{
  table.push_back({QStringLiteral("nut.enabled"),
                   [](const Settings &) {
                     return readNutServerSettings().enabled ? QStringLiteral("on") : QStringLiteral("off");
                   },
                   [](Settings &, const QString &value) {
                     const std::optional<bool> on = onOff(value);
                     if (!on)
                       return QStringLiteral("on or off");
                     storeNutServerSetting(QStringLiteral("enabled"),
                                           *on ? QStringLiteral("1") : QStringLiteral("0"));
                     return QString();
                   }});
  table.push_back({QStringLiteral("nut.address"),
                   [](const Settings &) { return readNutServerSettings().address; },
                   [](Settings &, const QString &value) {
                     if (value.trimmed().isEmpty() || value.contains(QLatin1Char(' ')))
                       return QStringLiteral("an address or host name");
                     storeNutServerSetting(QStringLiteral("address"), value.trimmed());
                     return QString();
                   }});
  table.push_back({QStringLiteral("nut.port"),
                   [](const Settings &) { return QString::number(readNutServerSettings().port); },
                   [](Settings &, const QString &value) {
                     bool number = false;
                     const uint port = value.trimmed().toUInt(&number);
                     if (!number || port == 0 || port > 65535)
                       return QStringLiteral("a port number from 1 to 65535");
                     storeNutServerSetting(QStringLiteral("port"), QString::number(port));
                     return QString();
                   }});
  table.push_back({QStringLiteral("nut.user"), [](const Settings &) { return readNutServerSettings().user; },
                   [](Settings &, const QString &value) {
                     if (value.contains(QLatin1Char(' ')))
                       return QStringLiteral("a name without blanks");
                     storeNutServerSetting(QStringLiteral("user"), value);
                     return QString();
                   }});
  table.push_back({QStringLiteral("nut.password"),
                   [](const Settings &) { return secret(readNutServerSettings().password); },
                   [](Settings &, const QString &value) {
                     storeNutServerSetting(QStringLiteral("password"), value);
                     return QString();
                   }});
}

// The fleet's broker, which belongs to no device either.
void addMqtt(std::vector<Setting> &table)
{
  table.push_back({QStringLiteral("mqtt.enabled"),
                   [](const Settings &) {
                     return readMqttSettings().enabled ? QStringLiteral("on") : QStringLiteral("off");
                   },
                   [](Settings &, const QString &value) {
                     const std::optional<bool> on = onOff(value);
                     if (!on)
                       return QStringLiteral("on or off");
                     storeMqttSetting(QStringLiteral("enabled"),
                                      *on ? QStringLiteral("1") : QStringLiteral("0"));
                     return QString();
                   }});
  table.push_back({QStringLiteral("mqtt.broker"), [](const Settings &) { return readMqttSettings().url; },
                   [](Settings &, const QString &value) { return storeMqttBrokerUrl(value); }});
  table.push_back({QStringLiteral("mqtt.password"),
                   [](const Settings &) { return secret(readMqttSettings().password); },
                   [](Settings &, const QString &value) {
                     storeMqttSetting(QStringLiteral("password"), value);
                     return QString();
                   }});
  table.push_back({QStringLiteral("mqtt.ca-file"), [](const Settings &) { return readMqttSettings().caFile; },
                   [](Settings &, const QString &value) {
                     const QString file = value.trimmed();
                     if (!file.isEmpty() && !QFileInfo(file).isReadable())
                       return QStringLiteral(
                           "a readable file of certificates (PEM), or nothing for the system's");
                     storeMqttSetting(QStringLiteral("caFile"),
                                      file.isEmpty() ? file : QFileInfo(file).absoluteFilePath());
                     return QString();
                   }});
  table.push_back({QStringLiteral("mqtt.prefix"), [](const Settings &) { return readMqttSettings().prefix; },
                   [](Settings &, const QString &value) {
                     return storeMqttTopicPrefix(QStringLiteral("prefix"), value, true);
                   }});
  table.push_back({QStringLiteral("mqtt.discovery-prefix"),
                   [](const Settings &) { return readMqttSettings().discoveryPrefix; },
                   [](Settings &, const QString &value) {
                     return storeMqttTopicPrefix(QStringLiteral("discoveryPrefix"), value, false);
                   }});
}

std::vector<Setting> settingsTable()
{
  std::vector<Setting> table;
  table.push_back({QStringLiteral("detection.automatic"),
                   [](const Settings &s) {
                     const QStringList stored = s.database.ReadRow_fromDatabase(
                         QStringLiteral("SystemMain"), QStringLiteral("auto_device_detecting"), 1);
                     return stored.value(0).toInt() == 0 ? QStringLiteral("on") : QStringLiteral("off");
                   },
                   [](Settings &s, const QString &value) {
                     const std::optional<bool> on = onOff(value);
                     if (!on)
                       return QStringLiteral("on or off");
                     s.database.UpdateRow_inDatabase(QStringLiteral("SystemMain"),
                                                     QStringLiteral("auto_device_detecting"), *on ? 0 : 1, 1);
                     return QString();
                   }});
  table.push_back({QStringLiteral("detection.port"), [](const Settings &) { return readChosenPortName(); },
                   [](Settings &, const QString &value) {
                     storeChosenPortName(value.trimmed());
                     return QString();
                   }});
  table.push_back({QStringLiteral("shutdown.enabled"),
                   [](const Settings &s) {
                     return s.shutdown.pcShutdownEnable ? QStringLiteral("on") : QStringLiteral("off");
                   },
                   [](Settings &s, const QString &value) {
                     const std::optional<bool> on = onOff(value);
                     if (!on)
                       return QStringLiteral("on or off");
                     s.shutdown.pcShutdownEnable = *on;
                     storeShutdownChoice(s.rows, s.shutdown);
                     return QString();
                   }});
  for (int n = 0; n < 2; ++n)
    addEmail(table, n);
  for (int n = 0; n < 2; ++n)
    addProgram(table, n);
  addNutServer(table);
  addMqtt(table);
  return table;
}

// The models that have settings stored.
QStringList storedDevices()
{
  QStringList devices;
  QSqlQuery query(QSqlDatabase::database());
  if (!query.exec(QStringLiteral("SELECT DISTINCT device FROM Shutdown")))
    return devices;
  while (query.next()) {
    const QString device = query.value(0).toString().trimmed();
    if (!device.isEmpty() && device != QLatin1String("0"))
      devices << device;
  }
  return devices;
}

int sendTest(Settings &s, int n)
{
  MailOutbox outbox;
  const EventLogSource log{QFileInfo(s.database.fileName()).absoluteFilePath(), newestEventId()};
  if (!sendTestMail(&outbox, n - 1, s.user.email[n - 1], s.rows.deviceName,
                    QStringLiteral("This is a test e-mail of the UPS monitoring."), MailNotes{}, log)) {
    complain(QStringLiteral("e-mail %1 cannot be sent: it has no server or no receiver").arg(n));
    return 1;
  }
  QVector<MailOutcome> outcomes;
  while ((outcomes = outbox.takeOutcomes()).isEmpty())
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const MailOutcome &outcome = outcomes.constFirst();
  if (outcome.result == 0) {
    say(QStringLiteral("test e-mail %1 sent through %2:%3").arg(n).arg(outcome.server, outcome.port));
    return 0;
  }
  complain(QStringLiteral("test e-mail %1 not sent through %2:%3: %4")
               .arg(n)
               .arg(outcome.server, outcome.port, outcome.answer));
  return 1;
}

int runProgramTest(const Settings &s, int n)
{
  const QString command = s.user.program[n - 1].path;
  if (command.trimmed().isEmpty()) {
    complain(QStringLiteral("program start %1 has no command").arg(n));
    return 1;
  }
  int result = 0;
  ProgramTestRun *run = ProgramTestRun::start(n - 1, command);
  QObject::connect(run, &ProgramTestRun::notStarted, [&result, n](int, const QString &reason) {
    complain(QStringLiteral("program start %1 did not start: %2").arg(n).arg(reason));
    result = 1;
  });
  QObject::connect(run, &ProgramTestRun::failedWithCode, [&result, n](int, const QString &code) {
    complain(QStringLiteral("program start %1 failed: %2").arg(n).arg(code));
    result = 1;
  });
  QObject::connect(run, &QObject::destroyed, QCoreApplication::instance(), &QCoreApplication::quit,
                   Qt::QueuedConnection);
  QCoreApplication::exec();
  if (result == 0)
    say(QStringLiteral("program start %1 ran: %2").arg(n).arg(command));
  return result;
}
} // namespace

int runSettingsCommand(const SettingsCommand &command)
{
  Ups_DataBase database;
  if (!database.unusable().isEmpty()) {
    complain(QStringLiteral("cannot use the database %1: %2")
                 .arg(QFileInfo(database.fileName()).absoluteFilePath(), database.unusable()));
    return 1;
  }
  LanguageTable language;
  fillLanguageTable(language);
  auto catalogue = std::make_unique<DeviceCatalogue>();
  buildDeviceCatalogue(*catalogue, language, true);

  QString device = command.device;
  if (device.isEmpty()) {
    const QStringList stored = storedDevices();
    if (stored.size() != 1) {
      complain(stored.isEmpty() ? QStringLiteral("no device has settings yet: name its model with --device")
                                : QStringLiteral("settings of several devices (%1): name one with --device")
                                      .arg(stored.join(QStringLiteral(", "))));
      return 2;
    }
    device = stored.constFirst();
  }
  const DeviceCatalogueEntry *entry = nullptr;
  for (int i = 1; i < catalogue->catalogueCount; ++i) {
    if (catalogue->entries[i].name == device)
      entry = &catalogue->entries[i];
  }
  if (!entry) {
    complain(QStringLiteral("no model %1; the models are %2")
                 .arg(device, selectableModelNames(*catalogue).join(QStringLiteral(", "))));
    return 2;
  }

  Settings s{database, DeviceRows{&database, device}, entry->signalRowLabels, {}, {}};
  reload(s);
  const std::vector<Setting> table = settingsTable();
  for (const QString &assignment : command.assignments) {
    const int equals = assignment.indexOf(QLatin1Char('='));
    const QString name = assignment.left(equals).trimmed();
    const auto setting =
        std::find_if(table.begin(), table.end(), [&name](const Setting &t) { return t.name == name; });
    if (equals < 0 || setting == table.end()) {
      complain(QStringLiteral("no setting '%1'; --show-settings lists them").arg(name));
      return 2;
    }
    const QString wrong = setting->change(s, assignment.mid(equals + 1));
    if (!wrong.isEmpty()) {
      complain(QStringLiteral("%1: '%2' %3")
                   .arg(name, assignment.mid(equals + 1),
                        wrong.startsWith(QLatin1String("refused"))
                            ? wrong
                            : QStringLiteral("is no value: ") + wrong));
      return 2;
    }
    reload(s);
    say(QStringLiteral("%1 = %2").arg(name, setting->show(s)));
  }
  if (command.show) {
    say(QStringLiteral("device = %1").arg(device));
    for (const Setting &setting : table)
      say(QStringLiteral("%1 = %2").arg(setting.name, setting.show(s)));
  }
  int result = 0;
  if (command.testEmail != 0)
    result = std::max(result, sendTest(s, command.testEmail));
  if (command.testProgram != 0)
    result = std::max(result, runProgramTest(s, command.testProgram));
  return result;
}
