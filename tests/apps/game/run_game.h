#pragma once
// Starts the built game as a player's shell would and collects what it printed.
#include <filesystem>
#include <string>
#include <vector>

namespace game_test {

struct GameRun {
    int exitCode = -1;
    std::string output;  // standard output and error, interleaved
    std::string FirstLine() const { return output.substr(0, output.find('\n')); }
};

// Runs the game with `args`; `env` entries ("NAME=value", or "-NAME" to unset) apply to it only;
// `wrapper` comes before the program (another user, say).
GameRun RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                const std::vector<std::string>& wrapper = {});

}  // namespace game_test
