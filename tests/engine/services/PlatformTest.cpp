/*
 * Checks link opening, text sharing and the busy indicator, first with the platform in place after
 * a reset and then with one plugged in by the test. The service functions act on state that
 * outlives a single test, such as the clipboard, the last opened link and the current notice. The
 * fixture therefore clears the world and resets the services on both sides of a test.
 */
#include "engine/services/Platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"

namespace {

namespace Services = engine::Services;

class PlatformTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterServices();
    engine::World::Get().Clear();
    Services::Reset();
  }
  void TearDown() override {
    engine::World::Get().Clear();
    Services::Reset();
  }
};

TEST_F(PlatformTest, OnlyWebLinksAreOpened) {
  struct Case {
    const char* url;
    bool opens;
  } cases[] = {
      {"https://vornal.example/privacy", true},
      {"HTTP://vornal.example", true},
      {"http://vornal.example:8080/a?b=c#d", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;end", false},
      {"https://", false},
      {"https:///path", false},
      {"https://user:pw@vornal.example", false},
      {"https://vornal.example/a b", false},
      {"https://vornal.example/\n", false},
      {"", false},
      {"vornal.example", false},
  };
  // Each address goes through both the bare check and the real call, so the two cannot drift apart
  // on what counts as a web link.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(Services::IsWebLink(c.url), c.opens);
    // Without this reset a refused address would still see the link opened by an earlier case, and
    // the comparison with an empty text would fail.
    Services::Reset();
    EXPECT_EQ(Services::OpenLink(c.url), c.opens);
    EXPECT_EQ(Services::LastOpenedLink(), c.opens ? c.url : "");
  }
}

// A desktop has no share sheet: the text goes to the clipboard and a notice says so.
TEST_F(PlatformTest, SharingOnADesktopCopiesTheTextAndShowsANotice) {
  EXPECT_TRUE(Services::ShareText("Vornal", "https://vornal.example/store"));
  EXPECT_EQ(Services::Clipboard(), "https://vornal.example/store");
  EXPECT_NE(Services::CurrentNotice().find("copied to the clipboard"), std::string::npos);
}

// What a phone build plugs in gets the calls instead.
TEST_F(PlatformTest, APlatformCanBeSwappedIn) {
  struct Phone : engine::Platform {
    std::vector<std::string>* calls;
    explicit Phone(std::vector<std::string>* c) : calls(c) {}
    bool OpenUrl(const std::string& url) override { calls->push_back("open " + url); return true; }
    bool ShareText(const std::string& s, const std::string& b) override { calls->push_back("share " + s); return false; }
    void SetBusy(bool on) override { calls->push_back(on ? "busy" : "idle"); }
  };
  std::vector<std::string> calls;
  // The services take ownership of the platform, so the calls are recorded in a vector outside it
  // that the test can still read.
  Services::SetPlatform(std::make_unique<Phone>(&calls));
  Services::OpenLink("https://vornal.example");
  // This address is refused before the platform hears of it, which is why it is absent from the
  // expected calls.
  Services::OpenLink("ftp://vornal.example");
  // The platform's own answer comes back to the caller: Phone returns false here, while the
  // desktop case above gives true.
  EXPECT_FALSE(Services::ShareText("Vornal", "x"));
  Services::StartBusyIndicator();
  Services::StopBusyIndicator();
  EXPECT_EQ(calls, (std::vector<std::string>{"open https://vornal.example", "share Vornal", "busy", "idle"}));
}

TEST_F(PlatformTest, TheBusyIndicatorEndsWithTheNextSceneChange) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folders.
  fs::path dir = fs::temp_directory_path() / ("vornal-services-" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes" / "Next.json") << R"({"objects": []})";
  // The content root is shared by the whole process, so it is put back before the temporary folder
  // is deleted.
  fs::path saved = engine::Content::Root();
  engine::Content::SetRoot(dir);
  Services::StartBusyIndicator();
  EXPECT_TRUE(Services::BusyIndicatorShowing());
  engine::SceneManager::LoadNow("Next");
  EXPECT_FALSE(Services::BusyIndicatorShowing());
  engine::Content::SetRoot(saved);
  fs::remove_all(dir);
}

}  // namespace
