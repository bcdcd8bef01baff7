#pragma once
// Class1: the sequencer thread. Its runs are the window's Class11_Run (text
// mode) and Class12_Run (play mode), bound to its Run event.

#include <string>

#include "platform/Platform.h"

namespace tonloom7 {

class Class1 : public platform::WithClassRecord<platform::Thread, Class1> {
 public:
  static platform::ClassInfo BuildClassRecord();

  bool IsEventImplemented(const std::string& name) const;
};

}  // namespace tonloom7
