/*
 * Keeps notification channels and a schedule in memory and mirrors them to a JSON file in the data
 * folder. Registering, scheduling, cancelling and looking up go through EnsureLoaded, which reads
 * the file on first use or after the data folder has changed. Each change ends in Save, which
 * writes the whole state, or only marks it unsaved while a Batch is open. Parse rebuilds the state
 * from the file, leaving out entries it can't use. Permission questions go to Permissions, whose
 * callbacks update a shared request object.
 */
#include "engine/device/local_notifications.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/data_file.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/stand_in.h"
#include "engine/device/atomic_file.h"
#include "engine/device/device.h"
#include "engine/device/permissions.h"

namespace engine {
namespace {
using nlohmann::json;

constexpr const char* kFileName = "local_notifications.json";
constexpr int kFormat = 1;
constexpr double kMaxRepeatSeconds = 366.0 * 86400;

struct State {
    bool loaded = false;
    std::filesystem::path dir;  // the data folder the schedule was read from
    int nextId = 1;
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled;
    // Not part of the file: ToJson leaves it out and Load does not touch it, so it survives a
    // Reload.
    std::optional<std::string> lastIntent;
    int batches = 0;       // open Batch scopes
    bool unsaved = false;  // changed inside one
};
struct World {
    State state;
    CallLog calls;
};
constexpr auto W = &StandIn<World>::Get;

// These names are what the file stores, so renaming one makes channels saved under the old name
// load with Default importance.
constexpr auto kImportances =
    NamesOf<NotificationImportance>({{NotificationImportance::Low, "Low"},
                                     {NotificationImportance::Default, "Default"},
                                     {NotificationImportance::High, "High"}});

// A missing key and a value of another type both read as an empty string, so a damaged entry does
// not throw here.
std::string Text(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

json ToJson() {
    json channels = json::array();
    for (const auto& c : W().state.channels) {
        channels.push_back({{"id", c.id},
                            {"name", c.name},
                            {"description", c.description},
                            {"importance", kImportances.Name(c.importance)}});
    }
    json list = json::array();
    for (const auto& s : W().state.scheduled) {
        const LocalNotification& n = s.notification;
        json e = {{"id", s.id},
                  {"channel", s.channelId},
                  {"title", n.title},
                  {"text", n.text},
                  {"fireTime", n.fireTime.ToIso()},
                  {"smallIcon", n.smallIcon},
                  {"largeIcon", n.largeIcon},
                  {"intentData", n.intentData}};
        // Written only when set; on loading, an absent key means the notification fires once.
        if (n.repeatIntervalSeconds) e["repeatSeconds"] = *n.repeatIntervalSeconds;
        list.push_back(std::move(e));
    }
    return {{"format", kFormat},
            {"nextId", W().state.nextId},
            {"channels", channels},
            {"notifications", list}};
}

void Save() {
    // Inside a Batch the write is put off, and the flag tells the last Batch to do it.
    if (W().state.batches > 0) {
        W().state.unsaved = true;
        return;
    }
    W().state.unsaved = false;
    // Uses the folder the state was read from, so a schedule is not written into another data
    // folder if the path has changed since loading. A failed write is logged and memory stays as
    // it is; the next change tries again.
    std::string err = WriteFileAtomically(W().state.dir / kFileName, ToJson().dump(2));
    if (!err.empty()) Log::Errorf("Local notifications: schedule not saved: ", err);
}

// A file that cannot be read is kept aside rather than overwritten by the next save.
void SetAside(const std::filesystem::path& path, const std::string& why) {
    std::string error;
    auto bad = MoveAside(path, "bad", Clock::UtcNow().FileStamp(), error);
    Log::Errorf("Local notifications: ", path.string(), " ", why, "; starting with an empty ",
                "schedule",
                bad.empty() ? " (it could not be moved aside: " + error + ")"
                            : " (old file kept as " + bad.string() + ")");
}

// A whole number in the file that fits an id; anything else reads as missing.
std::optional<int> IdAt(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return std::nullopt;
    // Read as a double, which holds every int exactly, and then checked against a lower bound of
    // 1.
    return CheckedNumber<int>(it->get<double>(), 1);
}

void Parse(const json& j) {
    if (auto next = IdAt(j, "nextId")) W().state.nextId = *next;
    if (auto it = j.find("channels"); it != j.end() && it->is_array()) {
        for (const auto& c : *it) {
            if (!c.is_object() || Text(c, "id").empty()) continue;
            W().state.channels.push_back({Text(c, "id"), Text(c, "name"), Text(c, "description"),
                                          kImportances.Find(Text(c, "importance"))
                                              .value_or(NotificationImportance::Default)});
        }
    }
    auto it = j.find("notifications");
    if (it == j.end() || !it->is_array()) return;
    // Taken once, so all entries are judged against the same moment.
    DateTime now = Clock::UtcNow();
    int dropped = 0;
    for (const auto& e : *it) {
        auto when = e.is_object() ? DateTime::ParseIso(Text(e, "fireTime")) : std::nullopt;
        auto id = e.is_object() ? IdAt(e, "id") : std::nullopt;
        if (!when || !id) {
            Log::Errorf("Local notifications: skipping a malformed entry: ", e.dump());
            continue;
        }
        ScheduledNotification s;
        s.id = *id;
        s.channelId = Text(e, "channel");
        LocalNotification& n = s.notification;
        n.title = Text(e, "title");
        n.text = Text(e, "text");
        n.fireTime = *when;
        // An interval that is missing or out of range leaves the notification without a repeat,
        // which then decides whether it is dropped below.
        if (auto r = e.find("repeatSeconds"); r != e.end() && r->is_number()) {
            // Up to a year, so the next firing time stays a representable date.
            if (auto secs = CheckedNumber<double>(r->get<double>(), 1e-3, kMaxRepeatSeconds))
                n.repeatIntervalSeconds = *secs;
        }
        n.smallIcon = Text(e, "smallIcon");
        n.largeIcon = Text(e, "largeIcon");
        n.intentData = Text(e, "intentData");
        // A repeating notification is kept even if its first time has passed, since it has firings
        // still to come.
        if (!n.repeatIntervalSeconds && n.fireTime <= now) {
            ++dropped;
            continue;
        }
        // Keeps new ids clear of loaded ones: with a stored nextId of 3 and an entry with id 7,
        // the next id becomes 8.
        W().state.nextId = std::max(W().state.nextId, s.id + 1);
        W().state.scheduled.push_back(std::move(s));
    }
    if (dropped)
        Log::Infof("Local notifications: ", dropped, " delivered while the game was closed");
}

void Load() {
    // Folder and loaded flag are set before reading, so a missing or malformed file still counts
    // as loaded. Otherwise EnsureLoaded would load again on the next call and throw away what was
    // added in between.
    W().state.dir = Paths::DataDir();
    W().state.loaded = true;
    W().state.nextId = 1;
    W().state.channels.clear();
    W().state.scheduled.clear();
    std::filesystem::path path = W().state.dir / kFileName;
    JsonFile file = ReadJsonObjectFile(path);
    switch (file.status) {
        case FileStatus::Ok:
            return Parse(file.value);
        case FileStatus::Missing:
            return;
        case FileStatus::Unusable:
            Log::Errorf("Local notifications: ", path.string(), " ", file.why,
                        "; starting with an empty schedule");
            return;
        case FileStatus::Malformed:
            return SetAside(path, "is not valid JSON (" + file.why + ")");
    }
}

void EnsureLoaded() {
    if (!W().state.loaded || W().state.dir != Paths::DataDir()) Load();
}
}  // namespace

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    W().calls.Add("RegisterChannel " + channel.id);
    if (channel.id.empty()) {
        Log::Error("Local notifications: a channel needs an id");
        return;
    }
    EnsureLoaded();
    for (auto& c : W().state.channels) {
        if (c.id == channel.id) {
            // Replaces the whole channel in its place in the list; fields left empty in the new
            // one do not keep their old text.
            c = channel;
            return Save();
        }
    }
    W().state.channels.push_back(channel);
    Save();
}

std::optional<NotificationChannel> LocalNotifications::Channel(const std::string& id) {
    EnsureLoaded();
    for (const auto& c : W().state.channels) {
        if (c.id == id) return c;
    }
    return std::nullopt;
}

void LocalNotifications::CancelAll() {
    W().calls.Add("CancelAll");
    EnsureLoaded();
    // Channels and nextId stay, so ids of cancelled notifications are not handed out again, even
    // after a restart from the saved file.
    W().state.scheduled.clear();
    Save();
}

std::optional<int> LocalNotifications::Schedule(const std::string& channelId, LocalNotification n) {
    // Logged before the channel check, so refused requests appear as well, and before n is moved
    // from.
    W().calls.Add("Schedule " + channelId + " " + n.fireTime.ToIso() + " " + n.title);
    EnsureLoaded();
    if (!Channel(channelId)) {
        Log::Errorf("Local notifications: channel \"", channelId, "\" is not registered; \"",
                    n.title, "\" not scheduled");
        return std::nullopt;
    }
    ScheduledNotification s{W().state.nextId++, channelId, std::move(n)};
    W().state.scheduled.push_back(std::move(s));
    Save();
    return W().state.scheduled.back().id;
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() {
    EnsureLoaded();
    return W().state.scheduled;
}

std::shared_ptr<NotificationPermissionRequest> LocalNotifications::RequestPermission() {
    W().calls.Add("RequestPermission");
    auto req = std::make_shared<NotificationPermissionRequest>();
    // Builds one callback per outcome. Each holds the shared request, so it can still be updated
    // if the caller has let go of its pointer. The caller learns the answer by polling Status.
    auto set = [req](NotificationPermissionStatus s) {
        return [req, s](const std::string&) { req->status_ = s; };
    };
    Permissions::Request(
        Permission::Notifications,
        {set(NotificationPermissionStatus::Allowed), set(NotificationPermissionStatus::Denied),
         set(NotificationPermissionStatus::DeniedDontAskAgain)});
    return req;
}

NotificationPermissionStatus LocalNotifications::PermissionStatus() {
    // An open prompt is checked first, so it takes precedence over the stored state.
    if (Permissions::IsPrompting(Permission::Notifications)) {
        return NotificationPermissionStatus::RequestPending;
    }
    switch (Permissions::State(Permission::Notifications)) {
        case PermissionState::NotAsked:
            return NotificationPermissionStatus::NotRequested;
        case PermissionState::Granted:
            return NotificationPermissionStatus::Allowed;
        case PermissionState::Denied:
            return NotificationPermissionStatus::Denied;
        case PermissionState::DeniedDontAskAgain:
            return NotificationPermissionStatus::DeniedDontAskAgain;
    }
    return NotificationPermissionStatus::NotRequested;
}

std::optional<std::string> LocalNotifications::LastOpenedIntent() {
    return W().state.lastIntent;
}

void LocalNotifications::SetLastOpenedIntent(std::optional<std::string> data) {
    W().state.lastIntent = std::move(data);
}

void LocalNotifications::Reload() {
    // Loads without EnsureLoaded's check, so memory is replaced by the file's content even when
    // the folder is unchanged.
    W().calls.Add("Reload");
    Load();
}

std::filesystem::path LocalNotifications::FilePath() {
    return Paths::DataDir() / kFileName;
}

CallLog& LocalNotifications::Calls() {
    return W().calls;
}

void LocalNotifications::Reset() {
    StandIn<World>::Reset();
}

LocalNotifications::Batch::Batch() {
    ++W().state.batches;
}

LocalNotifications::Batch::~Batch() {
    State& st = W().state;
    // With two nested scopes the inner end takes the count from 2 to 1 and returns; the outer
    // takes it to 0 and saves if something changed. The count can already be 0 when Reset ran
    // while a Batch was alive, and must not go below that.
    if (st.batches == 0 || --st.batches > 0 || !st.unsaved) return;
    try {
        // Can throw: turning the state into JSON text fails on strings that are not valid UTF-8.
        Save();
    } catch (const std::exception& e) {  // a destructor must not throw
        Log::Errorf("Local notifications: schedule not saved: ", e.what());
    }
}

}  // namespace engine
