#pragma once
// Runtime permissions. On the desktop every permission starts granted; tests set states and script
// how the player answers the system prompt, now, after the latency, or whenever they say.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/call_log.h"

namespace engine {

enum class Permission { Camera, Microphone, ExternalStorageWrite, Notifications };

enum class PermissionState { NotAsked, Granted, Denied, DeniedDontAskAgain };

// How the scripted player answers the next prompts.
enum class PermissionAnswer { Grant, Deny, DenyDontAskAgain, Wait };

// Each is called with the permission's system name; any may be empty.
struct PermissionCallbacks {
    std::function<void(const std::string&)> granted;
    std::function<void(const std::string&)> denied;
    std::function<void(const std::string&)> deniedDontAskAgain;
};

class Permissions {
  public:
    static bool Has(Permission p);
    static bool Has(std::string_view systemName);  // unknown names are not granted

    // Granted: answers granted without a prompt. Denied-don't-ask-again: answers so without a
    // prompt. Otherwise a prompt covers the game (application pause) until it is answered
    // (resume, then the callback). Requests made while a prompt is up share its answer.
    static void Request(Permission p, PermissionCallbacks callbacks = {});
    static void Request(std::string_view systemName, PermissionCallbacks callbacks = {});
    static bool IsPrompting(Permission p);

    // "android.permission.CAMERA" and the like, as the game names them.
    static std::string_view SystemName(Permission p);
    static std::optional<Permission> FromSystemName(std::string_view name);

    // Tests and the desktop settings.
    static PermissionState State(Permission p);
    static void SetState(Permission p, PermissionState s);       // as if changed in system settings
    static void ScriptAnswer(Permission p, PermissionAnswer a);  // default Grant
    // Answers an open prompt now (the player taps); false when none is open.
    static bool Answer(Permission p, PermissionAnswer a);

    static CallLog& Calls();
    static void Reset();
};

}  // namespace engine
