// The engine services a component reaches through its object: time, input, randomness, log output,
// scenes, object look-ups, timed behaviour and the application itself.
#pragma once

#include "platform/input_actions.h"
#include "platform/keys.h"
#include "platform/result.h"
#include "platform/sequence.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace lifesim {

class AdsSdk;
class Component;
class EngineInternals;
class GameObject;
class HttpClient;
class PurchasesSdk;
class SplashAdsSdk;
class Texts;
class Texture;
class TextureDecode;
class Tweens;
class XmlReader;

class Engine {
public:
    virtual ~Engine() = default;

    // Time. deltaTime = frame step x time scale. The time scale and the audio pause are process
    // globals: they survive scene changes.
    virtual float deltaTime() const = 0;
    virtual float unscaledDeltaTime() const = 0;
    virtual double time() const = 0;         // scaled seconds since the run began
    virtual double unscaledTime() const = 0; // real seconds since the run began
    virtual long long frameCount() const = 0;
    virtual float timeScale() const = 0;
    virtual void setTimeScale(float scale) = 0;
    virtual bool audioPaused() const = 0;
    virtual void setAudioPaused(bool paused) = 0;
    // The player's sound setting, apart from the pause that screens switch: while muted nothing is
    // heard, paused or not. The music volume (0 to 1) scales what music sources play. Both are
    // process globals too.
    virtual bool audioMuted() const = 0;
    virtual void setAudioMuted(bool muted) = 0;
    virtual float musicVolume() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Input: keys that went down in this frame.
    virtual bool keyDown(KeyCode key) const = 0;
    // The player's movement input (walking and driving), as the host last set it.
    virtual const InputActions& input() const = 0;

    // A uniform random integer in [minInclusive, maxExclusive); minInclusive when the range is
    // empty.
    virtual int randomRange(int minInclusive, int maxExclusive) = 0;

    virtual void log(std::string_view line) = 0;

    // Scenes. A load takes effect at the end of the frame; the last request of a frame wins.
    virtual void loadScene(std::string_view name) = 0;
    virtual void loadScene(int buildIndex) = 0;
    virtual const std::string& activeSceneName() const = 0;
    virtual int activeSceneBuildIndex() const = 0;

    // Objects.
    virtual void destroy(GameObject& object) = 0; // at the end of the frame
    virtual void dontDestroyOnLoad(GameObject& object) = 0;
    // First component, in the loaded scenes' objects that are active in the hierarchy, that passes.
    virtual Component* findComponent(const std::function<bool(const Component&)>& test) const = 0;
    template <class T> T* findObjectOfType() const {
        return dynamic_cast<T*>(findComponent(
            [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }));
    }
    virtual GameObject* findObject(std::string_view path) const = 0;

    // Timed behaviour; components call these through their own helpers.
    virtual SequenceHandle startSequence(Component& owner, Sequence sequence,
                                         std::string_view name) = 0;
    virtual void stopSequence(SequenceHandle handle) = 0;
    virtual void stopSequences(const Component& owner, std::string_view name) = 0; // "" = all
    virtual void schedule(Component& owner, std::string_view operation, double seconds) = 0;
    virtual void cancelScheduled(const Component& owner, std::string_view operation) = 0;
    virtual bool isScheduled(const Component& owner, std::string_view operation) const = 0;

    virtual Tweens& tweens() = 0;

    // The ad networks' SDKs (platform/ads). A host without them hands out SDKs that never
    // initialise and show nothing.
    virtual AdsSdk& ads() = 0;
    virtual SplashAdsSdk& splashAds() = 0;
    // The application store's in-app purchases (platform/purchases). A host without a store hands
    // out one that never answers.
    virtual PurchasesSdk& purchases() = 0;

    // Downloads (platform/http_client.h) and XML documents (platform/xml_reader.h). A host
    // without them hands out a client whose every download fails and a reader that refuses
    // every document.
    virtual HttpClient& http() = 0;
    virtual const XmlReader& xml() const = 0;
    // The texts the game shows, by key, in the player's language (platform/texts.h).
    virtual Texts& texts() = 0;
    // Decodes a picture (the bytes of a PNG or JPEG file, such as a download) into the run-time
    // texture of that name, which a RawImage then shows, away from the frame loop
    // (platform/texture_decode.h); the texture is made on first use and takes the new pixels on
    // every later one. Fails with the reason when the picture does not decode, is larger than
    // the host accepts, or the name is a texture of the assets file.
    virtual std::shared_ptr<TextureDecode> decodeTexture(std::string_view name,
                                                         std::string picture) = 0;

    // The application. (The progress store is reached as KeyValueStore::shared(), the one way for
    // code that lives on no object, Preferences among it, and so for every component too.)
    virtual void quit() = 0; // orderly exit at the end of the frame; the store is flushed
    virtual void openUrl(std::string_view address) = 0;
    virtual std::string packageIdentifier() const = 0;
    virtual std::string platformName() const = 0;

    // The engine's own book-keeping (engine/engine_internals.h); the game has only its name.
    virtual EngineInternals& internals() = 0;
};

} // namespace lifesim
