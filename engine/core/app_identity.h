#pragma once
// The names an application gives the engine: its window title, its user data folder (under the
// data home) and the environment variable that moves that folder, and its package identifier
// (used when the settings name none). Set once at start-up, before anything reads them.
#include <string>

namespace engine {

struct AppIdentity {
    std::string title = "Engine";
    std::string dataFolder = "engine";
    std::string dataDirVariable;  // none: only --data-dir moves the folder
    std::string packageId = "engine.app";

    static void Set(AppIdentity identity);
    static const AppIdentity& Get();
};

}  // namespace engine
