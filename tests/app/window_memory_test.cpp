/*
 * Starts the game several times on one preference file and checks that the window size and full
 * screen state saved by one run decide how the next one opens. Run launches the game under a
 * virtual display and takes the window size from the header of the screenshot it leaves, while
 * Stored and Store read and change the preference file between launches. The test is one chain, so
 * its steps cannot be reordered: each launch builds on what the earlier ones saved.
 */
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/PreferenceKeys.h"
#include "platform/app/DebugLog.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace rp {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::RunProgram;
using test::RunResult;
using test::TempDir;

// Real windows on a virtual display larger than any of them, started one after another on one
// preference file, as a player's desktop starts the game day after day.
class WindowBetweenRuns : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so such a machine reports a
        // skip and not a failure.
        if (!fs::exists(kXvfb)) GTEST_SKIP() << "no virtual display program on this machine";
    }
    std::string Prefs() const { return (dir.path() / "prefs.db").string(); }

    /// The size of the picture the run's window drew, in pixels.
    std::pair<std::uint32_t, std::uint32_t> Run(std::vector<std::string> more) {
        const std::string shot = (dir.path() / "window.png").string();
        // Everything before the binary is for xvfb-run: -a picks a free display number, so runs
        // side by side do not collide, and -s sets the screen. Its 1920x1080 is the size the full
        // screen step expects below.
        std::vector<std::string> args = {"-a",
                                         "-s",
                                         "-screen 0 1920x1080x24",
                                         RIDGEPORT_BINARY,
                                         "--scene",
                                         "MainMenu",
                                         "--frames",
                                         "10",
                                         "--prefs",
                                         Prefs(),
                                         "--screenshot",
                                         shot};
        args.insert(args.end(), more.begin(), more.end());
        RunResult r = RunProgram(dir, kXvfb, args);
        // EXPECT and not ASSERT, since ASSERT returns without a value and this function has to
        // return one.
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        const std::string png = ReadAll(shot);
        // A PNG keeps its width at byte 16 and its height at byte 20, so 24 bytes are the least
        // that will do. A shorter picture gives 0 by 0, which matches no expected size.
        if (png.size() < 24) return {0, 0};
        auto word = [&png](std::size_t at) {
            std::uint32_t v = 0;
            // PNG numbers are big-endian: the bytes 00 00 06 40 make 1600. The cast matters for
            // bytes from 0x80 up, such as the 0x84 in 900 (0x0384), which a signed char would
            // spread over the upper bits.
            for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(png[at + i]);
            return v;
        };
        return {word(16), word(20)};
    }
    int Stored(std::string_view key) const {
        DebugLog log(DebugLogSettings{false, {}, true});
        // The fallback of -1 differs from every value expected below, so a missing key cannot pass
        // for a stored 0. The store is a temporary, gone at the end of the statement and so before
        // the next launch opens the file.
        return PreferenceStore(Prefs(), log).GetInt(key, -1);
    }
    void Store(std::string_view key, int value) const {
        DebugLog log(DebugLogSettings{false, {}, true});
        PreferenceStore(Prefs(), log).SetInt(key, value);
    }

    static constexpr const char* kXvfb = "/usr/bin/xvfb-run";
    TempDir dir;
};

TEST_F(WindowBetweenRuns, TheWindowComesBackAsItWasLeftUnlessTheCommandLineAsksForASize) {
    using Size = std::pair<std::uint32_t, std::uint32_t>;
    EXPECT_EQ(Run({"--window-size", "1600x900"}), Size(1600, 900));
    EXPECT_EQ(Stored(PrefKey::WindowWidth), 1600);
    EXPECT_EQ(Stored(PrefKey::WindowHeight), 900);
    EXPECT_EQ(Stored(PrefKey::Fullscreen), 0);

    // No size on the command line, so the one saved by the first run applies.
    EXPECT_EQ(Run({}), Size(1600, 900));
    EXPECT_EQ(Run({"--window-size", "1280x720"}), Size(1280, 720));

    // Left full screen: it comes back full screen, and the windowed size stays for later.
    Store(PrefKey::Fullscreen, 1);
    // Full screen fills the virtual display, whatever windowed size is stored.
    EXPECT_EQ(Run({}), Size(1920, 1080));
    EXPECT_EQ(Stored(PrefKey::Fullscreen), 1);
    // Still the width from the 1280x720 run: the full screen run must not overwrite it with 1920.
    EXPECT_EQ(Stored(PrefKey::WindowWidth), 1280);
}

}  // namespace
}  // namespace rp
