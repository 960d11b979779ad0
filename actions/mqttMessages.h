// What the UPS publishes to an MQTT broker, as plain data: the broker's address from its URL, the
// topics, the retained state document, the event messages and Home Assistant's discovery
// messages. No network here: the publisher sends what these functions build.
#pragma once

#include "common/nutUpsTable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

struct MqttBroker {
  bool tls = false; // mqtts://
  QString host;
  quint16 port = 1883; // 8883 for mqtts:// unless given
  QString user;        // empty: no login
  QString password;
};

// Reads mqtt://[user[:password]@]host[:port] or mqtts://…; user and password may be
// percent-encoded. Nothing on failure, with the reason in `error`.
std::optional<MqttBroker> parseMqttBrokerUrl(const QString &url, QString *error = nullptr);

// The topics of one UPS below its prefix.
struct MqttTopics {
  QString prefix; // e.g. "talvane/plc-hall3/vt-40a"

  QString state() const { return prefix + QStringLiteral("/state"); }
  QString event() const { return prefix + QStringLiteral("/event"); }
  QString availability() const { return prefix + QStringLiteral("/availability"); }
};

// "talvane/<host>/<ups>", each level cleared of the characters MQTT gives a meaning (+ # /) and of
// blanks, so that one UPS is always one topic level.
QString defaultMqttPrefix(const QString &hostName, const QByteArray &upsName);

// The link as the state document and the binary sensor tell it.
enum class MqttLink { Live, Lost, NotMonitored };

// What the state document is built from in one tick.
struct MqttStateSource {
  const NutUpsTable &table; // identity, status words and measured values (none while stale)
  MqttLink link = MqttLink::NotMonitored;
  QString modeText{};              // the operating mode as the window shows it
  QString alarm{};                 // the alarm key of the window ("buffer", "overload", ...); empty: none
  bool ipcShutdownPending = false; // the device asks the PC to shut down
  QString time{};                  // ISO 8601 with offset, of the tick
};

// The retained state document (compact JSON). Values carry their unit; while the link is not live
// the document has no values, so that no dashboard shows old ones as current.
QByteArray mqttStatePayload(const MqttStateSource &source);

// One event-log row as a message (JSON).
QByteArray mqttEventPayload(const QString &device, const QString &date, const QString &time,
                            const QString &text);

struct MqttMessage {
  QString topic;
  QByteArray payload;
  bool retained = true;
};

// Home Assistant's discovery messages for one UPS (retained, below `discoveryPrefix`): a sensor per
// measured value the table holds and the binary sensors; all of them follow the availability topic.
// `table` must not be stale: the device's identity names the entities.
QVector<MqttMessage> homeAssistantDiscovery(const QString &discoveryPrefix, const MqttTopics &topics,
                                            const NutUpsTable &table);
