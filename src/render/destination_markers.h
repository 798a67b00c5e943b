// Where the destination markers (platform/map_marker.h) go on the 2D layer this frame: each one
// on the minimap and over the view, as its shape with its label and the distance to it. A place
// beyond the map's edge, off the screen or behind the camera is shown at that edge, with an
// arrow pointing the way. Only the placing: the UI renderer draws the result.
#pragma once

#include "platform/math.h"
#include "render/ui_layout.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace lifesim {

class MapMarker;

// A marker found in the world this frame: where its object stands and what it shows.
struct WorldMarker {
    glm::vec3 position;
    const MapMarker* marker;
};

// What the player sees through: the view's projection (none: no view, so no markers over it),
// the canvas it covers, the minimap's square with the world's centre and half-width it shows
// (none: no map), and where the distances count from.
struct MarkerViews {
    std::optional<glm::mat4> viewProj;
    CanvasRect canvas;
    std::optional<CanvasRect> map;
    glm::vec3 mapCentre{0};
    float mapHalfExtent = 40;
    glm::vec3 player{0};
    float heading = 0;        // where the player faces on the map, radians anticlockwise from east
    std::string metres = "m"; // the unit of the distances, in the player's language
};

// One marker to draw, in canvas units (y up): its shape `size` across centred at (x, y), its text
// centred at (textX, textY), and with `pointing`, an arrow beside the shape in the direction
// `angle` (radians anticlockwise from the canvas's +x).
struct MarkerSprite {
    float x = 0, y = 0, size = 0;
    std::string shape;
    Color color;
    std::string text;
    float textX = 0, textY = 0, fontSize = 0;
    CanvasRect bounds; // the text's card is moved sideways to stay inside
    bool pointing = false;
    float angle = 0;
};

// "Office 120 m": the label and the distance across the ground, in whole metres, with the unit.
std::string markerText(const std::string& label, float metres, const std::string& unit = "m");

// The sprites of the markers: on the map the player's own first (shape "Player", at the map's
// middle, its angle the way the player faces), then the map's markers, then the view's.
std::vector<MarkerSprite> placeMarkers(const std::vector<WorldMarker>& markers,
                                       const MarkerViews& views);

} // namespace lifesim
