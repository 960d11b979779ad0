// The settings of the MQTT publisher, kept in their own table of the settings database.
#pragma once

#include <QString>

struct MqttSettings {
  bool enabled = false; // off until the user switches it on
  QString url;          // mqtt://[user[:password]@]host[:port] or mqtts://…, without the password
  QString password;     // kept apart from the URL, so that showing the URL never shows it
  QString caFile;       // mqtts:// only; empty: the system's certificate authorities
  QString prefix;       // empty: talvane/<host>/<ups>
  QString discoveryPrefix = QStringLiteral("homeassistant");
};

// Reads the stored settings; the defaults where none are stored.
MqttSettings readMqttSettings();
// Stores one setting by its name: enabled, url, password, caFile, prefix, discoveryPrefix.
void storeMqttSetting(const QString &name, const QString &value);
