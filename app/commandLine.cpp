#include "commandLine.h"

#include "dataFolder.h"
#include "firmwareCommandLine.h"

#include "actions/mqttMessages.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
const char headlessFlag[] = "--headless";

QCommandLineOption valueOption(const char *name, const char *description, const char *valueName)
{
  return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(description),
                            QString::fromLatin1(valueName));
}

const QStringList rendererNames{QStringLiteral("auto"), QStringLiteral("software"), QStringLiteral("opengl")};

const QStringList pageNames{QStringLiteral("start"), QStringLiteral("status"), QStringLiteral("event"),
                            QStringLiteral("trend"), QStringLiteral("email"),  QStringLiteral("system"),
                            QStringLiteral("info")};

CommandLine wrongUse(const QString &what)
{
  CommandLine line;
  line.exitCode = printWrongUse(what);
  return line;
}

CommandLine printed(const QString &text)
{
  std::fputs(qPrintable(text), stdout);
  std::fflush(stdout);
  CommandLine line;
  line.exitCode = 0;
  return line;
}
} // namespace

int printWrongUse(const QString &what)
{
  const char *program = "talvane";
  std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", program, qPrintable(what), program);
  return wrongUseExitCode;
}

bool headlessRequested(int argc, char *argv[])
{
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], headlessFlag) == 0)
      return true;
  }
  return false;
}

CommandLine parseCommandLine(const QCoreApplication &application)
{
  QCommandLineParser options;
  options.setApplicationDescription(QStringLiteral("Configures and monitors Norvex DC UPS devices."));
  const QCommandLineOption help = options.addHelpOption();
  const QCommandLineOption version = options.addVersionOption();
  const QCommandLineOption serialPort = valueOption(
      "serial-port", "Adds a serial port that the system does not list (e.g. a pseudo-terminal); repeatable.",
      "path");
  const QCommandLineOption page = valueOption(
      "page", "Opens the window on a page: start (default), status, event, trend, email, system or info.",
      "name");
  const QCommandLineOption headless(
      QString::fromLatin1(headlessFlag + 2),
      QStringLiteral("Runs without window as a service: monitoring, event log, e-mails, program starts and "
                     "PC shutdown with the stored settings; events and failures go to the standard error."));
  const QCommandLineOption dataFolder = valueOption(
      "data-folder", "Keeps the database in <folder> (created, owner-only, when missing) and works there.",
      "folder");
  const QCommandLineOption userData(
      QStringLiteral("user-data"),
      QStringLiteral("Uses the user's application data folder as the data folder."));
  const QCommandLineOption import = valueOption(
      "import-database",
      "Replaces the database of the data folder by a copy of <file> (one set up with the window elsewhere) "
      "before starting.",
      "file");
  const QCommandLineOption nutServer(
      QStringLiteral("nut-server"),
      QStringLiteral("Serves the UPS to other machines over the network UPS protocol for this run."));
  const QCommandLineOption nutAddress = valueOption(
      "nut-address",
      "The address or host name the UPS network server listens on (default 127.0.0.1; localhost is the "
      "loopback address).",
      "address");
  const QCommandLineOption nutPort =
      valueOption("nut-port", "The port of the UPS network server (default 3493).", "port");
  const QCommandLineOption mqttBroker = valueOption(
      "mqtt-broker",
      "Publishes the UPS to this MQTT broker for this run: mqtt://[user[:password]@]host[:port], or "
      "mqtts://... "
      "for TLS (a password here is visible to other users of the machine; store it with --set instead).",
      "url");
  const QCommandLineOption mqttCaFile = valueOption(
      "mqtt-ca-file", "The certificate authorities that mqtts:// trusts (default: the system's).", "file");
  const QCommandLineOption showSettings(
      QStringLiteral("show-settings"),
      QStringLiteral(
          "Prints the stored settings of the data folder (passwords only as set or not set) and exits."));
  const QCommandLineOption set = valueOption(
      "set",
      "Changes a stored setting, checked as its page checks it, and exits; repeatable. --show-settings lists "
      "the names (e.g. email1.server=mail.example.org, shutdown.enabled=on).",
      "name=value");
  const QCommandLineOption device = valueOption(
      "device",
      "The model whose settings --show-settings, --set and the tests use (default: the only one stored).",
      "model");
  const QCommandLineOption testEmail = valueOption(
      "send-test-email", "Sends e-mail 1 or 2 as a test, says what became of it and exits.", "number");
  const QCommandLineOption testProgram = valueOption(
      "test-program", "Runs program start 1 or 2 as its test button does, says how it ended and exits.",
      "number");
  const QCommandLineOption renderer = valueOption(
      "renderer",
      "What draws the window: auto (the default: software where OpenGL has no graphics card to run on), "
      "software or opengl.",
      "name");
  options.addOptions({serialPort, page, headless, dataFolder, userData, import, nutServer, nutAddress,
                      nutPort, mqttBroker, mqttCaFile, showSettings, set, device, testEmail, testProgram,
                      renderer});
  addFirmwareOptions(options);
  if (!options.parse(application.arguments()))
    return wrongUse(options.errorText());
  if (options.isSet(help))
    return printed(options.helpText());
  if (options.isSet(version))
    return printed(QCoreApplication::applicationName() + QLatin1Char(' ') +
                   QCoreApplication::applicationVersion() + QLatin1Char('\n'));
  if (!options.positionalArguments().isEmpty())
    return wrongUse(
        QStringLiteral("unexpected argument '%1'").arg(options.positionalArguments().constFirst()));
  if (options.isSet(page) && !pageNames.contains(options.value(page)))
    return wrongUse(QStringLiteral("no page '%1'; the pages are %2")
                        .arg(options.value(page), pageNames.join(QStringLiteral(", "))));
  const int rendererIndex = rendererNames.indexOf(options.value(renderer));
  if (options.isSet(renderer) && rendererIndex < 0)
    return wrongUse(QStringLiteral("no renderer '%1'; the renderers are %2")
                        .arg(options.value(renderer), rendererNames.join(QStringLiteral(", "))));
  bool portNumber = true;
  const uint port = options.isSet(nutPort) ? options.value(nutPort).toUInt(&portNumber) : 0;
  if (!portNumber || port > 65535 || (options.isSet(nutPort) && port == 0))
    return wrongUse(QStringLiteral("'%1' is no port number (1 to 65535)").arg(options.value(nutPort)));

  QString brokerError;
  if (options.isSet(mqttBroker) && !parseMqttBrokerUrl(options.value(mqttBroker), &brokerError))
    return wrongUse(QStringLiteral("--mqtt-broker: %1").arg(brokerError));

  int tests[2] = {0, 0};
  const QCommandLineOption *testOptions[2] = {&testEmail, &testProgram};
  for (int i = 0; i < 2; ++i) {
    if (!options.isSet(*testOptions[i]))
      continue;
    tests[i] = options.value(*testOptions[i]).toInt();
    if (tests[i] != 1 && tests[i] != 2)
      return wrongUse(QStringLiteral("--%1 takes 1 or 2").arg(testOptions[i]->names().constFirst()));
  }

  CommandLine line;
  line.settings.show = options.isSet(showSettings);
  line.settings.assignments = options.values(set);
  line.settings.device = options.value(device);
  line.settings.testEmail = tests[0];
  line.settings.testProgram = tests[1];
  line.extraPorts = options.values(serialPort);
  line.startPage = options.value(page);
  // The names' order is the enum's.
  line.renderer = static_cast<SceneGraphRenderer>(std::max(rendererIndex, 0));
  line.dataFolder = options.isSet(dataFolder) ? options.value(dataFolder)
                    : options.isSet(userData) ? userDataFolder()
                                              : QString();
  line.importFile = options.value(import);
  line.adapterSocket = options.value(QStringLiteral("adapter-socket"));
  line.nutServer = options.isSet(nutServer);
  line.nutAddress = options.value(nutAddress);
  line.nutPort = static_cast<quint16>(port);
  line.mqttBroker = options.value(mqttBroker);
  line.mqttCaFile = options.value(mqttCaFile);
  return line;
}
