// The state of the device link: its flags, the phase read from them, and the transitions the
// rest of the program asks for.
#pragma once

#include <cstdint>

namespace LinkFlag
{
constexpr uint8_t portSuspended = 1u << 0;    // port closed (at start and whenever it is closed)
constexpr uint8_t autoDetect = 1u << 1;       // automatic device detection on
constexpr uint8_t deviceIdentified = 1u << 3; // the device answered with a known model
constexpr uint8_t linkLostShown = 1u << 5;
// The link came back after a loss: until the device has told its model again, it may be another
// one, and nothing it sends is taken as the identified device's data.
constexpr uint8_t identityCheck = 1u << 6;
} // namespace LinkFlag

namespace DeviceStatusFlag
{
constexpr uint8_t offline = 1u << 0;     // no live device data: the chosen model is shown offline
constexpr uint8_t modelChosen = 1u << 1; // a model was chosen on the start page
constexpr uint8_t skipNextIdentification = 1u << 2;
} // namespace DeviceStatusFlag

// What the link is doing, as the pages and the log tell it; read from the flags, never stored.
enum class LinkPhase {
  Closed,      // the port is suspended: by the user, the service tools or the PC shutdown
  Scanning,    // automatic detection looks for a device on the ports
  Identifying, // the chosen model is asked for, or a device behind a reopened port names itself again
  Live,        // the identified device answers
  Lost,        // the identified device has stopped answering
};

struct LinkState {
  uint8_t linkFlags = 0;
  uint8_t deviceStatusFlags = 0;
  bool adapterTaken = false;   // the FTDI refresh took the port's adapter
  bool configuring = false;    // the port is being reconfigured: nothing is sent
  bool receiving = false;      // guards the receive slot against re-entry
  uint32_t highSpeedTrial = 0; // 1: the link runs at 115200 Bd, 0: at 9600 Bd
  uint8_t txSinceRx = 0;       // frames sent since the last valid answer
  uint8_t retryLevel = 0;      // consecutive link losses, up to 4

  bool has(uint8_t flag) const { return (linkFlags & flag) != 0; }
  LinkPhase phase() const
  {
    if (has(LinkFlag::portSuspended))
      return LinkPhase::Closed;
    if (!has(LinkFlag::deviceIdentified))
      return has(LinkFlag::autoDetect) ? LinkPhase::Scanning : LinkPhase::Identifying;
    if (retryLevel != 0)
      return LinkPhase::Lost;
    return has(LinkFlag::identityCheck) ? LinkPhase::Identifying : LinkPhase::Live;
  }
  // The device is identified and answering: its data is live. A loss counts from the first
  // frames that went unanswered, a closed port at once.
  bool deviceLive() const { return phase() == LinkPhase::Live; }
  // There is a model to interpret: one chosen by hand, shown offline, or the chosen model's device
  // identified on an open port.
  bool modelToInterpret() const
  {
    return (hasStatus(DeviceStatusFlag::offline) && !has(LinkFlag::autoDetect)) ||
           (hasStatus(DeviceStatusFlag::modelChosen) && !has(LinkFlag::portSuspended) &&
            has(LinkFlag::deviceIdentified));
  }
  // The device's answers belong to the identified model.
  bool identityConfirmed() const { return has(LinkFlag::deviceIdentified) && !has(LinkFlag::identityCheck); }
  // The device behind the port may have changed: until it tells its model again, nothing it sends
  // counts as the identified device's.
  void beginIdentityCheck()
  {
    if (has(LinkFlag::deviceIdentified))
      set(LinkFlag::identityCheck, true);
  }
  // The port closes; automatic detection stays as it was chosen.
  void suspend() { set(LinkFlag::portSuspended, true); }
  // The port opens again.
  void resume() { set(LinkFlag::portSuspended, false); }
  // Automatic detection looks for a device on every port.
  void searchAutomatically()
  {
    set(LinkFlag::autoDetect, true);
    resume();
  }
  // Only the model chosen by hand is accepted.
  void stopSearching() { set(LinkFlag::autoDetect, false); }
  // Monitoring waits for the user: the port closes, and the chosen model is asked for when it opens.
  void switchToManual()
  {
    stopSearching();
    suspend();
  }
  // Nothing the device sends counts until it has identified itself afresh.
  void forgetDevice() { set(LinkFlag::deviceIdentified, false); }
  // The device named a model of the catalogue that is taken.
  void identify()
  {
    set(LinkFlag::deviceIdentified, true);
    endIdentityCheck();
  }
  void endIdentityCheck() { set(LinkFlag::identityCheck, false); }

  // The user's choice of port: suspended or not, automatic detection or not; kept while the
  // service tools or the PC shutdown hold the port, and given back after.
  struct PortChoice {
    bool suspended = false;
    bool automatic = false;
  };
  PortChoice portChoice() const { return {has(LinkFlag::portSuspended), has(LinkFlag::autoDetect)}; }
  void restorePortChoice(PortChoice choice)
  {
    set(LinkFlag::portSuspended, choice.suspended);
    set(LinkFlag::autoDetect, choice.automatic);
  }

  // The flags one by one, for the link's own code; the rest of the program uses the transitions.
  void set(uint8_t flag, bool on) { linkFlags = on ? (linkFlags | flag) : (linkFlags & ~flag); }
  bool hasStatus(uint8_t flag) const { return (deviceStatusFlags & flag) != 0; }
  void setStatus(uint8_t flag, bool on)
  {
    deviceStatusFlags = on ? (deviceStatusFlags | flag) : (deviceStatusFlags & ~flag);
  }
};
