// Says on every page that the UPS is not being monitored, why, and what resumes it.
#pragma once

#include "devices/monitoringGap.h"

#include <QString>

struct AppState;

// Reads the link and the catalogue; fills the monitoring members of ProcessData. `portName` is the
// port the link uses or waits for; `linkReleased` is true while the PC shutdown holds the link.
MonitoringGap runMonitoringStep(AppState &s, bool noPortsListed, const QString &portName, bool linkReleased);
