// The privacy consent panel of the first run. Until the player accepts, the panel waits with its
// three buttons: continue (accept), quit, and open the privacy policy. Once accepted, later runs
// skip it on its first frame, before it is ever drawn.
//
// The acceptance is the store key "PolicyAgreed": 1 means accepted; a missing key or any other
// value shows the panel. The key is not flushed here: it becomes durable at the next flush by any
// writer (the progress store's next save, or the orderly exit).
//
// The panel moves on by build position, to the scene right after the one that holds it: the build
// must list, right after the consent scene, the scene where the start-up continues.
#pragma once

#include "platform/object.h"

#include <string>

namespace lifesim {

class PrivacyPolicyController : public Component {
    LIFESIM_COMPONENT(PrivacyPolicyController)
public:
    std::string PrivacyPolicyLink; // address of the privacy policy page; set in scene data

    void OnClickContinueButton();
    void OnClickQuitButton();
    void OnClickPrivayButton();

    static void describe(Describe<PrivacyPolicyController>& d) {
        d.field("PrivacyPolicyLink", &PrivacyPolicyController::PrivacyPolicyLink);
        d.op("OnClickContinueButton", &PrivacyPolicyController::OnClickContinueButton);
        d.op("OnClickQuitButton", &PrivacyPolicyController::OnClickQuitButton);
        d.op("OnClickPrivayButton", &PrivacyPolicyController::OnClickPrivayButton);
    }

protected:
    void onFirstFrame() override;

private:
    void loadNextScene();
};

} // namespace lifesim
