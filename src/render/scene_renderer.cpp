#include "render/scene_renderer.h"

#include "engine/world.h"
#include "platform/camera.h"
#include "platform/mesh_renderer.h"
#include "platform/minimap.h"
#include "render/primitive_mesh.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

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
constexpr float kFogDensity = 0.0075f;

// The game's axes have Z forward; OpenGL's camera looks down -Z.
const glm::mat4 kFlipZ = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1));

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLight;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vLight = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLight;
uniform vec4 uColor;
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

float sunVisibility(float facing) {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float bias = 0.0008 + 0.002 * (1.0 - facing);
    float lit = 0.0;
    // Four filtered taps, each itself an average of four depth tests: a soft edge for little.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            lit += texture(uShadow, vec3(p.xy + (vec2(x, y) - 0.5) * uShadowTexel * 1.5, p.z - bias));
    return lit / 4.0;
}

void main() {
    vec4 albedo = uColor * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    float facing = max(dot(n, -uSunTravel), 0.0);
    // Wrapped light keeps the sides facing away from the sun warm rather than flat.
    float diffuse = max((dot(n, -uSunTravel) + 0.25) / 1.25, 0.0);
    float sun = diffuse * (facing > 0.0 ? sunVisibility(facing) : 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 color = albedo.rgb * (ambient + uSunColor * sun * 0.85);
    float d = length(vWorld - uEye) * uFogDensity;
    color = mix(color, uFogColor, 1.0 - exp(-d * d));
    fragColor = vec4(color, albedo.a);
}
)";

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPos, 1.0); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunTravel;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float up = dir.y;
    vec3 color = mix(uHorizon, uZenith, smoothstep(0.0, 0.55, up));
    color = mix(color, uHorizon * 0.92, smoothstep(0.0, -0.3, up));
    float sun = max(dot(dir, -uSunTravel), 0.0);
    color += vec3(1.0, 0.85, 0.6) * (pow(sun, 600.0) * 1.5 + pow(sun, 12.0) * 0.18);
    fragColor = vec4(color, 1.0);
}
)";

glm::mat4 localMatrix(const Transform& t) {
    Vec3 p = t.localPosition(), s = t.localScale();
    Quat q = t.localRotation();
    return glm::translate(glm::mat4(1), glm::vec3(p.x, p.y, p.z)) *
           glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z)) *
           glm::scale(glm::mat4(1), glm::vec3(s.x, s.y, s.z));
}

glm::mat4 withoutScale(const glm::mat4& m) {
    glm::mat4 r = m;
    for (int i = 0; i < 3; ++i) {
        glm::vec3 axis(m[i]);
        float length = glm::length(axis);
        r[i] = glm::vec4(length > 0 ? axis / length : axis, 0);
    }
    return r;
}

void setVec3(const GlProgram& p, const char* name, const glm::vec3& v) {
    glUniform3fv(p.uniform(name), 1, glm::value_ptr(v));
}

} // namespace

SceneRenderer::~SceneRenderer() {
    for (auto& [name, m] : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        glDeleteVertexArrays(1, &m.vao);
    }
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
}

bool SceneRenderer::init(std::string& error) {
    if (!lit_.build(kLitVertex, kLitFragment, error)) return false;
    if (!depth_.build(kDepthVertex, kDepthFragment, error)) return false;
    if (!sky_.build(kSkyVertex, kSkyFragment, error)) return false;
    glGenVertexArrays(1, &skyVao_);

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
    if (!complete) {
        error = "the shadow map's framebuffer is incomplete";
        return false;
    }
    return true;
}

const SceneRenderer::Mesh* SceneRenderer::mesh(const std::string& name) {
    if (auto it = meshes_.find(name); it != meshes_.end()) return &it->second;
    std::optional<MeshData> data = makePrimitive(name);
    if (!data) return nullptr;
    Mesh m;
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
    glBindVertexArray(0);
    m.count = GLsizei(data->indices.size());
    return &(meshes_[name] = m);
}

void SceneRenderer::walk(const GameObject& object, const glm::mat4& parent, int& order) {
    if (!object.activeInHierarchy()) return;
    glm::mat4 world = parent * localMatrix(object.transform());
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* r = dynamic_cast<const MeshRenderer*>(c.get())) {
            const Mesh* m = mesh(r->mesh);
            if (!m) continue;
            Color mc = r->material ? r->material->color : Color{};
            GLuint texture = textures_.get(r->material ? r->material->mainTexture : nullptr);
            items_.push_back({m, world,
                              glm::vec4(mc.r * r->color.r, mc.g * r->color.g, mc.b * r->color.b,
                                        mc.a * r->color.a),
                              texture});
        } else if (auto* camera = dynamic_cast<const Camera*>(c.get())) {
            if (!hasCamera_ || camera->depth >= bestDepth_) {
                hasCamera_ = true;
                bestDepth_ = camera->depth;
                cameraWorld_ = withoutScale(world);
                fov_ = camera->fieldOfView;
                near_ = camera->nearClip;
                far_ = camera->farClip;
            }
        } else if (auto* minimap = dynamic_cast<const Minimap*>(c.get())) {
            hasMinimap_ = true;
            Vec3 p = minimap->target ? minimap->target->transform().position()
                                     : object.transform().position();
            minimapCentre_ = {p.x, p.y, p.z};
        }
    }
    ++order;
    for (const auto& child : object.children()) walk(*child, world, order);
}

void SceneRenderer::collect(const World& world) {
    items_.clear();
    hasCamera_ = false;
    hasMinimap_ = false;
    int order = 0;
    for (const auto& root : world.sceneRoots()) walk(*root, glm::mat4(1), order);
    for (const auto& root : world.survivors()) walk(*root, glm::mat4(1), order);
    // Opaque first, then what shows through, each group in the order found.
    std::stable_partition(items_.begin(), items_.end(),
                          [](const Item& i) { return i.color.a >= 0.999f; });
}

bool SceneRenderer::minimapCentre(glm::vec3& centre) const {
    centre = minimapCentre_;
    return hasMinimap_ && hasCamera_;
}

void SceneRenderer::drawShadowMap(const glm::vec3& focus, float radius) {
    glm::mat4 view = glm::lookAt(focus - kSunTravel * 60.f, focus, glm::vec3(0, 1, 0));
    glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 1.f, 160.f);
    // Whole texels only, so the shadows' edges do not crawl as the camera moves.
    glm::mat4 lightViewProj = projection * view;
    glm::vec4 origin = lightViewProj * glm::vec4(0, 0, 0, 1);
    float texels = shadowSize_ / 2.f;
    glm::vec2 snapped = glm::round(glm::vec2(origin) * texels) / texels;
    glm::mat4 snap = glm::translate(glm::mat4(1), glm::vec3(snapped - glm::vec2(origin), 0));
    lightViewProj_ = snap * lightViewProj;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.f);
    depth_.use();
    glUniformMatrix4fv(depth_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj_));
    GLint model = depth_.uniform("uModel");
    for (const Item& item : items_) {
        if (item.color.a < 0.5f) continue;
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(item.model));
        glBindVertexArray(item.mesh->vao);
        glDrawElements(GL_TRIANGLES, item.mesh->count, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::drawSky(const glm::mat4& viewProj) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    sky_.use();
    glm::mat4 inverse = glm::inverse(viewProj);
    glUniformMatrix4fv(sky_.uniform("uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(inverse));
    setVec3(sky_, "uZenith", kZenith);
    setVec3(sky_, "uHorizon", kHorizon);
    setVec3(sky_, "uSunTravel", kSunTravel);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::drawItems(const glm::mat4& viewProj, const glm::vec3& eye, float fogDensity) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    lit_.use();
    glUniformMatrix4fv(lit_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(lit_.uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj_));
    glUniform1i(lit_.uniform("uTexture"), 0);
    glUniform1i(lit_.uniform("uShadow"), 1);
    glUniform1f(lit_.uniform("uShadowTexel"), 1.f / shadowSize_);
    setVec3(lit_, "uSunTravel", kSunTravel);
    setVec3(lit_, "uSunColor", kSunColor);
    setVec3(lit_, "uAmbientSky", kAmbientSky);
    setVec3(lit_, "uAmbientGround", kAmbientGround);
    setVec3(lit_, "uFogColor", kHorizon);
    glUniform1f(lit_.uniform("uFogDensity"), fogDensity);
    setVec3(lit_, "uEye", eye);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);
    GLint model = lit_.uniform("uModel"), normal = lit_.uniform("uNormalMatrix"),
          color = lit_.uniform("uColor");
    GLuint bound = 0;
    for (const Item& item : items_) {
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(item.model));
        glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
        glUniformMatrix3fv(normal, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(color, 1, glm::value_ptr(item.color));
        if (item.texture != bound) glBindTexture(GL_TEXTURE_2D, bound = item.texture);
        glBindVertexArray(item.mesh->vao);
        glDrawElements(GL_TRIANGLES, item.mesh->count, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
}

void SceneRenderer::drawMain(const Viewport& viewport) {
    float aspect = float(viewport.width) / float(std::max(viewport.height, 1));
    glm::mat4 cameraWorld = cameraWorld_;
    if (!hasCamera_) // the menus' sky: looking a little upwards, the warm horizon below
        cameraWorld = glm::rotate(glm::mat4(1), glm::radians(-12.f), glm::vec3(1, 0, 0));
    glm::mat4 projection =
        glm::perspective(glm::radians(hasCamera_ ? fov_ : 50.f), aspect, near_, far_);
    glm::mat4 viewProj = projection * kFlipZ * glm::inverse(cameraWorld);
    glm::vec3 eye(cameraWorld[3]);

    if (hasCamera_ && !items_.empty()) {
        glm::vec3 forward(cameraWorld[2]);
        drawShadowMap(eye + forward * 14.f, 28.f);
    }
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glClear(GL_DEPTH_BUFFER_BIT);
    drawSky(viewProj);
    if (hasCamera_) drawItems(viewProj, eye, kFogDensity);
}

void SceneRenderer::drawMinimap(const Viewport& viewport, float halfExtent) {
    glm::vec3 c = minimapCentre_;
    // From above, north (+Z) up the map: a view whose -Z looks down the world's -Y.
    glm::mat4 view(1);
    view[0] = {1, 0, 0, 0};
    view[1] = {0, 0, 1, 0};
    view[2] = {0, 1, 0, 0};
    view[3] = {-c.x, -c.z, -(c.y + 80), 1};
    glm::mat4 viewProj =
        glm::ortho(-halfExtent, halfExtent, -halfExtent, halfExtent, 1.f, 200.f) * view;
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glClearColor(kMinimapGround.r, kMinimapGround.g, kMinimapGround.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawItems(viewProj, c + glm::vec3(0, 80, 0), 0);
    glDisable(GL_SCISSOR_TEST);
}

} // namespace lifesim
