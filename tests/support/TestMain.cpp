// Every test runs with a Qt application on the main thread, so that posts to
// the main thread, widgets and the message box work as in the application.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
