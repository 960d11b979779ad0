#include "appState.h"
#include "commandLine.h"
#include "firmwareCommandLine.h"
#include "journalLog.h"
#include "programRun.h"
#include "qmlContext.h"
#include "sceneGraphRenderer.h"
#include "upsApp.h"

#include "common/logging.h"
#include "storage/eventControlModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QTimer>

#include <ctime>
#include <memory>

namespace
{
// Reports the time to the first rendered frame and then, every 10 s, how many frames were drawn
// (enable with QT_LOGGING_RULES=talvane.startup.info=true): an idle window should draw few.
void reportFrames(QQmlApplicationEngine &engine, const QElapsedTimer &sinceStart)
{
  if (!lcStartup().isInfoEnabled())
    return;
  for (QObject *root : engine.rootObjects()) {
    auto *window = qobject_cast<QQuickWindow *>(root);
    if (!window)
      continue;
    auto frames = std::make_shared<int>(0);
    QObject::connect(window, &QQuickWindow::frameSwapped, window,
                     [sinceStart, frames, reported = false]() mutable {
                       if (!reported)
                         qCInfo(lcStartup, "first frame after %lld ms (%ld ms of CPU)",
                                static_cast<long long>(sinceStart.elapsed()),
                                static_cast<long>(std::clock() * 1000 / CLOCKS_PER_SEC));
                       reported = true;
                       ++*frames;
                     });
    auto *count = new QTimer(window);
    QObject::connect(count, &QTimer::timeout, window, [frames] {
      qCInfo(lcStartup, "%d frames in 10 s", *frames);
      *frames = 0;
    });
    count->start(10000);
  }
}

// The window on top of the back end; returns the exit code of the event loop.
int runWindow(upsApp &app, const QElapsedTimer &sinceStart, const CommandLine &line)
{
  qCInfo(lcStartup, "window drawn by the %s", qPrintable(chooseSceneGraphRenderer(line.renderer)));
  QApplication::setWindowIcon(QIcon(appState().ui.companyData.logo));
  QQmlApplicationEngine engine;
  publishQmlContext(engine, &app, app.eventLogModel());
  engine.rootContext()->setContextProperty(QStringLiteral("startPageName"), line.startPage);
  engine.load(QUrl(QStringLiteral("qrc:/qml/main.qml")));
  if (engine.rootObjects().isEmpty())
    return -1;
  qCInfo(lcStartup) << "window loaded after" << sinceStart.elapsed() << "ms";
  reportFrames(engine, sinceStart);
  return QApplication::exec();
}
} // namespace

int main(int argc, char *argv[])
{
  QElapsedTimer sinceStart;
  sinceStart.start();
  const bool headless = headlessRequested(argc, argv);
  if (headless)
    logToStandardError();
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
  QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
#endif
  // The production line's firmware commands run without a window, and so without a display.
  if (wantsFirmwareCommand(argc, argv))
    return runFirmwareCommand(argc, argv);
  // The options are read before any GUI object exists: the help, the version and wrong use need
  // no display.
  CommandLine line;
  {
    const QCoreApplication reading(argc, argv);
    nameApplication();
    line = parseCommandLine(reading);
  }
  if (line.exitCode >= 0)
    return line.exitCode;
  // QApplication, not QGuiApplication: the tray icon and closing all windows need the widgets
  // module. Without a window (the service, the settings commands) no GUI is loaded at all.
  const bool windowless = headless || line.settings.requested();
  std::unique_ptr<QCoreApplication> application;
  if (windowless)
    application = std::make_unique<QCoreApplication>(argc, argv);
  else
    application = std::make_unique<QApplication>(argc, argv);
  nameApplication();
  return runProgram(line, windowless, [&sinceStart, &line](upsApp &app) {
    app.closeWindows = [] { QApplication::closeAllWindows(); };
    return runWindow(app, sinceStart, line);
  });
}
