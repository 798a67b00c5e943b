/*
 * Turns the data folder's asset list into asset objects in the registry, and loads the language
 * folder beside it. The file's text is parsed to JSON, and a Reader walks it one asset type at a
 * time, with textures built before the sprites and materials that point to them. Problems are
 * collected as messages rather than ending the read at the first, so one load can report many. The
 * built assets are held back until the end and reach the registry only if there was no problem at
 * all. The languages are loaded apart from this and do not depend on it.
 */
#include "engine/asset_file.h"
#include "platform/png_header.h"

#include "platform/audio_clip.h"
#include "platform/material.h"
#include "platform/sprite.h"
#include "platform/texture.h"

#include "engine/file_read.h"
#include "engine/json_document.h"
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace lifesim {

namespace {

// The width and height of a PNG file from its header, or what is wrong.
Result<std::pair<int, int>> readPngSize(const std::filesystem::path& file) {
    const std::string shown = shownText(file.string(), 2 * kShownTextBytes);
    // Only the header is read, as the size is in it; the picture itself is not decoded here.
    FileRead head = readFileHead(file, kPngHeaderBytes);
    if (!head.ok()) return fail("cannot read " + shown + ": " + head.problem);
    Result<PngHeader> header = readPngHeader(head.bytes);
    if (!header) return fail(shown + " is not a PNG image");
    const std::uint32_t w = header->width, h = header->height;
    // Tested while still unsigned, so a huge value cannot turn negative in the cast to int. A side
    // of 16384 is still accepted.
    if (w == 0 || h == 0 || w > 16384 || h > 16384)
        return fail(shown + " has an unusable size " + std::to_string(w) + "x" + std::to_string(h));
    return std::pair<int, int>(int(w), int(h));
}

// Serves one document: the messages, names and built assets gather in its members during a single
// read and are not reset.
class Reader {
public:
    Reader(const std::string& label, const std::filesystem::path& dataDir)
        : label_(label), dataDir_(dataDir) {}

    std::vector<std::string> read(JsonValue document, AssetRegistry& assets) {
        if (!document.isObject()) {
            errors_.push_back(label_ + ": expected an object of asset lists (" + kTypes + ")");
            return errors_;
        }
        // An unknown type is reported, but the known lists are still read, so their problems show
        // in the same run.
        for (const JsonMember& member : document.membersByKey())
            if (const std::string_view key = member.key;
                key != AudioClip::AssetType && key != Texture::AssetType &&
                key != Sprite::AssetType && key != Material::AssetType)
                errors_.push_back(label_ + ": unknown asset type " + shownText(key) +
                                  " (expected " + kTypes + ")");
        // Textures before the assets that name them, whatever the order in the file.
        readList(document, AudioClip::AssetType, [&](JsonValue e, const std::string& name) {
            auto clip = std::make_unique<AudioClip>();
            clip->file = optionalFile(e, name, AudioClip::AssetType);
            clip->length = number(e, name, AudioClip::AssetType, "length", 0);
            return clip;
        });
        readList(document, Texture::AssetType, [&](JsonValue e, const std::string& name) {
            auto texture = std::make_unique<Texture>();
            texture->file = optionalFile(e, name, Texture::AssetType);
            // A file that was left out and one that was refused both come back empty. The refused
            // one has its message already, so no second one is added about its size.
            if (!texture->file.empty()) {
                Result<std::pair<int, int>> size = readPngSize(dataDir_ / texture->file);
                if (size)
                    std::tie(texture->width, texture->height) = *size;
                else
                    fail(Texture::AssetType, name, "file", size.error());
            }
            return texture;
        });
        readList(document, Sprite::AssetType, [&](JsonValue e, const std::string& name) {
            auto sprite = std::make_unique<Sprite>();
            // A sprite must name a texture, while a material below may leave its own out or give
            // null.
            sprite->texture = textureRef(e, name, Sprite::AssetType, "texture", true);
            return sprite;
        });
        readList(document, Material::AssetType, [&](JsonValue e, const std::string& name) {
            auto material = std::make_unique<Material>();
            material->mainTexture = textureRef(e, name, Material::AssetType, "mainTexture", false);
            material->color = color(e, name);
            return material;
        });
        // All or nothing: one bad entry keeps every asset of the document out, and the built ones
        // are freed with the Reader.
        if (errors_.empty())
            for (auto& asset : built_) assets.add(std::move(asset));
        return errors_;
    }

private:
    static constexpr const char* kTypes = "AudioClip, Texture, Sprite, Material";

    // Inside this class the name hides the free function fail: this one records a message and
    // returns nothing, so the caller must go on or leave by itself. An empty name or field is left
    // out of the message.
    void fail(std::string_view type, const std::string& name, std::string_view field,
              const std::string& what) {
        std::string message = label_ + ": " + std::string(type);
        if (!name.empty()) message += " " + shownText(name);
        if (!field.empty()) message += ", field " + shownText(field);
        errors_.push_back(message + ": " + what);
    }

    // Makes the assets of one type. A type missing from the document is no error. A bad entry is
    // skipped and the rest are still read.
    template <class Make> void readList(JsonValue document, std::string_view type, Make make) {
        const JsonValue list = document.find(type);
        if (!list) return;
        if (!list.isArray()) {
            fail(type, "", "", "expected an array of assets");
            return;
        }
        size_t i = 0;
        for (JsonValue entry : list.elements()) {
            // Counts from 0 and takes in refused entries, so the number is the entry's place in
            // the file.
            std::string where = "(entry " + std::to_string(i++) + ")";
            const JsonValue named = entry.find("name");
            if (!named.isString() || named.string().empty()) {
                fail(type, where, "name", "expected an asset with a non-empty \"name\" string");
                continue;
            }
            std::string name(named.string());
            // Names are unique within a type only: a Texture and a Sprite may share one. The name
            // is taken before the asset is built, so a second entry is refused even if the first
            // has faults.
            if (!seen_[std::string(type)].insert(name).second) {
                fail(type, name, "name", "a second " + std::string(type) + " with this name");
                continue;
            }
            for (const JsonMember& member : entry.membersByKey())
                if (!known(type, member.key)) fail(type, name, member.key, "unknown field");
            std::unique_ptr<Asset> asset = make(entry, name);
            asset->name = name;
            // Moving the unique_ptr below leaves the object where it is, so this pointer stays
            // good. A texture with a bad file is entered too, which spares its sprites a
            // misleading message about a missing texture.
            if (type == Texture::AssetType) textures_[name] = static_cast<Texture*>(asset.get());
            built_.push_back(std::move(asset));
        }
    }

    // The last line answers for Material by default, so a new asset type needs a line of its own
    // above it.
    static bool known(std::string_view type, std::string_view key) {
        if (key == "name") return true;
        if (type == AudioClip::AssetType) return key == "file" || key == "length";
        if (type == Texture::AssetType) return key == "file";
        if (type == Sprite::AssetType) return key == "texture";
        return key == "mainTexture" || key == "color";
    }

    // Returns an empty string both for no file and for a refused one; only the second leaves a
    // message.
    std::string optionalFile(JsonValue entry, const std::string& name, std::string_view type) {
        const JsonValue value = entry.find("file");
        if (!value) return {};
        if (!value.isString() || value.string().empty()) {
            fail(type, name, "file", "expected a path below the data folder");
            return {};
        }
        std::filesystem::path relative(value.string());
        // A file outside the data folder is refused: the data must be whole on its own.
        std::filesystem::path normal = relative.lexically_normal();
        // The normalised path shows where the steps lead: "a/../../b" becomes "../b" and is
        // refused, while "a/../b.png" stays inside and is accepted.
        if (relative.is_absolute() || normal.empty() || *normal.begin() == "..") {
            fail(type, name, "file",
                 "expected a path below the data folder, found " + shownText(value.string()));
            return {};
        }
        // Opened, not only looked at: a FIFO or a device is refused without waiting on it.
        FileRead file = readFileHead(dataDir_ / relative, 0);
        if (!file.ok()) {
            std::string shown = shownText((dataDir_ / relative).string(), 2 * kShownTextBytes);
            fail(type, name, "file",
                 file.status == FileRead::Status::Missing
                     ? "no file " + shown
                     : "cannot read " + shown + ": " + file.problem);
            return {};
        }
        // The path as written, with forward slashes on every platform, and still relative to the
        // data folder.
        return relative.generic_string();
    }

    float number(JsonValue entry, const std::string& name, std::string_view type,
                 const std::string& field, float fallback) {
        const JsonValue value = entry.find(field);
        if (!value) return fallback;
        // The negated comparison also refuses a value that is not a number. The upper bound comes
        // before the narrowing, as a larger double has no finite float.
        if (!value.isNumber() || !(value.number() >= 0) ||
            value.number() > std::numeric_limits<float>::max()) {
            fail(type, name, field, "expected a number of at least 0 that fits a float");
            return fallback;
        }
        return value.floatNumber();
    }

    // Looks only among the textures read so far, so the Texture list must be read before any type
    // that calls this.
    Texture* textureRef(JsonValue entry, const std::string& name, std::string_view type,
                        const std::string& field, bool required) {
        const JsonValue value = entry.find(field);
        if (!value || value.isNull()) {
            if (required) fail(type, name, field, "expected the name of a texture");
            return nullptr;
        }
        if (!value.isString()) {
            fail(type, name, field, "expected the name of a texture or null");
            return nullptr;
        }
        std::string wanted(value.string());
        auto it = textures_.find(wanted);
        if (it == textures_.end()) {
            fail(type, name, field, "no Texture asset named " + shownText(wanted));
            return nullptr;
        }
        // A borrowed pointer: the texture belongs to the built list, and then passes to the
        // registry together with the asset that names it.
        return it->second;
    }

    Color color(JsonValue entry, const std::string& name) {
        const JsonValue value = entry.find("color");
        if (!value) return {};
        Color c;
        float* channels[] = {&c.r, &c.g, &c.b, &c.a};
        // Settles the length before anything is written, so the loop cannot run past the four
        // channels. With three numbers, alpha keeps the value Color starts with.
        bool ok = value.isArray() && (value.size() == 3 || value.size() == 4);
        size_t i = 0;
        for (JsonValue channel : value.elements()) {
            if (!ok) break;
            ok = channel.isNumber() && channel.number() >= 0 && channel.number() <= 1;
            if (ok) *channels[i++] = channel.floatNumber();
        }
        if (!ok) {
            fail(Material::AssetType, name, "color",
                 "expected an array [r, g, b] or [r, g, b, a] of numbers from 0 to 1");
            // Returns the default colour rather than a half-filled one: [1, 0.5, 2] has already
            // set two channels when the third fails.
            return {};
        }
        return c;
    }

    std::string label_;
    std::filesystem::path dataDir_;
    std::vector<std::string> errors_;
    // Owns the assets until the whole document has passed.
    std::vector<std::unique_ptr<Asset>> built_;
    // Points into the built list by texture name, for sprites and materials to look up.
    std::map<std::string, Texture*> textures_;
    // The names taken so far, kept apart by asset type.
    std::map<std::string, std::set<std::string>> seen_;
};

} // namespace

std::vector<std::string> loadAssets(JsonValue document, const std::string& label,
                                    const std::filesystem::path& dataDir, AssetRegistry& assets) {
    return Reader(label, dataDir).read(document, assets);
}

// Messages about the languages come first, then those about the assets. Languages that were loaded
// stay in the registry even when the assets are refused.
std::vector<std::string> loadAssetFile(const std::filesystem::path& dataDir,
                                       AssetRegistry& assets) {
    // The language table first: it is read whatever the assets file holds.
    std::vector<std::string> errors = loadLanguageFolder(dataDir / "lang", assets.languages);
    std::filesystem::path file = dataDir / "assets.json";
    std::string label = shownText(file.string(), 2 * kShownTextBytes);
    FileRead read = readRegularFile(file, limits::kDataFileBytes);
    // A data folder without an assets file is allowed and adds no message; a file that is there
    // but cannot be read is an error.
    if (read.status == FileRead::Status::Missing) return errors;
    if (!read.ok()) {
        errors.push_back(label + ": cannot be read: " + read.problem);
        return errors;
    }
    std::vector<std::string> more = loadAssetText(read.bytes, label, dataDir, assets);
    errors.insert(errors.end(), more.begin(), more.end());
    return errors;
}

// Text that does not parse gives a single message and leaves the registry as it was. The label
// only opens the messages; files named in the text are looked for below dataDir.
std::vector<std::string> loadAssetText(std::string_view text, const std::string& label,
                                       const std::filesystem::path& dataDir,
                                       AssetRegistry& assets) {
    JsonDocument document;
    if (Status parsed = parseJsonDocument(text, document); !parsed)
        return {label + ": " + parsed.error()};
    return loadAssets(document.root(), label, dataDir, assets);
}

} // namespace lifesim
