// The installed service's way of running: the real program with --headless against the device
// simulator, with settings made beforehand by the back end as the window makes them and brought
// in with --import-database, a local SMTP server and a stub `shutdown` first on PATH.
#include "app/appState.h"
#include "app/upsApp.h"
#include "mailServerProcess.h"
#include "simulatorProcess.h"
#include "temporaryWorkingDirectory.h"

#include <QStandardPaths>
#include <QtTest>

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// The database a user leaves behind after choosing the VT-40A on the start page, setting up
// e-mail 1 on mains and buffer operation and enabling the PC shutdown.
QString prepareDatabase(const QString &folder, int mailPort)
{
  QDir::setCurrent(folder);
  resetAppState();
  {
    upsApp app;
    QMetaObject::invokeMethod(&app, "SystemLoop", Qt::DirectConnection); // loads the settings
    appState().link.set(LinkFlag::autoDetect, false);
    app.receiveFromQml_GetDevicesImage(QStringLiteral("VT-40A"));
    app.receiveFromQml_SetEmailConfig(0, 1, QStringLiteral("127.0.0.1"));
    app.receiveFromQml_SetEmailConfig(0, 2, QStringLiteral("alarm@example.org"));
    app.receiveFromQml_SetEmailConfig(0, 4, QString::number(mailPort));
    app.receiveFromQml_SetEmailConfig(0, 5, QStringLiteral("0"));
    app.receiveFromQml_SetEmailMessage(0, 2, QStringLiteral("ops@example.org"));
    app.receiveFromQml_SetEmailMessage(0, 5, QStringLiteral("Mains failure"));
    app.receiveFromQml_SetEmailEvent_CheckBox(0, 0, true);
    for (uint event : {1u, 2u})
      app.receiveFromQml_SetEmailEvent_CheckBox(0, event, true);
    app.receiveFromQml_IpcPage_CheckBox(3, true);
  }
  return folder + QStringLiteral("/upsData.db");
}

QByteArray fileContents(const QString &path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program's surroundings without any display.
QProcessEnvironment withoutDisplay()
{
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "JOURNAL_STREAM"})
    env.remove(QLatin1String(name));
  return env;
}

// A datagram socket in place of systemd's notification socket: collects what the program tells.
class NotifySocket
{
public:
  explicit NotifySocket(const QString &path) : path(path)
  {
    fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(),
                std::min<size_t>(name.size(), sizeof address.sun_path - 1));
    bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    QFile::setPermissions(path, QFileDevice::Permissions(0x6666)); // the service's user writes to it
  }
  ~NotifySocket()
  {
    if (fd >= 0)
      ::close(fd);
  }
  // Every message so far, one per entry.
  const QStringList &messages()
  {
    char buffer[4096];
    ssize_t size;
    while ((size = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
      received << QString::fromUtf8(buffer, static_cast<int>(size));
    return received;
  }
  const QString path;
  bool bound = false;

private:
  int fd = -1;
  QStringList received;
};

// Runs the program with `arguments` without display and waits for its end.
struct Finished {
  int exitCode = -1;
  QString out;
  QString errors;
};
Finished runProgram(const QString &program, const QStringList &arguments)
{
  QProcess process;
  process.setProcessEnvironment(withoutDisplay());
  process.start(program, arguments);
  Finished finished;
  if (!process.waitForFinished(60000))
    return finished;
  finished.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  finished.out = QString::fromUtf8(process.readAllStandardOutput());
  finished.errors = QString::fromUtf8(process.readAllStandardError());
  return finished;
}

// The warnings and worse of a run, but for the system's own serial ports that this run may not open
// (another user's, or held by a test running beside this one): that is said, and no fault of it.
QStringList unexpectedWarnings(const QByteArray &errors)
{
  QStringList found;
  for (const QString &line : QString::fromUtf8(errors).split(QLatin1Char('\n'))) {
    if ((line.startsWith(QLatin1String("warning:")) || line.startsWith(QLatin1String("critical:"))) &&
        !line.startsWith(QLatin1String("warning: talvane.service: cannot open /dev/tty")))
      found << line;
  }
  return found;
}

// `arguments` run as the unprivileged user nobody, as the service's own user would run them.
QStringList asNobody(const QStringList &arguments)
{
  return QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups",
                     QStringLiteral(TALVANE_SERVICE_EXE)} +
         arguments;
}
} // namespace

class HeadlessTest : public QObject
{
  Q_OBJECT

private slots:
  void mainsFailureIsLoggedMailedAndShutsThePcDown()
  {
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString previous = QDir::currentPath();
    QTemporaryDir tools;
    const QString stub = tools.filePath(QStringLiteral("shutdown"));
    const QString calls = tools.filePath(QStringLiteral("shutdown.log"));
    QFile script(stub);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho \"$*\" >> \"$0.log\"\n");
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    const QString path = tools.path() + QLatin1Char(':') + QString::fromLocal8Bit(qgetenv("PATH"));
    QCOMPARE(QStandardPaths::findExecutable(QStringLiteral("shutdown"), path.split(QLatin1Char(':'))), stub);

    MailServerProcess server;
    QVERIFY(server.port);
    QVERIFY(QDir(work.path()).mkdir(QStringLiteral("setup")));
    const QString prepared = prepareDatabase(work.filePath(QStringLiteral("setup")), server.port);
    QDir::setCurrent(previous);

    SimulatorProcess simulator({"--model", "VT-40A", "--mode", "mains"});
    QVERIFY(!simulator.ports.isEmpty());

    const QString dataFolder = work.filePath(QStringLiteral("state/talvane"));
    QProcess program;
    program.setWorkingDirectory(work.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), path);
    env.insert(QStringLiteral("XDG_DATA_HOME"), work.filePath(QStringLiteral("data-home")));
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // no display of any kind is needed
    env.remove(QStringLiteral("JOURNAL_STREAM"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TALVANE_EXE),
                  {"--headless", "--data-folder", dataFolder, "--import-database", prepared, "--serial-port",
                   simulator.ports.first()});
    QVERIFY(program.waitForStarted());
    QByteArray errors;
    auto logged = [&](const char *text) { return (errors += program.readAllStandardError()).contains(text); };

    QTRY_VERIFY_WITH_TIMEOUT(logged("talvane.events: VT-40A | Mains operation | "), 30000);
    QCOMPARE(QFileInfo(dataFolder).permissions() & 0x0077, QFileDevice::Permissions{}); // owner only
    QVERIFY(QFileInfo::exists(dataFolder + QStringLiteral("/upsData.db")));

    simulator.command(QStringLiteral("mode buffer"));
    QTRY_VERIFY_WITH_TIMEOUT(logged("talvane.events: VT-40A | Buffer operation | "), 20000);
    QElapsedTimer sinceFailure;
    sinceFailure.start();
    QTRY_COMPARE_WITH_TIMEOUT(server.mails().size(), 1, 20000);
    const QJsonObject mail = server.mails().first();
    QCOMPARE(mail.value("subject").toString(), QStringLiteral("VT-40A: Mains failure"));
    QVERIFY(mail.value("text").toString().startsWith(QLatin1String("VT-40A | Buffer operation | ")));

    // The device asks for the shutdown with a delay of 5 s: the stub runs once that is over.
    QTRY_COMPARE_WITH_TIMEOUT(fileContents(calls), QByteArray("-h +0\n"), 30000);
    QVERIFY2(sinceFailure.elapsed() >= 4000, qPrintable(QString::number(sinceFailure.elapsed())));
    QVERIFY(fileContents(work.filePath(QStringLiteral("shutdown.log"))).isEmpty());

    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(15000));
    errors += program.readAllStandardError();
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == 0, errors.constData());
    QVERIFY2(unexpectedWarnings(errors).isEmpty(), errors.constData());
  }

  // The options are read before anything needs a display: help, version and wrong use work on a
  // machine without one, wrong use with exit code 2 and the reason.
  void commandLineWithoutDisplay_data()
  {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output"); // a pattern the standard output or error must match
    QTest::newRow("help") << QStringList{"--help"} << 0 << "--headless +Runs without window";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "^Talvane \\d+\\.\\d+\\.\\d+\n$";
    QTest::newRow("unknown option") << QStringList{"--no-such-option"} << 2
                                    << "^talvane: Unknown option 'no-such-option'\\.\nTry 'talvane --help'";
    QTest::newRow("option without its value")
        << QStringList{"--headless", "--data-folder"} << 2 << "Missing value after '--data-folder'";
    QTest::newRow("unknown page") << QStringList{"--page", "nowhere"} << 2
                                  << "no page 'nowhere'; the pages are start, ";
    QTest::newRow("port out of range")
        << QStringList{"--nut-port", "70000"} << 2 << "'70000' is no port number";
    QTest::newRow("stray argument") << QStringList{"--headless", "stray"} << 2
                                    << "unexpected argument 'stray'";
  }
  void commandLineWithoutDisplay()
  {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    const QRegularExpression pattern(output);
    for (const char *executable : {TALVANE_EXE, TALVANE_SERVICE_EXE}) {
      const Finished run = runProgram(QLatin1String(executable), arguments);
      QVERIFY2(run.exitCode == exitCode, qPrintable(QLatin1String(executable) + run.out + run.errors));
      QVERIFY2(pattern.match(exitCode == 0 ? run.out : run.errors).hasMatch(),
               qPrintable(run.out + run.errors));
      QVERIFY2(exitCode == 0 ? run.errors.isEmpty() : run.out.isEmpty(), qPrintable(run.out + run.errors));
    }
  }

  // A database the service cannot open or write is said once, with what it needs, and the program
  // stops with exit code 1 instead of running on without an event log.
  void unusableDatabaseStopsTheService_data()
  {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a folder in its place") << "folder";
    QTest::newRow("another user's file") << "root's";
    QTest::newRow("a file it may only read") << "read-only";
  }
  void unusableDatabaseStopsTheService()
  {
    QFETCH(QString, kind);
    QTemporaryDir work;
    QVERIFY(QFile::setPermissions(work.path(), QFileDevice::Permissions(0x7755)));
    const QString database = work.filePath(QStringLiteral("upsData.db"));
    QStringList arguments{"--data-folder", work.path()};
    if (kind == "folder") {
      QVERIFY(QDir().mkdir(database));
    } else {
      // A database made as the set-up instructions of old made it: by root, owner-only.
      QProcess made;
      made.setProcessEnvironment(withoutDisplay());
      made.start(QStringLiteral(TALVANE_SERVICE_EXE), {"--data-folder", work.path()});
      QVERIFY(made.waitForStarted());
      QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(database).size() > 0, 20000);
      ::kill(static_cast<pid_t>(made.processId()), SIGTERM);
      QVERIFY(made.waitForFinished(15000));
      if (kind == "read-only")
        QVERIFY(QFile::setPermissions(database, QFileDevice::Permissions(0x4444)));
      arguments = asNobody(arguments);
    }
    QProcess program;
    program.setProcessEnvironment(withoutDisplay());
    program.start(kind == "folder" ? QStringLiteral(TALVANE_SERVICE_EXE) : QStringLiteral("setpriv"),
                  arguments);
    QVERIFY(program.waitForFinished(30000));
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == 1, qPrintable(errors));
    const QStringList lines = errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.filter(QStringLiteral("cannot use the database ") + database).size(), 1);
    if (kind != "folder")
      QVERIFY2(errors.contains(QStringLiteral("that the user nobody may read and write")),
               qPrintable(errors));
    QVERIFY2(!errors.contains(QStringLiteral("database not open")), qPrintable(errors));
    QVERIFY2(lines.size() <= 4, qPrintable(errors));
  }

  // Without window the log tells when the search begins, each port this user may not open and why,
  // and the device once it is monitored.
  void headlessSaysWhatItMonitors()
  {
    SimulatorProcess refused({"--model", "VS-1700-0"});
    SimulatorProcess device({"--model", "VT-40A", "--mode", "mains"});
    QVERIFY(!refused.ports.isEmpty() && !device.ports.isEmpty());
    const QString refusedPath = QFileInfo(refused.ports.first()).canonicalFilePath();
    const QString devicePath = QFileInfo(device.ports.first()).canonicalFilePath();
    QVERIFY(QFile::setPermissions(refusedPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(QFile::setPermissions(devicePath, QFileDevice::Permissions(0x6666)));
    QTemporaryDir work;
    QVERIFY(QFile::setPermissions(work.path(), QFileDevice::Permissions(0x7777)));
    QProcess program;
    program.setProcessEnvironment(withoutDisplay());
    program.start(QStringLiteral("setpriv"), asNobody({"--data-folder", work.path(), "--serial-port",
                                                       refusedPath, "--serial-port", devicePath}));
    QVERIFY(program.waitForStarted());
    QByteArray errors;
    auto logged = [&](const QString &text) {
      return QString::fromUtf8(errors += program.readAllStandardError()).contains(text);
    };
    QTRY_VERIFY_WITH_TIMEOUT(
        logged(QStringLiteral("talvane.service: monitoring the VT-40A on ") + devicePath), 40000);
    QVERIFY2(logged(QStringLiteral("info: talvane.service: searching for the UPS on ")), errors.constData());
    QVERIFY2(logged(QStringLiteral(
                        "warning: talvane.service: cannot open %1: Permission denied; it belongs to the "
                        "group %2, which this user needs to be in")
                        .arg(refusedPath, QFileInfo(refusedPath).group())),
             errors.constData());
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(15000));
    QCOMPARE(program.exitCode(), 0);
  }

  // The stored settings from a shell: what the pages would refuse is refused with the reason and
  // exit code 2, and nothing is changed.
  void settingsRefusedFromTheShell_data()
  {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown name") << QStringList{"--device", "VT-40A", "--set", "nothing=1"}
                                  << "no setting 'nothing'; --show-settings lists them";
    QTest::newRow("no port number") << QStringList{"--device", "VT-40A", "--set", "email1.port=abc"}
                                    << "email1.port: 'abc' is no value: a port number from 1 to 65535";
    QTest::newRow("control character") << QStringList{"--device", "VT-40A", "--set", "email1.to=a@b.org\x01"}
                                       << "email1.to: 'a@b.org\x01' refused as the page refuses it";
    QTest::newRow("not on or off") << QStringList{"--device", "VT-40A", "--set", "shutdown.enabled=maybe"}
                                   << "shutdown.enabled: 'maybe' is no value: on or off";
    QTest::newRow("no such event") << QStringList{"--device", "VT-40A", "--set", "email2.events=1,15"}
                                   << "email2.events: '1,15' is no value: event numbers from 1 to 14";
    QTest::newRow("unknown model") << QStringList{"--device", "XY-1", "--show-settings"}
                                   << "no model XY-1; the models are ";
    QTest::newRow("no device yet") << QStringList{"--show-settings"}
                                   << "no device has settings yet: name its model with --device";
    QTest::newRow("third e-mail") << QStringList{"--send-test-email", "3"}
                                  << "--send-test-email takes 1 or 2";
  }
  void settingsRefusedFromTheShell()
  {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir work;
    const Finished run =
        runProgram(QStringLiteral(TALVANE_EXE), QStringList{"--data-folder", work.path()} + arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
    const Finished shown = runProgram(
        QStringLiteral(TALVANE_EXE), {"--data-folder", work.path(), "--device", "VT-40A", "--show-settings"});
    QCOMPARE(shown.exitCode, 0);
    for (const char *unchanged : {"email1.port = \n", "shutdown.enabled = off\n", "email2.events = \n"})
      QVERIFY2(shown.out.contains(QLatin1String(unchanged)), qPrintable(shown.out));
  }

  // The service as systemd runs it, imitated: its own user, a read-only system, no home, only its
  // state folder and a private temporary folder to write (the serial port's lock goes there), a
  // notification socket. It is set up from scratch with the program's
  // options, tells systemd that it is ready and what it monitors, feeds the watchdog, and on a mains
  // failure sends the e-mail with the event log and shuts the PC down.
  void serviceSetUpFromScratch()
  {
    QTemporaryDir work; // mounted over itself, so that it stays writable when the rest is not
    QVERIFY(QFile::setPermissions(work.path(), QFileDevice::Permissions(0x7755)));
    const QString state = work.filePath(QStringLiteral("state"));
    const QString tools = work.filePath(QStringLiteral("tools"));
    QVERIFY(QDir().mkdir(state) && QDir().mkdir(tools));
    QVERIFY(QProcess::execute(QStringLiteral("chown"), {"nobody:nogroup", state}) == 0);
    QVERIFY(QFile::setPermissions(state, QFileDevice::Permissions(0x7700)));
    QVERIFY(QFile::setPermissions(tools, QFileDevice::Permissions(0x7777)));
    const QString stub = tools + QStringLiteral("/shutdown");
    QFile script(stub);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho \"$*\" >> \"$0.log\"\n");
    script.close();
    QVERIFY(script.setPermissions(QFileDevice::Permissions(0x7755)));

    MailServerProcess server;
    QVERIFY(server.port);
    const QStringList setUp{"--set", "email1.server=127.0.0.1",
                            "--set", QStringLiteral("email1.port=%1").arg(server.port),
                            "--set", "email1.encryption=0",
                            "--set", "email1.user=ups@example.org",
                            "--set", "email1.password=s3cret-pw",
                            "--set", "email1.to=ops@example.org",
                            "--set", "email1.subject=Mains failure",
                            "--set", "email1.attach-log=on",
                            "--set", "email1.active=on",
                            "--set", "email1.events=1,2",
                            "--set", "shutdown.enabled=on"};
    const QStringList inState{"--data-folder", state, "--device", "VT-40A"};
    const Finished made = runProgram(QStringLiteral("setpriv"), asNobody(inState + setUp));
    QVERIFY2(made.exitCode == 0, qPrintable(made.out + made.errors));
    const Finished shown =
        runProgram(QStringLiteral("setpriv"), asNobody(inState + QStringList{"--show-settings"}));
    QCOMPARE(shown.exitCode, 0);
    QVERIFY2(shown.out.contains(QStringLiteral("email1.password = (set)\n")), qPrintable(shown.out));
    QVERIFY2(shown.out.contains(QStringLiteral("shutdown.enabled = on\n")), qPrintable(shown.out));
    QVERIFY2(shown.out.contains(QStringLiteral("email1.events = 1,2 (")), qPrintable(shown.out));
    QVERIFY(!(made.out + shown.out).contains(QStringLiteral("s3cret-pw")));
    const Finished tested =
        runProgram(QStringLiteral("setpriv"), asNobody(inState + QStringList{"--send-test-email", "1"}));
    QVERIFY2(tested.exitCode == 0, qPrintable(tested.out + tested.errors));
    QTRY_COMPARE(server.mails().size(), 1);

    SimulatorProcess simulator({"--model", "VT-40A", "--mode", "mains"});
    QVERIFY(!simulator.ports.isEmpty());
    const QString device = QFileInfo(simulator.ports.first()).canonicalFilePath();
    QVERIFY(QFile::setPermissions(device, QFileDevice::Permissions(0x6666)));
    NotifySocket notify(work.filePath(QStringLiteral("notify")));
    QVERIFY(notify.bound);

    const QString service =
        QStringLiteral("mount --bind '%1' '%1' && mount -o remount,bind,ro / && "
                       "mount -t tmpfs -o mode=1777 tmpfs /var/tmp && exec setpriv --reuid=nobody "
                       "--regid=nogroup --clear-groups env -u HOME NOTIFY_SOCKET='%2' WATCHDOG_USEC=2000000 "
                       "PATH='%3':\"$PATH\" '%4' --data-folder '%5' --serial-port '%6'")
            .arg(work.path(), notify.path, tools, QStringLiteral(TALVANE_SERVICE_EXE), state, device);
    QProcess program;
    program.setProcessEnvironment(withoutDisplay());
    program.start(QStringLiteral("unshare"),
                  {"--mount", "--propagation", "private", "--", "sh", "-c", service});
    QVERIFY(program.waitForStarted());
    QByteArray errors;
    auto logged = [&](const char *text) { return (errors += program.readAllStandardError()).contains(text); };
    QTRY_VERIFY_WITH_TIMEOUT(logged("talvane.events: VT-40A | Mains operation | "), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(notify.messages().join(QString()).contains(
                                 QStringLiteral("STATUS=VT-40A on %1, mains operation\n").arg(device)),
                             10000);
    QVERIFY2(notify.messages().constFirst().startsWith(QLatin1String("READY=1\n")),
             qPrintable(notify.messages().join('|')));
    QTRY_VERIFY_WITH_TIMEOUT(notify.messages().filter(QStringLiteral("WATCHDOG=1")).size() >= 3, 10000);

    simulator.command(QStringLiteral("mode buffer"));
    QTRY_COMPARE_WITH_TIMEOUT(server.mails().size(), 2, 30000);
    const QJsonObject mail = server.mails().last();
    QCOMPARE(mail.value("subject").toString(), QStringLiteral("VT-40A: Mains failure"));
    const QMap<QString, QByteArray> files = attachments(mail);
    QCOMPARE(files.size(), 1);
    QVERIFY2(files.first().contains(";Buffer operation\n"), files.first().constData());
    QTRY_COMPARE_WITH_TIMEOUT(fileContents(stub + QStringLiteral(".log")), QByteArray("-h +0\n"), 30000);

    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(15000));
    errors += program.readAllStandardError();
    QVERIFY2(program.exitCode() == 0, errors.constData());
    QVERIFY2(unexpectedWarnings(errors).isEmpty(), errors.constData());
  }

  // A UPS network server that cannot listen says where and why, as a warning of the service.
  void nutServerThatCannotListenSaysWhy()
  {
    QTemporaryDir work;
    QProcess program;
    program.setWorkingDirectory(work.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), work.filePath(QStringLiteral("data-home")));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("JOURNAL_STREAM"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TALVANE_EXE), {"--headless", "--data-folder", "data", "--nut-server",
                                                "--nut-address", "192.0.2.1", "--nut-port", "3493"});
    QVERIFY(program.waitForStarted());
    QByteArray errors;
    QTRY_VERIFY2_WITH_TIMEOUT(
        (errors += program.readAllStandardError())
            .contains(
                "warning: talvane.nut: the UPS network server cannot listen on 192.0.2.1 3493 ( 192.0.2.1: "),
        errors.constData(), 30000);
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(15000));
  }

  // A data folder that cannot be made and a file that is no database of ours stop the start.
  void refusesWhatItCannotUse_data()
  {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("data folder below a file")
        << QStringList{"--data-folder", "afile/below"} << QByteArray("cannot create the data folder");
    QTest::newRow("import of a foreign file")
        << QStringList{"--data-folder", "data", "--import-database", "afile"}
        << QByteArray("cannot import the database");
  }
  void refusesWhatItCannotUse()
  {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    QTemporaryDir work;
    QFile file(work.filePath(QStringLiteral("afile")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a database\n");
    file.close();
    QProcess program;
    program.setWorkingDirectory(work.path());
    program.start(QStringLiteral(TALVANE_EXE), QStringList{"--headless"} + arguments);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 1);
    const QByteArray errors = program.readAllStandardError();
    QVERIFY2(errors.contains(message), errors.constData());
  }
};

QTEST_GUILESS_MAIN(HeadlessTest)
#include "tst_headless.moc"
