#pragma once
// Launch and entry counters and two flags kept in the preferences, and two text-file operations
// confined to the user data folder.
#include <future>
#include <string>

class DataManager {
  public:
    static constexpr const char* TutorialKey = "TutorialKey";
    static constexpr const char* RemoveAdsKey = "RemoveAdsKey";
    static constexpr const char* kIsShowRate = "isShowRate";
    static constexpr const char* kInterAdsCounter = "InterAdsCounter";
    static constexpr const char* kOpenAppCount = "OpenAppCount";
    static constexpr const char* kTapToPlayCount = "TapToPlayCount";
    static constexpr const char* kEnterHomeCount = "EnterHomeCount";

    // Only a stored 1 reads as true.
    static bool Tutorial();
    static void SetTutorial(bool on);
    static bool isShowRate();
    static void SetisShowRate(bool on);
    static int InterAdsCounter();
    static void SetInterAdsCounter(int v);
    static int OpenAppCount();
    static void SetOpenAppCount(int v);
    static int TapToPlayCount();
    static void SetTapToPlayCount(int v);
    static int EnterHomeCount();
    static void SetEnterHomeCount(int v);

    // `path` names a file inside the data folder (sub-folders allowed); an absolute path, a ".."
    // step or an empty name fails the task with std::invalid_argument, as does any I/O error
    // (std::runtime_error). Writing replaces the content.
    static std::future<void> WriteToFileAsync(const std::string& path, const std::string& content);
    static std::future<std::string> ReadFromFileAsync(const std::string& path);
};
