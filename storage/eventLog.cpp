#include "eventLog.h"

#include "eventControlModel.h"
#include "upsDataBase.h"

void EventLog::append(const QString &device, const QStringList &texts) const
{
  if (texts.isEmpty())
    return;
  if (database) {
    for (const QString &text : texts)
      database->PrepareInserIntoTable_EVENTS_TABLE(device, date, time, text);
  }
  if (model)
    model->updateModel_EVENTS_TABLE();
  if (observer && *observer) {
    for (const QString &text : texts)
      (*observer)(device, date, time, text);
  }
}
