// A small window built the way the application builds its own: each member
// made with __New, constructed, registered, then configured by a property
// set; events bound to window methods.
#pragma once

#include <gtest/gtest.h>

#include <QMainWindow>

#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Platform.h"
#include "platform/testing/Seams.h"

namespace uitest {

using namespace platform;

// Runs work on a thread of its own; gives back what it raised, if anything.
inline std::exception_ptr OnOtherThread(const std::function<void()>& work) {
  std::exception_ptr raised;
  // The lambda captures by reference. That holds because join waits for the thread to finish
  // before raised and work go out of scope.
  std::thread([&] {
    try {
      work();
    } catch (...) {
      raised = std::current_exception();
    }
  }).join();
  return raised;
}

// This returns a set holding only the frame. Callers chain further properties onto it.
inline PropertySet Geometry(std::int64_t left, std::int64_t top, std::int64_t width,
                            std::int64_t height) {
  return PropertySet().Integer("Left", left).Integer("Top", top).Integer("Width", width).Integer(
      "Height", height);
}

// The window set as the application stores its own: close button only, fixed size.
inline PropertySet WindowSet(std::int64_t width = 300, std::int64_t height = 300,
                             bool resizeable = false) {
  // Resizeable decides whether the frame is fixed; the rest stays the same for every window built
  // from this set.
  return PropertySet()
      .Integer("Width", width)
      .Integer("Height", height)
      .Integer("MinimumWidth", 64)
      .Integer("MinimumHeight", 64)
      .Integer("MaximumWidth", 32000)
      .Integer("MaximumHeight", 32000)
      .Integer("Type", 6)
      .String("Title", "Window under test")
      .Boolean("HasCloseButton", true)
      .Boolean("HasMaximizeButton", false)
      .Boolean("HasMinimizeButton", false)
      .Boolean("HasFullScreenButton", false)
      .Boolean("Resizeable", resizeable)
      .Boolean("FullScreen", false)
      .Integer("DefaultLocation", 0)
      .Boolean("Visible", true)
      .Boolean("HasBackgroundColor", false);
}

// This window records the hooks it raises, counts button actions and runs a worker thread. Tests
// drive it through Constructor and Show.
class UiWindow : public DesktopWindow {
 public:
  // Layout applies this set, so a test that wants another frame must replace it before calling
  // Constructor.
  PropertySet windowSet = WindowSet();
  std::vector<std::string> raised;  // hooks and events, in the order raised
  int actions = 0;
  std::function<void()> onAction;  // what go_Action does besides counting

  void CreateControls() override {
    raised.push_back("CreateControls");
    // The members are added in the order go, off, wheel, select, worker, and MemberNames reports
    // them in that order.
    Add<PushButton>("go", Geometry(10, 20, 70, 24).String("Caption", "go").String("Tooltip", "Go!")
                              .Integer("MacButtonStyle", 0).Boolean("Enabled", true));
    Add<PushButton>("off", Geometry(10, 60, 70, 24).String("Caption", "off").Boolean("Enabled", false));
    Add<ProgressWheel>("wheel", Geometry(133, 90, 34, 34).Boolean("Visible", false));
    Add<DesktopSegmentedButton>("select", Geometry(99, 236, 111, 24).Integer("SelectionStyle", 0));
    // Both segments start at a width of 55. ResizeSegmentsToFit then spreads the control's width
    // of 111 over them.
    for (const char* caption : {"text", "play"}) {
      Ref<Segment> segment = __New<Segment>();
      segment->Caption = caption;
      segment->Width = 55;
      Member<DesktopSegmentedButton>("select")->AddSegment(segment);
    }
    Member<DesktopSegmentedButton>("select")->ResizeSegmentsToFit();
    // The worker gets no Constructor and no property set. It is only registered, so it can be
    // found by name and stopped on close.
    _AddControl("worker", __New<Thread>());

    RuntimeAddEventHandler(Member<PushButton>("go")->Action,
                           RuntimeCreateDelegate(this, &UiWindow::go_Action));
    // The "off" button is bound to go_Action as well, so clicks on either button raise the same
    // counter.
    RuntimeAddEventHandler(Member<PushButton>("off")->Action,
                           RuntimeCreateDelegate(this, &UiWindow::go_Action));
    RuntimeAddEventHandler(Member<DesktopSegmentedButton>("select")->Opening,
                           RuntimeCreateDelegate(this, &UiWindow::select_Opening));
    RuntimeAddEventHandler(Member<Thread>("worker")->Run,
                           RuntimeCreateDelegate(this, &UiWindow::worker_Run));
  }

  void Layout() override {
    raised.push_back("Layout");
    // White is given before the set turns HasBackgroundColor off, and the tests expect white to
    // remain shown.
    BackgroundColor(__New<ColorGroup>(0xFFFFFFu));
    _SetProperties(*this, windowSet.Bytes());
  }

  void go_Action(Ref<PushButton>) {
    ++actions;
    if (onAction) onAction();
  }
  void select_Opening(Ref<DesktopSegmentedButton> sender) {
    raised.push_back("Opening");
    // Selecting "play" here is why the selector opens at index 1.
    sender->SelectedSegmentIndex(1);
  }
  void worker_Run(Ref<Thread>) {
    // This loop never returns. The tests show the thread stopping only when its window closes.
    for (;;) RuntimeBackgroundTask();
  }

  template <class T>
  Ref<T> Member(const char* name) {
    // A name with no member gives an empty reference. A member of another class makes
    // RuntimeCheckCast throw IllegalCastException.
    return RuntimeCheckCast<T>(_ControlByName(name));
  }

 private:
  // Each control is created, constructed and registered, and only then configured, by reaching it
  // again through the window's own lookup.
  template <class T>
  void Add(const char* name, const PropertySet& set) {
    {
      Ref<T> control = __New<T>();
      control->Constructor();
      _AddControl(name, control);
    }
    _SetProperties(*Member<T>(name), set.Bytes());
  }
};

// An application object, a shown window, and the message boxes it raised.
struct UiTest : ::testing::Test {
  // Each test gets a fresh application object and an unopened window.
  Ref<DesktopApplication> app = RuntimeNewObject<DesktopApplication>();
  Ref<UiWindow> window = New<UiWindow>();
  std::vector<std::string> boxes;

  void SetUp() override {
    // Message boxes go into the boxes vector instead of dialogs, so tests can count and read them.
    platform::testing::SetMessageBoxSink([this](const std::string& text) { boxes.push_back(text); });
  }
  // Tests that change windowSet, or that check the order of raised hooks, call this themselves.
  // OpenWindowTest calls it in SetUp.
  void Open() {
    window->Constructor();
    window->Show();
  }
  void TearDown() override {
    window->Close();
    // The sink is cleared so that no later box writes into this fixture's vector once it is gone.
    platform::testing::SetMessageBoxSink(nullptr);
  }
};

struct OpenWindowTest : UiTest {
  void SetUp() override {
    UiTest::SetUp();
    Open();
  }
};

}  // namespace uitest
