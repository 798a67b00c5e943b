#include "render/primitive_mesh.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace lifesim {

namespace {

void addVertex(MeshData& mesh, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    mesh.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}});
}

// A grid of (columns + 1) x (rows + 1) vertices made by point(u, v), u and v from 0 to 1; faces
// counter-clockwise when point's u x v derivative points outwards.
template <class PointFn> void addGrid(MeshData& mesh, int columns, int rows, PointFn point) {
    auto first = std::uint32_t(mesh.vertices.size());
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            glm::vec2 uv{float(i) / columns, float(j) / rows};
            auto [p, n] = point(uv.x, uv.y);
            addVertex(mesh, p, n, uv);
        }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            std::uint32_t a = first + j * (columns + 1) + i, b = a + 1, c = a + columns + 1,
                          d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, b, d, a, d, c});
        }
}

struct PointNormal {
    glm::vec3 p, n;
};

// The six faces of the unit cube, each with two axes along it and its outward normal.
struct Face {
    glm::vec3 normal, u, v;
};
constexpr Face kFaces[] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

MeshData box() {
    MeshData mesh;
    for (const Face& f : kFaces)
        addGrid(mesh, 1, 1, [&](float u, float v) {
            return PointNormal{f.normal * 0.5f + f.u * (u - 0.5f) + f.v * (v - 0.5f), f.normal};
        });
    return mesh;
}

// A box whose edges and corners are rounded with a radius of 0.08: every face is a grid whose
// points are pulled onto the rounded surface.
MeshData roundedBox(Detail detail) {
    constexpr float r = 0.08f;
    // Grid steps along a face: fine near the edges, one wide step across the flat middle.
    static const std::vector<float> fine = {0, 0.02f, 0.05f, 0.08f, 0.92f, 0.95f, 0.98f, 1};
    static const std::vector<float> coarse = {0, 0.08f, 0.92f, 1};
    const std::vector<float>& steps = detail == Detail::Full ? fine : coarse; // Least as Coarse
    const int n = int(steps.size()) - 1;
    MeshData mesh;
    for (const Face& f : kFaces) {
        auto first = std::uint32_t(mesh.vertices.size());
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                glm::vec3 cube =
                    f.normal * 0.5f + f.u * (steps[i] - 0.5f) + f.v * (steps[j] - 0.5f);
                glm::vec3 inner = glm::clamp(cube, glm::vec3(-0.5f + r), glm::vec3(0.5f - r));
                glm::vec3 out = cube - inner;
                glm::vec3 normal = glm::length(out) > 1e-6f ? glm::normalize(out) : f.normal;
                addVertex(mesh, inner + normal * r, normal, {steps[i], steps[j]});
            }
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                std::uint32_t a = first + j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
                mesh.indices.insert(mesh.indices.end(), {a, b, d, a, d, c});
            }
    }
    return mesh;
}

MeshData plane() {
    MeshData mesh;
    addGrid(mesh, 1, 1, [](float u, float v) {
        return PointNormal{{u - 0.5f, 0, 0.5f - v}, {0, 1, 0}};
    });
    return mesh;
}

// The segments round a sphere, a capsule or a cylinder: a multiple of four, so that the widest
// points lie on the axes.
int segmentsRound(Detail detail) {
    return detail == Detail::Full ? 24 : detail == Detail::Coarse ? 16 : 12;
}

// A point on a sphere of the radius at longitude u (0..1) and latitude v (0 south .. 1 north),
// lifted by yOffset.
PointNormal spherePoint(float u, float v, float radius, float yOffset) {
    float lon = u * glm::two_pi<float>(), lat = (v - 0.5f) * glm::pi<float>();
    glm::vec3 n{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
    return {n * radius + glm::vec3(0, yOffset, 0), n};
}

MeshData sphere(Detail detail) {
    MeshData mesh;
    // u runs with the longitude, v up, so that the faces turn outwards.
    addGrid(mesh, segmentsRound(detail),
            detail == Detail::Full     ? 16
            : detail == Detail::Coarse ? 10
                                       : 6,
            [](float u, float v) { return spherePoint(u, v, 0.5f, 0); });
    return mesh;
}

MeshData capsule(Detail detail) {
    MeshData mesh;
    const int rings = detail == Detail::Full ? 8 : detail == Detail::Coarse ? 5 : 3; // each half
    addGrid(mesh, segmentsRound(detail), 2 * rings + 1, [rings](float u, float v) {
        int row = int(std::lround(v * (2 * rings + 1)));
        if (row <= rings) // the lower hemisphere, up to its equator
            return spherePoint(u, 0.5f * float(row) / rings, 0.5f, -0.5f);
        return spherePoint(u, 0.5f + 0.5f * float(row - rings - 1) / rings, 0.5f, 0.5f);
    });
    return mesh;
}

MeshData cylinder(Detail detail) {
    const int segments = segmentsRound(detail);
    MeshData mesh;
    addGrid(mesh, segments, 1, [](float u, float v) {
        float a = u * glm::two_pi<float>();
        glm::vec3 n{std::sin(a), 0, std::cos(a)};
        return PointNormal{n * 0.5f + glm::vec3(0, v - 0.5f, 0), n};
    });
    for (float side : {1.f, -1.f}) { // the caps: a fan around their centre
        auto centre = std::uint32_t(mesh.vertices.size());
        addVertex(mesh, {0, 0.5f * side, 0}, {0, side, 0}, {0.5f, 0.5f});
        for (int i = 0; i <= segments; ++i) {
            float a = float(i) / segments * glm::two_pi<float>();
            glm::vec3 p{0.5f * std::sin(a), 0.5f * side, 0.5f * std::cos(a)};
            addVertex(mesh, p, {0, side, 0}, {p.x + 0.5f, p.z + 0.5f});
        }
        for (int i = 0; i < segments; ++i) {
            std::uint32_t a = centre + 1 + i, b = a + 1;
            if (side > 0)
                mesh.indices.insert(mesh.indices.end(), {centre, a, b});
            else
                mesh.indices.insert(mesh.indices.end(), {centre, b, a});
        }
    }
    return mesh;
}

} // namespace

std::optional<MeshData> makePrimitive(std::string_view name, Detail detail) {
    if (name == "box") return box();
    if (name == "roundedBox") return roundedBox(detail);
    if (name == "plane") return plane();
    if (name == "sphere") return sphere(detail);
    if (name == "capsule") return capsule(detail);
    if (name == "cylinder") return cylinder(detail);
    return std::nullopt;
}

} // namespace lifesim
