// The text-mode run: steps for as long as the recording plays, then silence,
// the update that hands the controls back, and the thread's own stop.
#include "app/Recording.h"
#include "sequencer/Step.h"
#include "window/Tonloom7.h"

namespace tonloom7 {

using platform::Array;
using platform::New;
using platform::Pair;
using platform::Variant;

void Tonloom7::Class11_Run(platform::Ref<Class1> /*sender*/) {
  platform::Ref<Tonloom7> self(this);  // the run holds its window until it ends
  WorkingValues values;
  while (tonloom_7_with_text()->IsPlaying()) Step(*this, values);

  NotesOffSweep(*this);

  {
    platform::Ref<Class1> thread = Class11();
    auto update = New<Array<Pair>>(0);
    update->At(0, New<Pair>(Variant("select"), Variant(true)));
    thread->AddUserInterfaceUpdate(update);
  }
  Class11()->Stop();
}

}  // namespace tonloom7
