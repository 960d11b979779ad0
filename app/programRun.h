// What the window program and the service program share: their names, and the run of the back end
// from the parsed options to the end of the event loop.
#pragma once

#include <functional>

struct CommandLine;
class upsApp;

// Names for the per-user folders, the settings and the version; after each application object.
void nameApplication();

// Enters the data folder, runs a settings command or the back end, and returns the exit code. With
// `headless` the back end runs without window under the application object that exists; otherwise
// `window` shows it and runs the event loop.
int runProgram(const CommandLine &line, bool headless, const std::function<int(upsApp &)> &window = {});
