// The character selection screen: the player steps between the two outfits, sees the coin
// balance, plays with an owned outfit, or asks for a rewarded video that pays 500 coins.
//
// Outfit 0 is always owned; outfit 1 is owned when Pl1 of the store is 1, and can be bought with
// coins: while it is shown and not owned, the buy button beside the reward button offers it for
// BuyPrice coins, or says how many are missing. Buying takes the coins and sets Pl1 in one save,
// so a crash keeps both or neither. Showing an outfit sets
// the main texture of the player's shared upper-body material, so the choice shows on the player
// in every later scene of the run.
//
// While the screen is enabled it listens to the ads manager's reward event; a reward paid while
// the screen is disabled or gone adds nothing here.
#pragma once

#include "platform/ads/ad_event.h"
#include "platform/material.h"
#include "platform/object.h"
#include "platform/ref.h"
#include "platform/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <string>
#include <vector>

namespace lifesim {

class PlayerSelection : public Component {
    LIFESIM_COMPONENT(PlayerSelection)
public:
    int next = 0;                           // outfit to show; stepped by Next and Previus
    int current = 0;                        // outfit shown; set from next when shown
    Ref<GameObject> PlayButtons;            // active only while an owned outfit is shown
    Ref<GameObject> InsText;                // sliding message panel; first child has the label
    Ref<Button> Nextbtn;                    // next-outfit button
    Ref<Button> Prevbtn;                    // previous-outfit button
    Ref<GameObject> RewrdBtn;               // active only while an outfit not owned is shown
    Material* PlayerMainMatUpper = nullptr; // the player's shared upper-body material
    Ref<Text> Coins;                        // the coin balance
    std::vector<Texture*> AllTex;           // outfit textures, by outfit index
    std::vector<Ref<GameObject>> Cars;      // outfit previews, by outfit index
    Ref<GameObject> BuyBtn;                 // active only while outfit 1 is shown and not owned
    Ref<Text> BuyBtnText;                   // the buy button's label: the price, or what is missing
    int BuyPrice = 1000;                    // coins outfit 1 costs

    void Next();
    void Previus();
    void PlayGame();
    void BackButton();
    void RewardBtnFunc();
    void BuyOutfit();
    void FuncToPlayerSelect();
    void BUy();
    void RewardFunction();
    Sequence DelyinText(std::string Ins);
    void OPenDialogPanel();
    void CloseDialogPanel();

    static constexpr int kRewardCoins = 500;

    static void describe(Describe<PlayerSelection>& d) {
        d.field("next", &PlayerSelection::next)
            .field("PlayButtons", &PlayerSelection::PlayButtons)
            .field("InsText", &PlayerSelection::InsText)
            .field("Nextbtn", &PlayerSelection::Nextbtn)
            .field("Prevbtn", &PlayerSelection::Prevbtn)
            .field("RewrdBtn", &PlayerSelection::RewrdBtn)
            .field("PlayerMainMatUpper", &PlayerSelection::PlayerMainMatUpper)
            .field("Coins", &PlayerSelection::Coins)
            .field("AllTex", &PlayerSelection::AllTex)
            .field("Cars", &PlayerSelection::Cars)
            .field("BuyBtn", &PlayerSelection::BuyBtn)
            .field("BuyBtnText", &PlayerSelection::BuyBtnText)
            .field("BuyPrice", &PlayerSelection::BuyPrice);
        d.op("Next", &PlayerSelection::Next)
            .op("Previus", &PlayerSelection::Previus)
            .op("PlayGame", &PlayerSelection::PlayGame)
            .op("BackButton", &PlayerSelection::BackButton)
            .op("RewardBtnFunc", &PlayerSelection::RewardBtnFunc)
            .op("BuyOutfit", &PlayerSelection::BuyOutfit)
            .op("FuncToPlayerSelect", &PlayerSelection::FuncToPlayerSelect)
            .op("BUy", &PlayerSelection::BUy)
            .op("RewardFunction", &PlayerSelection::RewardFunction)
            .op("OPenDialogPanel", &PlayerSelection::OPenDialogPanel)
            .op("CloseDialogPanel", &PlayerSelection::CloseDialogPanel);
    }

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onFirstFrame() override;

private:
    enum class Side { Next, Previous };
    void step(Side pressed);
    [[nodiscard]] bool showOutfitTexture(int outfit);
    void showBuyButton(bool offered);
    void showPreview();
    void showBalance();

    AdSubscription
        rewardSubscription_; // ends with this component, also in a world freed without hooks
};

} // namespace lifesim
