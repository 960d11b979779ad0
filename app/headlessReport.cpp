#include "headlessReport.h"

#include "appState.h"

#include "common/logging.h"

namespace
{
QString gapLine(const AppState &s, MonitoringGap gap, const QString &portName, int ports)
{
  const bool automatic = s.link.has(LinkFlag::autoDetect);
  switch (gap) {
  case MonitoringGap::NoPort:
    return QStringLiteral("not monitoring: the system lists no serial port");
  case MonitoringGap::NoAnswer:
    return automatic
               ? QStringLiteral("not monitoring: no UPS answers on the %1 serial ports searched").arg(ports)
               : QStringLiteral("not monitoring: the %1 does not answer on %2")
                     .arg(currentCatalogueEntry(s).name, portName);
  case MonitoringGap::NoModelChosen:
    return QStringLiteral("not monitoring: no model is chosen for %1").arg(portName);
  case MonitoringGap::OtherModel:
    return QStringLiteral("not monitoring: a %1 answers on %2 instead of the %3")
        .arg(s.catalogue.entries[s.catalogue.answeringOtherModel % catalogueCapacity].name, portName,
             currentCatalogueEntry(s).name);
  case MonitoringGap::SuspendedByUser:
    return QStringLiteral("not monitoring: the port is closed");
  case MonitoringGap::ServiceTool:
    return QStringLiteral("not monitoring: a firmware update holds the port");
  case MonitoringGap::None:
    break;
  }
  return {};
}

void reportRefusedPort(HeadlessReport &report, const PortScanState &scan)
{
  if (scan.openFailures == report.failuresSeen)
    return;
  report.failuresSeen = scan.openFailures;
  const PortScanState::OpenFailure &failure = scan.lastOpenFailure;
  const QString key = QLatin1Char('|') + failure.location + QLatin1Char('|');
  if (report.refusedPorts.contains(key))
    return;
  report.refusedPorts += key;
  if (failure.permissionDenied && !failure.group.isEmpty())
    qCWarning(lcService).noquote() << QStringLiteral(
                                          "cannot open %1: %2; it belongs to the group %3, which this "
                                          "user needs to be in")
                                          .arg(failure.location, failure.reason, failure.group);
  else
    qCWarning(lcService).noquote()
        << QStringLiteral("cannot open %1: %2").arg(failure.location, failure.reason);
}
} // namespace

QString runHeadlessReport(HeadlessReport &report, const AppState &s, const QString &portNameInUse, int ports,
                          qint64 nowMs)
{
  const QString portName = portDevicePath(portNameInUse);
  if (!report.started) {
    report.started = true;
    if (s.link.has(LinkFlag::autoDetect))
      qCInfo(lcService).noquote() << QStringLiteral("searching for the UPS on %1 serial ports").arg(ports);
    else
      qCInfo(lcService).noquote() << QStringLiteral("waiting for the UPS on %1").arg(portName);
  }
  reportRefusedPort(report, s.scan);

  const MonitoringGap gap = monitoringGapOf(s.link, s.catalogue, ports == 0);
  if (gap == MonitoringGap::None) {
    // Told once per device and port, when its data is live.
    const QString monitored = currentCatalogueEntry(s).name + QStringLiteral(" on ") + portName;
    if (s.link.deviceLive() && monitored != report.monitoredText) {
      report.monitoredText = monitored;
      qCInfo(lcService).noquote() << QStringLiteral("monitoring the %1").arg(monitored);
    }
  } else {
    report.monitoredText.clear();
    if (gap != report.gap)
      report.nextNoticeMs = nowMs + headlessFirstNoticeMs;
    else if (nowMs >= report.nextNoticeMs) {
      report.nextNoticeMs = nowMs + headlessReminderMs;
      qCWarning(lcService).noquote() << gapLine(s, gap, portName, ports);
    }
  }
  report.gap = gap;

  if (gap != MonitoringGap::None)
    return gapLine(s, gap, portName, ports);
  QString mode = s.ui.processData.masterOperationModus.trimmed();
  if (!mode.isEmpty() && !s.loop.connection.noConnectionSince.isEmpty())
    return currentCatalogueEntry(s).name + QStringLiteral(" on ") + portName + QStringLiteral(": ") + mode;
  if (!mode.isEmpty())
    mode[0] = mode.at(0).toLower();
  return currentCatalogueEntry(s).name + QStringLiteral(" on ") + portName +
         (mode.isEmpty() ? QString() : QStringLiteral(", ") + mode);
}
