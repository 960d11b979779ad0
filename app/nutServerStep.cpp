#include "nutServerStep.h"

#include "appState.h"

#include "actions/nutServer.h"
#include "devices/nutVariables.h"

#include <algorithm>

namespace
{
// As long as monitoring clients commonly wait for their secondaries.
constexpr int clientShutdownWaitSeconds = 15;
// After the last secondary has logged out, its machine still has to go down: a primary of the
// monitoring clients waits as long before its own shutdown.
constexpr int clientGoneMarginSeconds = 5;

// The name clients use: lower case, and only characters that survive their command lines.
QString clientUpsName(const QString &text)
{
  QString name;
  for (const QChar c : text.toLower()) {
    const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                       (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
                       c == QLatin1Char('_');
    if (plain)
      name += c;
    else if (!name.endsWith(QLatin1Char('-')))
      name += QLatin1Char('-');
  }
  while (name.endsWith(QLatin1Char('-')))
    name.chop(1);
  while (name.startsWith(QLatin1Char('-')))
    name.remove(0, 1);
  return name;
}
// Follows the polling sequence while the device is live. The step goes back to 0 once the last
// request of a pass is sent; when it has moved on from there, that request's answer is in.
NutServing::Pass followPass(NutServing::Pass pass, bool live, uint32_t cycleStep)
{
  using Pass = NutServing::Pass;
  if (!live)
    return Pass::none;
  switch (pass) {
  case Pass::none:
    return cycleStep != 0 ? Pass::started : Pass::none;
  case Pass::started:
    return cycleStep != 0 ? Pass::started : Pass::wrapped;
  case Pass::wrapped:
    return cycleStep != 0 ? Pass::complete : Pass::wrapped;
  case Pass::complete:
    break;
  }
  return Pass::complete;
}
} // namespace

void applyNutServerSettings(AppState &s)
{
  NutServing &nut = s.nut;
  if (!nut.server)
    return;
  nut.settings = readNutServerSettings();
  const NutServerSettings &st = nut.settings;
  nut.server->setAccount(st.user.toUtf8(), st.password.toUtf8());
  const bool wanted = st.enabled || nut.commandLineOn;
  const QString address = nut.commandLineAddress.isEmpty() ? st.address : nut.commandLineAddress;
  const quint16 port = nut.commandLinePort != 0 ? nut.commandLinePort : st.port;
  if (!wanted) {
    nut.server->close();
    nut.running = false;
    return;
  }
  if (nut.server->isListening() && nut.server->requestedPort() == port &&
      nut.server->requestedHost() == address)
    return; // keep the clients
  nut.running = nut.server->listen(address, port);
}

void publishNutUpsTable(AppState &s)
{
  const bool linkLive = s.link.deviceLive() && !s.link.hasStatus(DeviceStatusFlag::offline);
  s.nut.pass = followPass(s.nut.pass, linkLive, s.requests.cycleStep);
  if (!s.nut.server || !s.nut.server->isListening())
    return;
  s.nut.server->publish(currentNutUpsTable(s));
}

QString servedUpsName(const AppState &s)
{
  return s.nut.settings.upsName.isEmpty() ? clientUpsName(currentCatalogueEntry(s).name)
                                          : s.nut.settings.upsName;
}

NutUpsTable currentNutUpsTable(const AppState &s)
{
  const bool live = s.nut.pass == NutServing::Pass::complete;
  NutSource source{s.process,       s.fields, currentCatalogueEntry(s), live, s.vendor.companyShortName,
                   servedUpsName(s)};
  return nutUpsTable(source);
}

bool holdShutdownForClients(AppState &s, const PcShutdownInputs &in)
{
  NutServing &nut = s.nut;
  if (!nut.server || !nut.server->isListening() || in.dryRun || !in.enabled || !in.requested) {
    withdrawForcedShutdown(s);
    return false;
  }
  if (!pcShutdownDue(s.pcActions.shutdown, in.now))
    return false;
  if (!nut.forcedShutdownSince.isValid()) {
    nut.forcedShutdownSince = in.now;
    nut.clientsWereLoggedIn = false;
    nut.clientsGoneSince = QDateTime();
    nut.server->setOwnForcedShutdown(true);
  }
  // The served machines get a bounded time, and at most half of the time the device leaves this
  // PC to shut down before it switches the output off; within it, the margin after the last of
  // them has logged out.
  const int ipcShutdownSeconds = s.fields.rxField1304;
  const int wait = std::min(clientShutdownWaitSeconds, ipcShutdownSeconds / 2);
  if (in.now >= nut.forcedShutdownSince.addSecs(wait))
    return false;
  const bool loggedIn = nut.server->loginCount() > 0;
  if (loggedIn)
    nut.clientsGoneSince = QDateTime();
  else if (nut.clientsWereLoggedIn)
    nut.clientsGoneSince = in.now;
  nut.clientsWereLoggedIn = loggedIn;
  return loggedIn ||
         (nut.clientsGoneSince.isValid() && in.now < nut.clientsGoneSince.addSecs(clientGoneMarginSeconds));
}

void withdrawForcedShutdown(AppState &s)
{
  s.nut.forcedShutdownSince = QDateTime();
  s.nut.clientsWereLoggedIn = false;
  s.nut.clientsGoneSince = QDateTime();
  if (s.nut.server)
    s.nut.server->setOwnForcedShutdown(false);
}
