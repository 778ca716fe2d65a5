#pragma once
// Starts the analytics and remote-configuration service: a dependency check once a second of
// game time, at most 60 times, until one reports the service available.
#include "engine/engine.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/event.h"

class FirebaseManager : public engine::Component {
  public:
    static constexpr int kMaxChecks = 60;

    static FirebaseManager* Instance() { return instance_.get(); }
    // Raised once, on the main thread, when the service is available.
    static engine::sdk::Event<>& OnInitDone();

    float _timeInit = 0;
    bool _isInitialized = false;
    bool IsInitialized() const { return _isInitialized; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine CheckDependencies();
    void OnChecked(engine::sdk::DependencyStatus status);
    static inline engine::Ref<FirebaseManager> instance_;
};
