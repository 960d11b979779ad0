// Debian's mosquitto broker on a free local port for a test, and its clients as the independent
// judges: mosquitto_sub reads what was published, mosquitto_passwd writes the password file.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <unistd.h>

struct BrokerOptions {
  QString user; // with a user, only that user (and its password) may connect
  QString password;
  bool tls = false;         // the listener speaks TLS with a certificate for localhost made by the test
  bool persistence = false; // sessions and queued messages survive a restart
};

class MqttBrokerProcess
{
public:
  explicit MqttBrokerProcess(const BrokerOptions &options = {}) : options(options)
  {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    port = probe.serverPort();
    probe.close();
    writeConfig();
    start();
  }
  ~MqttBrokerProcess() { stop(); }

  // Starts the broker on its port and waits until it takes connections.
  bool start()
  {
    process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(QStringLiteral("mosquitto"),
                   {QStringLiteral("-c"), folder.filePath(QStringLiteral("broker.conf"))});
    if (!process->waitForStarted(5000))
      return false;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
      QTcpSocket socket;
      socket.connectToHost(QHostAddress::LocalHost, port);
      if (socket.waitForConnected(200))
        return true;
      QTest::qWait(50);
    }
    return false;
  }
  // Ends the broker as its service manager does (it saves its sessions when asked to keep them).
  void stop()
  {
    if (!process || process->state() == QProcess::NotRunning)
      return;
    process->terminate();
    if (!process->waitForFinished(10000))
      process->kill();
  }

  QString url(const QString &scheme = QStringLiteral("mqtt"), const QString &userInfo = {}) const
  {
    const QString host =
        scheme == QLatin1String("mqtts") ? QStringLiteral("localhost") : QStringLiteral("127.0.0.1");
    // Put together, not with arg(): user info may hold percent signs.
    return scheme + QStringLiteral("://") + (userInfo.isEmpty() ? QString() : userInfo + QLatin1Char('@')) +
           host + QLatin1Char(':') + QString::number(port);
  }
  QString caFile() const { return folder.filePath(QStringLiteral("ca.pem")); }
  QString log() const
  {
    QFile file(folder.filePath(QStringLiteral("broker.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  // The arguments every client of this broker needs: where it is, the login, the CA.
  QStringList clientArguments() const
  {
    QStringList arguments{QStringLiteral("-h"),
                          options.tls ? QStringLiteral("localhost") : QStringLiteral("127.0.0.1"),
                          QStringLiteral("-p"), QString::number(port)};
    if (!options.user.isEmpty())
      arguments << QStringLiteral("-u") << options.user << QStringLiteral("-P") << options.password;
    if (options.tls)
      arguments << QStringLiteral("--cafile") << caFile();
    return arguments;
  }

  quint16 port = 0;
  BrokerOptions options;
  QTemporaryDir folder;
  std::unique_ptr<QProcess> process;

private:
  void writeConfig()
  {
    QStringList lines{QStringLiteral("listener %1 127.0.0.1").arg(port), QStringLiteral("log_type all"),
                      QStringLiteral("log_dest file ") + folder.filePath(QStringLiteral("broker.log"))};
    // Started by root, the broker would become the user "mosquitto", who may not read the test's
    // folder.
    if (::geteuid() == 0)
      lines << QStringLiteral("user root");
    if (options.user.isEmpty()) {
      lines << QStringLiteral("allow_anonymous true");
    } else {
      const QString passwords = folder.filePath(QStringLiteral("passwords"));
      QProcess::execute(QStringLiteral("mosquitto_passwd"), {QStringLiteral("-b"), QStringLiteral("-c"),
                                                             passwords, options.user, options.password});
      lines << QStringLiteral("allow_anonymous false") << QStringLiteral("password_file ") + passwords;
    }
    if (options.tls) {
      makeCertificates();
      lines << QStringLiteral("cafile ") + caFile()
            << QStringLiteral("certfile ") + folder.filePath(QStringLiteral("server.pem"))
            << QStringLiteral("keyfile ") + folder.filePath(QStringLiteral("server.key"));
    }
    if (options.persistence)
      lines << QStringLiteral("persistence true")
            << QStringLiteral("persistence_location ") + folder.path() + QLatin1Char('/');
    QFile config(folder.filePath(QStringLiteral("broker.conf")));
    if (config.open(QIODevice::WriteOnly))
      config.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
  }

  // A certificate authority of the test's own and a server certificate for localhost signed by it.
  void makeCertificates()
  {
    const auto openssl = [this](const QStringList &arguments) {
      QProcess p;
      p.setWorkingDirectory(folder.path());
      p.setProcessChannelMode(QProcess::MergedChannels); // its progress dots are of no interest
      p.start(QStringLiteral("openssl"), arguments);
      p.waitForFinished(30000);
    };
    const QString days = QStringLiteral("2");
    openssl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
             QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
             QStringLiteral("ca.key"), QStringLiteral("-out"), QStringLiteral("ca.pem"),
             QStringLiteral("-days"), days, QStringLiteral("-subj"), QStringLiteral("/CN=Talvane test CA")});
    openssl({QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-keyout"), QStringLiteral("server.key"),
             QStringLiteral("-out"), QStringLiteral("server.csr"), QStringLiteral("-subj"),
             QStringLiteral("/CN=localhost")});
    QFile extensions(folder.filePath(QStringLiteral("san.cnf")));
    if (extensions.open(QIODevice::WriteOnly))
      extensions.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n");
    extensions.close();
    openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
             QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
             QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
             QStringLiteral("-out"), QStringLiteral("server.pem"), QStringLiteral("-days"), days,
             QStringLiteral("-extfile"), QStringLiteral("san.cnf")});
  }
};

// mosquitto_sub reading `topics` (with -v: "topic payload" a line) until it is destroyed or has
// `count` messages.
class MqttSubscriber
{
public:
  MqttSubscriber(const MqttBrokerProcess &broker, const QStringList &topics, const QStringList &extra = {})
  {
    QStringList arguments = broker.clientArguments()
                            << QStringLiteral("-v") << QStringLiteral("-q") << QStringLiteral("1") << extra;
    for (const QString &topic : topics)
      arguments << QStringLiteral("-t") << topic;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("mosquitto_sub"), arguments);
    process.waitForStarted(5000);
  }
  ~MqttSubscriber()
  {
    process.terminate();
    if (!process.waitForFinished(3000))
      process.kill();
  }

  // Every message so far, as "topic payload".
  const QStringList &messages()
  {
    pending += process.readAllStandardOutput();
    int end;
    while ((end = pending.indexOf('\n')) >= 0) {
      lines << QString::fromUtf8(pending.left(end));
      pending.remove(0, end + 1);
    }
    return lines;
  }
  // The messages of `topic`: their payloads in order.
  QStringList payloads(const QString &topic)
  {
    QStringList found;
    const QString start = topic + QLatin1Char(' ');
    for (const QString &line : messages())
      if (line.startsWith(start))
        found << line.mid(start.size());
    return found;
  }
  // Waits until a message of `topic` after the first `from` contains `part`; returns it, or nothing
  // after `timeoutMs`.
  QString waitFor(const QString &topic, const QString &part, int from = 0, int timeoutMs = 20000)
  {
    QElapsedTimer waited;
    waited.start();
    do {
      const QStringList found = payloads(topic);
      for (int i = from; i < found.size(); ++i)
        if (found.at(i).contains(part))
          return found.at(i);
      process.waitForReadyRead(50);
      QCoreApplication::processEvents();
    } while (waited.elapsed() < timeoutMs);
    return {};
  }

  QProcess process;

private:
  QByteArray pending;
  QStringList lines;
};
