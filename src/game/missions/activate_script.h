// The proposal in the restaurant, on the proposing character. On its first activation it clears
// the restaurant's people, fades the screen, announces the proposal 0.5 s later, starts the
// character's proposal animation ("TRU") 1 s after that and completes the level 5 s later: 6.5 s
// after the activation, whatever the animation has done by then.
//
// The proposal animation calls two operations through its events: AnmF freezes the character
// (its animator off) and turns the hand to its final pose in 1 s, after which the partner turns
// happy; Animation_To_Load makes every onlooker clap. Parameters are only ever set to true.
#pragma once

#include "platform/animator.h"
#include "platform/object.h"
#include "platform/ui/text.h"

#include <vector>

namespace lifesim {

class Activate_Script : public Component {
    LIFESIM_COMPONENT(Activate_Script)
public:
    Ref<GameObject> Hande;                   // the hand AnmF turns
    Vec3 Ro_pos;                             // its final local Euler angles, in degrees
    Ref<Animator> Anm;                       // the partner's, with "Happy"
    Ref<GameObject> Resturnt_Pepl;           // hidden when the proposal begins
    Ref<Text> Ins_Text;                      // the message; its parent is the message box
    std::vector<Ref<GameObject>> _anmimator; // the onlookers, each with "Clap"

    void AnmF();
    void Animation_To_Load();
    Sequence Start_Anm();

    static void describe(Describe<Activate_Script>& d) {
        d.field("Hande", &Activate_Script::Hande)
            .field("Ro_pos", &Activate_Script::Ro_pos)
            .field("Anm", &Activate_Script::Anm)
            .field("Resturnt_Pepl", &Activate_Script::Resturnt_Pepl)
            .field("Ins_Text", &Activate_Script::Ins_Text)
            .field("_anmimator", &Activate_Script::_anmimator);
        d.op("AnmF", &Activate_Script::AnmF)
            .op("Animation_To_Load", &Activate_Script::Animation_To_Load)
            .op("Start_Anm", &Activate_Script::Start_Anm);
    }

protected:
    void onFirstFrame() override;

private:
    // The animation controller on the character's own object; null, with an error line, if none.
    Animator* ownAnimator() const;
    // AnmF's hand turn, then the partner's joy.
    Sequence turnHand();
};

} // namespace lifesim
