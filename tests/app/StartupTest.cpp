// Start-up as the process entry runs it, the about message through the menu,
// and the end of the application when its window closes. Each test runs in a
// process of its own.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QTimer>

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/MainMenuBar.h"
#include "app/Startup.h"
#include "support/Window.h"

namespace {

using namespace platform;

// Collects every message-box text instead of showing a modal box, so the tests need no user;
// TearDown clears the sink so that later boxes show again.
struct StartupFixture : ::testing::Test {
  std::vector<std::string> messages;
  void SetUp() override {
    platform::testing::SetMessageBoxSink([this](const std::string& text) { messages.push_back(text); });
  }
  void TearDown() override { platform::testing::SetMessageBoxSink(nullptr); }
};

TEST_F(StartupFixture, EarlyStartupDeclaresTheFileTypeMakesTheAppAndRoutesAbout) {
  // Before early start-up there is no file type, and a LastIndex of -1 means the list is empty.
  RuntimePerformInitializers(tonloom7::StaticInitializers());
  EXPECT_FALSE(tonloom7::FileTypes::Untitled());
  EXPECT_EQ(tonloom7::FileTypes::pAllFileTypes->LastIndex(), -1);

  tonloom7::_EarlyStartup();

  auto type = tonloom7::FileTypes::Untitled();
  ASSERT_TRUE(type);
  EXPECT_EQ(tonloom7::FileTypes::pAllFileTypes->LastIndex(), 0);
  EXPECT_EQ(tonloom7::FileTypes::pAllFileTypes->At(0).get(), type.get());
  // Checks the name, the Mac type and the Mac creator in one concatenated comparison.
  EXPECT_EQ(type->Name + type->MacType() + type->MacCreator(), "textTEXTD*id");
  EXPECT_TRUE(type->IsRegistered());

  auto app = tonloom7::App();
  ASSERT_TRUE(app);
  EXPECT_EQ(std::vector<std::int64_t>({app->MajorVersion(), app->MinorVersion(), app->BugVersion(),
                                       app->NonReleaseVersion(), app->StageCode()}),
            std::vector<std::int64_t>({1, 0, 0, 0, 0}));
  EXPECT_EQ(app->ShortVersion() + app->LongVersion() + app->PackageInfo(), "");

  auto bar = app->MenuBar();
  EXPECT_EQ(bar.get(), tonloom7::MainMenuBar::MainMenuBar().get());
  ASSERT_EQ(bar->Count(), 1);
  auto file = bar->MenuAt(0);
  ASSERT_EQ(file->Count(), 1);
  auto about = file->MenuAt(0);
  EXPECT_EQ(file->Name() + "/" + about->Name(), "FileMenu/about");
  // The File menu and its about item share text, shortcut and flags, and differ only in Index: 0
  // and 1.
  for (const auto& [item, index] : {std::pair{file, 0}, std::pair{about, 1}}) {
    EXPECT_EQ(item->Text(), "About Tonloom 7");
    EXPECT_EQ(item->Index(), index);
    EXPECT_TRUE(item->AutoEnabled() && item->Visible());
    EXPECT_EQ(item->Shortcut(), "");
  }
  EXPECT_TRUE(app->HasMenuHandler("about"));
  // Only the leaf item has a handler; the menu title has none.
  EXPECT_FALSE(app->HasMenuHandler("FileMenu"));
  EXPECT_TRUE(app->IsEventImplemented("Opening") == false);
}

TEST_F(StartupFixture, AboutShowsTheFourteenLineMessage) {
  RuntimePerformInitializers(tonloom7::StaticInitializers());
  tonloom7::_EarlyStartup();
  // Choosing the item twice checks that it stays available and that the message is the same each
  // time.
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(tonloom7::App()->ChooseMenuItem("about"));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], messages[1]);
  const std::string& m = messages[0];
  // Thirteen newlines make fourteen lines; the last has no trailing newline, as the final check on
  // "Thank you." confirms.
  EXPECT_EQ(std::count(m.begin(), m.end(), '\n'), 13);
  EXPECT_EQ(m.rfind("Tonloom 7\n\nTonloom 7 uses only 3 notes (c, eb and f) and 3 parts.\n", 0), 0u);
  EXPECT_NE(m.find("playing \u2018nothing\u2019 can be"), std::string::npos);
  EXPECT_NE(m.find("or 0.125 seconds. \nThe machine will run"), std::string::npos);
  EXPECT_NE(m.find("\n\nThanks for listening to this tonloom.\n"), std::string::npos);
  EXPECT_NE(m.find("(\u00a30.49) then please visit\n"), std::string::npos);
  EXPECT_NE(m.find(".example/tlweb/tlpayment.html\nThank you."), std::string::npos);
  EXPECT_EQ(m.substr(m.size() - 10), "Thank you.");
}

TEST_F(StartupFixture, AFailureInEarlyStartupIsReportedAndNothingFollows) {
  // Without the static initialisers the file-type list does not exist.
  tonloom7::_Main();
  // The failure reaches the sink as one report naming NilObjectException, and no application
  // object is made; the finalisers and the exit still run and give status 0.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("NilObjectException"), std::string::npos) << messages[0];
  EXPECT_FALSE(_GetAppObject());
  RuntimePerformFinalizers();
  EXPECT_EQ(RuntimeExit(), 0);
}

TEST_F(StartupFixture, ClosingTheWindowDuringAPlayRunEndsTheApplicationCleanly) {
  RuntimePerformInitializers(tonloom7::StaticInitializers());
  Ref<tonloom7::Tonloom7> window;
  // Runs once the event loop starts: it selects play mode, presses start and, 400 milliseconds
  // later, closes the window, which must end the loop.
  QTimer::singleShot(0, [&] {
    window = RuntimeCheckCast<tonloom7::Tonloom7>(tonloom7::App()->WindowAt(0));
    window->text_play_select()->SelectedSegmentIndex(1);
    window->start_Action(window->start());
    QTimer::singleShot(400, [&] { window->Widget()->close(); });
  });
  tonloom7::_Main();  // returns once the event loop has ended
  ASSERT_TRUE(window);
  // The play run must have stopped once the window closed, and no exception report may have
  // reached the sink.
  EXPECT_FALSE(window->Class12()->IsRunning());
  RuntimePerformFinalizers();
  EXPECT_EQ(RuntimeExit(), 0);
  EXPECT_TRUE(messages.empty());
}

}  // namespace
