#include "serviceLog.h"

void ServiceLog::append(const QString &text)
{
  QMutexLocker lock(&mutex);
  if (text.isEmpty()) {
    content.clear();
    permille = -1;
  } else if (figureAt >= 0 && !text.startsWith(QLatin1Char('\n'))) {
    content += QLatin1Char('\n');
  }
  figureAt = -1;
  content += text;
}

void ServiceLog::showPhaseProgress(const QString &phase, int percent)
{
  QMutexLocker lock(&mutex);
  if (figureAt >= 0 && phase == shownPhase) {
    content.truncate(figureAt);
  } else {
    if (!content.isEmpty() && !content.endsWith(QLatin1Char('\n')))
      content += QLatin1Char('\n');
    content += phase + QLatin1String(": ");
    shownPhase = phase;
    figureAt = content.size();
  }
  content += QStringLiteral("%1 %").arg(percent);
}

void ServiceLog::setProgress(int value)
{
  QMutexLocker lock(&mutex);
  permille = value;
}

QString ServiceLog::text() const
{
  QMutexLocker lock(&mutex);
  return content;
}

int ServiceLog::progress() const
{
  QMutexLocker lock(&mutex);
  return permille;
}

ServiceReport serviceReport(const std::shared_ptr<ServiceLog> &log)
{
  ServiceReport r;
  r.log = [log](const QString &text) { log->append(text); };
  r.phaseProgress = [log](const QString &phase, int percent) { log->showPhaseProgress(phase, percent); };
  r.progress = [log](int value) { log->setProgress(value); };
  return r;
}
