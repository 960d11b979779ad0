#include "mqttStep.h"

#include "appState.h"
#include "nutServerStep.h"
#include "stateParts.h"

#include "common/logging.h"
#include "devices/deviceAlarm.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QSysInfo>
#include <QUrl>

namespace
{
// The retained state goes out again after this long without a change, so that a dashboard sees
// the values are still current.
constexpr qint64 stateRepeatMs = 5000;
constexpr int finishWaitMs = 2000;

QString upsNameForTopics(const AppState &s)
{
  const QString name = servedUpsName(s);
  return name.isEmpty() ? QStringLiteral("ups") : name;
}

// Unique per program on the broker (a broker drops an older connection with the same id), and
// within the 23 characters every broker takes.
QString clientId(const QString &prefix)
{
  const QByteArray hash = QCryptographicHash::hash(prefix.toUtf8(), QCryptographicHash::Sha1).toHex();
  return QStringLiteral("talvane-%1-%2")
      .arg(QString::fromLatin1(hash.left(6)))
      .arg(QCoreApplication::applicationPid());
}

void tell(AppState &s, int slot, const QString &argument, bool failure)
{
  const QString line = languageText(s.language, slot).arg(argument);
  postMessage(s.loop.message, line);
  if (failure)
    qCWarning(lcService).noquote() << line;
  else
    qCInfo(lcService).noquote() << line;
}

// `withdraw`: the topics are given up for others (the UPS's name changed), not left "offline".
void stopPublisher(MqttPublishing &m, bool withdraw = false)
{
  if (m.publisher && withdraw)
    m.publisher->withdrawOnEnd();
  m.publisher.reset();
  m.startedWith.clear();
  m.topicsUpsName.clear();
  m.discoveryIdentity.clear();
  m.stateTable = {};
  m.stateRest.clear();
}

QString defaultPrefix(const AppState &s)
{
  return defaultMqttPrefix(QSysInfo::machineHostName(), upsNameForTopics(s).toUtf8());
}

// The topics carry the UPS's name: a device identified under another name moves them, before
// anything of the new device is published.
void followUpsName(AppState &s)
{
  MqttPublishing &m = s.mqtt;
  if (m.publisher && m.settings.prefix.isEmpty() && m.topicsUpsName != upsNameForTopics(s))
    applyMqttSettings(s);
}

MqttLink linkOf(const AppState &s)
{
  if (!s.loop.connection.noConnectionSince.isEmpty())
    return MqttLink::Lost;
  if (s.link.deviceLive() && !s.link.hasStatus(DeviceStatusFlag::offline))
    return MqttLink::Live;
  return MqttLink::NotMonitored;
}

QString isoTimeNow()
{
  QDateTime now = QDateTime::currentDateTime();
  now.setOffsetFromUtc(now.offsetFromUtc());
  return now.toString(Qt::ISODate);
}

void handOverReports(AppState &s)
{
  MqttPublishing &m = s.mqtt;
  for (const MqttReport &report : m.publisher->takeReports()) {
    switch (report.kind) {
    case MqttReport::Kind::Connected:
    case MqttReport::Kind::Failed: {
      const bool failed = report.kind == MqttReport::Kind::Failed;
      const int slot = failed ? TextSlot::mqttFailed : TextSlot::mqttConnected;
      // A publisher started afresh (the UPS got its name) has no news when it fares the same.
      const QString status = languageText(s.language, slot).arg(report.text);
      if (status != m.status)
        tell(s, slot, report.text, failed);
      m.status = status;
      break;
    }
    case MqttReport::Kind::EventsDropped:
      tell(s, TextSlot::mqttEventsDropped, report.text, true);
      break;
    }
  }
}
} // namespace

void applyMqttSettings(AppState &s)
{
  MqttPublishing &m = s.mqtt;
  m.settings = readMqttSettings();
  const bool forThisRun = !m.commandLineUrl.isEmpty();
  if (!forThisRun && !m.settings.enabled) {
    stopPublisher(m);
    m.status.clear();
    return;
  }
  const QString url = forThisRun ? m.commandLineUrl : m.settings.url;
  if (url.trimmed().isEmpty()) {
    stopPublisher(m);
    const QString missing = languageText(s.language, TextSlot::mqttNoBroker);
    if (m.status != missing)
      qCWarning(lcService).noquote() << missing;
    m.status = missing;
    return;
  }
  QString error;
  std::optional<MqttBroker> broker = parseMqttBrokerUrl(url, &error);
  if (!broker) {
    stopPublisher(m);
    m.status = languageText(s.language, TextSlot::mqttUrlRefused).arg(error);
    tell(s, TextSlot::mqttUrlRefused, error, true);
    return;
  }
  if (broker->password.isEmpty() && !forThisRun)
    broker->password = m.settings.password;
  MqttPublisherOptions options;
  options.broker = *broker;
  options.caFile = !m.commandLineCaFile.isEmpty() ? m.commandLineCaFile : m.settings.caFile;
  options.topics.prefix = m.settings.prefix.isEmpty() ? defaultPrefix(s) : m.settings.prefix;
  m.discoveryPrefix = m.settings.discoveryPrefix;
  const QString startWith =
      QStringList{url, broker->password, options.caFile, options.topics.prefix}.join(QChar(0));
  if (m.publisher && startWith == m.startedWith)
    return;
  stopPublisher(m, m.publisher && m.topics.prefix != options.topics.prefix);
  options.clientId = clientId(options.topics.prefix);
  m.topics = options.topics;
  m.topicsUpsName = upsNameForTopics(s);
  m.publisher = std::make_unique<MqttPublisher>(options);
  m.startedWith = startWith;
  // Set once: the observer may restart the publisher while the log calls it.
  if (!m.eventObserver) {
    m.eventObserver = [&s](const QString &device, const QString &date, const QString &time,
                           const QString &text) {
      followUpsName(s);
      if (s.mqtt.publisher)
        s.mqtt.publisher->addEvent(mqttEventPayload(device, date, time, text));
    };
  }
}

void publishMqtt(AppState &s)
{
  MqttPublishing &m = s.mqtt;
  if (!m.publisher)
    return;
  handOverReports(s);
  followUpsName(s);
  if (!m.publisher)
    return;
  const NutUpsTable table = currentNutUpsTable(s);
  if (!table.stale) {
    const QByteArray identity =
        table.upsName + '\0' + (table.value("ups.serial") ? *table.value("ups.serial") : QByteArray()) +
        '\0' + (table.value("ups.firmware") ? *table.value("ups.firmware") : QByteArray());
    if (identity != m.discoveryIdentity) {
      m.discoveryIdentity = identity;
      m.publisher->setDiscovery(homeAssistantDiscovery(m.discoveryPrefix, m.topics, table));
    }
  }
  const bool ipcShutdownPending =
      s.process.operatingMode == OperatingMode::IpcShutdown || s.process.has(Condition::IpcShutdown);
  const MqttLink link = linkOf(s);
  // The mode is sent with the values it belongs to: not the last one before a link loss, nor the
  // placeholder before the first whole polling pass.
  MqttStateSource source{
      table, link, link == MqttLink::Live && !table.stale ? s.ui.processData.masterOperationModus : QString(),
      s.ui.processData.alarmState, ipcShutdownPending};
  // The document is made only when its parts changed or it is due again: most ticks change nothing.
  const QString rest = QStringList{QString::number(int(link)), source.modeText, source.alarm,
                                   QString::number(int(ipcShutdownPending))}
                           .join(QChar(0));
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  if (table == m.stateTable && rest == m.stateRest && now - m.stateHandedOverAt < stateRepeatMs)
    return;
  m.stateTable = table;
  m.stateRest = rest;
  m.stateHandedOverAt = now;
  source.time = isoTimeNow();
  m.publisher->setState(mqttStatePayload(source));
}

void finishMqtt(AppState &s)
{
  if (s.mqtt.publisher) {
    // Dashboards that read only the state must not keep the last values as live.
    const NutUpsTable none;
    s.mqtt.publisher->setState(mqttStatePayload({none, MqttLink::NotMonitored, {}, {}, false, isoTimeNow()}));
    s.mqtt.publisher->finish(finishWaitMs);
  }
  stopPublisher(s.mqtt);
}

QString urlWithoutPassword(const QString &url)
{
  QUrl shown(url);
  shown.setPassword(QString());
  return shown.toString();
}

QString storeMqttBrokerUrl(const QString &url)
{
  QString kept = url.trimmed();
  if (!kept.isEmpty()) {
    QString error;
    const std::optional<MqttBroker> broker = parseMqttBrokerUrl(kept, &error);
    if (!broker)
      return error;
    if (!broker->password.isEmpty()) {
      storeMqttSetting(QStringLiteral("password"), broker->password);
      kept = urlWithoutPassword(kept);
    }
  }
  storeMqttSetting(QStringLiteral("url"), kept);
  return {};
}

QString storeMqttTopicPrefix(const QString &name, const QString &prefix, bool mayBeEmpty)
{
  const QString kept = prefix.trimmed();
  const bool wrong = kept.contains(QLatin1Char('+')) || kept.contains(QLatin1Char('#')) ||
                     kept.startsWith(QLatin1Char('/')) || kept.startsWith(QLatin1Char('$')) ||
                     kept.endsWith(QLatin1Char('/')) || kept.contains(QStringLiteral("//"));
  if (wrong || (kept.isEmpty() && !mayBeEmpty))
    return QStringLiteral("topic levels separated by /, without + and #, not beginning with / or $");
  storeMqttSetting(name, kept);
  return {};
}
