// The process entry: the run-time's start, the static initialisers, the main
// routine, the finalisers and the exit.
#include "app/Startup.h"
#include "platform/Platform.h"

int main(int argc, char** argv) {
  platform::RuntimeInit(argc, argv);
  platform::RuntimePerformInitializers(tonloom7::StaticInitializers());
  tonloom7::_Main();
  platform::RuntimePerformFinalizers();
  return platform::RuntimeExit();
}
