/*
 * Lets the player step between two outfits, try them on the preview, and buy outfit 1 with coins,
 * which rewarded videos can top up. Stepping changes next, and FuncToPlayerSelect copies it to
 * current and sets the texture, buttons and preview to match. Coins, ownership and the chosen
 * outfit live in Preferences and are read again when needed, so after a change there the labels
 * and buttons have to be refreshed explicitly.
 */
#include "game/menus/player_selection.h"

#include "game/app/scene_names.h"
#include "game/monetisation/admob_mediation.h"
#include "game/progress/preferences.h"
#include "platform/engine.h"
#include "platform/texts.h"
#include "platform/tween.h"

#include <limits>

namespace lifesim {

namespace {

// Resting x positions of the message panel, on show and put away, and the time it takes to slide
// between them.
constexpr float kPanelInX = 380;
constexpr float kPanelOutX = -442;
constexpr float kSlideSeconds = 1;

void setActive(const Ref<GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

void setInteractable(const Ref<Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}

} // namespace

void PlayerSelection::onEnabled() {
    // The callback captures this, so the subscription must not outlive the component; onDisabled
    // ends it.
    rewardSubscription_ = AdmobMediation::OnRewardedVideoCompletedEvent.connect([this] { BUy(); });
}

void PlayerSelection::onDisabled() {
    rewardSubscription_.end();
}

void PlayerSelection::onFirstFrame() {
    Preferences::Instance()->setPlayerSelect(0);
    showBalance();
    FuncToPlayerSelect();
}

// Also serves as a refresh: called with next unchanged, it re-evaluates the outfit on show, as
// BuyOutfit does after a purchase.
void PlayerSelection::FuncToPlayerSelect() {
    current = next;
    log(std::to_string(current));
    if (current == 0) {
        // Without a texture it stops here, before the stored selection or the buttons are touched.
        if (!showOutfitTexture(0)) return;
        Preferences::Instance()->setPlayerSelect(0);
        setActive(PlayButtons, true);
        setActive(RewrdBtn, false);
        showBuyButton(false);
        showPreview();
    } else if (current == 1) {
        if (!showOutfitTexture(1)) return;
        // Only an owned outfit is stored as the selection. The other branch leaves the stored one
        // as it was and hides PlayButtons.
        if (Preferences::Instance()->Pl1() == 1) {
            showPreview();
            Preferences::Instance()->setPlayerSelect(1);
            setActive(PlayButtons, true);
            setActive(RewrdBtn, false);
            showBuyButton(false);
        } else {
            // Outfit 1 stays on show, but it cannot be played until it is owned.
            setActive(PlayButtons, false);
            setActive(RewrdBtn, true);
            showBuyButton(true);
            showPreview();
        }
    }
}

void PlayerSelection::Next() {
    step(Side::Next);
}

void PlayerSelection::Previus() {
    step(Side::Previous);
}

// Both buttons step to the other outfit. Stepping from outfit 0 to 1 greys out the button that was
// pressed; stepping back to 0 leaves both usable. Any other index stays as it is.
void PlayerSelection::step(Side pressed) {
    if (next != 0 && next != 1) return;
    next = 1 - next;
    // next already holds the new index here. From 0, pressing Next makes it 1 and disables Nextbtn
    // only; pressing Prevbtn then returns it to 0 and enables both.
    setInteractable(Nextbtn, !(next == 1 && pressed == Side::Next));
    setInteractable(Prevbtn, !(next == 1 && pressed == Side::Previous));
    FuncToPlayerSelect();
}

void PlayerSelection::PlayGame() {
    engine().loadScene(scenes::LoadingScene);
}

void PlayerSelection::BackButton() {
    engine().loadScene(scenes::MainMenu);
}

void PlayerSelection::RewardBtnFunc() {
    AdmobMediation* ads = AdmobMediation::Instance(engine());
    if (ads && ads->IsRewardedVideoAvailable()) {
        ads->ShowRewarded(); // the coins come later, through BUy, if the video pays out
        return;
    }
    startSequence(DelyinText(engine().texts().text("outfit.videoNotAvailable")), "DelyinText");
}

void PlayerSelection::BuyOutfit() {
    std::shared_ptr<Preferences> prefs = Preferences::Instance();
    if (current != 1 || prefs->Pl1() == 1) return; // only outfit 1, and only once
    // A negative price would pass the balance check and pay the player: 20 coins at a price of -50
    // would become 70.
    if (BuyPrice < 0) {
        logError(": BuyPrice is " + std::to_string(BuyPrice) + ", expected 0 or more coins");
        return;
    }
    const int coins = prefs->Coins();
    if (coins < BuyPrice) return; // the button already says how many are missing
    // Payment and ownership are stored through one call; the check above keeps the new balance
    // from going below 0.
    prefs->setCoinsAndPl1(coins - BuyPrice, 1);
    log("Outfit 1 bought for " + std::to_string(BuyPrice) + " coins");
    showBalance();
    // Outfit 1 is now owned, so this run stores it as the selection, brings back PlayButtons and
    // hides the buy and reward buttons.
    FuncToPlayerSelect();
}

// Runs when a rewarded video completes; it pays coins out and buys nothing. RewardFunction redraws
// the balance after adding the coins, so the label ends up right whatever the message sequence has
// drawn.
void PlayerSelection::BUy() {
    startSequence(DelyinText(engine().texts().text("outfit.got500Coins")), "DelyinText");
    RewardFunction();
}

void PlayerSelection::RewardFunction() {
    std::shared_ptr<Preferences> prefs = Preferences::Instance();
    // The balance only grows; at the top of the integer range it stays there instead of wrapping
    // round to a negative balance.
    const int coins = prefs->Coins();
    const int most = std::numeric_limits<int>::max();
    // Compares before adding, since signed overflow is undefined. A balance of exactly most -
    // kRewardCoins still gets the full reward and lands on most.
    prefs->setCoins(coins > most - kRewardCoins ? most : coins + kRewardCoins);
    showBalance();
    // The button's text depends on the balance, so the number of missing coins has to be worked
    // out again.
    if (current == 1 && Preferences::Instance()->Pl1() != 1) showBuyButton(true);
}

// Ins is taken by value because the sequence is suspended past the call that started it, when a
// caller's temporary would be gone.
Sequence PlayerSelection::DelyinText(std::string Ins) {
    Transform* panel = InsText ? &InsText->transform() : nullptr;
    Text* label = panel && panel->childCount() > 0
                      ? panel->child(0)->gameObject().getComponent<Text>()
                      : nullptr;
    if (!label) {
        logError("has no InsText panel with a text label on its first child, so \"" + Ins +
                 "\" cannot be shown");
        co_return;
    }
    label->text = Ins;
    showBalance();
    OPenDialogPanel();
    // The wait starts together with the slide in, so of the 2 s about 1 s is the panel moving and
    // 1 s is it standing still.
    co_await WaitForSeconds{2};
    CloseDialogPanel();
}

void PlayerSelection::OPenDialogPanel() {
    if (InsText) engine().tweens().moveX(InsText->transform(), kPanelInX, kSlideSeconds);
}

void PlayerSelection::CloseDialogPanel() {
    if (InsText) engine().tweens().moveX(InsText->transform(), kPanelOutX, kSlideSeconds);
}

bool PlayerSelection::showOutfitTexture(int outfit) {
    // A negative outfit turns into a huge size_t and is refused by the same range check.
    if (!PlayerMainMatUpper || size_t(outfit) >= AllTex.size()) {
        logError("has no " + (PlayerMainMatUpper
                                  ? "texture in AllTex for outfit " + std::to_string(outfit)
                                  : std::string("PlayerMainMatUpper material")));
        return false;
    }
    PlayerMainMatUpper->mainTexture = AllTex[size_t(outfit)];
    return true;
}

void PlayerSelection::showBuyButton(bool offered) {
    if (BuyBtn) BuyBtn->setActive(offered);
    if (!offered || !BuyBtnText) return;
    // Widened before subtracting so the difference cannot overflow. At a price of 1000, a balance
    // of 1000 gives 0 and offers the purchase, 999 gives 1 and uses the singular text, and 400
    // gives 600.
    const long long missing = (long long)BuyPrice - Preferences::Instance()->Coins();
    Texts& texts = engine().texts();
    BuyBtnText->text = missing <= 0   ? texts.text("outfit.buyFor", {std::to_string(BuyPrice)})
                       : missing == 1 ? texts.text("outfit.needOneCoin")
                                      : texts.text("outfit.needCoins", {std::to_string(missing)});
}

void PlayerSelection::showPreview() {
    // Goes through the whole list so that the previously shown entry is switched off; an index
    // outside the list hides them all.
    for (size_t i = 0; i < Cars.size(); ++i) setActive(Cars[i], (long long)i == current);
}

void PlayerSelection::showBalance() {
    if (Coins) Coins->text = std::to_string(Preferences::Instance()->Coins());
}

} // namespace lifesim
