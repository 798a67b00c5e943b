/*
 * Builds a fixed set of triangle meshes and looks them up by name. Box and plane are listed corner
 * by corner, while the round shapes are profiles that revolve() turns about Y. The meshes are made
 * together at the first lookup and shared from then on, so the pointers handed out stay valid
 * until the program's statics are destroyed.
 */
#include "engine/primitive_mesh.h"

#include <cmath>
#include <map>
#include <string>

namespace lifesim {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr int kSegments = 16; // around the Y axis
constexpr int kRings = 8;     // from pole to pole of a sphere

// The corners must run counter-clockwise seen from outside; the quad is split along a-c.
void addQuad(PrimitiveMesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

PrimitiveMesh box() {
    PrimitiveMesh m;
    // Bits 0, 1 and 2 of the index choose the positive side in x, y and z: corner 5 is (0.5, -0.5,
    // 0.5).
    for (int i = 0; i < 8; ++i)
        m.vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    addQuad(m, 0, 4, 6, 2); // -X
    addQuad(m, 1, 3, 7, 5); // +X
    addQuad(m, 0, 1, 5, 4); // -Y
    addQuad(m, 2, 6, 7, 3); // +Y
    addQuad(m, 0, 2, 3, 1); // -Z
    addQuad(m, 4, 5, 7, 6); // +Z
    return m;
}

PrimitiveMesh plane() {
    PrimitiveMesh m;
    m.vertices = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
    addQuad(m, 0, 3, 2, 1);
    return m;
}

// A surface of revolution about Y through the given profile (radius, height), bottom to top;
// a profile point of radius 0 is a pole.
PrimitiveMesh revolve(const std::vector<std::pair<float, float>>& profile) {
    PrimitiveMesh m;
    for (auto [r, y] : profile)
        for (int s = 0; s < kSegments; ++s) {
            float a = 2 * kPi * float(s) / kSegments;
            // The minus on z makes rising s run counter-clockwise seen from above, which turns the
            // faces outward.
            m.vertices.push_back({r * std::cos(a), y, -r * std::sin(a)});
        }
    for (size_t ring = 0; ring + 1 < profile.size(); ++ring)
        for (int s = 0; s < kSegments; ++s) {
            auto at = [&](size_t r, int seg) {
                // Wraps the seam: segment 16 is segment 0 again.
                return std::uint32_t(r * kSegments + size_t((seg + kSegments) % kSegments));
            };
            std::uint32_t a = at(ring, s), b = at(ring, s + 1), c = at(ring + 1, s + 1),
                          d = at(ring + 1, s);
            // A pole is 16 vertices at one point, so one of the quad's two triangles has no area
            // and is left out.
            if (profile[ring].first == 0)
                m.indices.insert(m.indices.end(), {a, c, d});
            else if (profile[ring + 1].first == 0)
                m.indices.insert(m.indices.end(), {a, b, c});
            else
                addQuad(m, a, b, c, d);
        }
    return m;
}

std::vector<std::pair<float, float>> sphereProfile(float radius, float bottom, float top) {
    // Lower half-sphere centred at `bottom`, upper half centred at `top`.
    std::vector<std::pair<float, float>> profile;
    for (int i = 0; i <= kRings; ++i) {
        float a = -kPi / 2 + kPi * float(i) / kRings;
        float y = radius * std::sin(a) + (i <= kRings / 2 ? bottom : top);
        profile.push_back({radius * std::cos(a), y});
        // The capsule repeats its equator at the upper centre, which gives the straight wall from
        // y = -0.5 to 0.5; on a sphere the repeat would be a band of no height.
        if (i == kRings / 2 && top != bottom) profile.push_back({radius, top});
    }
    // The cosine at the ends is not exactly 0 in floats, and revolve() tests for exactly 0.
    profile.front().first = 0;
    profile.back().first = 0;
    return profile;
}

PrimitiveMesh cylinder() {
    return revolve({{0, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0.5f}});
}

const std::map<std::string, PrimitiveMesh, std::less<>>& all() {
    static const std::map<std::string, PrimitiveMesh, std::less<>> meshes = {
        {"box", box()},           {"roundedBox", box()},
        {"plane", plane()},       {"sphere", revolve(sphereProfile(0.5f, 0, 0))},
        {"cylinder", cylinder()}, {"capsule", revolve(sphereProfile(0.5f, -0.5f, 0.5f))},
    };
    return meshes;
}

} // namespace

const PrimitiveMesh* primitiveMesh(std::string_view name) {
    auto it = all().find(name);
    return it == all().end() ? nullptr : &it->second;
}

} // namespace lifesim
