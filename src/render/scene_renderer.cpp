#include "render/scene_renderer.h"

#include "engine/world.h"
#include "platform/camera.h"
#include "platform/map_marker.h"
#include "platform/mesh_renderer.h"
#include "platform/minimap.h"
#include "platform/particle_emitter.h"
#include "platform/sign_text.h"
#include "render/primitive_mesh.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

namespace lifesim {

namespace {

// The look of the place: a warm low sun, a clear sky fading to a peach horizon, and that
// horizon's haze on everything far away.
const glm::vec3 kSunTravel = glm::normalize(glm::vec3(0.45f, -0.75f, 0.5f));
const glm::vec3 kSunColor{1.05f, 0.93f, 0.78f};
const glm::vec3 kAmbientSky{0.42f, 0.5f, 0.62f};
const glm::vec3 kAmbientGround{0.42f, 0.34f, 0.27f};
const glm::vec3 kZenith{0.32f, 0.56f, 0.88f};
const glm::vec3 kHorizon{0.98f, 0.84f, 0.68f};
const glm::vec3 kMinimapGround{0.55f, 0.66f, 0.45f};
// Fog grows with the square of distance: at 100 units d is 0.75 and 1 - exp(-0.5625) gives 43%
// haze, at 200 units about 89%.
constexpr float kFogDensity = 0.0075f;

// The game's axes have Z forward; OpenGL's camera looks down -Z.
const glm::mat4 kFlipZ = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1));

// Thinner than this (metres, up and down), an object casts no shadow.
constexpr float kFlatCaster = 0.12f;

// Per instance: the model matrix (locations 3 to 6), the colour (7) and the normal matrix (8 to
// 10), as floats one after the other.
constexpr int kInstanceFloats = 16 + 4 + 9;

// The view draws a curved thing small on the screen with its coarse mesh (the quality's
// coarseBelow), or smaller still with its least (leastBelow); the shadow map and the minimap, whose
// texels are coarser than the view's pixels, draw every one with the quality's offViewDetail.
constexpr float kOffView = 1e30f;
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);

// The lit program, both stages preceded by the version and the cut's settings: SOFT_SHADOWS (four
// filtered taps a pixel, else one), SHADOWED (0 for the runs that lie wholly outside the shadow
// map, where every pixel would find itself in the sun), TEXTURED, and PER_VERTEX: on a software
// rasteriser what depends only on the surface's facing (the sky and ground light, the sun's
// angle, the shadow map's coordinates) is worked out at the corners and carried across, leaving
// to each pixel the shadow, the viewer's fill light and the haze, which depend on the distance.
// Over a flat face, the game's usual, both give the same picture.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in mat3 aNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec2 vUv;
out vec4 vColor;
#if PER_VERTEX
uniform vec3 uSunTravel;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uEye;
out vec3 vToEye;
out vec3 vAmbient;
out vec2 vSunAndFacingEye; // the sun's wrapped light before shadow; the normal along vToEye
#if SHADOWED
out vec3 vShadowCoord;     // in the map, the depth less its bias
#endif
#else
out vec3 vWorld;
out vec3 vNormal;
out vec4 vLight;
#endif
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    vUv = aUv;
    vColor = aColor;
#if PER_VERTEX
    vec3 n = normalize(aNormalMatrix * aNormal);
    float towardsSun = dot(n, -uSunTravel);
    float facing = max(towardsSun, 0.0);
    // Wrapped light keeps the sides facing away from the sun warm rather than flat.
    float sun = facing > 0.0 ? max((towardsSun + 0.25) / 1.25, 0.0) : 0.0;
    vAmbient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vToEye = uEye - world.xyz;
    vSunAndFacingEye = vec2(sun, dot(n, vToEye));
#if SHADOWED
    vec4 light = uLightViewProj * world;
    vShadowCoord = light.xyz / light.w * 0.5 + 0.5;
    vShadowCoord.z -= 0.0008 + 0.002 * (1.0 - facing);
#endif
#else
    vWorld = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vLight = uLightViewProj * world;
#endif
    gl_Position = uViewProj * world;
}
)";

const char* kLitFragment = R"(
in vec2 vUv;
in vec4 vColor;
#if PER_VERTEX
in vec3 vToEye;
in vec3 vAmbient;
in vec2 vSunAndFacingEye;
#if SHADOWED
in vec3 vShadowCoord;
#endif
#else
in vec3 vWorld;
in vec3 vNormal;
in vec4 vLight;
#endif
uniform sampler2D uTexture;
uniform sampler2DShadow uShadow;
uniform float uShadowTexel;
uniform vec3 uSunTravel;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uEye;
out vec4 fragColor;
const vec3 kFill = vec3(0.36, 0.32, 0.27);

// p: the point in the shadow map, its depth less the bias.
float sunVisibility(vec3 p) {
#if !SHADOWED
    return 1.0;
#else
    // The shadows fade out towards the map's edge rather than stopping at a line.
    float edge = min(min(p.x, 1.0 - p.x), min(p.y, 1.0 - p.y));
    if (edge <= 0.0 || p.z > 1.0) return 1.0;
#if SOFT_SHADOWS
    float lit = 0.0;
    // Four filtered taps, each itself an average of four depth tests: a soft edge for little.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            lit += texture(uShadow, vec3(p.xy + (vec2(x, y) - 0.5) * uShadowTexel * 1.5, p.z));
    lit /= 4.0;
#else
    // One filtered tap, four depth tests: a texel's soft edge, where every tap costs.
    float lit = texture(uShadow, p);
#endif
    return mix(1.0, lit, smoothstep(0.0, 0.12, edge));
#endif
}

void main() {
#if TEXTURED
    vec4 albedo = vColor * texture(uTexture, vUv);
#else
    vec4 albedo = vColor; // plain white: no texel to read
#endif
#if PER_VERTEX
#if SHADOWED
    float sun = vSunAndFacingEye.x * sunVisibility(vShadowCoord);
#else
    float sun = vSunAndFacingEye.x;
#endif
    vec3 ambient = vAmbient;
    vec3 toEye = vToEye;
    float eyeDistanceSquared = dot(toEye, toEye);
    float eyeDistance = sqrt(eyeDistanceSquared);
    float facingEye = vSunAndFacingEye.y / max(eyeDistance, 1e-4);
#else
    vec3 n = normalize(vNormal);
    float towardsSun = dot(n, -uSunTravel);
    float facing = max(towardsSun, 0.0);
    // Wrapped light keeps the sides facing away from the sun warm rather than flat.
    float diffuse = max((towardsSun + 0.25) / 1.25, 0.0);
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    p.z -= 0.0008 + 0.002 * (1.0 - facing);
    float sun = diffuse * (facing > 0.0 ? sunVisibility(p) : 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 toEye = uEye - vWorld;
    float eyeDistanceSquared = dot(toEye, toEye);
    float eyeDistance = sqrt(eyeDistanceSquared);
    float facingEye = dot(n, toEye / max(eyeDistance, 1e-4));
#endif
    // A soft warm light from the viewer on what is near and out of the sun, so that rooms, shops
    // and the shade under a roof read as clearly as the street.
    float nearby = 1.0 - smoothstep(10.0, 30.0, eyeDistance);
    float fill = (0.35 + 0.65 * max(facingEye, 0.0)) * nearby;
    vec3 color = albedo.rgb * (ambient + uSunColor * sun * 0.85 + kFill * fill * (1.0 - sun));
    color = mix(color, uFogColor, 1.0 - exp(-eyeDistanceSquared * uFogDensity * uFogDensity));
    fragColor = vec4(color, albedo.a);
}
)";

// Position and model matrix keep the locations they have in the lit shader, so the shadow pass can
// use the same vertex arrays and drawVisible; the colour and normal attributes are simply not
// read.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * aModel * vec4(aPos, 1.0); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// One triangle over the whole screen at the far plane, so that it fills only what nothing else
// covers. The ray through a pixel is linear across the screen: right, up and forward of the view
// scaled to the field of view.
const char* kSkyVertex = R"(#version 330 core
uniform mat3 uRayBasis;
out vec3 vRay;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vRay = uRayBasis * vec3(p, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The gradient reaches the zenith colour at dir.y = 0.55, about 33 degrees up. The two powers draw
// the sun: 600 gives a tight disc that falls to half about 3 degrees from its centre, 12 a wide
// glow that does so near 19 degrees.
const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunTravel;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    float up = dir.y;
    vec3 color = mix(uHorizon, uZenith, smoothstep(0.0, 0.55, up));
    color = mix(color, uHorizon * 0.92, smoothstep(0.0, -0.3, up));
    float sun = max(dot(dir, -uSunTravel), 0.0);
    color += vec3(1.0, 0.85, 0.6) * (pow(sun, 600.0) * 1.5 + pow(sun, 12.0) * 0.18);
    fragColor = vec4(color, 1.0);
}
)";

// Applied right to left: scale, then turn, then move. Another order would scale the offset or
// shear the turned object. glm's quaternion constructor takes w first.
glm::mat4 localMatrix(const Transform& t) {
    Vec3 p = t.localPosition(), s = t.localScale();
    Quat q = t.localRotation();
    return glm::translate(glm::mat4(1), glm::vec3(p.x, p.y, p.z)) *
           glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z)) *
           glm::scale(glm::mat4(1), glm::vec3(s.x, s.y, s.z));
}

// Where a transform stands and how it is turned in the world, without its scale.
glm::mat4 placement(const Transform& t) {
    // Without the scale the matrix's axes stay unit length, so drawMain can step 14 units along
    // forward and drawSky can size its rays by the field of view alone.
    Vec3 p = t.position();
    Quat q = t.rotation();
    return glm::translate(glm::mat4(1), glm::vec3(p.x, p.y, p.z)) *
           glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
}

void setVec3(GLint location, const glm::vec3& v) {
    glUniform3fv(location, 1, glm::value_ptr(v));
}

} // namespace

// The OpenGL context must still be current here. The guards let a renderer whose init was not run,
// or stopped early, be destroyed without deleting names it does not have; meshes_ needs none, as
// mesh() stores an entry only after making all three of its objects.
SceneRenderer::~SceneRenderer() {
    for (auto& [name, m] : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        glDeleteVertexArrays(1, &m.vao);
    }
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
}

Status SceneRenderer::init(const RenderQuality& quality) {
    shadowSize_ = quality.shadowSize;
    coarseBelow_ = quality.coarseBelow;
    offViewDetail_ = quality.offViewDetail;
    leastBelow_ = quality.leastBelow;
    // The lit program in four cuts: for textured runs and for the plain white ones (most of the
    // town), which read no texel; each for runs the shadow map reaches and for those it does not,
    // which read no shadow.
    for (int cut = 0; cut < 4; ++cut) {
        bool textured = cut & 1, shadowed = cut & 2;
        std::string settings = "#version 330 core\n";
        settings += quality.softShadows ? "#define SOFT_SHADOWS 1\n" : "#define SOFT_SHADOWS 0\n";
        settings += quality.perVertexLight ? "#define PER_VERTEX 1\n" : "#define PER_VERTEX 0\n";
        settings += textured ? "#define TEXTURED 1\n" : "#define TEXTURED 0\n";
        settings += shadowed ? "#define SHADOWED 1\n" : "#define SHADOWED 0\n";
        std::string vertex = settings + kLitVertex, fragment = settings + kLitFragment;
        if (Status built = lit_[cut].build(vertex.c_str(), fragment.c_str()); !built) return built;
    }
    plainTexture_ = textures_.white();
    if (Status built = depth_.build(kDepthVertex, kDepthFragment); !built) return built;
    if (Status built = sky_.build(kSkyVertex, kSkyFragment); !built) return built;
    auto uniformsOf = [](const GlProgram& p) -> LitUniforms {
        return {p.uniform("uViewProj"), p.uniform("uLightViewProj"), p.uniform("uTexture"),
                p.uniform("uShadow"),   p.uniform("uShadowTexel"),   p.uniform("uSunTravel"),
                p.uniform("uSunColor"), p.uniform("uAmbientSky"),    p.uniform("uAmbientGround"),
                p.uniform("uFogColor"), p.uniform("uFogDensity"),    p.uniform("uEye")};
    };
    for (int cut = 0; cut < 4; ++cut) litUniforms_[cut] = uniformsOf(lit_[cut]);
    depthViewProj_ = depth_.uniform("uViewProj");
    skyRayBasis_ = sky_.uniform("uRayBasis");
    skyZenith_ = sky_.uniform("uZenith");
    skyHorizon_ = sky_.uniform("uHorizon");
    skySunTravel_ = sky_.uniform("uSunTravel");
    if (Status made = signs_.init(); !made) return made;
    if (Status made = particles_.init(); !made) return made;
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &instanceVbo_);

    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) return fail("the shadow map's framebuffer is incomplete");
    return {};
}

const SceneRenderer::Mesh* SceneRenderer::mesh(const std::string& name) {
    if (auto it = meshes_.find(name); it != meshes_.end()) return &it->second;
    const Mesh* full = upload(name, makePrimitive(name, Detail::Full));
    if (!full) return nullptr;
    const Mesh* coarse = upload(name + "/coarse", makePrimitive(name, Detail::Coarse));
    const Mesh* least = upload(name + "/least", makePrimitive(name, Detail::Least));
    meshes_[name].coarse = coarse ? coarse : full;
    meshes_[name].least = least ? least : meshes_[name].coarse;
    return full;
}

const SceneRenderer::Mesh* SceneRenderer::upload(const std::string& key,
                                                 const std::optional<MeshData>& data) {
    if (!data) return nullptr;
    Mesh m;
    for (const MeshVertex& v : data->vertices) {
        glm::vec3 p(v.position[0], v.position[1], v.position[2]);
        m.half = glm::max(m.half, glm::abs(p));
        m.radius = std::max(m.radius, glm::length(p));
    }
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data->vertices.size() * sizeof(MeshVertex)),
                 data->vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data->indices.size() * sizeof(std::uint32_t)),
                 data->indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // The instance attributes read the shared instance buffer; each run points them at its part.
    for (GLuint location = 3; location <= 10; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    m.count = GLsizei(data->indices.size());
    m.coarse = m.least = nullptr; // the full mesh's own, set by mesh()
    return &(meshes_[key] = m);
}

void SceneRenderer::walk(const GameObject& object, const glm::mat4& parent) {
    if (!object.activeInHierarchy()) return;
    glm::mat4 world = parent * localMatrix(object.transform());
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* r = dynamic_cast<const MeshRenderer*>(c.get())) {
            const Mesh* m = mesh(r->mesh);
            if (!m) continue;
            Color mc = r->material ? r->material->color : Color{};
            GLuint texture = textures_.get(r->material ? r->material->mainTexture : nullptr);
            glm::mat3 axes(world);
            float scale =
                std::max({glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])});
            // How far the mesh reaches up and down: the world's up of each of its half-extents.
            float height = 2 * (std::abs(axes[0].y) * m->half.x + std::abs(axes[1].y) * m->half.y +
                                std::abs(axes[2].y) * m->half.z);
            items_.push_back({m, texture, glm::determinant(axes) < 0, world,
                              glm::vec4(mc.r * r->color.r, mc.g * r->color.g, mc.b * r->color.b,
                                        mc.a * r->color.a),
                              glm::vec3(world[3]), m->radius * scale, height, 0, r, false, m});
        } else if (auto* sign = dynamic_cast<const SignText*>(c.get())) {
            signs_.add(world, *sign);
        } else if (auto* fx = dynamic_cast<const ParticleEmitter*>(c.get())) {
            if (!fx->onScreen() && !fx->particles().empty()) particles_.add(*fx);
        } else if (auto* marker = dynamic_cast<const MapMarker*>(c.get())) {
            markers_.push_back({glm::vec3(world[3]), marker});
        } else if (auto* minimap = dynamic_cast<const Minimap*>(c.get())) {
            hasMinimap_ = true;
            Vec3 p = minimap->target ? minimap->target->transform().position()
                                     : object.transform().position();
            minimapCentre_ = {p.x, p.y, p.z};
            Vec3 f = minimap->target ? minimap->target->transform().forward() : Vec3{0, 0, 1};
            minimapHeading_ = std::atan2(f.z, f.x); // north (+Z) up the map, east (+X) right
        }
    }
    for (const auto& child : object.children()) walk(*child, world);
}

void SceneRenderer::collect(const World& world, const Camera* view) {
    items_.clear();
    signs_.clear();
    particles_.clear();
    markers_.clear();
    hasMinimap_ = false;
    hasCamera_ = view != nullptr;
    if (view) {
        cameraWorld_ = placement(view->transform());
        fov_ = view->fieldOfView;
        near_ = view->nearClip;
        far_ = view->farClip;
    }
    for (const auto& root : world.sceneRoots()) walk(*root, glm::mat4(1));
    for (const auto& root : world.survivors()) walk(*root, glm::mat4(1));
    if (hasMinimap_ && hasCamera_) trackForMinimap();
}

void SceneRenderer::trackForMinimap() {
    ledger_.beginFrame();
    for (Item& item : items_) {
        // A digest of everything that shows: the mesh, the texture, the place and the colour.
        std::uint64_t h = 1469598103934665603ull;
        auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
        mix(reinterpret_cast<std::uintptr_t>(item.mesh));
        mix(item.texture);
        for (float f : std::span<const float, 16>(glm::value_ptr(item.model), 16))
            mix(std::bit_cast<std::uint32_t>(f));
        for (float f : std::span<const float, 4>(glm::value_ptr(item.color), 4))
            mix(std::bit_cast<std::uint32_t>(f));
        item.pictured = ledger_.see(item.source, h);
    }
}

// The centre is written even when the result is false, so callers must test the result before
// using it.
bool SceneRenderer::minimapCentre(glm::vec3& centre) const {
    centre = minimapCentre_;
    return hasMinimap_ && hasCamera_;
}

glm::mat4 SceneRenderer::viewProjection(float aspect) const {
    return glm::perspective(glm::radians(fov_), aspect, near_, far_) * kFlipZ *
           glm::inverse(cameraWorld_);
}

SceneRenderer::Frustum SceneRenderer::frustumOf(const glm::mat4& m) {
    // Each plane is a row of the matrix added to or taken from the last row; normalised so that
    // a sphere's distance to it reads in world units.
    glm::mat4 t = glm::transpose(m);
    // glm stores columns, so the transpose makes t[i] row i. A point is inside when -w <= x <= w,
    // and likewise for y and z, which gives row 3 plus or minus each other row. For a bare
    // orthographic view of half-width 28 the left plane is (1/28, 0, 0, 1), normalised to (1, 0,
    // 0, 28): the distance is x + 28.
    Frustum planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    return planes;
}

void SceneRenderer::gather(const Frustum& frustum, const glm::vec3& eye, float coarseBelow) {
    visible_.clear();
    for (Item& item : items_) {
        bool inside = true;
        for (const glm::vec4& p : frustum)
            if (glm::dot(glm::vec3(p), item.centre) + p.w < -item.radius) {
                inside = false;
                break;
            }
        if (!inside) continue;
        item.distance = glm::length(item.centre - eye);
        if (coarseBelow == kOffView)
            item.drawn = offViewDetail_ == Detail::Least ? item.mesh->least : item.mesh->coarse;
        else if (item.radius < leastBelow_ * item.distance)
            item.drawn = item.mesh->least;
        else
            item.drawn = item.radius < coarseBelow * item.distance ? item.mesh->coarse : item.mesh;
        visible_.push_back(&item);
    }
    auto opaque = [](const Item* i) { return i->color.a >= 0.999f; };
    auto split = std::partition(visible_.begin(), visible_.end(), opaque);
    opaqueCount_ = size_t(split - visible_.begin());
    auto nearer = [](const Item* a, const Item* b) { return a->distance < b->distance; };
    std::sort(visible_.begin(), split, nearer);
    // Runs of one mesh and texture, each run in the order of its nearest object.
    auto sameRun = [](const Item* a, const Item* b) {
        return a->drawn == b->drawn && a->texture == b->texture && a->mirrored == b->mirrored;
    };
    std::vector<const Item*>::iterator runEnd = visible_.begin();
    while (runEnd != split) {
        const Item* head = *runEnd;
        runEnd =
            std::stable_partition(runEnd, split, [&](const Item* i) { return sameRun(i, head); });
    }
    std::sort(split, visible_.end(),
              [](const Item* a, const Item* b) { return a->distance > b->distance; });
}

void SceneRenderer::drawVisible(size_t first, size_t last) {
    if (first >= last) return;
    instances_.clear();
    for (size_t i = first; i < last; ++i) {
        const Item& item = *visible_[i];
        const float* model = glm::value_ptr(item.model);
        instances_.insert(instances_.end(), model, model + 16);
        const float* color = glm::value_ptr(item.color);
        instances_.insert(instances_.end(), color, color + 4);
        glm::mat3 normal = glm::inverseTranspose(glm::mat3(item.model));
        const float* n = glm::value_ptr(normal);
        instances_.insert(instances_.end(), n, n + 9);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // The buffer only grows: made anew each time, a software rasteriser would map fresh memory
    // for it in every view of every frame. Its vertices are read when a draw is made, so writing
    // over it for the next view is safe.
    size_t bytes = instances_.size() * sizeof(float);
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instances_.data());
    GLuint bound = 0;
    const GlProgram* current = nullptr;
    for (size_t runStart = first; runStart < last;) {
        const Item& head = *visible_[runStart];
        size_t runEnd = runStart + 1;
        while (runEnd < last && visible_[runEnd]->drawn == head.drawn &&
               visible_[runEnd]->texture == head.texture &&
               visible_[runEnd]->mirrored == head.mirrored)
            ++runEnd;
        glBindVertexArray(head.drawn->vao);
        auto offset = [&](int floats) {
            return reinterpret_cast<void*>((runStart - first) * kInstanceStride +
                                           size_t(floats) * sizeof(float));
        };
        for (int column = 0; column < 4; ++column)
            glVertexAttribPointer(GLuint(3 + column), 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                                  offset(column * 4));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, kInstanceStride, offset(16));
        for (int column = 0; column < 3; ++column)
            glVertexAttribPointer(GLuint(8 + column), 3, GL_FLOAT, GL_FALSE, kInstanceStride,
                                  offset(20 + column * 3));
        if (head.texture != bound) glBindTexture(GL_TEXTURE_2D, bound = head.texture);
        if (litDrawing_) {
            bool shadowed = false;
            for (size_t i = runStart; i < runEnd && !shadowed; ++i)
                shadowed = inShadowMap(*visible_[i]);
            const GlProgram* program =
                &lit_[(head.texture != plainTexture_ ? 1 : 0) | (shadowed ? 2 : 0)];
            if (program != current) (current = program)->use();
        }
        // Seen through the mirror of the game's Z axis, outward faces wind clockwise on screen;
        // a negative scale turns them the other way.
        glFrontFace(head.mirrored ? GL_CCW : GL_CW);
        glDrawElementsInstanced(GL_TRIANGLES, head.drawn->count, GL_UNSIGNED_INT, nullptr,
                                GLsizei(runEnd - runStart));
        runStart = runEnd;
    }
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
}

void SceneRenderer::drawShadowMap(const glm::vec3& focus, float radius, bool stillOnly) {
    // The sun's eye stands far enough back, and the map reaches deep enough, for all the area.
    float back = std::max(60.f, radius * 2), depth = back + std::max(100.f, radius * 2);
    glm::mat4 view = glm::lookAt(focus - kSunTravel * back, focus, glm::vec3(0, 1, 0));
    glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 1.f, depth);
    // Whole texels only, so the shadows' edges do not crawl as the camera moves.
    glm::mat4 lightViewProj = projection * view;
    glm::vec4 origin = lightViewProj * glm::vec4(0, 0, 0, 1);
    float texels = shadowSize_ / 2.f;
    glm::vec2 snapped = glm::round(glm::vec2(origin) * texels) / texels;
    glm::mat4 snap = glm::translate(glm::mat4(1), glm::vec3(snapped - glm::vec2(origin), 0));
    lightViewProj_ = snap * lightViewProj;
    shadowRadius_ = radius;

    gather(frustumOf(lightViewProj_), focus, kOffView);
    // What shows through casts no shadow (a faint shade is not worth the pass), nor does what lies
    // flat on the ground: the ground itself, roads, paths and rugs would only fill the map.
    size_t casters = 0;
    for (size_t i = 0; i < visible_.size(); ++i) {
        const Item* item = visible_[i];
        if (item->color.a >= 0.5f && item->height > kFlatCaster &&
            (!stillOnly || ledger_.settled(item->source)))
            visible_[casters++] = item;
    }

    GLint target = 0; // the view's own framebuffer, the window's or an offscreen one
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // The faces turned away from the sun: half the work, and the lit faces do not shade
    // themselves.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.f);
    depth_.use();
    litDrawing_ = false;
    glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, glm::value_ptr(lightViewProj_));
    drawVisible(0, casters);
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
}

void SceneRenderer::drawSky(const glm::mat4& cameraWorld, float fov, float aspect) {
    glEnable(GL_DEPTH_TEST);
    // The sky's depth is exactly 1, the value the buffer is cleared to, so a strict less-than test
    // would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    sky_.use();
    float up = std::tan(glm::radians(fov) / 2);
    // Screen corner (1, 1) becomes right * up * aspect + up axis * up + forward. With a 60 degree
    // field of view, up is 0.577, and at 16:9 the sideways part is 1.03. The camera's position
    // plays no part, so the sky does not shift as it moves.
    glm::mat3 basis{glm::vec3(cameraWorld[0]) * up * aspect, glm::vec3(cameraWorld[1]) * up,
                    glm::vec3(cameraWorld[2])};
    glUniformMatrix3fv(skyRayBasis_, 1, GL_FALSE, glm::value_ptr(basis));
    setVec3(skyZenith_, kZenith);
    setVec3(skyHorizon_, kHorizon);
    setVec3(skySunTravel_, kSunTravel);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Must be turned back on, as clearing the depth buffer also obeys this mask.
    glDepthMask(GL_TRUE);
}

bool SceneRenderer::inShadowMap(const Item& item) const {
    // The map is an orthographic square: its clip space is the world's metres over its radius.
    glm::vec4 p = lightViewProj_ * glm::vec4(item.centre, 1);
    float reach = 1 + item.radius / shadowRadius_;
    return std::abs(p.x) < reach && std::abs(p.y) < reach;
}

void SceneRenderer::useLit(const glm::mat4& viewProj, const glm::vec3& eye, float fogDensity) {
    for (int cut = 0; cut < 4; ++cut) {
        lit_[cut].use();
        setLitUniforms(litUniforms_[cut], viewProj, eye, fogDensity);
    }
    litDrawing_ = true;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::setLitUniforms(const LitUniforms& u, const glm::mat4& viewProj,
                                   const glm::vec3& eye, float fogDensity) {
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(u.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj_));
    glUniform1i(u.texture, 0);
    glUniform1i(u.shadow, 1);
    glUniform1f(u.shadowTexel, 1.f / shadowSize_);
    setVec3(u.sunTravel, kSunTravel);
    setVec3(u.sunColor, kSunColor);
    setVec3(u.ambientSky, kAmbientSky);
    setVec3(u.ambientGround, kAmbientGround);
    setVec3(u.fogColor, kHorizon);
    glUniform1f(u.fogDensity, fogDensity);
    setVec3(u.eye, eye);
}

void SceneRenderer::drawOpaque() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    drawVisible(0, opaqueCount_);
}

// Needs the gather that drawOpaque used, as both split visible_ at opaqueCount_. Blending stays on
// afterwards; drawOpaque and drawSky turn it off for themselves.
void SceneRenderer::drawSeeThrough() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawVisible(opaqueCount_, visible_.size());
    glDisable(GL_CULL_FACE);
}

void SceneRenderer::drawMain(const Viewport& viewport, bool sky) {
    float aspect = float(viewport.width) / float(std::max(viewport.height, 1));
    glm::mat4 cameraWorld = cameraWorld_;
    if (!hasCamera_) // the menus' sky: looking a little upwards, the warm horizon below
        cameraWorld = glm::rotate(glm::mat4(1), glm::radians(-12.f), glm::vec3(1, 0, 0));
    float fov = hasCamera_ ? fov_ : 50.f;
    glm::mat4 projection = glm::perspective(glm::radians(fov), aspect, near_, far_);
    glm::mat4 viewProj = projection * kFlipZ * glm::inverse(cameraWorld);
    glm::vec3 eye(cameraWorld[3]);

    if (hasCamera_ && !items_.empty()) {
        glm::vec3 forward(cameraWorld[2]);
        drawShadowMap(eye + forward * 14.f, 28.f, false);
    }
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (hasCamera_) {
        gather(frustumOf(viewProj), eye, coarseBelow_);
        useLit(viewProj, eye, kFogDensity);
        drawOpaque();
        signs_.draw(viewProj, eye);
    }
    if (sky) drawSky(cameraWorld, fov, aspect);
    if (hasCamera_) {
        drawSeeThrough(); // each run takes its lit program
        particles_.draw(viewProj, cameraWorld);
    }
}

template <typename Keep> void SceneRenderer::keepVisible(Keep keep) {
    size_t kept = 0, opaque = 0;
    for (size_t i = 0; i < visible_.size(); ++i) {
        if (!keep(*visible_[i])) continue;
        if (i < opaqueCount_) ++opaque;
        visible_[kept++] = visible_[i];
    }
    visible_.resize(kept);
    opaqueCount_ = opaque;
}

void SceneRenderer::bakeMinimap(float halfExtent, int pixels) {
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glm::mat4 viewProj;
    glm::vec3 c = minimapCentre_;
    float reach = halfExtent * MinimapPicture::kReach;
    // The shadows of the still things over the whole picture, coarser than the view's; the view
    // draws its own again in the next frame.
    drawShadowMap(c, reach, true);
    if (picture_.begin(c, halfExtent, pixels, kMinimapGround, viewProj)) {
        gather(frustumOf(viewProj), c + glm::vec3(0, 80, 0), kOffView);
        keepVisible([&](const Item& item) { return ledger_.settled(item.source); });
        useLit(viewProj, c + glm::vec3(0, 80, 0), 0);
        drawOpaque();
        drawSeeThrough();
        ledger_.baked();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
}

void SceneRenderer::drawMinimap(const Viewport& viewport, float halfExtent) {
    glm::vec3 c = minimapCentre_;
    if (!picture_.covers(c, halfExtent, viewport.width) || ledger_.stale())
        bakeMinimap(halfExtent, viewport.width);
    glm::mat4 viewProj = minimapViewProj(c, halfExtent);
    glm::vec3 eye = c + glm::vec3(0, 80, 0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    bool pictured = picture_.covers(c, halfExtent, viewport.width);
    if (pictured) {
        picture_.copyTo(viewport, c);
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        glClearColor(kMinimapGround.r, kMinimapGround.g, kMinimapGround.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    gather(frustumOf(viewProj), eye, kOffView);
    // Over the picture only what it does not show as it is now, and of that nothing narrower than
    // a pixel (a person's hands, shoes and eyes), which would hardly light one of its own.
    float halfPixel = halfExtent / float(std::max(viewport.width, 1));
    if (pictured)
        keepVisible([&](const Item& item) { return !item.pictured && item.radius >= halfPixel; });
    useLit(viewProj, eye, 0);
    drawOpaque();
    drawSeeThrough();
    glDisable(GL_SCISSOR_TEST);
}

} // namespace lifesim
