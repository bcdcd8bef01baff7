// The about message: fourteen lines that describe the piece.
#include <array>

#include "app/App.h"

namespace tonloom7 {

namespace {

// There are fourteen entries. Entry 0 opens the message and each later one follows a line break,
// so this count must match the 14 in the loop and the 13 breaks.
const char* const kLines[14] = {
    "Tonloom 7",
    "",
    "Tonloom 7 uses only 3 notes (c, eb and f) and 3 parts.",
    "Each part plays either one of the three notes or nothing. However, the effect of playing "
    "\u2018nothing\u2019 can be to lengthen the previous note so whilst maintaining a strong, "
    "rhythmic element the machine also contains lengthy sustains.",
    "The pulse of the machine is set to a semiquaver at 120 bpm or 0.125 seconds. ",
    "The machine will run indefinitely until stopped by the user.",
    "Tonloom 7 is made by the Tonloom Workshop",
    "hello@tonloom.example",
    "www.tonloom.example",
    "",
    "Thanks for listening to this tonloom.",
    "If you enjoyed it and would like to make a donation of 49p (\u00a30.49) then please visit",
    "www.tonloom.example/tlweb/tlpayment.html",
    "Thank you.",
};

}  // namespace

bool App::_about_Action(std::int64_t /*index*/) {
  // Every end-of-line is fetched before any text is built.
  std::array<platform::Ref<class platform::EndOfLine>, 13> breaks;
  for (auto& eol : breaks) {
    eol = platform::EndOfLine();
    // A missing break raises before any text is built, so no partial message is ever shown.
    if (!eol) throw platform::NilObjectException("the end-of-line object is missing");
  }

  std::string message = kLines[0];
  // Each pass joins the message so far with one break and then appends the next line. The 13
  // passes use breaks 0 to 12 once each, so no break comes after the last line.
  for (std::size_t line = 1; line < 14; ++line)
    message = breaks[line - 1]->Operator_AddRight(message) + kLines[line];

  platform::MsgBox(message);
  return true;
}

}  // namespace tonloom7
