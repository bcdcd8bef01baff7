#pragma once
// The modal message box, and the platform's end-of-line text.

#include <string>

#include "platform/runtime/Object.h"

namespace platform {

// Shows the text and returns once the user has dismissed it (at once to a
// test's sink). Main thread only: raises ThreadAccessingUIException elsewhere.
void MsgBox(const std::string& text);

// Any thread.
class EndOfLine : public Object {
 public:
  static const char* Text() { return "\n"; }
  // The text followed by the end-of-line text.
  std::string Operator_AddRight(const std::string& left) const { return left + Text(); }
};

// The end-of-line object.
Ref<class EndOfLine> EndOfLine();

}  // namespace platform
