// The play-mode run: the step, over and over, until the thread is stopped.
#include "sequencer/Step.h"
#include "window/Tonloom7.h"

namespace tonloom7 {

void Tonloom7::Class12_Run(platform::Ref<Class1> /*sender*/) {
  platform::Ref<Tonloom7> self(this);  // the run holds its window until it ends
  WorkingValues values;
  for (;;) Step(*this, values);
}

}  // namespace tonloom7
