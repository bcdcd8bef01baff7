#pragma once
// Start-up: from the process entry to the running event loop, in a fixed chain.

#include <vector>

namespace tonloom7 {

// The program's static initialisers, in the order the run-time runs them.
const std::vector<void (*)()>& StaticInitializers();

// The main routine: early start-up, the platform's initialisation with the
// late start-up inside it, and the event loop. An exception of any class that
// escapes any of these ends it and is reported; nothing escapes the routine.
void _Main();

void _EarlyStartup();
void _InitFileTypes();
void _NewAppInstance();
void _ApplicationAddMenuHandlers();
void _LateStartup();
void _MakeDefaultView();

}  // namespace tonloom7
