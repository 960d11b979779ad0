// The stored settings of a data folder, shown and changed from a shell: how a service is set up
// over SSH, without a window anywhere.
#pragma once

#include <QString>
#include <QStringList>

struct SettingsCommand {
  bool show = false;
  QStringList assignments; // "name=value", applied in order
  QString device;          // the model whose settings these are; empty: the only one stored
  int testEmail = 0;       // 1 or 2: sends that e-mail's test mail
  int testProgram = 0;     // 1 or 2: runs that program start as its test button does
  bool requested() const { return show || !assignments.isEmpty() || testEmail != 0 || testProgram != 0; }
};

// Runs in the data folder (the working directory) with no link and no window; prints what it did
// on the standard output and what failed on the standard error. Returns the exit code: 0 done,
// 1 failed (the database cannot be used, a test failed), 2 wrong use (an unknown name, a value the
// pages would refuse, no device).
int runSettingsCommand(const SettingsCommand &command);
