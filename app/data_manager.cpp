/*
 * Wraps preference keys in typed getters and setters, and runs whole-file reads and writes on
 * background tasks. Both file calls first resolve the name through InDataDir on the caller's
 * thread, then hand the finished path to std::async. A bad name and an I/O failure reach the
 * caller the same way, as an exception from the future's get().
 */
#include "app/data_manager.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/paths.h"
#include "engine/storage/player_prefs.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {
// A key not stored yet falls back to 0 and so reads false.
bool Flag(const char* key) {
    return PlayerPrefs::GetInt(key, 0) == 1;
}

// Resolved on the caller's thread, so the data folder cannot change under the task.
fs::path InDataDir(const std::string& path) {
    fs::path p(path);
    // Joining a rooted path with / could replace the data folder. On Windows "C:x" and "\x" are
    // rooted without being absolute, hence the separate root checks.
    if (path.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory())
        throw std::invalid_argument("DataManager: \"" + path +
                                    "\" is not a file name inside the data folder");
    // Tested before normalising, so "a/../b" is refused although it would end up inside; "a/./b"
    // passes and becomes "a/b".
    for (const fs::path& step : p)
        if (step == "..")
            throw std::invalid_argument("DataManager: \"" + path + "\" leaves the data folder");
    return engine::Paths::DataDir() / p.lexically_normal();
}

template <class T>
std::future<T> Failed(std::exception_ptr e) {
    // The shared state outlives this promise, so the returned future is ready at once and rethrows
    // on get().
    std::promise<T> p;
    p.set_exception(e);
    return p.get_future();
}
}  // namespace

bool DataManager::Tutorial() {
    return Flag(TutorialKey);
}
void DataManager::SetTutorial(bool on) {
    PlayerPrefs::SetInt(TutorialKey, on ? 1 : 0);
}
bool DataManager::isShowRate() {
    return Flag(kIsShowRate);
}
void DataManager::SetisShowRate(bool on) {
    PlayerPrefs::SetInt(kIsShowRate, on ? 1 : 0);
}
int DataManager::InterAdsCounter() {
    return PlayerPrefs::GetInt(kInterAdsCounter, 0);
}
void DataManager::SetInterAdsCounter(int v) {
    PlayerPrefs::SetInt(kInterAdsCounter, v);
}
int DataManager::OpenAppCount() {
    return PlayerPrefs::GetInt(kOpenAppCount, 0);
}
void DataManager::SetOpenAppCount(int v) {
    PlayerPrefs::SetInt(kOpenAppCount, v);
}
int DataManager::TapToPlayCount() {
    return PlayerPrefs::GetInt(kTapToPlayCount, 0);
}
void DataManager::SetTapToPlayCount(int v) {
    PlayerPrefs::SetInt(kTapToPlayCount, v);
}
int DataManager::EnterHomeCount() {
    return PlayerPrefs::GetInt(kEnterHomeCount, 0);
}
void DataManager::SetEnterHomeCount(int v) {
    PlayerPrefs::SetInt(kEnterHomeCount, v);
}

std::future<void> DataManager::WriteToFileAsync(const std::string& path,
                                                const std::string& content) {
    fs::path file;
    try {
        file = InDataDir(path);
    } catch (...) {
        return Failed<void>(std::current_exception());
    }
    // Path and content are captured by copy, as the caller's strings may be gone when the task
    // runs. Dropping the returned future blocks until the task ends, so callers that must not wait
    // have to keep it.
    return std::async(std::launch::async, [file, content] {
        std::error_code ec;
        // The error code is ignored here because a missing folder makes the open below fail.
        fs::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("DataManager: cannot write " + file.string());
        out << content;
        // Closing flushes the buffer, so a late write error shows in the check that follows.
        out.close();
        if (!out) throw std::runtime_error("DataManager: writing " + file.string() + " failed");
    });
}

std::future<std::string> DataManager::ReadFromFileAsync(const std::string& path) {
    fs::path file;
    try {
        file = InDataDir(path);
    } catch (...) {
        return Failed<std::string>(std::current_exception());
    }
    return std::async(std::launch::async, [file] {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error("DataManager: cannot read " + file.string());
        std::ostringstream s;
        // An empty file sets failbit on s, but str() still returns the empty text.
        s << in.rdbuf();
        return s.str();
    });
}
