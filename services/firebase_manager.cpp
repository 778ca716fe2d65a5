/*
 * Polls for the analytics SDK's dependencies from a coroutine and raises a shared event the first
 * time they are reported available. Start launches the loop, and OnChecked sets the flag that ends
 * it. A failed answer is only logged, and the next round asks again.
 */
#include "services/firebase_manager.h"

#include "engine/sdk/analytics.h"

namespace {
constexpr const char* kReady = "Firebase is ready!";
constexpr const char* kNotResolved = "Could not resolve all Firebase dependencies: ";
}  // namespace

engine::sdk::Event<>& FirebaseManager::OnInitDone() {
    // Built on first use, so listeners can subscribe before a manager exists.
    static engine::sdk::Event<> e;
    return e;
}

void FirebaseManager::Awake() {
    instance_ = this;
}

void FirebaseManager::Start() {
    StartCoroutine(CheckDependencies());
}

void FirebaseManager::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

engine::Routine FirebaseManager::CheckDependencies() {
    // _timeInit counts checks, not seconds: the values 0 to 59 each let one through.
    while (!_isInitialized && _timeInit < kMaxChecks) {
        _timeInit += 1;
        engine::Ref<FirebaseManager> self(this);
        engine::sdk::Analytics::CheckAndFixDependencies([self](engine::sdk::DependencyStatus s) {
            if (FirebaseManager* m = self.get()) m->OnChecked(s);
        });
        co_await engine::WaitForSeconds(1.0f);
    }
}

void FirebaseManager::OnChecked(engine::sdk::DependencyStatus status) {
    if (status != engine::sdk::DependencyStatus::Available) {
        engine::Log::Info(std::string(kNotResolved) + engine::sdk::DependencyStatusName(status));
        return;
    }
    // Checks still in flight may succeed too; the service starts once.
    if (_isInitialized) return;
    engine::Log::Info(kReady);
    // Set before the event is raised, so a listener that asks IsInitialized() already gets true.
    _isInitialized = true;
    OnInitDone().Invoke();
}
