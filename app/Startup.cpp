/*
 * Wires start-up. StaticInitializers lists the set-ups the run-time runs before _Main.
 * _EarlyStartup registers the file type, makes the App with its menu bar and binds the about
 * handler. The platform's initialisation then calls _LateStartup, which opens the main window.
 */
#include "app/Startup.h"

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/MainMenuBar.h"
#include "window/Tonloom7.h"

namespace tonloom7 {

using namespace platform;

const std::vector<void (*)()>& StaticInitializers() {
  static const std::vector<void (*)()> initializers = {
      &App::__ctblinit,
      &FileTypes::_InitProperties,
      &Class1::__ctblinit,
      &Tonloom7::__ctblinit,
      &MainMenuBar::MainMenuBar::__ctblinit,
  };
  return initializers;
}

void _Main() {
  try {
    _EarlyStartup();
    _RunFrameworkInitialization(&_LateStartup);
    _RuntimeRun();
  } catch (...) {
    _UnhandledException(std::current_exception());
  }
}

void _EarlyStartup() {
  _InitFileTypes();
  _NewAppInstance();
  // This must follow _NewAppInstance, because the handler set-up fetches the application object
  // and raises if there is none.
  _ApplicationAddMenuHandlers();
}

void _InitFileTypes() { FileTypes::_Initialize(); }

void _NewAppInstance() {
  Ref<class App> app = RuntimeNewObject<class App>();
  app->Constructor();
  app->_x_SetVersionData(1, 0, 0, 0, 0, "", "", "");
  // The first MainMenuBar() call builds the bar here.
  app->MenuBar(MainMenuBar::MainMenuBar());
}

void _ApplicationAddMenuHandlers() {
  Ref<class App> app = App();
  Ref<class App> target = App();
  if (!app || !target) throw NilObjectException("there is no application object");
  // target is captured by value, and the about menu name is routed to _about_Action with its
  // index.
  app->_AddMenuHandler("about", [target](std::int64_t index) {
    return target->_about_Action(index);
  });
}

void _LateStartup() { _MakeDefaultView(); }

void _MakeDefaultView() {
  Ref<Tonloom7> window = RuntimeNewObject<Tonloom7>();
  window->Constructor();
  window->Show();
}

}  // namespace tonloom7
