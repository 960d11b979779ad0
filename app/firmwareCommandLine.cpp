#include "firmwareCommandLine.h"

#include "commandLine.h"

#include "service/firmwareUpdate.h"
#include "service/ftdiAdapter.h"
#include "service/ftdiEepromProgramming.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <memory>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace
{
const QString listOption = QStringLiteral("list-adapters");
const QString updateOption = QStringLiteral("update-firmware");
const QString adapterOption = QStringLiteral("adapter");
const QString invertedOption = QStringLiteral("inverted-lines");
const QString socketOption = QStringLiteral("adapter-socket");

void print(FILE *stream, const QString &text)
{
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fflush(stream);
}

// A phase's progress on the terminal: rewritten in place on a terminal; elsewhere (a pipe, a
// log file, the journal) a line at the start, at every tenth and at the end.
struct TerminalProgress {
#ifdef Q_OS_WIN
  bool inPlace = _isatty(_fileno(stdout)) != 0;
#else
  bool inPlace = isatty(fileno(stdout)) != 0;
#endif
  QString phase;
  int lastShown = -1;
  bool figureShown = false; // an in-place figure ends the output
  bool lineOpen = false;    // the output does not end with a newline

  void show(const QString &phaseName, int percent)
  {
    const QString text = QStringLiteral("%1: %2 %").arg(phaseName).arg(percent);
    if (inPlace && figureShown && phaseName == phase) {
      if (percent != lastShown)
        print(stdout, QLatin1Char('\r') + text);
    } else if (inPlace) {
      print(stdout, (lineOpen ? QStringLiteral("\n") : QString()) + text);
      figureShown = lineOpen = true;
    } else if (phaseName != phase || percent / 10 > lastShown / 10 || (percent == 100 && lastShown < 100)) {
      print(stdout, (lineOpen ? QStringLiteral("\n") : QString()) + text + QLatin1Char('\n'));
      lineOpen = false;
    } else {
      return;
    }
    phase = phaseName;
    lastShown = percent;
  }
  void log(const QString &text)
  {
    if (text.isEmpty())
      return;
    print(stdout,
          (figureShown && !text.startsWith(QLatin1Char('\n')) ? QStringLiteral("\n") : QString()) + text);
    figureShown = false;
    phase.clear();
    lineOpen = !text.endsWith(QLatin1Char('\n'));
  }
  void endLine()
  {
    if (lineOpen)
      print(stdout, QStringLiteral("\n"));
    lineOpen = false;
  }
};

// The service log goes to the terminal as it grows.
ServiceReport terminalReport(const std::shared_ptr<TerminalProgress> &progress)
{
  ServiceReport report;
  report.log = [progress](const QString &text) { progress->log(text); };
  report.phaseProgress = [progress](const QString &phase, int percent) { progress->show(phase, percent); };
  return report;
}
} // namespace

void addFirmwareOptions(QCommandLineParser &options)
{
  options.addOption({listOption, QStringLiteral("Lists the attached USB adapters and exits.")});
  options.addOption(
      {updateOption,
       QStringLiteral("Writes the firmware image <file> through the adapter given by --adapter, "
                      "reads it back and exits: 0 when the device holds the image, 1 when not."),
       QStringLiteral("file")});
  options.addOption({adapterOption, QStringLiteral("The USB description of the device's adapter."),
                     QStringLiteral("description")});
  options.addOption(
      {invertedOption, QStringLiteral("The device's boot-select and reset lines are inverted.")});
  options.addOption({socketOption,
                     QStringLiteral("Uses the simulated adapter served on this Unix socket "
                                    "(tools/bootloader_simulator.py)."),
                     QStringLiteral("path")});
}

bool wantsFirmwareCommand(int argc, char *argv[])
{
  for (int i = 1; i < argc; ++i) {
    const QString argument = QString::fromLocal8Bit(argv[i]);
    if (argument == "--" + listOption || argument == "--" + updateOption ||
        argument.startsWith("--" + updateOption + "="))
      return true;
  }
  return false;
}

int runFirmwareCommand(int argc, char *argv[])
{
  QCoreApplication application(argc, argv);
  QCommandLineParser options;
  options.addHelpOption();
  options.addOption({QStringLiteral("serial-port"), QString(), QStringLiteral("path")});
  addFirmwareOptions(options);
  if (!options.parse(application.arguments()))
    return printWrongUse(options.errorText());
  if (options.isSet(QStringLiteral("help"))) {
    print(stdout, options.helpText());
    return 0;
  }
  if (!options.positionalArguments().isEmpty())
    return printWrongUse(
        QStringLiteral("unexpected argument '%1'").arg(options.positionalArguments().constFirst()));
  if (options.isSet(socketOption))
    setSimulatedAdapterSocket(options.value(socketOption));
  const std::unique_ptr<FtdiAdapter> adapter = makeFtdiAdapter();

  if (options.isSet(listOption)) {
    const QStringList descriptions = adapter->attachedDescriptions();
    for (const QString &description : descriptions)
      print(stdout, description + "\n");
    if (descriptions.isEmpty())
      print(stderr, noAdapterFound + QLatin1Char('\n'));
    return 0;
  }
  if (!options.isSet(adapterOption))
    return printWrongUse(QStringLiteral("--update-firmware needs --adapter <description>"));
  const auto terminal = std::make_shared<TerminalProgress>();
  const UpdateResult result =
      updateFirmware(*adapter, options.isSet(invertedOption), options.value(updateOption),
                     options.value(adapterOption), terminalReport(terminal));
  terminal->endLine();
  return result == UpdateResult::Written ? 0 : 1;
}
