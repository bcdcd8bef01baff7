// The run controls: start, stop, the selector's first choice, and the update
// that ends a text-mode run. Every step fetches its member anew.
#include "app/Recording.h"
#include "sequencer/Step.h"
#include "window/Tonloom7.h"

namespace tonloom7 {

using namespace platform;

void Tonloom7::text_play_select_Opening(Ref<DesktopSegmentedButton> /*sender*/) {
  text_play_select()->SelectedSegmentIndex(0);
}

void Tonloom7::start_Action(Ref<PushButton> /*sender*/) {
  start()->Enabled(false);
  stop()->Enabled(true);
  ProgressWheel1()->Visible(true);
  ProgressWheel1()->Enabled(true);
  text_play_select()->Enabled(false);

  if (text_play_select()->SelectedSegmentIndex() == 0) {  // text
    tonloom_7_with_text()->Volume(30);
    tonloom_7_with_text()->Play();
    Class11()->Start();
    return;
  }
  if (text_play_select()->SelectedSegmentIndex() == 1)  // play
    Class12()->Start();
}

void Tonloom7::stop_Action(Ref<PushButton> /*sender*/) {
  stop()->Enabled(false);
  start()->Enabled(true);
  ProgressWheel1()->Visible(false);
  ProgressWheel1()->Enabled(false);
  text_play_select()->Enabled(true);

  // The runs end before the sweep, so no note can start behind it and ring on.
  Class11()->Stop();
  Class12()->Stop();
  NotesOffSweep(*this);
  tonloom_7_with_text()->Stop();
}

void Tonloom7::Class11_UserInterfaceUpdate(Ref<Class1> /*sender*/,
                                           Ref<Array<Dictionary>> data) {
  if (!data) return;
  for (std::int64_t i = 0; i <= data->LastIndex(); ++i) {
    if (data->At(i)->HasKey("select")) {
      text_play_select()->Enabled(true);
      ProgressWheel1()->Enabled(false);
      ProgressWheel1()->Visible(false);
      start()->Enabled(true);
      stop()->Enabled(false);
    }
    RuntimeBackgroundTask();
  }
}

}  // namespace tonloom7
