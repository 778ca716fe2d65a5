/*
 * Turns the argument list into a CommandLine, or into an error text at the first argument it can't
 * accept. Each argument is split at "=", looked up in kFlags, given its value if it takes one, and
 * then handled by the branch for its name. The number helpers check text and range together, so a
 * value that is partly a number is refused as well.
 */
#include "apps/game/command_line.h"

#include <charconv>
#include <limits>
#include <string_view>

namespace {
constexpr int kMaxWidth = 8192;  // a picture of 8192 x 14564 is still a few hundred MB

struct Flag {
    std::string_view name;
    bool takesValue;
};
// A flag needs an entry here and a branch in ParseCommandLine: without the entry it is reported as
// unknown, without the branch it is accepted and does nothing.
constexpr Flag kFlags[] = {
    {"--help", false},           {"-h", false},          {"--headless", false},
    {"--data-dir", true},        {"--window", true},     {"--frames", true},
    {"--headless-frames", true}, {"--screenshot", true}, {"--screenshot-width", true},
};

const Flag* Find(std::string_view name) {
    for (const Flag& f : kFlags)
        if (f.name == name) return &f;
    return nullptr;
}

// The whole text must be a number: "12px" stops at "p" and fails, though out already holds 12.
// Empty text and values too big for an int fail too.
bool ToInt(std::string_view s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// A refused number may already be in out (9000 against a limit of 8192); callers then return
// nullopt, which drops the half-filled CommandLine.
bool InRange(std::string_view s, int lo, int hi, int& out) {
    return ToInt(s, out) && out >= lo && out <= hi;
}
}  // namespace

// The 8192 here is typed by hand, so a change to kMaxWidth has to be repeated in this text.
std::string Usage() {
    return "usage: minigame-ladder [options]\n"
           "  --data-dir DIR          keep the save and settings in DIR (pictures too, unless\n"
           "                          XDG_PICTURES_DIR is set)\n"
           "  --window WxH            window size in pixels (default 540x960)\n"
           "  --frames N              stop after N frames\n"
           "  --headless              run without a window\n"
           "  --headless-frames N     run N frames without a window, then stop\n"
           "  --screenshot FILE       save the last frame as a PNG\n"
           "  --screenshot-width W    width of that picture (default 540, up to 8192)\n"
           "  --help                  show this and exit\n";
}

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view flag = arg;
        std::optional<std::string_view> value;
        // Only the first "=" splits, so "--data-dir=a=b" gives the folder "a=b". Arguments with a
        // single dash aren't split, which makes "-h=1" an unknown option.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != arg.npos) {
            flag = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        auto fail = [&](std::string what) {
            error = std::string(flag) + ": " + what;
            return std::nullopt;
        };
        // A value after "=" wins; otherwise the next argument is used, and moving i past it keeps
        // the loop from reading it as a flag. "-5" is still taken as a value and left to the range
        // check.
        auto take = [&]() -> bool {
            if (value) return true;
            // A flag in the value's place means the value was left out.
            if (i + 1 >= argc || std::string_view(argv[i + 1]).rfind("--", 0) == 0) return false;
            value = argv[++i];
            return true;
        };
        const Flag* known = Find(flag);
        if (!known) {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
        if (!known->takesValue && value) return fail("takes no value");
        if (known->takesValue && !take()) return fail("needs a value");

        // Help doesn't end the loop, so a bad argument after it still gives an error.
        if (flag == "--help" || flag == "-h") {
            c.help = true;
        } else if (flag == "--headless") {
            c.app.headless = true;
        } else if (flag == "--data-dir") {
            if (value->empty()) return fail("the folder name is empty");
            c.dataDir = std::string(*value);
        } else if (flag == "--screenshot") {
            if (value->empty()) return fail("the file name is empty");
            c.app.screenshot = std::string(*value);
        } else if (flag == "--frames" || flag == "--headless-frames") {
            // Both flags write the same field, so the later one on the line sets the count.
            if (!InRange(*value, 1, std::numeric_limits<int>::max(), c.app.frames))
                return fail("expected a frame count of 1 or more, got \"" + std::string(*value) +
                            "\"");
            if (flag == "--headless-frames") c.app.headless = true;
        } else if (flag == "--screenshot-width") {
            if (!InRange(*value, 1, kMaxWidth, c.app.screenshotWidth))
                return fail("expected a width from 1 to " + std::to_string(kMaxWidth) + ", got \"" +
                            std::string(*value) + "\"");
        } else if (flag == "--window") {
            size_t x = value->find('x');
            // The test for a missing "x" must come first, as the substr calls rely on its
            // position. "540x960" splits at 3 into 540 and 960; "540x960x2" fails because "960x2"
            // isn't a number.
            if (x == value->npos ||
                !InRange(value->substr(0, x), 1, kMaxWidth, c.app.windowWidth) ||
                !InRange(value->substr(x + 1), 1, kMaxWidth, c.app.windowHeight))
                return fail("expected WIDTHxHEIGHT (each 1 to " + std::to_string(kMaxWidth) +
                            "), got \"" + std::string(*value) + "\"");
        }
    }
    return c;
}
