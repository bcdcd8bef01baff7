#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/runtime/MainThread.h"
#include "platform/runtime/Unhandled.h"
#include "platform/testing/Seams.h"

namespace platform {
namespace {

// Set and used on the main thread only.
std::function<void(const std::string&)>& Sink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

// Reports of unhandled exceptions show in the message box. Installed before
// main, so before any report.
[[maybe_unused]] const bool reportsShowTheBox = (SetUnhandledExceptionBox(&MsgBox), true);

}  // namespace

void MsgBox(const std::string& text) {
  RequireMainThread("MsgBox");
  if (Sink()) {
    Sink()(text);
    return;
  }
  QMessageBox box(QMessageBox::Information, QGuiApplication::applicationDisplayName(),
                  QString::fromStdString(text), QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

Ref<class EndOfLine> EndOfLine() {
  static const Ref<class EndOfLine> endOfLine = New<class EndOfLine>();
  return endOfLine;
}

void testing::SetMessageBoxSink(std::function<void(const std::string&)> sink) {
  Sink() = std::move(sink);
}

}  // namespace platform
