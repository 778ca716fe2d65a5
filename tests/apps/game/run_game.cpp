/*
 * Builds one shell command from the time limit, the environment changes, the wrapper, the game and
 * its arguments, then runs it through popen. The output is read until the pipe closes, before
 * pclose collects the exit status. Caller text passes through Quote, so the shell sees each entry
 * as one literal word.
 */
#include "run_game.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace game_test {
namespace {
// An inner quote closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
}  // namespace

GameRun RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env,
                const std::vector<std::string>& wrapper) {
    // A start that hangs (a blocking read) fails the test instead of stalling the run.
    std::string cmd = "timeout 300 env";
    for (const auto& e : env)
        cmd += e[0] == '-' ? " -u " + Quote(e.substr(1)) : " " + Quote(e);
    for (const auto& w : wrapper)
        cmd += " " + Quote(w);
    cmd += " " + Quote(LADDER_GAME_BINARY);
    for (const auto& a : args)
        cmd += " " + Quote(a);
    cmd += " 2>&1 </dev/null";
    GameRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    // The result keeps its exit code of -1 and empty output.
    if (!pipe) return run;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        run.output.append(buf.data(), n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

}  // namespace game_test
