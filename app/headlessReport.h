// What a program without window tells its log about the link: the search beginning, ports it may
// not open, a reminder while nothing is monitored, and the device it monitors.
#pragma once

#include "devices/monitoringGap.h"

#include <QString>

struct AppState;

struct HeadlessReport {
  bool started = false;
  MonitoringGap gap = MonitoringGap::None;
  qint64 nextNoticeMs = 0; // when the gap is told next
  unsigned failuresSeen = 0;
  QString refusedPorts;  // "|"-joined locations already reported
  QString monitoredText; // the device and its port, as last reported
};

// Nothing monitored is told once it has lasted this long (the search's first seconds stay quiet),
// and recalled at the slower rate while it lasts.
constexpr qint64 headlessFirstNoticeMs = 30000;
constexpr qint64 headlessReminderMs = 300000;

// Reads the link and the catalogue, writes lines to the log; `portName` is the port in use or
// being tried, `ports` how many the link knows, `nowMs` a monotonic clock. Returns the state in a
// line, for the service manager ("VT-40A on /dev/ttyUSB0, mains operation").
QString runHeadlessReport(HeadlessReport &report, const AppState &s, const QString &portName, int ports,
                          qint64 nowMs);
