// The link while the PC shuts down: let go of the device once the command succeeded, and take it
// up again as the user had it when the PC keeps running after all.
#include "upsApp.h"

#include "pcShutdownStep.h"
#include "stateParts.h"

#include "link/serialPort.h"

// The port closes and the loop stops; the event log and the window stay connected, since the
// program may have to carry on.
void upsApp::suspendForPcShutdown()
{
  LinkState &link = appState().link;
  portChoiceBeforeShutdown = link.portChoice();
  releaseDevice();
  pcShutdownResumeTimer.start();
  // The loop stops with the link: the pages and the log learn of it now.
  runConnectionEventStep();
  runInterpretationStep();
  runStatusWindowStep();
}

// The PC did not go down: the port opens again as the user had it, and the loop runs on.
void upsApp::resumeAfterPcShutdown()
{
  AppState &s = appState();
  refreshDateAndTime();
  noteShutdownNotHappened(s);
  s.link.restorePortChoice(portChoiceBeforeShutdown);
  publish(s.sent.shutdownWindow, s.ui.shutdownWindow, &upsApp::sendToQml_ShutdownWindow);
  mainTimer.start();
}

void upsApp::receiveFromQml_CancelPcShutdown()
{
  AppState &s = appState();
  refreshDateAndTime();
  if (cancelPcShutdownByUser(s))
    publish(s.sent.shutdownWindow, s.ui.shutdownWindow, &upsApp::sendToQml_ShutdownWindow);
}
