// The recording's accessor: every outcome of its first call, and the later
// calls that never try again. Each test runs in a process of its own, so each
// starts with the module untouched.
#include <gtest/gtest.h>

#include "app/Recording.h"
#include "support/Window.h"

namespace {

using tonloom7::tonloom_7_with_text;
namespace fs = std::filesystem;

TEST(RecordingTest, AnOpenedRecordingIsTheSameSoundForTheRestOfTheProcess) {
  support::RecordingFolder folder("two_seconds.mp3");
  auto first = tonloom_7_with_text();
  ASSERT_TRUE(first);
  fs::remove(folder.Path() / "tonloom_7_with_text.mp3");  // no second opening
  EXPECT_EQ(tonloom_7_with_text().get(), first.get());
  EXPECT_TRUE(tonloom7::_x_tonloom_7_with_text::loaded);
}

TEST(RecordingTest, NoResourcesFolderGivesNilWithoutAnException) {
  platform::testing::SetNoResourcesFolder();
  EXPECT_FALSE(tonloom_7_with_text());
  EXPECT_FALSE(tonloom_7_with_text());
  platform::testing::ResetResourcesFolder();
}

// A first call that fails raises an exception naming the file and the reason;
// every later call gives nil, also once the file is in place.
struct FailureCase {
  const char* name;
  const char* fixture;  // nullptr: no file at all
  const char* reason;
};

class FailedRecordingTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailedRecordingTest, RaisesOnceThenGivesNilForGood) {
  support::RecordingFolder folder(GetParam().fixture);
  try {
    tonloom_7_with_text();
    FAIL() << "no exception";
  } catch (const platform::RuntimeException& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("tonloom_7_with_text.mp3"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
  }
  fs::remove(folder.Path() / "tonloom_7_with_text.mp3");
  fs::copy_file(fs::path(TONLOOM_FIXTURES) / "two_seconds.mp3",
                folder.Path() / "tonloom_7_with_text.mp3");
  EXPECT_FALSE(tonloom_7_with_text());
  EXPECT_FALSE(tonloom_7_with_text());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, FailedRecordingTest,
                         ::testing::Values(FailureCase{"Missing", nullptr, "No such file"},
                                           FailureCase{"Garbage", "garbage.mp3", "MPEG"},
                                           FailureCase{"Empty", "empty.mp3", "empty"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
