#include "serviceNotifier.h"

#include <systemd/sd-daemon.h>

ServiceNotifier::ServiceNotifier()
{
  uint64_t usec = 0;
  if (sd_watchdog_enabled(0, &usec) > 0)
    watchdogIntervalMs = static_cast<qint64>(usec / 1000);
}

void ServiceNotifier::tick(const QString &status, qint64 nowMs)
{
  QByteArray message;
  if (!readySent) {
    readySent = true;
    message += "READY=1\n";
  }
  if (status != lastStatus) {
    lastStatus = status;
    // One line: a line break would end the status early.
    message += "STATUS=" + QString(status).replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8() + '\n';
  }
  if (watchdogIntervalMs > 0 && (nowMs - lastPingMs) * 2 >= watchdogIntervalMs) {
    lastPingMs = nowMs;
    message += "WATCHDOG=1\n";
  }
  if (!message.isEmpty())
    sd_notify(0, message.constData());
}
