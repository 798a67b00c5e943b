/*
 * Turns texture assets into OpenGL texture ids on first use and remembers them in a map keyed by
 * the asset's address. get() hands textures made at run time to madeAtRunTime(), which compares
 * revisions, and loads the others from disk once. Whatever cannot be loaded shares the single
 * white id, so the map does not own every id it holds. Uploads and deletions need the GL context
 * to be current.
 */
#include "render/texture_cache.h"

#include "platform/texture.h"

#include <stb/stb_image.h>

namespace lifesim {

TextureCache::~TextureCache() {
    // Entries that fell back to white share one id, which is deleted once, after the loop.
    for (auto& [texture, copy] : textures_)
        if (copy.id != white_) glDeleteTextures(1, &copy.id);
    if (white_) glDeleteTextures(1, &white_);
}

GLuint TextureCache::upload(const unsigned char* rgba, int width, int height, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // The mipmap filter chosen above needs the smaller levels; without them the texture would be
    // incomplete.
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

GLuint TextureCache::white() {
    if (!white_) {
        const unsigned char pixel[4] = {255, 255, 255, 255};
        white_ = upload(pixel, 1, 1, false);
    }
    return white_;
}

GLuint TextureCache::madeAtRunTime(const Texture& texture) {
    auto it = textures_.find(&texture);
    if (it != textures_.end() && it->second.revision == texture.revision) return it->second.id;
    if (it != textures_.end() && it->second.id != white_) glDeleteTextures(1, &it->second.id);
    GLuint id = white();
    // The upload reads width * height * 4 bytes, so a 2 x 2 texture must hold exactly 16. The
    // product is taken in size_t so that it does not overflow int.
    bool whole = texture.width > 0 && texture.height > 0 &&
                 texture.pixels.size() == size_t(texture.width) * size_t(texture.height) * 4;
    if (whole) id = upload(texture.pixels.data(), texture.width, texture.height, true);
    // The revision is stored even with white, so unusable pixels are not looked at again until
    // they change.
    textures_[&texture] = {id, texture.revision};
    return id;
}

GLuint TextureCache::get(const Texture* texture) {
    if (texture && texture->madeAtRunTime) return madeAtRunTime(*texture);
    if (!texture || texture->file.empty()) return white();
    if (auto it = textures_.find(texture); it != textures_.end()) return it->second.id;
    int width = 0, height = 0, channels = 0;
    std::filesystem::path file = dataDir_ / texture->file;
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    GLuint id = white();
    if (pixels) {
        id = upload(pixels, width, height, true);
        stbi_image_free(pixels);
    }
    // A file that failed is remembered as white too, so the disk is not read again at each draw.
    textures_[texture] = {id, 0};
    return id;
}

} // namespace lifesim
