// Paying for a cleaning, restyling, the not-enough-tickets popup and the build buttons' way in.
#include "core/setting.h"
#include "engine/device/network.h"
#include "engine/sdk/mediation.h"
#include "engine/sdk/settings.h"
#include "foundation/ui_manager.h"
#include "home_build/home_build_driver.h"

using namespace engine;
using nlohmann::json;

// Adds nothing to the driver; it gives these tests their own suite name.
class HomeCleaning : public HomeBuildDriver {};

TEST_F(HomeCleaning, BuildOpensTheCurrentRoomWithItsFirstPageClickable) {
    Start(0);
    OpenBuild();
    ASSERT_TRUE(Shown(panel()));
    EXPECT_FALSE(Shown(home()));
    // With no building progress saved, the current room is the first one.
    EXPECT_EQ(room(), panel()->Rooms[0].get());
    for (int i = 0; i < int(room()->furnitures.size()); ++i) {
        // Three items make up a page. Items 0 to 2 are offered even with no tickets, because the
        // price is checked at paying and not here.
        EXPECT_EQ(item(i)->cleanIcon->activeSelf(), i < 3) << i;
        EXPECT_EQ(item(i)->boxCollider2D->enabled(), i < 3) << i;
    }
    // Home takes the player back.
    TapOn(panel()->btnHome.get());
    Frames(2);
    EXPECT_TRUE(Shown(home()));
    EXPECT_FALSE(Shown(panel()));
}

TEST_F(HomeCleaning, PayingSavesTheItemCleanAndSpendsItsPriceOnceHoweverFastTheTaps) {
    Start(5);
    OpenBuild();
    Furniture* sofa = item(0);
    TapItem(sofa);
    ASSERT_TRUE(Shown(box()));
    // The tap that opened the box, right under the finger, pays nothing.
    EXPECT_EQ(Tickets(), 5);
    EXPECT_FALSE(SaveStore::KeyExists(sofa->keyData));
    EXPECT_EQ(box()->tmprPrice->text(), std::to_string(sofa->price));
    // Two taps on the pay button, a frame apart, and a stray call after them.
    Tap(ScreenCentre(box()->bttn.get()));
    Tap(ScreenCentre(box()->bttn.get()));
    // Calls the panel directly, past the button, so the guard against paying twice has to sit in
    // CleanFurniture and not only in the button's state.
    panel()->CleanFurniture();
    // Checked before any waiting: tickets and record change at the moment of paying, so leaving
    // during the animation loses neither the cleaning nor the charge.
    EXPECT_EQ(Tickets(), 5 - sofa->price);
    EXPECT_EQ(Record(sofa->keyData),
              (json{{"IsClean", true}, {"IsUnlockAds", false}, {"IdCleanOption", 0}}));
    EXPECT_EQ(panel()->txtStiker->text(), std::to_string(5 - sofa->price));
    // The ticket flies, the box goes, the broom sweeps, the item turns clean, the styles open.
    RecordSounds();
    // The whole chain of animations has 5 seconds to end in the style panel; a result below 0
    // means it did not.
    ASSERT_GE(SecondsUntil([&] { return Shown(styles()); }, 5), 0);
    EXPECT_TRUE(Heard("SFX_Clean"));
    EXPECT_TRUE(Heard("SFX_Build"));
    EXPECT_FALSE(Shown(box()));
    EXPECT_TRUE(sofa->clean->activeInHierarchy());
    EXPECT_FALSE(sofa->dirty->activeInHierarchy());
    EXPECT_TRUE(sofa->objsCleanOption[0]->activeSelf());
    // The broom outlasts the opening of the style panel, so it gets time to finish before it is
    // checked.
    Seconds(1.5f);
    EXPECT_FALSE(panel()->broom->gameObject()->activeSelf());
    // Checked again after the animations, which must not charge a second time.
    EXPECT_EQ(Tickets(), 5 - sofa->price);
    CloseStyles();
    EXPECT_TRUE(panel()->UIButton->activeSelf());
    EXPECT_FALSE(room()->LockClick->activeSelf());
    // The rest of the page stays clickable, the cleaned item does not.
    EXPECT_FALSE(sofa->cleanIcon->activeSelf());
    EXPECT_TRUE(item(1)->cleanIcon->activeSelf());
    EXPECT_TRUE(item(2)->cleanIcon->activeSelf());
}

TEST_F(HomeCleaning, TooFewTicketsOpenThePopupAndSpendNothing) {
    Start(0);
    OpenBuild();
    Furniture* sofa = item(0);
    TapItem(sofa);
    // The box warns through the colour of the price, yet its button can still be pressed, and that
    // press opens the popup.
    EXPECT_EQ(box()->tmprPrice->color(), box()->colorWarning);
    TapOn(box()->bttn.get());
    Frames(2);
    EXPECT_TRUE(panel()->panelNotEnoughTicket->activeSelf());
    EXPECT_EQ(Events(PanelNotEnoughTicket::kShowEvent), 1);
    EXPECT_EQ(Tickets(), 0);
    // A refused payment must write no record, or the item would count as handled after a restart.
    EXPECT_FALSE(SaveStore::KeyExists(sofa->keyData));
    // Continue goes back home, where levels earn tickets.
    auto* popup = panel()->panelNotEnoughTicket->GetComponent<PanelNotEnoughTicket>();
    TapOn(popup->btnContinue.get());
    Frames(2);
    EXPECT_FALSE(panel()->panelNotEnoughTicket->activeSelf());
    EXPECT_TRUE(Shown(home()));
    EXPECT_FALSE(Shown(panel()));
}

TEST_F(HomeCleaning, TicketsEqualToThePriceAreEnoughAndTheWarningDotFollowsThem) {
    Start(0);
    EXPECT_FALSE(home()->iconWarringBuild->activeSelf());
    OpenBuild();
    // Read while the room is open and kept, because the panel is hidden before the value is used.
    const int price = item(0)->price;
    panel()->Hidle();
    SaveStore::Save<int>(PanelBuildHome::kStikerKey, price);
    // Switching the home screen off and on makes it compare the newly saved tickets with the price
    // again.
    home()->gameObject()->SetActive(false);
    home()->gameObject()->SetActive(true);
    EXPECT_TRUE(home()->iconWarringBuild->activeSelf());
    OpenBuild();
    TapItem(item(0));
    EXPECT_EQ(box()->tmprPrice->color(), box()->colorDefalut);
    TapOn(box()->bttn.get());
    // Exactly the price was saved, so paying leaves 0. A strict "more than" comparison would have
    // opened the popup instead.
    EXPECT_EQ(Tickets(), 0);
    EXPECT_TRUE(item(0)->Data.IsClean);
}

TEST_F(HomeCleaning, AStyleIsChosenAndSavedAndTheLastOneOpensWithARewardedVideo) {
    StartAds();
    Start(5);
    OpenBuild();
    Furniture* sofa = item(0);
    Clean(sofa);
    // The list is copied once and used to the end of the test, also after the panel was closed and
    // reopened, so the panel has to keep the same tiles.
    auto tiles = styles()->itemOptionCleans;
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_TRUE(tiles[0]->IconSelect->activeSelf());
    EXPECT_TRUE(tiles[1]->ButtonSelect->gameObject()->activeSelf());
    EXPECT_TRUE(tiles[2]->ButtonAds->gameObject()->activeSelf());
    EXPECT_FALSE(tiles[2]->ButtonSelect->gameObject()->activeSelf());

    TapOn(tiles[1]->ButtonSelect.get());
    Frames(2);
    // Choosing a style saves it at once, without a confirming step.
    EXPECT_EQ(Record(sofa->keyData)["IdCleanOption"], 1);
    EXPECT_FALSE(sofa->objsCleanOption[0]->activeSelf());
    EXPECT_TRUE(sofa->objsCleanOption[1]->activeSelf());
    EXPECT_FALSE(sofa->objsCleanOption[2]->activeSelf());
    EXPECT_TRUE(tiles[1]->IconSelect->activeSelf());
    EXPECT_FALSE(tiles[0]->IconSelect->activeSelf());

    // A video closed without its reward opens nothing.
    sdk::MediationScript::SetReward(sdk::Settings::Ids().mediationRewardedUnit, false);
    TapOn(tiles[2]->ButtonAds.get());
    Frames(2);
    CloseAds();
    Seconds(0.5f);
    // The ad was watched but the reward flag was false, so neither the unlock nor the style may
    // change.
    EXPECT_EQ(Record(sofa->keyData)["IsUnlockAds"], false);
    EXPECT_TRUE(tiles[2]->ButtonAds->gameObject()->activeSelf());

    sdk::MediationScript::SetReward(sdk::Settings::Ids().mediationRewardedUnit, true);
    TapOn(tiles[2]->ButtonAds.get());
    Frames(2);
    CloseAds();
    Seconds(0.5f);
    // One rewarded video does two things: it unlocks the last style and also selects it, moving
    // IdCleanOption from 1 to 2 with no further tap.
    EXPECT_EQ(Record(sofa->keyData),
              (json{{"IsClean", true}, {"IsUnlockAds", true}, {"IdCleanOption", 2}}));
    EXPECT_TRUE(sofa->objsCleanOption[2]->activeSelf());
    EXPECT_FALSE(sofa->objsCleanOption[1]->activeSelf());
    EXPECT_TRUE(tiles[2]->IconSelect->activeSelf());
    EXPECT_FALSE(tiles[2]->ButtonAds->gameObject()->activeSelf());
    // The ad button was tapped twice, but the event counts rewards, so the video without one adds
    // nothing.
    EXPECT_EQ(Events(std::string(UIChooseOptionClean::kRewardEvent) + sofa->strName), 1);

    // Tapping the clean item later opens its styles again; the paid style stays open.
    CloseStyles();
    TapItem(sofa);
    Frames(1);
    EXPECT_TRUE(Shown(styles()));
    EXPECT_TRUE(tiles[2]->IconSelect->activeSelf());
    // Moves the choice away from the paid style, to show that its unlock does not depend on it
    // being selected.
    TapOn(tiles[0]->ButtonSelect.get());
    Frames(1);
    EXPECT_TRUE(tiles[2]->ButtonSelect->gameObject()->activeSelf());
    EXPECT_FALSE(tiles[2]->ButtonAds->gameObject()->activeSelf());
    // Changing styles is free: the one price paid for cleaning is still all that was spent.
    EXPECT_EQ(Tickets(), 5 - sofa->price);
}

TEST_F(HomeCleaning, TheCompletionPanelsBuildButtonOpensThePanel) {
    // Starting from 0 makes the "1" at the end come from this win alone.
    Start(0);
    PlayLadder();
    WaitAppeared();
    game()->GameWin(1.0f);
    ASSERT_TRUE(WaitPanel(ShownPanel::Completion, 3));
    Seconds(0.5f);
    TapOn(complete()->btnBuild.get());
    ASSERT_GE(SecondsUntil([&] { return Shown(panel()); }, 3), 0);
    EXPECT_FALSE(Shown(complete()));
    // The finished level must be gone, or it would stand behind the room.
    EXPECT_EQ(level(), nullptr);
    // The win paid one ticket, and it is shown.
    EXPECT_EQ(panel()->txtStiker->text(), "1");
}

TEST_F(HomeCleaning, TheSettingsPopupLocksTheRoomUntilItCloses) {
    Start(5);
    OpenBuild();
    TapOn(panel()->btnSetting.get());
    Seconds(0.5f);
    Setting* popup = UIManager::Ins()->GetUI<Setting>();
    ASSERT_TRUE(Shown(popup));
    // The lock lies over the room itself, since the popup does not cover all the items.
    EXPECT_TRUE(room()->LockClick->activeSelf());
    // A tap on the room beside the popup opens nothing.
    TapItem(item(0));
    EXPECT_FALSE(Shown(box()));
    popup->btnClosed->Press();
    // The popup takes a moment to close, and the lock goes with it.
    Seconds(1.0f);
    EXPECT_FALSE(room()->LockClick->activeSelf());
    // The same tap that did nothing before now opens the box, which shows that the lock stopped it
    // and not a missed position.
    TapItem(item(0));
    EXPECT_TRUE(Shown(box()));
}

TEST_F(HomeCleaning, ATapOnTheRoomClosesTheBoxAndTheItemShowsItsIconAgain) {
    Start(5);
    OpenBuild();
    TapItem(item(1));
    ASSERT_TRUE(Shown(box()));
    EXPECT_FALSE(item(1)->cleanIcon->activeSelf());  // the box stands in for it
    TapWorld({0, -3.5f, 0});                         // bare floor
    Frames(1);
    EXPECT_FALSE(Shown(box()));
    EXPECT_TRUE(item(1)->cleanIcon->activeSelf());
    // Tapping another item moves the box to it and gives the first one its icon back.
    TapItem(item(1));
    // No closing tap in between: the switch from item 1 to item 2 has to undo the first one's
    // state by itself.
    TapItem(item(2));
    EXPECT_EQ(panel()->furniture.get(), item(2));
    EXPECT_TRUE(item(1)->cleanIcon->activeSelf());
    EXPECT_EQ(box()->tmprName->text(), item(2)->strName);
    // The event name carries the item's name, so the two taps on item 1 do not count here.
    EXPECT_EQ(Events(std::string(PanelBuildHome::kClickItemEvent) + item(2)->strName), 1);
}

TEST_F(HomeCleaning, GoingOfflineLocksTheRoomAndComingBackFreesIt) {
    Start(5);
    OpenBuild();
    // Reachability is changed while the room is open, so the lock has to follow it during play and
    // not just on opening.
    Network::SetReachability(NetworkReachability::NotReachable);
    Frames(2);
    EXPECT_TRUE(room()->LockClick->activeSelf());
    TapItem(item(0));
    EXPECT_FALSE(Shown(box()));
    Network::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Seconds(1.0f);
    EXPECT_FALSE(room()->LockClick->activeSelf());
    // The refused tap was not kept for later; the box opens on this new one.
    TapItem(item(0));
    EXPECT_TRUE(Shown(box()));
}
