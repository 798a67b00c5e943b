// The minimap's picture holds what stands still: a thing goes in once it has kept its look and
// place long enough, and the picture is made again when a thing in it moves or goes, or a still
// thing is missing from it, but never more often than the ledger allows.
#include "render/minimap_ledger.h"

#include <gtest/gtest.h>

namespace lifesim {
namespace {

constexpr int kSettle = MinimapLedger::kSettleFrames;
constexpr int kInterval = MinimapLedger::kBakeInterval;

int house = 0, car = 0;

// One frame in which the house stands as it is and the car is at `carState` (none: gone).
bool frame(MinimapLedger& ledger, std::uint64_t carState, bool& houseShown) {
    ledger.beginFrame();
    houseShown = ledger.see(&house, 7);
    bool carShown = carState ? ledger.see(&car, carState) : false;
    (void)carShown; // the car's answer is read by the tests that need it
    return ledger.stale();
}

TEST(MinimapLedger, StillThingsGoIntoThePictureAndMovingOnesStayOut) {
    MinimapLedger ledger;
    bool shown = false;
    // The car drives on every frame; the house stands. Until the house has settled nothing asks
    // for a picture.
    for (int i = 0; i < kSettle; ++i) EXPECT_FALSE(frame(ledger, 100 + i, shown)) << i;
    EXPECT_TRUE(frame(ledger, 500, shown));
    EXPECT_FALSE(shown);
    EXPECT_TRUE(ledger.settled(&house));
    EXPECT_FALSE(ledger.settled(&car));
    ledger.baked();
    // Now the picture shows the house, the car is drawn over it, and nothing more is due.
    for (int i = 0; i < 3 * kInterval; ++i) {
        EXPECT_FALSE(frame(ledger, 1000 + i, shown)) << i;
        EXPECT_TRUE(shown);
    }
}

TEST(MinimapLedger, APictureIsDueWhenWhatItShowsChanges) {
    struct Case {
        const char* what;
        std::uint64_t carAfter; // the car's state once the picture holds it parked at 9
        bool due;
    };
    const Case cases[] = {
        {"the parked car stays", 9, false},
        {"the parked car drives off", 10, true},
        {"the parked car is gone", 0, true},
    };
    for (const Case& c : cases) {
        MinimapLedger ledger;
        bool shown = false;
        for (int i = 0; i <= kSettle; ++i) (void)frame(ledger, 9, shown);
        ledger.baked();
        bool due = false;
        for (int i = 0; i < kInterval; ++i) due = frame(ledger, c.carAfter, shown);
        EXPECT_EQ(due, c.due) << c.what;
        EXPECT_TRUE(shown) << c.what;
        // Not before the interval since the last picture, however early the change came.
        MinimapLedger early;
        for (int i = 0; i <= kSettle; ++i) (void)frame(early, 9, shown);
        early.baked();
        EXPECT_FALSE(frame(early, c.carAfter, shown)) << c.what;
    }
}

// A person fidgeting where he stands keeps still a while, moves a little, keeps still again: each
// time he settles he would go into a new picture and each move would make it out of date. The
// longer he has fidgeted, the longer he must keep still, so the pictures thin out.
TEST(MinimapLedger, AThingThatKeepsMovingAfterSettlingMakesFewerPictures) {
    MinimapLedger ledger;
    bool shown = false;
    std::uint64_t pose = 1;
    int pictures = 0, late = 0;
    for (int i = 0; i < 1200; ++i) {
        if (i % (kSettle + 5) == 0) ++pose; // still 25 frames, then a move
        if (frame(ledger, pose, shown)) {
            ledger.baked();
            ++pictures;
            if (i >= 600) ++late;
        }
        EXPECT_TRUE(i <= kSettle || shown) << i; // the house stays in the picture throughout
    }
    EXPECT_GE(pictures, 2);
    EXPECT_LE(late, 1) << pictures; // once he has to keep still longer than he does, none
}

TEST(MinimapLedger, AThingThatComesBackStartsItsStillnessAgain) {
    MinimapLedger ledger;
    bool shown = false;
    for (int i = 0; i <= kSettle; ++i) (void)frame(ledger, 9, shown);
    EXPECT_TRUE(ledger.settled(&car));
    (void)frame(ledger, 0, shown); // hidden for a frame
    (void)frame(ledger, 9, shown); // back where it was
    EXPECT_FALSE(ledger.settled(&car));
}

} // namespace
} // namespace lifesim
