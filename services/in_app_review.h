#pragma once
// The store's in-app review flow, falling back to the store page when the store cannot run it.
#include <string>

#include "engine/engine.h"

class InAppReview : public engine::Component {
  public:
    static InAppReview* Instance() { return instance_.get(); }
    static constexpr const char* kStoreUrl = "market://details?id=";

    // Requests a review flow and launches it; either step failing opens the store page.
    void StartRequestReview();
    // The store page of this app.
    static void OpenStorePage();

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline engine::Ref<InAppReview> instance_;
};
