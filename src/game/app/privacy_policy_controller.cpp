/*
 * Lets the start-up go on once the policy is accepted: a stored acceptance and the continue button
 * both end in loadNextScene, while quitting and opening the policy go to the engine.
 */
#include "game/app/privacy_policy_controller.h"

#include "game/progress/progress_keys.h"
#include "platform/engine.h"
#include "platform/key_value_store.h"

namespace lifesim {

void PrivacyPolicyController::onFirstFrame() {
    if (KeyValueStore::shared().getInt(progress_keys::PolicyAgreed, 0) != 1)
        return; // wait for a button
    gameObject().setActive(false);
    loadNextScene();
}

void PrivacyPolicyController::OnClickContinueButton() {
    loadNextScene();
    KeyValueStore::shared().setInt(progress_keys::PolicyAgreed, 1);
    gameObject().setActive(false);
}

void PrivacyPolicyController::OnClickQuitButton() {
    engine().quit();
}

void PrivacyPolicyController::OnClickPrivayButton() {
    if (PrivacyPolicyLink.empty()) {
        logError("has no PrivacyPolicyLink set, so there is no privacy policy to open");
        return;
    }
    engine().openUrl(PrivacyPolicyLink);
}

void PrivacyPolicyController::loadNextScene() {
    // Relative to the active scene: from build position 0 it asks for position 1.
    engine().loadScene(engine().activeSceneBuildIndex() + 1);
}

} // namespace lifesim
