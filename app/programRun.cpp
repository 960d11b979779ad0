#include "programRun.h"

#include "appState.h"
#include "commandLine.h"
#include "dataFolder.h"
#include "quitOnSignal.h"
#include "upsApp.h"

#include "common/logging.h"
#include "service/ftdiAdapter.h"
#include "storage/upsDataBase.h"

#include <QCoreApplication>
#include <QDir>

#ifndef Q_OS_WIN
#include <pwd.h>
#include <unistd.h>
#endif

namespace
{
// The name of the user the program runs as, for messages about files it may not use.
QString currentUserName()
{
#ifdef Q_OS_WIN
  return qEnvironmentVariable("USERNAME");
#else
  const passwd *user = getpwuid(geteuid());
  return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(geteuid());
#endif
}
} // namespace

void nameApplication()
{
  QCoreApplication::setOrganizationName(QStringLiteral("Norvex"));
  QCoreApplication::setOrganizationDomain(QStringLiteral("norvex.example"));
  QCoreApplication::setApplicationName(QStringLiteral("Talvane"));
  QCoreApplication::setApplicationVersion(QStringLiteral(TALVANE_VERSION));
}

int runProgram(const CommandLine &line, bool headless, const std::function<int(upsApp &)> &window)
{
  QuitOnSignal quitOnSignal;
  if (!line.dataFolder.isEmpty()) {
    const QString error = enterDataFolder(line.dataFolder);
    if (!error.isEmpty()) {
      qCritical().noquote() << error;
      return 1;
    }
  }
  if (line.settings.requested())
    return runSettingsCommand(line.settings);

  AppState &s = appState();
  if (!line.adapterSocket.isEmpty())
    setSimulatedAdapterSocket(line.adapterSocket);
  s.scan.extraPorts = line.extraPorts;
  s.loop.unattended = headless;
  s.nut.commandLineOn = line.nutServer;
  s.nut.commandLineAddress = line.nutAddress;
  s.nut.commandLinePort = line.nutPort;
  s.mqtt.commandLineUrl = line.mqttBroker;
  s.mqtt.commandLineCaFile = line.mqttCaFile;
  fillCompanyData(s.ui.companyData, s.vendor, QCoreApplication::applicationDirPath());

  // Without a database no event would be logged: the service stops before anything uses it, so that
  // it is noticed (and restarted once the file is mended) rather than run on unprotected.
  if (headless && line.importFile.isEmpty()) {
    const QString unusable = Ups_DataBase().unusable();
    if (!unusable.isEmpty()) {
      qCritical().noquote() << QStringLiteral("cannot use the database %1: %2. It must be a database of this "
                                              "program that the user %3 may read and write.")
                                   .arg(QDir::current().absoluteFilePath(QStringLiteral("upsData.db")),
                                        unusable, currentUserName());
      return 1;
    }
  }

  // The back end, with everything it wires, is the same with and without the window.
  upsApp app;
  if (!line.importFile.isEmpty() && !app.importDatabase(line.importFile, false)) {
    qCritical().noquote() << "cannot import the database" << line.importFile;
    return 1;
  }

  int result = 0;
  if (headless) {
    qCInfo(lcStartup) << "running without window in" << QDir::currentPath();
    result = QCoreApplication::exec();
  } else {
    result = window(app);
  }
  qCInfo(lcStartup) << "main loop ran" << s.loop.tickCount << "ticks";
  return result;
}
