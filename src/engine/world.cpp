// The world's making and ending, and the services it hands to components: the SDKs, pictures,
// input, randomness, sound, links and timed behaviour. The frame, the lifecycle, scene changes,
// look-ups and the trace record each have a file of their own (world_*.cpp).
#include "engine/world.h"

#include <algorithm>

#include "engine/component_access.h"
#include "engine/unavailable_ads.h"
#include "engine/unavailable_network.h"
#include "engine/unavailable_purchases.h"
#include "engine/view_camera.h"
#include "platform/camera.h"
#include "platform/key_value_store.h"
#include "platform/music_source.h"
#include "platform/particle_emitter.h"
#include "platform/texture.h"
#include "platform/texture_decode.h"

namespace lifesim {

using CA = ComponentAccess;

namespace {
// Works on its own copy of the settings and replaces only the memory limit, so the default and the
// car navigation get the same one.
NavSettings boundedNav(NavSettings settings, std::size_t maxBuildBytes) {
    settings.maxBuildBytes = maxBuildBytes;
    return settings;
}
} // namespace

World::World(SceneCatalog& catalog, const TypeRegistry& types, KeyValueStore& store,
             WorldOptions options)
    : catalog_(catalog), types_(types), store_(store), options_(std::move(options)),
      scheduler_([this](const Component& c, std::string_view what) {
          // Must not run during construction: record_, which report() writes to, is made after the
          // scheduler and the tweens.
          report(TraceEvent::Kind::Error,
                 c.gameObject().path() + " (" + c.typeInfo().name + "): " + std::string(what));
      }),
      tweens_([this] { return frame_; },
              [this](const GameObject& o, std::string_view what) {
                  report(TraceEvent::Kind::Error, o.path() + ": " + std::string(what));
              }),
      random_(options_.seed), record_(time_, frame_),
      physics_(std::make_unique<PhysicsWorld>(
          [this](const std::string& what) { report(TraceEvent::Kind::Error, what); },
          options_.physics)) {
    // From here on KeyValueStore::shared() reaches this world's store, in place of one bound
    // earlier.
    KeyValueStore::bindShared(&store_);
    // Needs the physics world to exist already. Being declared after physics_, it is also
    // destroyed before it, so its reference holds to the end.
    navigation_ = std::make_unique<NavWorld>(
        *physics_, [this](const std::string& what) { report(TraceEvent::Kind::Error, what); },
        [this](const std::string& what) { report(TraceEvent::Kind::Log, what); }, options_.cacheDir,
        options_.bakedNavDir, boundedNav(NavSettings{}, options_.navMaxBuildBytes),
        boundedNav(carNavSettings(), options_.navMaxBuildBytes));
    // Looked up at each call rather than kept, because the camera can change or go with a scene.
    physics_->setViewSource([this]() -> const Transform* {
        Camera* camera = viewCamera(*this);
        return camera ? &camera->transform() : nullptr;
    });
}

World::~World() {
    // The objects still end properly, so nothing keeps a pointer into them (a static instance
    // clears itself in its destroy hook); only the flush is left to shutdown(), the orderly end.
    std::vector<GameObject*> all;
    for (auto& r : sceneRoots_) all.push_back(r.get());
    for (auto& r : survivors_) all.push_back(r.get());
    // Runs before the store is unbound, so destroy hooks that write through
    // KeyValueStore::shared() still find a bound store.
    destroyNow(all);
    // A newer world may have bound its own store meanwhile; leave that one be.
    if (&KeyValueStore::shared() == &store_) KeyValueStore::bindShared(nullptr);
}

void World::shutdown() {
    std::vector<GameObject*> all;
    for (auto& r : sceneRoots_) all.push_back(r.get());
    for (auto& r : survivors_) all.push_back(r.get());
    destroyNow(all);
    // Comes after the objects have ended, so that what their hooks wrote is flushed too.
    store_.flush();
}

// ---- services ----

AdsSdk& World::ads() {
    return ads_ ? *ads_ : unavailableAds();
}

SplashAdsSdk& World::splashAds() {
    return splashAds_ ? *splashAds_ : unavailableSplashAds();
}

PurchasesSdk& World::purchases() {
    return purchases_ ? *purchases_ : unavailablePurchases();
}

HttpClient& World::http() {
    return http_ ? *http_ : unavailableHttp();
}

const XmlReader& World::xml() const {
    return xml_ ? *xml_ : unavailableXml();
}

// The caller gets a decode object in every case. A refusal known at once comes back already
// failed; otherwise the outcome arrives when deliverPictures() runs.
std::shared_ptr<TextureDecode> World::decodeTexture(std::string_view name, std::string picture) {
    auto decode = std::make_shared<TextureDecode>(std::string(name));
    auto* texture = static_cast<Texture*>(assets_.find(Texture::AssetType, name));
    // A texture made by an earlier decode may be overwritten, one from the assets file may not.
    if (texture && !texture->madeAtRunTime) {
        decode->fail("the texture " + std::string(name) + " is one of the assets file");
        return decode;
    }
    if (!imageDecoder_) {
        decode->fail(unavailableImageDecoder().decode(picture).error());
        return decode;
    }
    pictures_.begin(*imageDecoder_, decode, std::move(picture));
    return decode;
}

void World::deliverPictures() {
    pictures_.deliver([this](TextureDecode& decode, Result<DecodedImage>& decoded) {
        if (!decoded) {
            decode.fail(decoded.error());
            return;
        }
        // The texture changes here and not while decoding, so its pixels stay the same until the
        // platform phase.
        decode.succeed(takePixels(decode.name(), *decoded));
    });
}

Texture& World::takePixels(const std::string& name, DecodedImage& image) {
    // Looked up again, since another decode of the same name may have finished meanwhile: the
    // first makes the texture, the second refills it.
    auto* texture = static_cast<Texture*>(assets_.find(Texture::AssetType, name));
    if (!texture) {
        auto made = std::make_unique<Texture>();
        made->name = std::string(name);
        made->madeAtRunTime = true;
        texture = static_cast<Texture*>(&assets_.add(std::move(made)));
    }
    texture->width = image.width;
    texture->height = image.height;
    texture->pixels = std::move(image.rgba);
    // The object stays the same when it is refilled, so the higher revision is what shows that its
    // pixels changed.
    ++texture->revision;
    return *texture;
}

void World::playClip(const AudioClip& clip) {
    // The pause and the mute silence everything: a clip started meanwhile is not heard later.
    if (audioPaused_ || audioMuted_) return;
    record_.playedClip(clip.name);
}

void World::musicOn(MusicSource& source) {
    // Erasing first keeps a source in the list at most once and moves it to the end: with A and B
    // on, switching A on again gives B, A, and music() returns A's clip.
    std::erase(music_, &source);
    music_.push_back(&source);
}

void World::musicOff(MusicSource& source) {
    // The list holds plain pointers, so a source must be taken out before it is destroyed, or
    // music() would read a dead one. Removing one that is not listed does nothing.
    std::erase(music_, &source);
}

const AudioClip* World::music() const {
    // When the last source goes off, the one before it counts again.
    return music_.empty() ? nullptr : music_.back()->clip;
}

void World::setLinkOpener(std::function<bool(std::string_view)> opener) {
    linkOpener_ = std::move(opener);
}

void World::openUrl(std::string_view address) {
    // With no opener set, the address is recorded as opened all the same.
    if (linkOpener_ && !linkOpener_(address)) return;
    record_.openedLink(address);
}

// ---- input and randomness ----

void World::queueKey(KeyCode key) {
    // Count is the size of the bitset, so setting that bit would throw. A key queued twice before
    // a frame is a single press.
    if (key != KeyCode::None && key != KeyCode::Count) keysQueued_.set(size_t(key));
}

bool World::keyDown(KeyCode key) const {
    return key != KeyCode::None && key != KeyCode::Count && keysDown_.test(size_t(key));
}

int World::randomRange(int minInclusive, int maxExclusive) {
    // An empty or reversed range gives its lower end and draws nothing, so the random sequence
    // does not move on.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: randomRange(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(random_);
}

int World::grantParticles(int wanted) {
    // Grants what is left at most: with 10 left, a wish for 25 gets 10 and a negative one gets 0.
    // The caller must go by the returned number.
    int granted = std::clamp(wanted, 0, ParticleEmitter::kWorldBudget - liveParticles_);
    liveParticles_ += granted;
    return granted;
}

void World::returnParticles(int count) {
    // A negative count changes nothing, and the total stops at 0: with 5 live, returning 8 leaves
    // 0. A total below 0 would let later grants exceed the budget.
    liveParticles_ = std::max(liveParticles_ - std::max(count, 0), 0);
}

// ---- timed behaviour ----

SequenceHandle World::startSequence(Component& owner, Sequence sequence, std::string_view name) {
    // Like the engine we stand in for: a sequence cannot start on an inactive object.
    if (!owner.gameObject().activeInHierarchy() || CA::destroyed(owner)) {
        report(TraceEvent::Kind::Error, owner.gameObject().path() + " (" + owner.typeInfo().name +
                                            "): a sequence cannot start while the object is "
                                            "inactive");
        // The caller gets an empty handle, and the sequence is dropped with this call.
        return {};
    }
    return scheduler_.start(owner, std::move(sequence), name, frame_);
}

void World::schedule(Component& owner, std::string_view operation, double seconds) {
    // Checked now, so that a wrong name is reported when the call is made and not when it falls
    // due.
    if (!owner.typeInfo().findOperation(operation)) {
        report(TraceEvent::Kind::Error, owner.gameObject().path() + " (" + owner.typeInfo().name +
                                            "): no operation named " + std::string(operation) +
                                            " to schedule");
        return;
    }
    scheduler_.schedule(owner, operation, seconds, frame_);
}

} // namespace lifesim
