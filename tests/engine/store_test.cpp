#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/log.h"
#include "engine/store.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    std::random_device rd;
    path = fs::temp_directory_path() / ("salon-store-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
};

std::vector<std::string> gLines;
void capture(const std::string& l) { gLines.push_back(l); }

TEST(Store, ValuesSurviveAReloadAndMissingKeysReadAsDefaults) {
  TempDir dir;
  {
    Store s(dir.path);
    EXPECT_EQ(s.getInteger("LevelPlay3"), 0);
    EXPECT_FALSE(s.getBool("FirstTimeRateUs"));
    s.setInteger("LevelPlay3", 7);
    s.setInteger("Negative", -2147483647 - 1);
    s.setBool("FirstTimeRateUs", true);
  }
  Store again(dir.path);
  EXPECT_EQ(again.getInteger("LevelPlay3"), 7);
  EXPECT_EQ(again.getInteger("Negative"), -2147483647 - 1);
  EXPECT_TRUE(again.getBool("FirstTimeRateUs"));
  // A bool read as an integer is not a number the game stored.
  EXPECT_EQ(again.getInteger("FirstTimeRateUs"), 0);
}

TEST(Store, CorruptFileIsKeptAsideAndDefaultsLoad) {
  const char* bad[] = {"garbage", "salon-store 1\nLevelPlay1=i:3\n" /* no end: torn */,
                       "salon-store 1\nLevelPlay1=i:x\nend\n", "salon-store 1\nLevel Play=i:1\nend\n",
                       "salon-store 1\nA=i:99999999999\nend\n", ""};
  for (const char* text : bad) {
    TempDir dir;
    { std::ofstream(dir.path / "store.txt") << text; }
    gLines.clear();
    log::setSink(capture);
    Store s(dir.path);
    log::setSink(nullptr);
    EXPECT_EQ(s.getInteger("LevelPlay1"), 0) << text;
    EXPECT_EQ(gLines.size(), 1u) << text;
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir.path))
      if (e.path().filename().string().find("store.txt.corrupt-") == 0) {
        ++aside;
        std::ifstream f(e.path());
        std::string kept((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        EXPECT_EQ(kept, text);
      }
    EXPECT_EQ(aside, 1) << text;
    s.setInteger("LevelPlay1", 1);
    EXPECT_EQ(Store(dir.path).getInteger("LevelPlay1"), 1);
  }
}

TEST(Store, UnwritableFolderKeepsValuesInMemoryWithOneMessage) {
  if (geteuid() == 0) {
    // Root writes anywhere; a path under a regular file cannot be a folder for anyone.
  }
  TempDir dir;
  { std::ofstream(dir.path / "file") << "x"; }
  gLines.clear();
  log::setSink(capture);
  Store s(dir.path / "file" / "sub");
  s.setInteger("a", 1);
  s.setInteger("a", 2);
  log::setSink(nullptr);
  EXPECT_FALSE(s.lastWriteOk());
  EXPECT_EQ(s.getInteger("a"), 2);
  EXPECT_EQ(gLines.size(), 1u);
}

TEST(Store, RefusesKeysThatWouldBreakTheFile) {
  TempDir dir;
  log::setSink(capture);
  Store s(dir.path);
  s.setInteger("bad\nkey", 1);
  s.setInteger("good", 1);
  log::setSink(nullptr);
  Store again(dir.path);
  EXPECT_EQ(again.getInteger("good"), 1);
  EXPECT_FALSE(again.has("bad\nkey"));
}

TEST(Store, KilledMidWriteLeavesTheOldOrTheNewValue) {
  TempDir dir;
  std::mt19937 rng(1234);
  for (int trial = 0; trial < 40; ++trial) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      Store s(dir.path);
      int base = s.getInteger("counter");
      for (int i = 1;; ++i) {
        s.setInteger("mirror", base + i);
        s.setInteger("counter", base + i);
      }
    }
    usleep(500 + rng() % 20000);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    gLines.clear();
    log::setSink(capture);
    Store s(dir.path);
    log::setSink(nullptr);
    EXPECT_TRUE(gLines.empty()) << "trial " << trial << ": " << (gLines.empty() ? "" : gLines[0]);
    // Mirror then counter, one write each: the file holds one of the states between writes.
    int c = s.getInteger("counter"), m = s.getInteger("mirror");
    EXPECT_TRUE(m == c || m == c + 1) << c << " " << m;
  }
  for (auto& e : fs::directory_iterator(dir.path))
    EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos);
}

}  // namespace
