// Serves the UPS to other machines over TCP in the protocol of network UPS monitoring clients.
// Everything runs in the event loop of the main thread without waiting: sockets are read when
// they have data, answers are queued, and a client that floods, stalls or idles is dropped
// without holding up anyone else. Connections that have not logged in make way for new ones, so
// that idle strangers cannot keep the served machines out.
#pragma once

#include "nutProtocol.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

struct NutServerLimits {
  int maxClients = 64;
  int idleSeconds = 60; // a client that sends nothing for this long is dropped
  // A client that has not logged in is dropped after this long without a command (blank lines
  // and unfinished lines are none), and so is the oldest of them when the table is full or its
  // address has too many of them, to make room for the new one.
  int strangerIdleSeconds = 15;
  int maxStrangersPerAddress = 8;
  qint64 maxQueuedAnswerBytes = 1 << 18; // a client that does not read its answers is dropped
};

class NutServer : public QObject
{
  Q_OBJECT

public:
  explicit NutServer(QObject *parent = nullptr);
  ~NutServer() override;

  // Starts listening; false (and the reason in the log) when the address cannot be used.
  bool listen(const QHostAddress &address, quint16 port);
  // The same for an address or a host name: "localhost" is the loopback address, and other names
  // are looked up without blocking the loop (true while the answer is awaited; a name that does
  // not resolve or bind is logged).
  bool listen(const QString &host, quint16 port);
  // The host name or address last asked to listen on, and its port.
  QString requestedHost() const { return requestedHost_; }
  quint16 requestedPort() const { return requestedPort_; }
  void close();
  bool isListening() const;
  quint16 port() const;
  QHostAddress address() const;

  void setLimits(const NutServerLimits &limits) { limits_ = limits; }
  void setAccount(const QByteArray &user, const QByteArray &password);
  // The UPS as it is now; called every main-loop tick.
  void publish(const NutUpsTable &table) { shared.table = table; }
  // This PC is about to shut down: every client is told to shut down first.
  void setOwnForcedShutdown(bool on) { shared.ownForcedShutdown = on; }
  bool forcedShutdown() const { return shared.forcedShutdown(); }
  // Clients logged in to the UPS (machines drawing power from it).
  int loginCount() const { return shared.loginCount(); }
  int clientCount() const { return static_cast<int>(clients.size()); }

private:
  struct Client {
    QTcpSocket *socket = nullptr;
    QHostAddress address;
    NutSession session;
    QElapsedTimer lastHeard;   // any bytes
    QElapsedTimer lastCommand; // a line that is not blank, or the connection
  };

  bool listenOn(const QList<QHostAddress> &addresses, const QString &host, quint16 port);
  void acceptClients();
  // Makes room for a connection from `address`; false when every place is taken by a client
  // that has logged in.
  bool makeRoomFor(const QHostAddress &address);
  // The stranger (a client not logged in) that has gone longest without a command, from
  // `address` or from anywhere when it is null.
  Client *oldestStranger(const QHostAddress &address) const;
  void readFrom(QTcpSocket *socket);
  void drop(QTcpSocket *socket);
  void dropIdleClients();
  Client *clientOf(QTcpSocket *socket);
  void refreshSessionList();

  QTcpServer *server = nullptr;
  std::vector<std::unique_ptr<Client>> clients;
  NutShared shared;
  NutServerLimits limits_;
  QTimer idleCheck;
  QString requestedHost_;
  quint16 requestedPort_ = 0;
  int lookupId = -1; // a host name being looked up
};
