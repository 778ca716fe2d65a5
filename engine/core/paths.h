#pragma once
// Where the user's data lives: --data-dir, else the application's data-folder variable, else
// $XDG_DATA_HOME/<its data folder>, else ~/.local/share/<its data folder> (see AppIdentity).
// Created on first use.
#include <filesystem>
#include <string>

namespace engine {

class Paths {
  public:
    static std::filesystem::path DataDir();
    static void SetDataDir(const std::filesystem::path& dir);
    // Reads --data-dir DIR from the command line; returns false on a malformed flag.
    static bool ParseArgs(int argc, char** argv);
    // The folder of files shipped with the game (config/ in the source tree).
    static std::filesystem::path ShippedDir();
    // The user's pictures folder ($XDG_PICTURES_DIR, else ~/Pictures), not created.
    static std::filesystem::path PicturesDir();
};

}  // namespace engine
