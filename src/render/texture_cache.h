// The GPU copies of the game's textures, made the first time each is drawn. Textures are assets
// that live for the whole run, so their copies do too. A texture made at run time (a downloaded
// thumbnail) is copied from its pixels, again whenever their revision changes. A texture without
// a file or pixels, or whose file cannot be read, draws plain white.
#pragma once

#include <epoxy/gl.h>

#include <filesystem>
#include <map>

namespace lifesim {

class Texture;

class TextureCache {
public:
    explicit TextureCache(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint white();
    GLuint get(const Texture* texture); // white for none

private:
    GLuint upload(const unsigned char* rgba, int width, int height, bool mipmaps);
    GLuint madeAtRunTime(const Texture& texture);

    struct Copy {
        GLuint id = 0;
        unsigned revision = 0; // of a texture made at run time: the pixels copied
    };
    std::filesystem::path dataDir_;
    GLuint white_ = 0;
    std::map<const Texture*, Copy> textures_;
};

} // namespace lifesim
