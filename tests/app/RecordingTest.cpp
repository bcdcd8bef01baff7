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

// A first call that fails raises an exception of its kind, naming the file and
// the reason; every later call gives nil, also once the Resources folder holds
// a good recording.
struct FailureCase {
  const char* name;
  const char* fixture;    // the recording in the test's folder; nullptr: no file at all
  const char* resources;  // the item in that folder handed out as Resources; "": the folder
  const char* exception;
  const char* reason;
  friend void PrintTo(const FailureCase& c, std::ostream* o) { *o << c.name; }
};

class FailedRecordingTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailedRecordingTest, RaisesOnceThenGivesNilForGood) {
  const FailureCase& c = GetParam();
  support::RecordingFolder folder(c.fixture);
  platform::testing::SetResourcesFolder(folder.Path() / c.resources);
  try {
    tonloom_7_with_text();
    FAIL() << "no exception";
  } catch (const platform::RuntimeException& e) {
    std::string message = e.what();
    EXPECT_STREQ(e.Name(), c.exception) << message;
    EXPECT_NE(message.find("tonloom_7_with_text.mp3"), std::string::npos) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
  }
  fs::remove(folder.Path() / "tonloom_7_with_text.mp3");
  fs::copy_file(fs::path(TONLOOM_FIXTURES) / "two_seconds.mp3",
                folder.Path() / "tonloom_7_with_text.mp3");
  platform::testing::SetResourcesFolder(folder.Path());
  EXPECT_FALSE(tonloom_7_with_text());
  EXPECT_FALSE(tonloom_7_with_text());
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, FailedRecordingTest,
    ::testing::Values(
        FailureCase{"Missing", nullptr, "", "IOException", "No such file"},
        FailureCase{"Garbage", "garbage.mp3", "", "UnsupportedFormatException", "MPEG"},
        FailureCase{"Empty", "empty.mp3", "", "UnsupportedFormatException", "empty"},
        // A file where the folder should be: the child lookup gives nil.
        FailureCase{"ResourcesIsAFile", "two_seconds.mp3", "tonloom_7_with_text.mp3",
                    "NilObjectException", "no place"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
