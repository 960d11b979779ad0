// A service under systemd (Type=notify): tells it when the program is ready, what it monitors, and
// that the main loop still runs, so that a stalled loop is restarted (WatchdogSec=). Does nothing
// where systemd did not start the program.
#pragma once

#include <QString>

class ServiceNotifier
{
public:
  ServiceNotifier();
  // Called on every tick of the main loop: the first call says the program is ready; `status` is
  // told whenever it changes; the watchdog hears from the loop at half its interval.
  void tick(const QString &status, qint64 nowMs);

private:
  qint64 watchdogIntervalMs = 0; // 0: no watchdog wanted
  qint64 lastPingMs = 0;
  bool readySent = false;
  QString lastStatus;
};
