// Where the destination markers go: on the minimap at their place, or at its edge pointing the
// way; over the view where the place shows, or at the screen's edge pointing the way (along its
// foot for a place behind the camera), never over the minimap.
#include "platform/map_marker.h"
#include "render/destination_markers.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace lifesim::test {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A 1920 x 1080 canvas about its middle, the map's square of 300 at (700, 200)-(1000, 500)
// showing 40 m either side of the player at the origin; the camera 2 m up, looking north (+Z).
MarkerViews views() {
    MarkerViews v;
    glm::mat4 camera = glm::translate(glm::mat4(1), glm::vec3(0, 2, 0));
    v.viewProj = glm::perspective(glm::radians(60.f), 1920.f / 1080.f, 0.1f, 500.f) *
                 glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(camera);
    v.canvas = {-960, -540, 960, 540};
    v.map = CanvasRect{650, 40, 950, 340};
    v.mapHalfExtent = 40;
    return v;
}

struct Placed {
    MarkerSprite map, view;
};

Placed place(glm::vec3 at, const MarkerViews& v = views()) {
    static MapMarker marker;
    marker.label = "Office";
    marker.height = 0;
    std::vector<MarkerSprite> sprites = placeMarkers({{at, &marker}}, v);
    EXPECT_EQ(sprites.size(), 3u); // the player's own, then the map's and the view's
    return {sprites.at(1), sprites.at(2)};
}

TEST(DestinationMarkers, OnTheMapAtTheirPlaceOrAtItsEdgePointingTheWay) {
    struct Case {
        glm::vec3 at;
        bool pointing;
        float x, y, angle; // x, y only when not pointing
    } cases[] = {
        {{20, 0, 10}, false, 800 + 75, 190 + 37.5f, 0},
        {{0, 0, -30}, false, 800, 190 - 112.5f, 0},
        {{300, 0, 0}, true, 0, 0, 0},
        {{-100, 0, 100}, true, 0, 0, 0.75f * kPi},
        {{0, 0, -500}, true, 0, 0, -0.5f * kPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.z);
        MarkerSprite s = place(c.at).map;
        EXPECT_EQ(s.pointing, c.pointing);
        EXPECT_GT(s.x, 650.f); // on the map, whole
        EXPECT_LT(s.x, 950.f);
        EXPECT_GT(s.y, 40.f);
        EXPECT_LT(s.y, 340.f);
        if (c.pointing) {
            EXPECT_NEAR(s.angle, c.angle, 1e-4f);
            // on the edge towards the place
            float dx = s.x - 800, dy = s.y - 190;
            EXPECT_NEAR(std::atan2(dy, dx), c.angle, 1e-3f);
            EXPECT_GT(std::max(std::abs(dx), std::abs(dy)), 90.f);
        } else {
            EXPECT_NEAR(s.x, c.x, 0.01f);
            EXPECT_NEAR(s.y, c.y, 0.01f);
        }
        EXPECT_EQ(s.text, "Office");
    }
}

TEST(DestinationMarkers, ThePlayerIsAnArrowInTheMapsMiddleFacingHisWay) {
    MarkerViews v = views();
    v.heading = 0.5f * kPi; // north
    std::vector<MarkerSprite> sprites = placeMarkers({}, v);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].shape, "Player");
    EXPECT_NEAR(sprites[0].x, 800, 0.01f);
    EXPECT_NEAR(sprites[0].y, 190, 0.01f);
    EXPECT_NEAR(sprites[0].angle, 0.5f * kPi, 1e-6f);
}

TEST(DestinationMarkers, OverTheViewWhereThePlaceShowsOrAtTheEdgeTowardsIt) {
    // Straight ahead, on the horizon's side of the middle: where it shows, with the distance.
    MarkerSprite ahead = place({0, 2, 100}).view;
    EXPECT_FALSE(ahead.pointing);
    EXPECT_NEAR(ahead.x, 0, 0.01f);
    EXPECT_NEAR(ahead.y, 0, 0.01f);
    EXPECT_EQ(ahead.text, "Office  100 m");
    EXPECT_EQ(markerText("Car", 0.4f), "Car  0 m");
    EXPECT_EQ(markerText("Car", std::nanf("")), "Car  0 m");
    EXPECT_EQ(markerText("Coche", 12.4f, "metros"), "Coche  12 metros"); // the table's unit

    // Far to the right: at the right edge, pointing right.
    MarkerSprite right = place({100, 2, 10}).view;
    EXPECT_TRUE(right.pointing);
    EXPECT_NEAR(right.angle, 0, 0.2f);
    EXPECT_GT(right.x, 800.f);

    // Behind, to the left or the right: along the foot of the screen, on that side, pointing down.
    for (float side : {-1.f, 1.f}) {
        MarkerSprite behind = place({side * 30, 0, -50}).view;
        EXPECT_TRUE(behind.pointing);
        EXPECT_LT(std::sin(behind.angle), -0.5f);
        EXPECT_LT(behind.y, -300.f);
        EXPECT_GT(behind.x * side, 0.f);
    }
    MarkerSprite straightBehind = place({0, 0, -50}).view;
    EXPECT_TRUE(straightBehind.pointing);
    EXPECT_LT(straightBehind.y, -300.f);
}

TEST(DestinationMarkers, TheViewsMarkerKeepsOffTheMinimap) {
    // Up and to the right, where the map stands: moved down below it.
    MarkerSprite s = place({60, 30, 60}).view;
    EXPECT_FALSE(views().map->contains(s.x, s.y));
    EXPECT_LT(s.y, 40.f - 52);
    // Without a map or a view, nothing is placed there.
    MarkerViews none = views();
    none.map.reset();
    none.viewProj.reset();
    static MapMarker marker;
    EXPECT_TRUE(placeMarkers({{glm::vec3(1, 0, 1), &marker}}, none).empty());
}

} // namespace
} // namespace lifesim::test
