// Where new events go: the log in the database and the event page's view of it.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Ups_DataBase;
class EventControl_DataBaseModel;

// Told of every row as it is written, e.g. to pass events on to other machines.
using EventObserver =
    std::function<void(const QString &device, const QString &date, const QString &time, const QString &text)>;

struct EventLog {
  Ups_DataBase *database = nullptr;            // none: nothing is written
  EventControl_DataBaseModel *model = nullptr; // none: no view to refresh
  QString date;                                // "dd.MM.yyyy", the rows' time stamp
  QString time;                                // "HH:mm:ss"
  const EventObserver *observer = nullptr;     // none, or empty: nobody is told

  // Writes one row per text for `device` and then refreshes the view once, so that the event page
  // never shows a log without its newest rows.
  void append(const QString &device, const QStringList &texts) const;
  void append(const QString &device, const QString &text) const { append(device, QStringList{text}); }
};
