// Publishing to the fleet's MQTT broker from the main loop: started and stopped as the settings and
// the command line ask, handed the state every tick and each event-log row as it is written. The
// publisher's own thread does the network work.
#pragma once

struct AppState;

// Applies the settings: starts, restarts or stops the publisher as they and the command line ask.
void applyMqttSettings(AppState &s);

// Hands over the state when it changed (and every few seconds while it does not), the discovery
// when the device changed, and tells what the publisher reported; every tick.
void publishMqtt(AppState &s);

// Ends publishing at the end of the program: "offline" goes out, waiting for it briefly.
void finishMqtt(AppState &s);

class QString;

// The settings as the system page and the command line change them. Each returns what is wrong
// with the value (and stores nothing then), or an empty text once it is stored.
// The broker's URL; a password in it is stored apart, so that the URL can be shown.
QString storeMqttBrokerUrl(const QString &url);
// The URL as it may be shown.
QString urlWithoutPassword(const QString &url);
// A topic prefix: levels without the wildcards + and #, not beginning with / or $.
QString storeMqttTopicPrefix(const QString &name, const QString &prefix, bool mayBeEmpty);
