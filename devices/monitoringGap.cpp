#include "monitoringGap.h"

#include "deviceCatalogue.h"

#include "link/linkState.h"

MonitoringGap monitoringGapOf(const LinkState &link, const DeviceCatalogue &catalogue, bool noPortsListed)
{
  const bool automatic = link.has(LinkFlag::autoDetect);
  if (link.has(LinkFlag::portSuspended))
    return automatic ? MonitoringGap::None : MonitoringGap::SuspendedByUser;
  if (link.has(LinkFlag::deviceIdentified))
    return MonitoringGap::None;
  if (noPortsListed)
    return MonitoringGap::NoPort;
  if (!automatic && catalogue.answeringOtherModel > 0)
    return MonitoringGap::OtherModel;
  if (!automatic && catalogue.currentCatalogueIndex == 0)
    return MonitoringGap::NoModelChosen;
  return MonitoringGap::NoAnswer;
}
