// Where new events go: the log in the database and the event page's view of it.
#pragma once

#include <QString>
#include <QStringList>

class Ups_DataBase;
class EventControl_DataBaseModel;

struct EventLog {
  Ups_DataBase *database = nullptr;            // none: nothing is written
  EventControl_DataBaseModel *model = nullptr; // none: no view to refresh
  QString date;                                // "dd.MM.yyyy", the rows' time stamp
  QString time;                                // "HH:mm:ss"

  // Writes one row per text for `device` and then refreshes the view once, so that the event page
  // never shows a log without its newest rows.
  void append(const QString &device, const QStringList &texts) const;
  void append(const QString &device, const QString &text) const { append(device, QStringList{text}); }
};
