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
    // The folder of files shipped with the game (config/ in the source tree).
    static std::filesystem::path ShippedDir();
    // The user's pictures folder, not created: $XDG_PICTURES_DIR, else Pictures in a data folder
    // set by SetDataDir, else ~/Pictures.
    static std::filesystem::path PicturesDir();
};

}  // namespace engine
