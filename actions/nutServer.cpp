#include "nutServer.h"

#include <QHostInfo>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

namespace
{
Q_LOGGING_CATEGORY(lcNutServer, "talvane.nut")
constexpr qint64 readChunk = 16384; // read in pieces, so that one client cannot take a whole tick

// IPv4 clients of a server on both protocols come as IPv6-mapped addresses: counted as IPv4.
QHostAddress plainAddress(const QHostAddress &address)
{
  bool isIpv4 = false;
  const quint32 ipv4 = address.toIPv4Address(&isIpv4);
  return isIpv4 ? QHostAddress(ipv4) : address;
}
} // namespace

NutServer::NutServer(QObject *parent) : QObject(parent)
{
  idleCheck.setInterval(1000);
  connect(&idleCheck, &QTimer::timeout, this, &NutServer::dropIdleClients);
}

NutServer::~NutServer()
{
  close();
}

bool NutServer::listen(const QHostAddress &address, quint16 port)
{
  return listenOn({address}, address.toString(), port);
}

bool NutServer::listen(const QString &host, quint16 port)
{
  const QString name = host.trimmed();
  QHostAddress address;
  if (name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
    address = QHostAddress(QHostAddress::LocalHost);
  else
    address.setAddress(name);
  if (!address.isNull())
    return listenOn({address}, host, port);
  close();
  requestedHost_ = host;
  requestedPort_ = port;
  if (name.isEmpty()) {
    qCWarning(lcNutServer).noquote() << "the UPS network server cannot listen on port" << port
                                     << ": no address is set";
    return false;
  }
  lookupId = QHostInfo::lookupHost(name, this, [this, host, port](const QHostInfo &info) {
    lookupId = -1;
    if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
      qCWarning(lcNutServer).noquote() << "the UPS network server cannot listen on" << host << port
                                       << ": the name does not resolve:" << info.errorString();
      return;
    }
    listenOn(info.addresses(), host, port);
  });
  return true;
}

bool NutServer::listenOn(const QList<QHostAddress> &addresses, const QString &host, quint16 port)
{
  close();
  requestedHost_ = host;
  requestedPort_ = port;
  QStringList failures;
  for (const QHostAddress &address : addresses) {
    server = new QTcpServer(this);
    connect(server, &QTcpServer::newConnection, this, &NutServer::acceptClients);
    if (server->listen(address, port)) {
      qCInfo(lcNutServer).noquote() << "the UPS network server listens on" << address.toString()
                                    << server->serverPort();
      idleCheck.start();
      return true;
    }
    failures << address.toString() + QStringLiteral(": ") + server->errorString();
    delete server;
    server = nullptr;
  }
  qCWarning(lcNutServer).noquote() << "the UPS network server cannot listen on" << host << port << "("
                                   << failures.join(QStringLiteral("; ")) << ")";
  return false;
}

void NutServer::close()
{
  if (lookupId >= 0)
    QHostInfo::abortHostLookup(lookupId);
  lookupId = -1;
  idleCheck.stop();
  for (const std::unique_ptr<Client> &c : clients) {
    c->socket->disconnect(this);
    c->socket->abort();
    c->socket->deleteLater();
  }
  clients.clear();
  refreshSessionList();
  delete server;
  server = nullptr;
}

bool NutServer::isListening() const
{
  return server && server->isListening();
}

quint16 NutServer::port() const
{
  return server ? server->serverPort() : 0;
}

QHostAddress NutServer::address() const
{
  return server ? server->serverAddress() : QHostAddress();
}

void NutServer::setAccount(const QByteArray &user, const QByteArray &password)
{
  shared.accountUser = user;
  shared.accountPassword = password;
}

void NutServer::acceptClients()
{
  while (QTcpSocket *socket = server->nextPendingConnection()) {
    const QHostAddress address = plainAddress(socket->peerAddress());
    if (!makeRoomFor(address)) {
      // Full of logged-in clients: the connection ends at once, so that it holds nothing.
      socket->abort();
      socket->deleteLater();
      continue;
    }
    auto client = std::make_unique<Client>();
    client->socket = socket;
    client->address = address;
    client->session.peer = socket->peerAddress().toString().toUtf8();
    client->lastHeard.start();
    client->lastCommand.start();
    socket->setReadBufferSize(readChunk);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
      Client *c = clientOf(socket);
      if (c && c->session.closing && socket->bytesToWrite() == 0)
        drop(socket);
    });
    clients.push_back(std::move(client));
  }
  refreshSessionList();
}

bool NutServer::makeRoomFor(const QHostAddress &address)
{
  int strangersOfAddress = 0;
  for (const std::unique_ptr<Client> &c : clients)
    strangersOfAddress += !c->session.loggedIn && c->address == address ? 1 : 0;
  if (strangersOfAddress >= limits_.maxStrangersPerAddress) {
    if (Client *c = oldestStranger(address))
      drop(c->socket);
  }
  if (static_cast<int>(clients.size()) < limits_.maxClients)
    return true;
  Client *c = oldestStranger(QHostAddress());
  if (!c)
    return false;
  drop(c->socket);
  return true;
}

NutServer::Client *NutServer::oldestStranger(const QHostAddress &address) const
{
  Client *oldest = nullptr;
  for (const std::unique_ptr<Client> &c : clients) {
    if (c->session.loggedIn || (!address.isNull() && c->address != address))
      continue;
    if (!oldest || c->lastCommand.elapsed() > oldest->lastCommand.elapsed())
      oldest = c.get();
  }
  return oldest;
}

NutServer::Client *NutServer::clientOf(QTcpSocket *socket)
{
  for (const std::unique_ptr<Client> &c : clients) {
    if (c->socket == socket)
      return c.get();
  }
  return nullptr;
}

void NutServer::readFrom(QTcpSocket *socket)
{
  Client *c = clientOf(socket);
  if (!c)
    return;
  c->lastHeard.restart();
  // One chunk per signal: the rest comes with the next readyRead, after other clients had theirs.
  const QByteArray bytes = socket->read(readChunk);
  const quint64 commandsBefore = c->session.commands;
  const QByteArray answers = nutReceive(c->session, shared, bytes);
  if (c->session.commands != commandsBefore)
    c->lastCommand.restart();
  if (!answers.isEmpty())
    socket->write(answers);
  if (socket->bytesToWrite() > limits_.maxQueuedAnswerBytes) {
    qCInfo(lcNutServer) << "UPS network client" << c->session.peer << "dropped: it does not read its answers";
    drop(socket);
    return;
  }
  if (c->session.closing) {
    if (socket->bytesToWrite() == 0)
      drop(socket);
    return;
  }
  if (socket->bytesAvailable() > 0)
    QMetaObject::invokeMethod(
        this, [this, socket] { readFrom(socket); }, Qt::QueuedConnection);
}

void NutServer::drop(QTcpSocket *socket)
{
  const auto it = std::find_if(clients.begin(), clients.end(),
                               [socket](const std::unique_ptr<Client> &c) { return c->socket == socket; });
  if (it == clients.end())
    return;
  clients.erase(it);
  refreshSessionList();
  socket->disconnect(this);
  socket->abort();
  socket->deleteLater();
}

void NutServer::dropIdleClients()
{
  std::vector<QTcpSocket *> idle;
  for (const std::unique_ptr<Client> &c : clients) {
    const bool strangerIdle =
        !c->session.loggedIn &&
        c->lastCommand.hasExpired(static_cast<qint64>(limits_.strangerIdleSeconds) * 1000);
    if (strangerIdle || c->lastHeard.hasExpired(static_cast<qint64>(limits_.idleSeconds) * 1000))
      idle.push_back(c->socket);
  }
  for (QTcpSocket *socket : idle)
    drop(socket);
}

void NutServer::refreshSessionList()
{
  shared.sessions.clear();
  for (const std::unique_ptr<Client> &c : clients)
    shared.sessions.append(&c->session);
}
