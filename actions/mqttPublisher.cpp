#include "mqttPublisher.h"

#include <mosquitto.h>

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

namespace
{
constexpr int maxEventsInFlight = 20;
constexpr int firstRetrySeconds = 1;
constexpr int lastRetrySeconds = 30;
constexpr auto offlineConfirmTime = std::chrono::milliseconds(1000);

struct WaitingEvent {
  QByteArray payload;
  int mid = 0; // the broker has it but has not confirmed it yet; 0: not sent on this connection
};
} // namespace

// What the loop and the publisher's thread share; everything behind `mutex`.
struct MqttShared {
  std::mutex mutex;
  QByteArray state;
  bool stateDirty = false;
  QVector<MqttMessage> discovery;
  bool discoveryDirty = false;
  std::deque<WaitingEvent> events;
  int eventLimit = 1000;
  int droppedEvents = 0; // since the last report of them
  QVector<MqttReport> reports;
  QString lastFailure; // told once until it changes or a connection succeeds
  bool connected = false;
  std::atomic<bool> stop{false};
  std::atomic<bool> withdraw{false};
  bool finished = false;
  std::condition_variable finishedChanged;
  int wakeRead = -1; // the thread waits on this beside the broker's socket
  int wakeWrite = -1;

  ~MqttShared()
  {
#ifndef Q_OS_WIN
    for (const int fd : {wakeRead, wakeWrite})
      if (fd >= 0)
        ::close(fd);
#endif
  }
  void wake()
  {
#ifndef Q_OS_WIN
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakeWrite, &byte, 1);
#endif
  }
  void drainWake()
  {
#ifndef Q_OS_WIN
    char buffer[64];
    while (::read(wakeRead, buffer, sizeof buffer) > 0) {
    }
#endif
  }
  void report(MqttReport::Kind kind, const QString &text)
  {
    if (kind == MqttReport::Kind::Failed) {
      if (text == lastFailure)
        return;
      lastFailure = text;
    } else if (kind == MqttReport::Kind::Connected) {
      lastFailure.clear();
    }
    reports.append({kind, text});
  }
};

namespace
{
// One connection to the broker, from the connect to its loss; lives in the publisher's thread.
class Session
{
public:
  Session(const MqttPublisherOptions &options, MqttShared &shared) : options(options), shared(shared) {}
  ~Session()
  {
    if (mosq)
      mosquitto_destroy(mosq);
  }

  // Starts the connection; false with the reason reported when it cannot even begin.
  bool begin();
  // Serves the connection until it is lost or the publisher stops; true after a CONNACK that
  // accepted us.
  bool serve();
  // Publishes "offline" (or removes the retained topics), waits briefly for the broker to have it,
  // and disconnects.
  void end();

private:
  static void onConnect(mosquitto *, void *self, int rc)
  {
    static_cast<Session *>(self)->connectAnswered(rc);
  }
  static void onPublish(mosquitto *, void *self, int mid) { static_cast<Session *>(self)->confirmed(mid); }
  static void onDisconnect(mosquitto *, void *self, int) { static_cast<Session *>(self)->up = false; }

  void connectAnswered(int rc);
  void confirmed(int mid);
  void sendWaiting();
  int publish(const QString &topic, const QByteArray &payload, int qos, bool retain);
  int waitForSocket(int timeoutMs);
  void fail(const QString &reason);
  QString errorText(int rc) const;

  const MqttPublisherOptions &options;
  MqttShared &shared;
  mosquitto *mosq = nullptr;
  bool up = false;       // the broker accepted us
  bool accepted = false; // up at some time in this session
  bool refused = false;
  int offlineMid = 0;
  bool offlineConfirmed = false;
  QVector<MqttMessage> sentDiscovery;
};

QString Session::errorText(int rc) const
{
  if (rc == MOSQ_ERR_ERRNO)
    return QString::fromLocal8Bit(std::strerror(errno));
  return QString::fromUtf8(mosquitto_strerror(rc));
}

void Session::fail(const QString &reason)
{
  const QString where = QStringLiteral("%1:%2").arg(options.broker.host).arg(options.broker.port);
  std::lock_guard<std::mutex> lock(shared.mutex);
  shared.report(MqttReport::Kind::Failed, QStringLiteral("%1: %2").arg(where, reason));
}

bool Session::begin()
{
  const QByteArray id = options.clientId.toUtf8();
  mosq = mosquitto_new(id.constData(), true, this);
  if (!mosq) {
    fail(QStringLiteral("out of memory"));
    return false;
  }
  mosquitto_int_option(mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
  mosquitto_connect_callback_set(mosq, &Session::onConnect);
  mosquitto_publish_callback_set(mosq, &Session::onPublish);
  mosquitto_disconnect_callback_set(mosq, &Session::onDisconnect);
  const QByteArray availability = options.topics.availability().toUtf8();
  mosquitto_will_set(mosq, availability.constData(), 7, "offline", 1, true);
  const MqttBroker &broker = options.broker;
  if (!broker.user.isEmpty()) {
    const QByteArray user = broker.user.toUtf8();
    const QByteArray password = broker.password.toUtf8();
    mosquitto_username_pw_set(mosq, user.constData(),
                              broker.password.isEmpty() ? nullptr : password.constData());
  }
  if (broker.tls) {
    int rc = MOSQ_ERR_SUCCESS;
    if (options.caFile.isEmpty()) {
      rc = mosquitto_int_option(mosq, MOSQ_OPT_TLS_USE_OS_CERTS, 1);
    } else {
      const QByteArray caFile = options.caFile.toLocal8Bit();
      rc = mosquitto_tls_set(mosq, caFile.constData(), nullptr, nullptr, nullptr, nullptr);
    }
    if (rc != MOSQ_ERR_SUCCESS) {
      fail(QStringLiteral("TLS: %1").arg(errorText(rc)));
      return false;
    }
  }
  const QByteArray host = broker.host.toUtf8();
  const int rc = mosquitto_connect(mosq, host.constData(), broker.port, options.keepAliveSeconds);
  if (rc != MOSQ_ERR_SUCCESS) {
    fail(errorText(rc));
    return false;
  }
  return true;
}

void Session::connectAnswered(int rc)
{
  if (rc != 0) {
    refused = true;
    fail(QString::fromUtf8(mosquitto_connack_string(rc)));
    return;
  }
  up = true;
  accepted = true;
  publish(options.topics.availability(), QByteArrayLiteral("online"), 1, true);
  std::lock_guard<std::mutex> lock(shared.mutex);
  shared.connected = true;
  shared.stateDirty = !shared.state.isEmpty();
  shared.discoveryDirty = !shared.discovery.isEmpty();
  shared.report(MqttReport::Kind::Connected,
                QStringLiteral("%1:%2").arg(options.broker.host).arg(options.broker.port));
  if (shared.droppedEvents > 0) {
    shared.report(MqttReport::Kind::EventsDropped, QString::number(shared.droppedEvents));
    shared.droppedEvents = 0;
  }
}

void Session::confirmed(int mid)
{
  if (mid == offlineMid) {
    offlineConfirmed = true;
    return;
  }
  std::lock_guard<std::mutex> lock(shared.mutex);
  const auto it = std::find_if(shared.events.begin(), shared.events.end(),
                               [mid](const WaitingEvent &e) { return e.mid == mid; });
  if (it != shared.events.end())
    shared.events.erase(it);
}

int Session::publish(const QString &topic, const QByteArray &payload, int qos, bool retain)
{
  int mid = 0;
  const QByteArray name = topic.toUtf8();
  const int rc =
      mosquitto_publish(mosq, &mid, name.constData(), int(payload.size()), payload.constData(), qos, retain);
  return rc == MOSQ_ERR_SUCCESS ? mid : 0;
}

// Hands the broker what is new: discovery, the newest state, and events up to the in-flight limit,
// in their order. Payloads are copied out under the lock and published outside it.
void Session::sendWaiting()
{
  QVector<MqttMessage> discovery;
  QByteArray state;
  bool sendState = false;
  {
    std::lock_guard<std::mutex> lock(shared.mutex);
    if (shared.discoveryDirty) {
      discovery = shared.discovery;
      shared.discoveryDirty = false;
    }
    if (shared.stateDirty) {
      state = shared.state;
      sendState = true;
      shared.stateDirty = false;
    }
  }
  if (!discovery.isEmpty() || !sentDiscovery.isEmpty()) {
    // Entities of an earlier device that the new one has not are removed with an empty message.
    for (const MqttMessage &old : std::as_const(sentDiscovery)) {
      const bool kept = std::any_of(discovery.cbegin(), discovery.cend(),
                                    [&](const MqttMessage &m) { return m.topic == old.topic; });
      if (!kept && !discovery.isEmpty())
        publish(old.topic, {}, 1, true);
    }
    for (const MqttMessage &m : std::as_const(discovery))
      publish(m.topic, m.payload, 1, m.retained);
    if (!discovery.isEmpty())
      sentDiscovery = discovery;
  }
  if (sendState)
    publish(options.topics.state(), state, 1, true);

  std::lock_guard<std::mutex> lock(shared.mutex);
  int inFlight = int(std::count_if(shared.events.begin(), shared.events.end(),
                                   [](const WaitingEvent &e) { return e.mid != 0; }));
  for (WaitingEvent &e : shared.events) {
    if (inFlight >= maxEventsInFlight)
      break;
    if (e.mid != 0)
      continue;
    e.mid = publish(options.topics.event(), e.payload, 1, false);
    if (e.mid == 0)
      break;
    ++inFlight;
  }
}

// Reads and writes what the socket allows; MOSQ_ERR_SUCCESS while the connection stands.
int Session::waitForSocket(int timeoutMs)
{
  const int socket = mosquitto_socket(mosq);
  if (socket < 0)
    return MOSQ_ERR_NO_CONN;
  int rc = MOSQ_ERR_SUCCESS;
#ifdef Q_OS_WIN
  // No pipe to wake on: look at the shared data at least ten times a second.
  WSAPOLLFD fd{};
  fd.fd = SOCKET(socket);
  fd.events = POLLRDNORM | (mosquitto_want_write(mosq) ? POLLWRNORM : 0);
  const int n = WSAPoll(&fd, 1, std::min(timeoutMs, 100));
  if (n < 0)
    return MOSQ_ERR_ERRNO;
  if (fd.revents & (POLLRDNORM | POLLERR | POLLHUP))
    rc = mosquitto_loop_read(mosq, 1);
  if (rc == MOSQ_ERR_SUCCESS && (fd.revents & POLLWRNORM))
    rc = mosquitto_loop_write(mosq, 1);
#else
  pollfd fds[2] = {{socket, short(POLLIN | (mosquitto_want_write(mosq) ? POLLOUT : 0)), 0},
                   {shared.wakeRead, POLLIN, 0}};
  const int n = ::poll(fds, 2, timeoutMs);
  if (n < 0 && errno != EINTR)
    return MOSQ_ERR_ERRNO;
  if (fds[1].revents & POLLIN)
    shared.drainWake();
  if (fds[0].revents & (POLLIN | POLLERR | POLLHUP))
    rc = mosquitto_loop_read(mosq, 1);
  if (rc == MOSQ_ERR_SUCCESS && (fds[0].revents & POLLOUT))
    rc = mosquitto_loop_write(mosq, 1);
#endif
  return rc == MOSQ_ERR_SUCCESS ? mosquitto_loop_misc(mosq) : rc;
}

bool Session::serve()
{
  while (!shared.stop) {
    if (up)
      sendWaiting();
    const int rc = waitForSocket(1000);
    if (rc != MOSQ_ERR_SUCCESS || refused || (accepted && !up)) {
      if (!refused)
        fail(rc != MOSQ_ERR_SUCCESS ? errorText(rc) : QStringLiteral("the broker closed the connection"));
      break;
    }
  }
  {
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.connected = false;
    // What the broker did not confirm goes again on the next connection.
    for (WaitingEvent &e : shared.events)
      e.mid = 0;
  }
  return accepted;
}

void Session::end()
{
  if (!up)
    return;
  sendWaiting(); // what the loop handed over last, before the end
  if (shared.withdraw)
    publish(options.topics.state(), {}, 1, true);
  offlineMid = publish(options.topics.availability(),
                       shared.withdraw ? QByteArray() : QByteArrayLiteral("offline"), 1, true);
  const auto deadline = std::chrono::steady_clock::now() + offlineConfirmTime;
  while (offlineMid != 0 && !offlineConfirmed && up && std::chrono::steady_clock::now() < deadline) {
    if (waitForSocket(100) != MOSQ_ERR_SUCCESS)
      break;
  }
  mosquitto_disconnect(mosq);
  mosquitto_loop_write(mosq, 1);
}

// Sleeps until the next try, or less when the publisher stops.
void pause(MqttShared &shared, int seconds)
{
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!shared.stop && std::chrono::steady_clock::now() < deadline) {
#ifdef Q_OS_WIN
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
#else
    pollfd fd{shared.wakeRead, POLLIN, 0};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (::poll(&fd, 1, int(std::max<qint64>(1, left.count()))) > 0)
      shared.drainWake();
#endif
  }
}

void run(MqttPublisherOptions options, std::shared_ptr<MqttShared> shared)
{
  static std::once_flag initialised;
  std::call_once(initialised, [] { mosquitto_lib_init(); });
  int retrySeconds = firstRetrySeconds;
  while (!shared->stop) {
    Session session(options, *shared);
    if (session.begin()) {
      const bool accepted = session.serve();
      if (shared->stop)
        session.end();
      if (accepted)
        retrySeconds = firstRetrySeconds;
    }
    if (shared->stop)
      break;
    pause(*shared, retrySeconds);
    retrySeconds = std::min(retrySeconds * 2, lastRetrySeconds);
  }
  std::lock_guard<std::mutex> lock(shared->mutex);
  shared->finished = true;
  shared->finishedChanged.notify_all();
}
} // namespace

MqttPublisher::MqttPublisher(const MqttPublisherOptions &options) : shared(std::make_shared<MqttShared>())
{
  shared->eventLimit = std::max(1, options.eventLimit);
#ifndef Q_OS_WIN
  int fds[2];
  if (::pipe(fds) == 0) {
    for (const int fd : fds)
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    shared->wakeRead = fds[0];
    shared->wakeWrite = fds[1];
  }
#endif
  std::thread(run, options, shared).detach();
}

// A thread still waiting for a broker that does not answer keeps the shared data alive itself.
MqttPublisher::~MqttPublisher()
{
  shared->stop = true;
  shared->wake();
}

void MqttPublisher::withdrawOnEnd()
{
  shared->withdraw = true;
}

bool MqttPublisher::finish(int timeoutMs)
{
  shared->stop = true;
  shared->wake();
  std::unique_lock<std::mutex> lock(shared->mutex);
  return shared->finishedChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                          [this] { return shared->finished; });
}

void MqttPublisher::setState(const QByteArray &payload)
{
  {
    std::lock_guard<std::mutex> lock(shared->mutex);
    if (payload == shared->state && !shared->stateDirty)
      return;
    shared->state = payload;
    shared->stateDirty = true;
  }
  shared->wake();
}

void MqttPublisher::setDiscovery(const QVector<MqttMessage> &messages)
{
  {
    std::lock_guard<std::mutex> lock(shared->mutex);
    if (messages.size() == shared->discovery.size() &&
        std::equal(messages.cbegin(), messages.cend(), shared->discovery.cbegin(),
                   [](const MqttMessage &a, const MqttMessage &b) {
                     return a.topic == b.topic && a.payload == b.payload;
                   }))
      return;
    shared->discovery = messages;
    shared->discoveryDirty = true;
  }
  shared->wake();
}

void MqttPublisher::addEvent(const QByteArray &payload)
{
  {
    std::lock_guard<std::mutex> lock(shared->mutex);
    shared->events.push_back({payload, 0});
    while (int(shared->events.size()) > shared->eventLimit) {
      shared->events.pop_front();
      ++shared->droppedEvents;
    }
  }
  shared->wake();
}

QVector<MqttReport> MqttPublisher::takeReports()
{
  std::lock_guard<std::mutex> lock(shared->mutex);
  QVector<MqttReport> reports;
  reports.swap(shared->reports);
  return reports;
}

bool MqttPublisher::isConnected() const
{
  std::lock_guard<std::mutex> lock(shared->mutex);
  return shared->connected;
}

int MqttPublisher::waitingEvents() const
{
  std::lock_guard<std::mutex> lock(shared->mutex);
  return int(shared->events.size());
}
