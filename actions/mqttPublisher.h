// Sends the UPS's messages to an MQTT broker from a thread of its own, so that the main loop never
// waits for the broker. The loop hands over the newest state and each event; the thread connects,
// publishes, and while the broker is away tries again after pauses that grow from 1 s to 30 s.
// "online" is published on every connect, and "offline" when the publisher ends; the broker
// publishes "offline" itself (the last will) when the program dies or its network goes.
#pragma once

#include "mqttMessages.h"

#include <memory>

struct MqttPublisherOptions {
  MqttBroker broker;
  QString caFile; // mqtts:// only: the certificate authorities to trust; empty: the system's
  MqttTopics topics;
  QString clientId;          // unique per program on the broker
  int keepAliveSeconds = 15; // the broker sends the last will after 1.5 times this without a word
  // Events kept while the broker is away or has not confirmed them; beyond this the oldest go.
  int eventLimit = 1000;
};

// What the publisher's thread has to tell the loop. Each failure is told once until it changes or
// a connection succeeds.
struct MqttReport {
  enum class Kind { Connected, Failed, EventsDropped };
  Kind kind = Kind::Failed;
  QString text; // Failed: the reason; EventsDropped: how many
};

struct MqttShared;

class MqttPublisher
{
public:
  explicit MqttPublisher(const MqttPublisherOptions &options);
  // Asks the thread to publish "offline" and end, without waiting for it.
  ~MqttPublisher();
  MqttPublisher(const MqttPublisher &) = delete;
  MqttPublisher &operator=(const MqttPublisher &) = delete;

  // The retained state document; only the newest is kept until it is sent.
  void setState(const QByteArray &payload);
  // The retained discovery messages; sent now and after every connect.
  void setDiscovery(const QVector<MqttMessage> &messages);
  // One event message (QoS 1): kept until the broker has confirmed it, up to the event limit.
  void addEvent(const QByteArray &payload);

  // When the publisher ends, its retained state and availability are removed instead of leaving
  // "offline": for topics given up because the UPS's name changed.
  void withdrawOnEnd();
  // Asks the thread to end as the destructor does and waits for that at most `timeoutMs`: for the
  // end of the program, so that "offline" reaches the broker. True when it ended.
  bool finish(int timeoutMs);

  // The reports since the last call.
  QVector<MqttReport> takeReports();
  bool isConnected() const;
  int waitingEvents() const; // not yet confirmed by the broker

private:
  std::shared_ptr<MqttShared> shared;
};
