/*
 * Keeps a list of callbacks for each topic and calls them in the order they were added. A callback
 * tied to an engine object leaves the list after that object is gone, when AddObserver or Post
 * next clears the topic.
 */
#include "foundation/observer.h"

#include <algorithm>

#include "foundation/alive.h"

namespace CorvaBase::DesignPattern {

bool CallBackObserver::Alive() const {
    return !tracked_ || engine::Object::Resolve(life_);
}

// Stricter than Alive, which decides what stays listed: an entry may be kept and still be skipped.
bool CallBackObserver::Callable() const {
    if (!fn_) return false;
    if (!tracked_) return true;
    return foundation::Alive(engine::Object::Resolve(life_));
}

void Observer::AddObserver(const std::string& topicName, CallBackObserver callbackObserver) {
    auto& set = dictObserver[topicName];
    if (!callbackObserver) return;
    std::erase_if(set, [](const CallBackObserver& cb) { return !cb.Alive(); });
    if (std::find(set.begin(), set.end(), callbackObserver) != set.end()) return;
    set.push_back(std::move(callbackObserver));
}

void Observer::RemoveObserver(const std::string& topicName,
                              const CallBackObserver& callbackObserver) {
    std::erase(dictObserver[topicName], callbackObserver);
}

void Observer::Notify(const std::string& topicName) {
    Post(topicName, [] { return std::any(); });
}

void Observer::Post(const std::string& topicName, const std::function<std::any()>& data) {
    // Walks a copy, since a callback may change the list; one added meanwhile waits for the next
    // post.
    std::vector<CallBackObserver> walk = dictObserver[topicName];
    for (const CallBackObserver& cb : walk) {
        const auto& live = dictObserver[topicName];
        // Skips a callback that an earlier one has just removed.
        if (std::find(live.begin(), live.end(), cb) == live.end()) continue;
        if (!cb.Callable()) continue;
        // data runs once per call made, so nothing is built when no callback can be called.
        cb(data());
    }
    // Subscribers destroyed without unregistering leave for good.
    std::erase_if(dictObserver[topicName], [](const CallBackObserver& cb) { return !cb.Alive(); });
}

}  // namespace CorvaBase::DesignPattern
