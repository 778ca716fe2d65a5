/*
 * Stands in for the system's permission prompts, keeping one slot of state, script and waiting
 * callbacks per permission. Request answers a settled state through Device::Deliver; any other
 * state opens a prompt, which the scripted answer closes after the latency or Answer closes by
 * hand. Both ways end in ClosePrompt, which stores the new state and posts the resume and the
 * callbacks to the main thread. Every slot starts as Granted, so a prompt appears only after
 * SetState has first moved a permission to NotAsked or Denied.
 */
#include "engine/device/permissions.h"

#include <array>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/stand_in.h"
#include "engine/device/app_lifecycle.h"
#include "engine/device/device.h"

namespace engine {
namespace {
// Indexed by the value of Permission, so the order must follow that enum; the slots array relies
// on the same numbering.
constexpr std::array<std::string_view, 4> kNames = {
    "android.permission.CAMERA",
    "android.permission.RECORD_AUDIO",
    "android.permission.WRITE_EXTERNAL_STORAGE",
    "android.permission.POST_NOTIFICATIONS",
};

struct Slot {
    PermissionState state = PermissionState::Granted;
    PermissionAnswer script = PermissionAnswer::Grant;
    bool prompting = false;
    int promptId = 0;  // a scheduled answer only closes the prompt it was made for
    std::vector<PermissionCallbacks> waiting;
};
struct World {
    std::array<Slot, 4> slots;
    CallLog calls;
};
// Kept apart from World so that the numbering goes on across Reset: an answer scheduled before a
// reset then cannot match a prompt opened after it.
struct Prompts {
    int nextId = 1;
};
using Stand = StandIn<World, Prompts>;
constexpr auto W = &Stand::Get;

Slot& SlotOf(Permission p) {
    return W().slots[size_t(p)];
}

constexpr auto kStates =
    NamesOf<PermissionState>({{PermissionState::NotAsked, "NotAsked"},
                              {PermissionState::Granted, "Granted"},
                              {PermissionState::Denied, "Denied"},
                              {PermissionState::DeniedDontAskAgain, "DeniedDontAskAgain"}});
constexpr auto kAnswers =
    NamesOf<PermissionAnswer>({{PermissionAnswer::Grant, "Grant"},
                               {PermissionAnswer::Deny, "Deny"},
                               {PermissionAnswer::DenyDontAskAgain, "DenyDontAskAgain"},
                               {PermissionAnswer::Wait, "Wait"}});

// Calls the callback that matches the state (granted, denied or denied-don't-ask-again).
void Notify(const PermissionCallbacks& cb, PermissionState s, const std::string& name) {
    // An empty callback is skipped, as calling an empty std::function would throw.
    switch (s) {
        case PermissionState::Granted:
            if (cb.granted) cb.granted(name);
            break;
        case PermissionState::DeniedDontAskAgain:
            if (cb.deniedDontAskAgain) cb.deniedDontAskAgain(name);
            break;
        default:
            if (cb.denied) cb.denied(name);
            break;
    }
}

// Must not be given Wait: anything but Grant and Deny ends as DeniedDontAskAgain. Request and
// Answer both turn Wait away first.
void ClosePrompt(Permission p, PermissionAnswer a) {
    Slot& s = SlotOf(p);
    s.state = a == PermissionAnswer::Grant  ? PermissionState::Granted
              : a == PermissionAnswer::Deny ? PermissionState::Denied
                                            : PermissionState::DeniedDontAskAgain;
    // The slot is freed before any callback runs, so a callback that asks again after a denial
    // opens a fresh prompt.
    s.prompting = false;
    auto waiting = std::move(s.waiting);
    s.waiting.clear();
    std::string name(Permissions::SystemName(p));
    Log::Infof("Permission ", name, ": ", kStates.Name(s.state));
    // Copied, since SetState may change the slot before the posted task runs.
    PermissionState state = s.state;
    // The game comes back from under the prompt before it hears the answer.
    MainThread::Post([waiting = std::move(waiting), state, name] {
        AppLifecycle::SetPaused(false);
        for (const auto& cb : waiting)
            Notify(cb, state, name);
    });
}
}  // namespace

bool Permissions::Has(Permission p) {
    return SlotOf(p).state == PermissionState::Granted;
}

bool Permissions::Has(std::string_view systemName) {
    auto p = FromSystemName(systemName);
    if (!p) {
        Log::Warningf("Permission: unknown permission \"", systemName, "\"");
        return false;
    }
    return Has(*p);
}

void Permissions::Request(Permission p, PermissionCallbacks callbacks) {
    Slot& s = SlotOf(p);
    std::string name(SystemName(p));
    W().calls.Add("Request " + name);
    // A plain Denied is not settled: it falls through and prompts again.
    if (s.state == PermissionState::Granted || s.state == PermissionState::DeniedDontAskAgain) {
        PermissionState state = s.state;
        Device::Deliver([cb = std::move(callbacks), state, name] { Notify(cb, state, name); });
        return;
    }
    s.waiting.push_back(std::move(callbacks));
    if (s.prompting) return;
    s.prompting = true;
    s.promptId = Stand::Kept().nextId++;
    W().calls.Add("Prompt " + name);
    Log::Infof("Permission prompt: ", name);
    MainThread::Post([] { AppLifecycle::SetPaused(true); });
    if (s.script == PermissionAnswer::Wait) return;
    // The script is read when the prompt opens, so a later ScriptAnswer leaves this prompt alone.
    // The id guards against a stale answer: if Answer closes prompt 1 early and a new request
    // opens prompt 2, the delayed task still carries 1 and does nothing.
    Device::After(Device::Latency(), [p, id = s.promptId, a = s.script] {
        if (SlotOf(p).prompting && SlotOf(p).promptId == id) ClosePrompt(p, a);
    });
}

void Permissions::Request(std::string_view systemName, PermissionCallbacks callbacks) {
    auto p = FromSystemName(systemName);
    if (p) return Request(*p, std::move(callbacks));
    std::string name(systemName);
    W().calls.Add("Request " + name);
    Log::Errorf("Permission: unknown permission \"", name, "\"; answering denied");
    // No slot exists for an unknown name, so nothing is stored and no prompt opens.
    Device::Deliver([cb = std::move(callbacks), name] {
        if (cb.denied) cb.denied(name);
    });
}

bool Permissions::IsPrompting(Permission p) {
    return SlotOf(p).prompting;
}

std::string_view Permissions::SystemName(Permission p) {
    return kNames[size_t(p)];
}

std::optional<Permission> Permissions::FromSystemName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return Permission(i);
    }
    return std::nullopt;
}

PermissionState Permissions::State(Permission p) {
    return SlotOf(p).state;
}

// An open prompt stays open, and its answer later overwrites the state set here.
void Permissions::SetState(Permission p, PermissionState st) {
    W().calls.Add("SetState " + std::string(SystemName(p)) + " " + kStates.Name(st));
    SlotOf(p).state = st;
}

void Permissions::ScriptAnswer(Permission p, PermissionAnswer a) {
    W().calls.Add("ScriptAnswer " + std::string(SystemName(p)) + " " + kAnswers.Name(a));
    SlotOf(p).script = a;
}

bool Permissions::Answer(Permission p, PermissionAnswer a) {
    if (!SlotOf(p).prompting || a == PermissionAnswer::Wait) return false;
    W().calls.Add("Answer " + std::string(SystemName(p)) + " " + kAnswers.Name(a));
    ClosePrompt(p, a);
    return true;
}

CallLog& Permissions::Calls() {
    return W().calls;
}

void Permissions::Reset() {
    Stand::Reset();
}

}  // namespace engine
