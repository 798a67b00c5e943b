// The 3D layer: the MeshRenderers of the objects active in the hierarchy, seen from the active
// camera (the active-and-enabled Camera with the highest depth, the last in tree order among
// equals), lit by one warm directional sun with a soft shadow map and a sky-and-ground ambient,
// over a sky gradient, fading into the haze of the horizon with distance. With no camera only the
// sky is drawn (the menus stand on it). The minimap is the same world seen from above.
#pragma once

#include "render/gl_program.h"
#include "render/texture_cache.h"

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <vector>

namespace lifesim {

class World;
class GameObject;
class MeshRenderer;
class Camera;

struct Viewport {
    int x, y, width, height; // pixels, GL's origin (bottom left)
};

class SceneRenderer {
public:
    explicit SceneRenderer(TextureCache& textures) : textures_(textures) {}
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool init(std::string& error);
    // Collects what the world shows this frame; then draw the views.
    void collect(const World& world);
    bool hasCamera() const { return hasCamera_; }
    void drawMain(const Viewport& viewport);
    // The minimap's view, when the world has an active minimap: true with its centre.
    bool minimapCentre(glm::vec3& centre) const;
    void drawMinimap(const Viewport& viewport, float halfExtent);

private:
    struct Mesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
    };
    struct Item {
        const Mesh* mesh;
        glm::mat4 model;
        glm::vec4 color;
        GLuint texture;
    };
    const Mesh* mesh(const std::string& name);
    void walk(const GameObject& object, const glm::mat4& parent, int& order);
    void drawShadowMap(const glm::vec3& focus, float radius);
    void drawItems(const glm::mat4& viewProj, const glm::vec3& eye, float fogDensity);
    void drawSky(const glm::mat4& viewProj);

    TextureCache& textures_;
    GlProgram lit_, depth_, sky_;
    GLuint skyVao_ = 0;
    GLuint shadowFbo_ = 0, shadowTexture_ = 0;
    int shadowSize_ = 1024;
    glm::mat4 lightViewProj_{1};
    std::map<std::string, Mesh> meshes_;
    std::vector<std::string> unknownMeshes_;

    std::vector<Item> items_;
    bool hasCamera_ = false;
    int bestDepth_ = 0;
    glm::mat4 cameraWorld_{1};
    float fov_ = 60, near_ = 0.1f, far_ = 500;
    bool hasMinimap_ = false;
    glm::vec3 minimapCentre_{0};
};

} // namespace lifesim
