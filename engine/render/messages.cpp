/*
 * Calls named handlers on a game object. The table belongs to the current engine and is keyed by
 * object instance id. Entries hold the owning component's id, so a destroyed owner shows up as a
 * failed Object::Resolve. Send prunes such entries from the object's list, then calls the matches
 * in order of registration.
 */
#include "engine/render/messages.h"

#include <map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {
struct Entry {
    ObjectId owner;
    std::string name;
    Messages::Handler fn;
};
// Keyed by the owning object; entries of destroyed components are dropped as they are met.
struct Handlers {
    std::map<uint64_t, std::vector<Entry>> byObject;
};
std::map<uint64_t, std::vector<Entry>>& Table() {
    return Engine::CurrentLocal<Handlers>().byObject;
}
}  // namespace

void Messages::Register(Component* owner, const std::string& name, Handler fn) {
    if (!owner || !owner->gameObject() || !fn) return;
    auto& v = Table()[owner->gameObject()->GetInstanceID()];
    // Registering a name again on the same component replaces its handler, and the new one goes to
    // the end of the order.
    std::erase_if(v, [&](const Entry& e) { return e.owner == owner->id() && e.name == name; });
    v.push_back({owner->id(), name, std::move(fn)});
}

void Messages::Register(Component* owner, const std::string& name, std::function<void()> fn) {
    // Checked before wrapping, because the lambda below would turn an empty function into a
    // non-empty Handler.
    if (!fn) return;
    Register(owner, name, Handler([f = std::move(fn)](const MessageArgs&) { f(); }));
}

void Messages::Unregister(Component* owner, const std::string& name) {
    if (!owner || !owner->gameObject()) return;
    auto it = Table().find(owner->gameObject()->GetInstanceID());
    if (it == Table().end()) return;
    std::erase_if(it->second,
                  [&](const Entry& e) { return e.owner == owner->id() && e.name == name; });
}

int Messages::Send(GameObject* g, const std::string& name, const MessageArgs& args,
                   bool requireReceiver) {
    if (!g) return 0;
    int n = 0;
    auto it = Table().find(g->GetInstanceID());
    if (it != Table().end()) {
        std::erase_if(it->second, [](const Entry& e) { return !Object::Resolve(e.owner); });
        // Handlers run from a copy, because one may register or unregister on this object and
        // change the list being walked.
        std::vector<Entry> copy;
        for (auto& e : it->second)
            if (e.name == name) copy.push_back(e);
        for (auto& e : copy) {
            // An earlier handler in this loop may have destroyed the owner.
            if (!Object::Resolve(e.owner)) continue;
            e.fn(args);
            ++n;
        }
    }
    if (n == 0 && requireReceiver)
        Log::Errorf("message '", name, "' sent to ", g->name, " has no receiver");
    return n;
}

bool Messages::Has(GameObject* g, const std::string& name) {
    if (!g) return false;
    auto it = Table().find(g->GetInstanceID());
    if (it == Table().end()) return false;
    for (auto& e : it->second)
        if (e.name == name && Object::Resolve(e.owner)) return true;
    return false;
}

void Messages::Clear() {
    Table().clear();
}

}  // namespace engine
