// The renderer draws only the faces turned towards the eye, so every primitive's triangles have to
// wind counter-clockwise seen from outside: a triangle's normal (by the right-hand rule) points
// away from the mesh's inside, and agrees with the normals stored at its corners.
#include "render/primitive_mesh.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <string_view>

namespace lifesim {
namespace {

glm::vec3 at(const MeshVertex& v) {
    return {v.position[0], v.position[1], v.position[2]};
}

TEST(PrimitiveMesh, EveryTriangleFacesOutwards) {
    for (const char* name : {"box", "roundedBox", "plane", "sphere", "capsule", "cylinder"})
        for (Detail detail : {Detail::Full, Detail::Coarse, Detail::Least}) {
            std::optional<MeshData> mesh = makePrimitive(name, detail);
            ASSERT_TRUE(mesh) << name;
            ASSERT_EQ(mesh->indices.size() % 3, 0u) << name;
            int inward = 0, degenerate = 0;
            for (size_t i = 0; i < mesh->indices.size(); i += 3) {
                const MeshVertex &a = mesh->vertices[mesh->indices[i]],
                                 &b = mesh->vertices[mesh->indices[i + 1]],
                                 &c = mesh->vertices[mesh->indices[i + 2]];
                glm::vec3 face = glm::cross(at(b) - at(a), at(c) - at(a));
                if (glm::length(face) < 1e-6f) { // a sphere's pole collapses a row of its grid
                    ++degenerate;
                    continue;
                }
                glm::vec3 stored{a.normal[0] + b.normal[0] + c.normal[0],
                                 a.normal[1] + b.normal[1] + c.normal[1],
                                 a.normal[2] + b.normal[2] + c.normal[2]};
                if (glm::dot(face, stored) <= 0) ++inward;
            }
            EXPECT_EQ(inward, 0) << name << " (detail " << int(detail)
                                 << "): triangles wound towards the inside";
            EXPECT_LT(degenerate, int(mesh->indices.size() / 3)) << name;
        }
}

// The coarser cuts stand in for the full mesh far away, in the shadow map and on the minimap: the
// same size, fewer triangles for the curved ones, each cut fewer than the one before.
TEST(PrimitiveMesh, TheCoarserCutsFillTheSameBoxWithFewerTriangles) {
    auto extent = [](const MeshData& mesh) {
        glm::vec3 half(0);
        for (const MeshVertex& v : mesh.vertices) half = glm::max(half, glm::abs(at(v)));
        return half;
    };
    for (const char* name : {"roundedBox", "sphere", "capsule", "cylinder"}) {
        std::optional<MeshData> full = makePrimitive(name, Detail::Full);
        std::optional<MeshData> coarse = makePrimitive(name, Detail::Coarse);
        std::optional<MeshData> least = makePrimitive(name, Detail::Least);
        ASSERT_TRUE(full && coarse && least) << name;
        EXPECT_LE(coarse->indices.size() * 3, full->indices.size() * 2) << name;
        EXPECT_LE(least->indices.size(), coarse->indices.size()) << name;
        if (std::string_view(name) != "roundedBox") { // its flat faces are cut once already
            EXPECT_LE(least->indices.size() * 2, full->indices.size()) << name;
        }
        glm::vec3 a = extent(*full);
        for (const MeshData* cut : {&*coarse, &*least}) {
            glm::vec3 b = extent(*cut);
            EXPECT_NEAR(a.x, b.x, 1e-5f) << name;
            EXPECT_NEAR(a.y, b.y, 1e-5f) << name;
            EXPECT_NEAR(a.z, b.z, 1e-5f) << name;
        }
    }
}

TEST(PrimitiveMesh, UnknownNameHasNoMesh) {
    EXPECT_FALSE(makePrimitive("teapot"));
    EXPECT_FALSE(makePrimitive(""));
}

} // namespace
} // namespace lifesim
