// The privacy-options button: hidden until a consent update says the form must be offered, and
// opening that form when pressed.
#include "engine/sdk/consent.h"
#include "engine/ui/button.h"
#include "services/button_privacy_option.h"
#include "services_fixture.h"

using namespace engine;

namespace {
// Joins a privacy button to its checker and counts the checker's on and off callbacks.
class ServicesPrivacyButton : public services_test::ServicesTest {
  protected:
    // Call it after StartServices. The counters are reset because one test builds the pair once
    // per case.
    void Build() {
        on = off = 0;
        GameObject* btnObj = GameObject::Create("BtnPrivacy");
        btnObj->AddComponent<ui::Button>();
        button = btnObj->AddComponent<ButtonPrivacyOption>();
        auto* checker = GameObject::Create("Checker")->AddComponent<ButtonPrivacyOptionChecker>();
        checker->_buttonPrivacyOption = button;
        checker->_onButtonStatusOn = [this] { ++on; };
        checker->_onButtonStatusOff = [this] { ++off; };
    }
    Ref<ButtonPrivacyOption> button;
    int on = 0, off = 0;
};
}  // namespace

TEST_F(ServicesPrivacyButton, ShowsOnceTheConsentUpdateRequiresItAndOpensTheForm) {
    struct Case {
        bool required;
        bool shown;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.required);
        // Each case is a fresh launch, and its setting is written before the services start, so
        // the consent update sees this case's value and not the one before.
        Relaunch();
        Settings({{"consent", {{"privacy_options_required", c.required}}}});
        StartServices();
        Build();
        Frames(3);
        EXPECT_EQ(button->gameObject()->activeSelf(), c.shown);
        // Being told at least once is enough; the check does not fix how many times the callback
        // runs.
        EXPECT_EQ(on > 0, c.shown);
        // A hidden button has no form to open, so the press is tried only in the required case.
        if (!c.shown) continue;
        button->_btn->onClick.Invoke();
        Seconds(1.0f);
        EXPECT_TRUE(sdk::Consent::IsFormShowing());
        EXPECT_TRUE(engine::Log::Contains("Showing privacy options form."));
    }
}
