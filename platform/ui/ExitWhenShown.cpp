/*
 * Under TONLOOM_EXIT_WHEN_SHOWN=1, prints the monotonic clock in microseconds once the first paint
 * event reaches the application, then quits the event loop. The filter sees every object's events,
 * and seen_ allows only one print.
 */
#include "platform/ui/ExitWhenShown.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/runtime/Clock.h"

namespace platform::detail {
namespace {

class ShownWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // Queued, so that it runs once the whole window is painted and flushed.
      QTimer::singleShot(0, this, [] {
        std::printf("%.0f\n", MonotonicMicroseconds());
        std::fflush(stdout);
        QCoreApplication::quit();
      });
    }
    // Every event is passed on, so painting goes on unchanged.
    return QObject::eventFilter(object, event);
  }

 private:
  bool seen_ = false;
};

}  // namespace

void ExitWhenShownIfAsked() {
  const char* asked = std::getenv("TONLOOM_EXIT_WHEN_SHOWN");
  if (!asked || std::string(asked) != "1") return;
  qApp->installEventFilter(new ShownWatch(qApp));
}

}  // namespace platform::detail
