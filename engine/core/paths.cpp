/*
 * Works out the folders for user data, shipped files and pictures from environment variables with
 * fallbacks. DataDir settles its choice on the first call and keeps it until SetDataDir replaces
 * it, so later changes to the environment do not move it.
 */
#include "engine/core/paths.h"

#include <cstdlib>

#include "engine/core/app_identity.h"
#include "engine/core/log.h"

namespace engine {
namespace {
std::filesystem::path g_dir;
std::filesystem::path g_created;  // the folder last made sure of, so reads stay cheap
bool g_chosen = false;            // set by SetDataDir (--data-dir, tests)

std::filesystem::path Home() {
    const char* h = std::getenv("HOME");
    // A variable that is set but empty counts as unset, here and in the lookups below.
    return h && *h ? std::filesystem::path(h) : std::filesystem::temp_directory_path();
}
}  // namespace

std::filesystem::path Paths::DataDir() {
    if (g_dir.empty()) {
        const AppIdentity& app = AppIdentity::Get();
        const char* d =
            app.dataDirVariable.empty() ? nullptr : std::getenv(app.dataDirVariable.c_str());
        if (d && *d) {
            g_dir = d;
        } else if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
            g_dir = std::filesystem::path(x) / app.dataFolder;
        } else {
            g_dir = Home() / ".local" / "share" / app.dataFolder;
        }
    }
    if (g_created != g_dir) {
        std::error_code ec;
        std::filesystem::create_directories(g_dir, ec);
        if (ec) Log::Errorf("cannot create data folder ", g_dir.string(), ": ", ec.message());
        // Recorded even when creation failed, so the error is logged once for a folder and not on
        // each call.
        g_created = g_dir;
    }
    return g_dir;
}

void Paths::SetDataDir(const std::filesystem::path& dir) {
    g_dir = dir;
    // An empty path undoes the choice: the next DataDir call finds g_dir empty and consults the
    // environment again.
    g_chosen = !dir.empty();
    g_created.clear();
}

std::filesystem::path Paths::ShippedDir() {
    if (const char* d = std::getenv("LADDER_SHIPPED_DIR"); d && *d) return d;
    return std::filesystem::path(LADDER_SOURCE_DIR) / "config";
}

std::filesystem::path Paths::PicturesDir() {
    if (const char* d = std::getenv("XDG_PICTURES_DIR"); d && *d) return d;
    // A run on a chosen data folder (a test, a script) keeps everything it writes there.
    if (g_chosen) return g_dir / "Pictures";
    return Home() / "Pictures";
}

}  // namespace engine
