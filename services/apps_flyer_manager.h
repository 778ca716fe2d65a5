#pragma once
// Attribution start-up: started once, when the mediation SDK reports that it is initialised.
#include <string>

#include "engine/engine.h"

class AppsFlyerManager : public engine::Component {
  public:
    static AppsFlyerManager* Instance() { return instance_.get(); }

    // The developer key is a setting of the build, not a designer value.
    std::string devKey;

    void Init();

    void Awake() override;
    void OnDestroy() override;

    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);

  private:
    bool started_ = false;
    static inline engine::Ref<AppsFlyerManager> instance_;
};
