// The bare Qt window that the application's start-up is measured against: a
// 300 x 300 main window, shown as the application shows its own. Once it has
// been painted it prints the monotonic time in microseconds and quits.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <chrono>
#include <cstdio>

namespace {

class ShownWatch : public QObject {
 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, this, [] {
        using namespace std::chrono;
        std::printf("%.0f\n", duration<double, std::micro>(steady_clock::now().time_since_epoch()).count());
        std::fflush(stdout);
        QCoreApplication::quit();
      });
    }
    return QObject::eventFilter(object, event);
  }

 private:
  bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ShownWatch watch;
  app.installEventFilter(&watch);
  QMainWindow window;
  window.setFixedSize(300, 300);
  window.show();
  return QApplication::exec();
}
