// The controls of the settings page that report to the back end, named once for both sides: the
// page writes SystemControl.OpenMaximised (import Talvane 1.0), the back end
// SystemControl::OpenMaximised; the slot keeps its int parameter.
#pragma once

#include <QObject>

namespace SystemControl
{
Q_NAMESPACE
enum Control {
  AutomaticDetection, // the box; on closes the manual choice
  Autostart,          // start with the PC
  ConnectButton,      // "Disconnect" / "Activate": the port by hand
  OpenMaximised,
  CloseMessage,
  LoadConfigFile, // take the desktop configuration file
  SwitchToStatusPage,
  DenyClosing,
};
Q_ENUM_NS(Control)
} // namespace SystemControl
