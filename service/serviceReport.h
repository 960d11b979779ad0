// Where the service tools report: the service log (texts appended; an empty text clears it) and
// the progress of a transfer. Called on the thread that runs the tool; the receiver forwards
// to the GUI thread when it needs to.
#pragma once

#include <QString>

#include <functional>

struct ServiceReport {
  std::function<void(const QString &text)> log;
  // The running phase of a transfer ("Loading", "Verifying") has reached `percent`: shown on a line
  // of its own after the phase's name, rewritten as it grows where the receiver can do so.
  std::function<void(const QString &phase, int percent)> phaseProgress;
  // 0..1000 over the whole write and read-back.
  std::function<void(int permille)> progress;

  void say(const QString &text) const
  {
    if (log)
      log(text);
  }
  void step(const QString &phase, int percent) const
  {
    if (phaseProgress)
      phaseProgress(phase, percent);
  }
  void advance(int permille) const
  {
    if (progress)
      progress(permille);
  }
};
