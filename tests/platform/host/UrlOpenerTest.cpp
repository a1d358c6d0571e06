// Opening addresses: which schemes are opened, and the store's web page for a
// store address the desktop cannot open. The opener captures here, so nothing
// reaches the desktop.
#include <gmock/gmock.h>

#include "BuildSettings.h"
#include "platform/host/UrlOpener.h"
#include "platform/core/Log.h"

// Capturing and the log's echo are switched through static calls and outlast a single test, so
// TearDown puts both back even when a test fails halfway.
class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override {
        UrlOpener::StopCapture();
        Log::SetEcho(true);
    }
};

TEST_F(UrlOpenerTest, OnlyWebAndStoreAddressesAreHandedToTheDesktop) {
    struct Case {
        const char* url;
        bool opened;
    };
    UrlOpener::Capture(true);
    // The scheme is matched whatever its case, but a good scheme is not enough: a space or a
    // newline anywhere in the address has it refused.
    for (const Case& c : {Case{"https://example.org/a", true}, Case{"http://example.org/b", true},
                          Case{"HTTPS://example.org/c", true}, Case{"market://details?id=x", true},
                          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                          Case{"/usr/bin/xterm", false}, Case{"https://example.org/a b", false},
                          Case{"https://example.org/\n--help", false}, Case{"", false}}) {
        EXPECT_EQ(UrlOpener::Open(c.url), c.opened) << c.url;
    }
    EXPECT_THAT(UrlOpener::Captured(), ::testing::ElementsAre("https://example.org/a", "http://example.org/b",
                                                              "HTTPS://example.org/c", "market://details?id=x"));
}

TEST_F(UrlOpenerTest, AStoreAddressTheDesktopCannotOpenFallsBackToTheStoresWebPage) {
    // With false the capture plays a desktop that cannot open store addresses: each is recorded as
    // tried, then its web page is recorded too, and Open still returns true.
    UrlOpener::Capture(false);
    EXPECT_TRUE(UrlOpener::Open("market://details?id=org.example.farm"));
    EXPECT_TRUE(UrlOpener::Open("market://search?q=pub:Maker"));
    const std::string web = BuildSettings::kStoreWebPage;
    // A details address is appended to the store page as it stands. A search page lies one level
    // up, so the last "apps/" is cut off and "&c=apps" is added to the query.
    EXPECT_THAT(UrlOpener::Captured(),
                ::testing::ElementsAre("market://details?id=org.example.farm", web + "details?id=org.example.farm",
                                       "market://search?q=pub:Maker",
                                       web.substr(0, web.rfind("apps/")) + "search?q=pub:Maker&c=apps"));
    EXPECT_FALSE(UrlOpener::Open("market://unknown")) << "no web page to fall back on";
}
