// The service program: the back end without window, linked without any GUI library, for systemd
// and for shells. The same options as the window program; it always runs as with --headless.
#include "commandLine.h"
#include "firmwareCommandLine.h"
#include "journalLog.h"
#include "programRun.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
  logToStandardError();
  if (wantsFirmwareCommand(argc, argv))
    return runFirmwareCommand(argc, argv);
  const QCoreApplication application(argc, argv);
  nameApplication();
  const CommandLine line = parseCommandLine(application);
  if (line.exitCode >= 0)
    return line.exitCode;
  return runProgram(line, true);
}
