// Folder items: children, symbolic links, opening a sound, and the bundle's
// Resources folder with its test seam.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Platform.h"
#include "platform/testing/Seams.h"

namespace {

using namespace platform;
namespace seams = platform::testing;
namespace fs = std::filesystem;

// Each test gets its own tree under the test temp folder, named with the process id so that
// parallel test processes do not collide. It holds a file, a subfolder, a relative link to that
// subfolder and a link to a fixture recording.
struct FolderItemTest : ::testing::Test {
  fs::path root = fs::path(::testing::TempDir()) / ("folder-item-" + std::to_string(getpid()));
  void SetUp() override {
    fs::create_directories(root / "sub");
    std::ofstream(root / "file.txt") << "x";
    // The target "sub" is relative, so it resolves against the link's own folder, root, and points
    // to root/sub.
    fs::create_symlink("sub", root / "link");
    fs::create_symlink(fs::path(TONLOOM_FIXTURES) / "two_seconds.mp3", root / "tone.mp3");
  }
  void TearDown() override {
    fs::remove_all(root);
    // A test that points the Resources folder elsewhere, or removes it, would otherwise leave that
    // setting for the tests that run after it.
    seams::ResetResourcesFolder();
  }
};

// With false, Child keeps the link's own path. With true, it follows the link to its target. A
// child of a file, or of a folder that does not exist, comes back as a nil Ref.
TEST_F(FolderItemTest, AChildIsThePathInsideAFolderAndNilOutsideOne) {
  auto folder = New<FolderItem>(root);
  EXPECT_EQ(folder->Child("file.txt", false)->Path(), root / "file.txt");
  EXPECT_EQ(folder->Child("not-yet", false)->Path(), root / "not-yet") << "a child need not exist";
  EXPECT_EQ(folder->Child("link", false)->Path(), root / "link");
  EXPECT_EQ(folder->Child("link", true)->Path(), root / "sub") << "an alias stands for its target";
  EXPECT_EQ(folder->Child("link", true)->Child("x", false)->Path(), root / "sub" / "x");
  EXPECT_FALSE(folder->Child("file.txt", false)->Child("x", false)) << "a file has no children";
  EXPECT_FALSE(New<FolderItem>(root / "missing")->Child("x", false));
}

TEST_F(FolderItemTest, OpensASoundThroughALink) {
  Ref<Sound> sound = New<FolderItem>(root)->Child("tone.mp3", true)->OpenAsSound();
  sound->Play();
  EXPECT_TRUE(sound->IsPlaying());
  // A folder, even one reached through a link, does not open as a sound and raises IOException.
  EXPECT_THROW(New<FolderItem>(root)->Child("sub", true)->OpenAsSound(), IOException);
}

// The first check accepts either outcome, because the build layout decides whether a Resources
// folder exists. After the reset, the lookup must match that first result again.
TEST_F(FolderItemTest, TheResourcesFolderLiesBesideTheExecutablesFolderOrIsPointedAt) {
  // The test executable's folder has no Resources folder beside it.
  fs::path beside = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "Resources";
  Ref<FolderItem> real = _GetApplicationBundleResources();
  if (fs::is_directory(beside))
    EXPECT_EQ(real->Path(), beside);
  else
    EXPECT_FALSE(real);

  seams::SetResourcesFolder(root);
  EXPECT_EQ(_GetApplicationBundleResources()->Path(), root);
  seams::SetNoResourcesFolder();
  EXPECT_FALSE(_GetApplicationBundleResources());
  seams::ResetResourcesFolder();
  EXPECT_EQ(static_cast<bool>(_GetApplicationBundleResources()), fs::is_directory(beside));
}

}  // namespace
