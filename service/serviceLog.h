// The service log shown on the production page: the firmware update, the adapter's EEPROM
// programming and the adapter listing append to it, from whichever thread runs them; the main
// loop reads it on the GUI thread.
#pragma once

#include "serviceReport.h"

#include <QMutex>
#include <QString>

#include <memory>

class ServiceLog
{
public:
  // Appends; an empty text clears the log. Text after a phase's figure starts on the next line.
  void append(const QString &text);
  // "Loading: 37 %", the figure replaced in place while the same phase goes on.
  void showPhaseProgress(const QString &phase, int percent);
  void setProgress(int permille);
  QString text() const;
  // 0..1000 of the running transfer; -1 when none has started.
  int progress() const;

private:
  mutable QMutex mutex;
  QString content;
  QString shownPhase;
  int figureAt = -1; // where the phase's figure begins while it ends the log
  int permille = -1;
};

// A report into `log` that keeps the log alive as long as a tool still writes to it.
ServiceReport serviceReport(const std::shared_ptr<ServiceLog> &log);
