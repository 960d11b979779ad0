// Why the UPS is not being monitored, for the pages, the foot bar and the tray.
#pragma once

struct DeviceCatalogue;
struct LinkState;

enum class MonitoringGap {
  None,            // a device is identified (live, or a lost link the pages show as such)
  SuspendedByUser, // the port was closed with "Disconnect"
  ServiceTool,     // a firmware update or adapter programming holds the port (the application's
                   // own knowledge: monitoringGapOf never returns it)
  NoPort,          // the PC has no serial port
  NoModelChosen,   // detection by hand without a model
  OtherModel,      // detection by hand, another known model answers
  NoAnswer         // nothing identified answers (the search goes on when automatic)
};

// Reads the link's flags and the catalogue's answering model; touches nothing.
MonitoringGap monitoringGapOf(const LinkState &link, const DeviceCatalogue &catalogue, bool noPortsListed);
