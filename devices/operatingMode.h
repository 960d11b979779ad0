// The device's operating mode as the interpretation derives it from the status word: each
// family's table maps status bits to these (the last set bit in the table's order wins; with none,
// the run bit decides between Off and Mains). Stored as an int beside the status word.
#pragma once

namespace OperatingMode
{
enum Mode : int {
  None = 0,                 // nothing interpreted yet
  Off = 1,                  // the run bit is clear: shown as offline
  Mains = 2,                // mains operation
  Buffer = 3,               // on the storage
  Shutdown = 4,             // the device switched its output off
  IpcShutdown = 5,          // on the storage, the PC being shut down
  IpcIdle = 6,              // output off after the PC shutdown
  SafetyOrInputFailure = 7, // safety mode (battery families), input voltage failure (capacitors)
  Fuse = 10,                // fuse operation (overload on the VS family)
  Hiccup = 11,              // hiccup operation
  ExclusiveCharging = 12,
};

// Powered from the storage: buffer operation, also while the PC is being shut down.
constexpr bool onBattery(int mode)
{
  return mode == Buffer || mode == IpcShutdown;
}
// The device switched its output off.
constexpr bool outputSwitchedOff(int mode)
{
  return mode == Shutdown || mode == IpcIdle;
}
// The overload behaviour is at work.
constexpr bool overloaded(int mode)
{
  return mode == Fuse || mode == Hiccup;
}
} // namespace OperatingMode
