// The 3D layer: the MeshRenderers of the objects active in the hierarchy, seen from the view
// camera the host names (the engine's rule, engine/view_camera.h), lit by one warm directional sun
// with a soft shadow map and a sky-and-ground ambient, over a sky gradient, fading into the haze
// of the horizon with distance. With no camera only the sky is drawn (the menus stand on it). The
// minimap is the same world seen from above.
//
// Each view draws only what its volume holds (a bounding sphere per object against the view's
// planes), the opaque objects nearest first so that the depth test spares the pixels behind them,
// one instanced draw per run of objects with the same mesh and texture, only their outward faces;
// the sky fills what is left, and what shows through comes last, farthest first. The minimap
// copies the still part of the town from its picture (minimap_picture.h) and draws over it only
// what moves or has changed since (minimap_ledger.h).
#pragma once

#include "render/destination_markers.h"
#include "render/gl_program.h"
#include "render/minimap_ledger.h"
#include "render/minimap_picture.h"
#include "render/primitive_mesh.h"
#include "render/render_quality.h"
#include "render/sign_texts.h"
#include "render/texture_cache.h"
#include "render/viewport.h"
#include "render/world_particles.h"

#include <glm/glm.hpp>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lifesim {

class World;
class GameObject;
class Camera;

class SceneRenderer {
public:
    explicit SceneRenderer(TextureCache& textures) : textures_(textures) {}
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    Status init(const RenderQuality& quality);
    // Collects what the world shows this frame, seen from the view camera (none: the sky alone);
    // then draw the views.
    void collect(const World& world, const Camera* view);
    bool hasCamera() const { return hasCamera_; }
    // Over the sky, or without it (a picture's plain background, cleared by the caller).
    void drawMain(const Viewport& viewport, bool sky = true);
    // The minimap's view, when the world has an active minimap: true with its centre.
    [[nodiscard]] bool minimapCentre(glm::vec3& centre) const;
    // Where the minimap's target faces on the map: radians anticlockwise from east.
    float minimapHeading() const { return minimapHeading_; }
    void drawMinimap(const Viewport& viewport, float halfExtent);
    // The destination markers active this frame, where they stand.
    const std::vector<WorldMarker>& markers() const { return markers_; }
    // The view camera's projection for a view of this aspect; only with a camera.
    glm::mat4 viewProjection(float aspect) const;

private:
    struct Mesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
        glm::vec3 half{0};            // of the box round the unit mesh's origin that holds it
        float radius = 0;             // of the sphere round that origin that holds it
        const Mesh* coarse = nullptr; // the same primitive cut more coarsely (itself if none)
        const Mesh* least = nullptr;  // and cut most coarsely (itself if none)
    };
    struct Item {
        const Mesh* mesh;
        GLuint texture;
        bool mirrored; // a negative scale turns the faces inside out
        glm::mat4 model;
        glm::vec4 color;
        glm::vec3 centre;
        float radius;
        float height;       // reach along the world's up
        float distance;     // from the eye of the view being drawn
        const void* source; // the renderer it comes from
        bool pictured;      // the minimap's picture shows it as it is
        const Mesh* drawn;  // the mesh or its coarse cut, for the view being drawn
    };
    // One view's planes: a sphere outside any of them is not drawn.
    using Frustum = std::array<glm::vec4, 6>;
    struct LitUniforms {
        GLint viewProj, lightViewProj, texture, shadow, shadowTexel, sunTravel, sunColor,
            ambientSky, ambientGround, fogColor, fogDensity, eye;
    };

    // The full mesh of a primitive, made with its coarse cut the first time it is asked for.
    const Mesh* mesh(const std::string& name);
    const Mesh* upload(const std::string& key, const std::optional<MeshData>& data);
    void walk(const GameObject& object, const glm::mat4& parent);
    static Frustum frustumOf(const glm::mat4& viewProj);
    // The visible items of a view into visible_, in drawing order: opaque nearest first in runs of
    // one mesh and texture, then the see-through ones farthest first; opaqueCount_ is the split.
    // An item whose radius is under coarseBelow times its distance is drawn with its coarse mesh
    // (under the quality's leastBelow times it, with its least);
    // with kOffView (the shadow map, the minimap), every item with the quality's offViewDetail.
    void gather(const Frustum& frustum, const glm::vec3& eye, float coarseBelow);
    // Writes the instance data of visible_ and draws it in runs.
    void drawVisible(size_t first, size_t last);
    // The shadow map of the square of this radius about focus; of the minimap's still things only
    // when stillOnly.
    void drawShadowMap(const glm::vec3& focus, float radius, bool stillOnly);
    // Whether any of the item's bounding sphere lies in the square the shadow map covers.
    bool inShadowMap(const Item& item) const;
    // The lit program with this view's uniforms.
    void useLit(const glm::mat4& viewProj, const glm::vec3& eye, float fogDensity);
    void setLitUniforms(const LitUniforms& u, const glm::mat4& viewProj, const glm::vec3& eye,
                        float fogDensity);
    void drawOpaque();
    void drawSeeThrough();
    void drawSky(const glm::mat4& cameraWorld, float fov, float aspect);
    // Tells the minimap's ledger what this frame holds, and marks what its picture shows.
    void trackForMinimap();
    // Keeps of visible_ only the items that pass, in their order.
    template <typename Keep> void keepVisible(Keep keep);
    // A new picture of the still town around the map's centre.
    void bakeMinimap(float halfExtent, int pixels);

    TextureCache& textures_;
    // The lit program's cuts: bit 0 textured, bit 1 reading the shadow map.
    std::array<GlProgram, 4> lit_;
    std::array<LitUniforms, 4> litUniforms_{};
    GlProgram depth_, sky_;
    GLuint plainTexture_ = 0; // runs of it draw with the cuts that read no texel
    bool litDrawing_ = false; // the runs take their lit program; else the depth program is on
    GLint depthViewProj_ = -1, skyRayBasis_ = -1, skyZenith_ = -1, skyHorizon_ = -1,
          skySunTravel_ = -1;
    GLuint skyVao_ = 0;
    GLuint instanceVbo_ = 0;
    size_t instanceCapacity_ = 0; // bytes
    GLuint shadowFbo_ = 0, shadowTexture_ = 0;
    int shadowSize_ = 1024;
    float coarseBelow_ = 0.015f; // the quality's
    Detail offViewDetail_ = Detail::Coarse;
    float leastBelow_ = 0;
    glm::mat4 lightViewProj_{1};
    float shadowRadius_ = 1; // half the width of the square the shadow map covers, in metres
    std::map<std::string, Mesh, std::less<>> meshes_;

    SignTexts signs_;
    WorldParticles particles_;
    std::vector<WorldMarker> markers_;

    std::vector<Item> items_;
    std::vector<const Item*> visible_;
    size_t opaqueCount_ = 0;
    std::vector<float> instances_;
    bool hasCamera_ = false;
    glm::mat4 cameraWorld_{1};
    float fov_ = 60, near_ = 0.1f, far_ = 500;
    bool hasMinimap_ = false;
    glm::vec3 minimapCentre_{0};
    float minimapHeading_ = 0;
    MinimapLedger ledger_;
    MinimapPicture picture_;
};

} // namespace lifesim
