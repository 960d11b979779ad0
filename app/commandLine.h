// The program's options for the window and the service (the firmware commands have their own).
#pragma once

#include "settingsCommandLine.h"

#include <QString>
#include <QStringList>

class QCoreApplication;

// What draws the window: chosen for the machine, or as the user says.
enum class SceneGraphRenderer { Automatic, Software, OpenGl };

struct CommandLine {
  QStringList extraPorts; // ports the system does not list
  QString startPage;      // the page the window opens on; empty: the start page
  QString dataFolder;     // where upsData.db lives; empty: the working directory
  QString importFile;     // a database to take over before the start; empty: none
  QString adapterSocket;  // the simulated USB adapter; empty: a real one
  bool nutServer = false; // serve the UPS over the network for this run
  QString nutAddress;     // empty: the stored or default address
  quint16 nutPort = 0;    // 0: the stored or default port
  QString mqttBroker;     // publish to this broker for this run; empty: as stored
  QString mqttCaFile;     // empty: as stored
  SceneGraphRenderer renderer = SceneGraphRenderer::Automatic;
  int exitCode = -1;        // 0 or more: the program ends at once with it (help, version, wrong use)
  SettingsCommand settings; // shows or changes the stored settings instead of running
};

constexpr int wrongUseExitCode = 2;
// Says on the standard error what is wrong with the options and where the help is; returns the exit
// code of wrong use.
int printWrongUse(const QString &what);

// Asked before any application object exists, since it decides which kind to make.
bool headlessRequested(int argc, char *argv[]);
// Parses the options of `application`, which needs no display. Prints the help (exit code 0), the
// version (0) or what is wrong (2) and sets `exitCode` for them.
CommandLine parseCommandLine(const QCoreApplication &application);
