// One face of a TrueType font, baked into a texture with stb_truetype: the printable ASCII and
// Latin-1 characters. Measures and lays out lines in the units it was baked in (pixels of a
// line height of bakeSize); the UI scales them to the size a text asks for.
//
// What one text costs is bounded, whatever it holds and wherever it comes from (scene data, a
// feed): a text is laid out from its first kMaxLaidOutBytes bytes only, in at most kMaxLines
// lines, and a line measures and lays out at most kMaxLineGlyphs characters; the rest is not
// drawn. A frame's text work and memory stay within these, not within the text's length.
#pragma once

#include "platform/result.h"

#include <epoxy/gl.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lifesim {

// Where the font file of that name is installed (the first of the usual folders that has it).
std::filesystem::path findFont(const char* file);

struct GlyphQuad {
    float x0, y0, x1, y1; // y grows downwards from the baseline
    float s0, t0, s1, t1;
};

class FontAtlas {
public:
    static constexpr float bakeSize = 56;
    static constexpr std::size_t kMaxLaidOutBytes = 4096;
    static constexpr std::size_t kMaxLines = 100;
    static constexpr std::size_t kMaxLineGlyphs = 512;

    FontAtlas() = default;
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Reads and bakes the font, then gives its texture to OpenGL; the reason when it cannot.
    Status load(const std::filesystem::path& file);
    // Reads and bakes the font without OpenGL: it measures and lays out, and has no texture.
    Status bake(const std::filesystem::path& file);
    bool loaded() const { return texture_ != 0; }
    GLuint texture() const { return texture_; }
    float ascent() const { return ascent_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    // The width of a line (of its first kMaxLineGlyphs characters).
    float measure(std::string_view text) const;
    // The quads of a line whose baseline starts at (x, y), of its first kMaxLineGlyphs characters.
    void layoutLine(std::string_view text, float x, float y, std::vector<GlyphQuad>& out) const;
    // Splits the text at its line breaks and wraps it at spaces so that no line is wider than
    // maxWidth (a single word wider than that stands alone); of the text's first
    // kMaxLaidOutBytes bytes, and at most kMaxLines lines.
    std::vector<std::string> wrap(std::string_view text, float maxWidth) const;
    // Keeps the first maxLines of wrapped lines; when a line left out holds text, the last one
    // kept ends in "...", cut on a character boundary so that it stays within maxWidth.
    void keepLines(std::vector<std::string>& lines, std::size_t maxLines, float maxWidth) const;

    // The characters of text that the atlas has no glyph of its own for (each once, in the order
    // they come), which a label draws as "?": it bakes printable ASCII and Latin-1, enough for
    // the game's English and Spanish. Line breaks are no characters to draw.
    static std::vector<unsigned> missingCharacters(std::string_view text);

private:
    static bool baked(unsigned codepoint) {
        return (codepoint >= 32 && codepoint < 127) || (codepoint >= 160 && codepoint < 256);
    }
    struct Glyph {
        unsigned short x0, y0, x1, y1;
        float xoff, yoff, xadvance, xoff2, yoff2;
    };
    const Glyph* glyph(unsigned codepoint) const;

    GLuint texture_ = 0;
    int atlasSize_ = 0;
    std::vector<unsigned char> pixels_; // baked, until OpenGL takes them
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::vector<Glyph> ascii_;  // 32..126
    std::vector<Glyph> latin1_; // 160..255
};

} // namespace lifesim
