#pragma once
// The game's command line: every flag it knows, read in one place, so a typo or a missing value
// stops the start with a message instead of being ignored.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/app/app.h"

struct CommandLine {
    engine::AppOptions app;
    std::filesystem::path dataDir;  // empty: the default user data folder
    bool help = false;
};

// Nullopt with `error` saying what is wrong.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error);
std::string Usage();
