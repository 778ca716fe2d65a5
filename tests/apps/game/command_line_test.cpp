// The game's command line, run as a shell would: exit code and the first thing it prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_game.h"
#include "support/harness.h"

namespace {
using game_test::RunGame;

// Each row of the table starts the game as a separate process in a new data folder and compares
// its exit code, its first output line and whether the usage text follows. Code 0 is a help
// request or a finished run, 1 means there was no display to open, and 2 is a bad command line.
// Rows that name a folder carry this placeholder, which is swapped for the real path just before
// the run.
constexpr const char* kDir = "{DIR}";  // replaced by a fresh data folder

struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string firstLine;  // empty: not checked
    // Set where an error is printed first and the usage text after it. The help rows leave it
    // false, as their usage is the first line itself.
    bool usageFollows = false;
};

TEST(GameCommandLine, EveryFlagIsCheckedBeforeTheGameStarts) {
    // Some rows fix how arguments are split. A shortened flag is refused, not completed. The word
    // after --data-dir is not taken as its value when it is another option, yet "-4" after
    // --frames is taken and then fails the range check. The limit of 8192 is itself allowed, as
    // the last row shows.
    const Case cases[] = {
        {{"--help"}, 0, "usage: minigame-ladder [options]"},
        {{"--headless-frames", "3", "--help"}, 0, "usage: minigame-ladder [options]"},
        {{"--headless-frame", "5"}, 2, "minigame-ladder: unknown option --headless-frame", true},
        {{"-x"}, 2, "minigame-ladder: unknown option -x", true},
        {{"--headless-frames", "0"},
         2,
         "minigame-ladder: --headless-frames: expected a frame count of 1 or more, got \"0\"",
         true},
        {{"--frames", "-4"},
         2,
         "minigame-ladder: --frames: expected a frame count of 1 or more, got \"-4\"",
         true},
        {{"--headless-frames", "lots"},
         2,
         "minigame-ladder: --headless-frames: expected a frame count of 1 or more, got \"lots\"",
         true},
        {{"--headless-frames"}, 2, "minigame-ladder: --headless-frames: needs a value", true},
        {{"--data-dir", ""}, 2, "minigame-ladder: --data-dir: the folder name is empty", true},
        {{"--data-dir="}, 2, "minigame-ladder: --data-dir: the folder name is empty", true},
        {{"--data-dir", "--headless-frames", "5"},
         2,
         "minigame-ladder: --data-dir: needs a value",
         true},
        {{"--screenshot", "", "--headless-frames", "1"},
         2,
         "minigame-ladder: --screenshot: the file name is empty",
         true},
        {{"--screenshot-width", "100000"},
         2,
         "minigame-ladder: --screenshot-width: expected a width from 1 to 8192, got \"100000\"",
         true},
        {{"--screenshot-width", "0"},
         2,
         "minigame-ladder: --screenshot-width: expected a width from 1 to 8192, got \"0\"",
         true},
        {{"--window", "big"},
         2,
         "minigame-ladder: --window: expected WIDTHxHEIGHT (each 1 to 8192), got \"big\"",
         true},
        {{"--window", "100000x100000"},
         2,
         "minigame-ladder: --window: expected WIDTHxHEIGHT (each 1 to 8192), got "
         "\"100000x100000\"",
         true},
        {{"--headless=yes"}, 2, "minigame-ladder: --headless: takes no value", true},
        {{"--data-dir", kDir},
         1,
         "minigame-ladder: no display to open a window on; use --headless-frames N to run N "
         "frames without one"},
        {{"--data-dir", kDir, "--headless-frames", "2"}, 0, ""},
        {{"--data-dir=" + std::string(kDir), "--headless", "--frames=2", "--screenshot-width",
          "8192"},
         0,
         ""},
    };
    for (const Case& c : cases) {
        // A new folder for each row, so a save.db left by an earlier run cannot be mistaken for
        // this one's.
        testing_support::TempDir dir;
        std::vector<std::string> args = c.args;
        std::string shown;
        for (auto& a : args) {
            // Searching inside the argument covers both spellings: the folder as a word of its own
            // and the joined "--data-dir={DIR}".
            if (auto at = a.find(kDir); at != std::string::npos)
                a.replace(at, std::string(kDir).size(), dir.path().string());
            // The brackets keep an empty argument visible in a failure message.
            shown += "[" + a + "] ";
        }
        SCOPED_TRACE(shown);
        // No display, and SDL not told to fake one: the game must notice instead of running
        // invisibly. (An empty runtime folder keeps the Wayland probe quiet.)
        auto run = RunGame(args, {"-DISPLAY", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER",
                                  "XDG_RUNTIME_DIR=" + dir.path().string()});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        if (!c.firstLine.empty()) {
            EXPECT_EQ(run.FirstLine(), c.firstLine) << run.output;
        }
        if (c.usageFollows) {
            // The leading newline requires the usage to start a line of its own after the error,
            // so the text inside another message does not count.
            EXPECT_NE(run.output.find("\nusage: minigame-ladder [options]\n"), std::string::npos)
                << run.output;
        }
        // Only a run that started the game (these print no fixed first line) writes its folder.
        bool started = c.exitCode == 0 && c.firstLine.empty();
        // A refused command line must leave no trace. The row without a display names a real
        // folder but ends with code 1, so save.db must be absent there, while the two headless
        // rows must create it.
        EXPECT_EQ(std::filesystem::exists(dir.path() / "save.db"), started) << run.output;
    }
}

}  // namespace
