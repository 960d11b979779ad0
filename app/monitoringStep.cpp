#include "monitoringStep.h"

#include "appState.h"

namespace
{
struct GapTexts {
  QString reason;
  QString words;
  QString action;
};

GapTexts gapTexts(const AppState &s, MonitoringGap gap, const QString &portName)
{
  const LanguageTable &lang = s.language;
  const auto t = [&lang](int slot) { return languageText(lang, slot); };
  const bool automatic = s.link.has(LinkFlag::autoDetect);
  const QString chosen = currentCatalogueEntry(s).name;
  switch (gap) {
  case MonitoringGap::SuspendedByUser:
    return {t(TextSlot::gapSuspended), t(TextSlot::gapShortSuspended), t(TextSlot::resumeMonitoring)};
  case MonitoringGap::ServiceTool:
    return {t(TextSlot::gapServiceTool), t(TextSlot::gapShortServiceTool), {}};
  case MonitoringGap::NoPort:
    return {t(TextSlot::gapNoPort), t(TextSlot::gapShortNoPort), {}};
  case MonitoringGap::NoModelChosen:
    return {t(TextSlot::gapNoModel), t(TextSlot::gapShortNoModel), t(TextSlot::findAutomatically)};
  case MonitoringGap::OtherModel: {
    const QString other = s.catalogue.entries[s.catalogue.answeringOtherModel % catalogueCapacity].name;
    const QString reason = chosen.isEmpty() ? t(TextSlot::gapUnchosenModel).arg(other, portName)
                                            : t(TextSlot::gapOtherModel).arg(other, portName, chosen);
    return {reason, t(TextSlot::gapShortOtherModel).arg(other), t(TextSlot::takeModel).arg(other)};
  }
  case MonitoringGap::NoAnswer:
    if (automatic)
      return {t(TextSlot::gapSearching), t(TextSlot::gapShortNoAnswer), {}};
    return {t(TextSlot::gapNoAnswer).arg(chosen, portName), t(TextSlot::gapShortNoAnswer),
            t(TextSlot::findAutomatically)};
  case MonitoringGap::None:
    break;
  }
  return {};
}
} // namespace

MonitoringGap runMonitoringStep(AppState &s, bool noPortsListed, const QString &portName, bool linkReleased)
{
  // While the PC shutdown holds the link its own banner speaks; without a window nobody reads this.
  MonitoringGap gap = MonitoringGap::None;
  if (!linkReleased && !s.loop.unattended)
    gap = s.link.has(LinkFlag::portSuspended) && adapterBusy(s)
              ? MonitoringGap::ServiceTool
              : monitoringGapOf(s.link, s.catalogue, noPortsListed);
  ProcessData &pd = s.ui.processData;
  const GapTexts texts = gapTexts(s, gap, portName);
  const bool off = gap != MonitoringGap::None;
  pd.monitoringOff = off;
  pd.monitoringOffTitle = off ? languageText(s.language, TextSlot::monitoringOffTitle) : QString();
  pd.monitoringOffEffect = off ? languageText(s.language, TextSlot::monitoringOffEffect) : QString();
  pd.monitoringOffReason = texts.reason;
  pd.monitoringOffShort = off ? languageText(s.language, TextSlot::notMonitored).arg(texts.words) : QString();
  pd.monitoringResumeText = texts.action;
  return gap;
}
