/*
 * Bakes one TrueType face into a single-channel atlas and turns UTF-8 text into widths, wrapped
 * lines and textured quads. bake reads the file, packs the glyphs and fills the metrics and glyph
 * tables; load runs it first and then hands the pixels to OpenGL, so measuring needs only bake
 * while drawing needs load. The text methods only read those tables. measure and layoutLine decode
 * characters and look up glyphs the same way, so a line advances exactly as far as it measured.
 */
#include "render/font_atlas.h"

#include "platform/text.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace lifesim {

namespace {

const char* const kFontFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                    "/usr/local/share/fonts"};

// The next code point of UTF-8 text at i, moving i past it; a malformed byte reads as '?'.
unsigned nextCodepoint(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    // A continuation byte with no lead is stepped over alone, so the caller's loop always moves
    // on.
    if (extra < 0) {
        ++i;
        return '?';
    }
    // The mask strips the length bits: C3 A9 gives 3 from the lead, then 3 * 64 + 0x29 = 233.
    unsigned cp = extra == 0 ? lead : lead & (0x3F >> extra);
    size_t k = i + 1;
    for (int n = 0; n < extra; ++n, ++k) {
        if (k >= text.size() || (byte(k) & 0xC0) != 0x80) {
            // Stops on the byte that broke the sequence, not after it, so a good character there
            // is still read.
            i = k;
            return '?';
        }
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    i = k;
    return cp;
}

} // namespace

std::filesystem::path findFont(const char* file) {
    for (const char* folder : kFontFolders) {
        std::filesystem::path p = std::filesystem::path(folder) / file;
        std::error_code ec;
        if (std::filesystem::exists(p, ec)) return p;
    }
    // Found nowhere: a path is still returned, so that the failure to open it can name a file.
    return std::filesystem::path(kFontFolders[0]) / file;
}

FontAtlas::~FontAtlas() {
    // After bake alone there is no texture, and no OpenGL call is made here; otherwise the context
    // must still be current.
    if (texture_) glDeleteTextures(1, &texture_);
}

Status FontAtlas::load(const std::filesystem::path& file) {
    if (Status baked = bake(file); !baked) return baked;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The rows are packed bytes, without padding to four; the default is put back after the upload
    // for other textures.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSize_, atlasSize_, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels_.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // White letters whose coverage is their alpha, so the UI's one shader draws them.
    GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The minifying filter samples the smaller levels, so without them the texture would be
    // incomplete. They are made from the uploaded level and must come after it.
    glGenerateMipmap(GL_TEXTURE_2D);
    pixels_ = {};
    return {};
}

Status FontAtlas::bake(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot read the font " + file.string());
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), {});
    // The font's table directory is read before anything checks it: an empty or cut file is
    // refused here, not read past its end. (The fonts are the system's own; stb_truetype trusts
    // what it is given.)
    if (ttf.size() < 12) return fail("not a TrueType font: " + file.string());
    // info keeps pointing into ttf, so the file's bytes must outlive its use.
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
        return fail("not a TrueType font: " + file.string());
    int ascent, descent, lineGap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // The scale makes ascent minus descent equal bakeSize. descent is negative for a font that
    // reaches below the baseline, which is why lineHeight subtracts it.
    float scale = stbtt_ScaleForPixelHeight(&info, bakeSize);
    ascent_ = ascent * scale;
    descent_ = descent * scale;
    lineGap_ = lineGap * scale;

    atlasSize_ = 1024;
    std::vector<unsigned char>& pixels = pixels_;
    pixels.assign(size_t(atlasSize_) * atlasSize_, 0);
    stbtt_pack_context pack;
    // Two pixels of padding keep filtering from picking up a neighbouring glyph.
    if (!stbtt_PackBegin(&pack, pixels.data(), atlasSize_, atlasSize_, 0, 2, nullptr))
        return fail("cannot bake the font " + file.string());
    // Must be set before packing. Glyphs are stored at twice their width for smoother edges, so a
    // quad's size comes from the offsets (xoff to xoff2), not from its box in the atlas.
    stbtt_PackSetOversampling(&pack, 2, 1);
    std::vector<stbtt_packedchar> packed(95 + 96);
    stbtt_pack_range ranges[2] = {};
    ranges[0].font_size = bakeSize;
    ranges[0].first_unicode_codepoint_in_range = 32;
    ranges[0].num_chars = 95;
    ranges[0].chardata_for_range = packed.data();
    ranges[1].font_size = bakeSize;
    ranges[1].first_unicode_codepoint_in_range = 160;
    ranges[1].num_chars = 96;
    ranges[1].chardata_for_range = packed.data() + 95;
    int ok = stbtt_PackFontRanges(&pack, ttf.data(), 0, ranges, 2);
    // Ended before the result is looked at, so the packer's memory is released on failure too.
    stbtt_PackEnd(&pack);
    if (!ok) return fail("the font " + file.string() + " does not fit its atlas");
    auto copy = [](const stbtt_packedchar& p) {
        return Glyph{p.x0, p.y0, p.x1, p.y1, p.xoff, p.yoff, p.xadvance, p.xoff2, p.yoff2};
    };
    for (int i = 0; i < 95; ++i) ascii_.push_back(copy(packed[i]));
    for (int i = 0; i < 96; ++i) latin1_.push_back(copy(packed[95 + i]));
    return {};
}

std::vector<unsigned> FontAtlas::missingCharacters(std::string_view text) {
    std::vector<unsigned> missing;
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        unsigned cp = nextCodepoint(text, i);
        // The decoder returns '?' for bad bytes as well as for a real one; the byte at the start
        // tells them apart. U+FFFD is not baked, so it gets listed.
        if (cp == '?' && text[at] != '?') cp = 0xFFFD; // a malformed byte
        if (cp != '\n' && !baked(cp) &&
            std::find(missing.begin(), missing.end(), cp) == missing.end())
            missing.push_back(cp);
    }
    return missing;
}

const FontAtlas::Glyph* FontAtlas::glyph(unsigned cp) const {
    // The tables are indexed from the start of their range: 'A' (65) is ascii_[33], code point 233
    // is latin1_[73]. Anything else, a tab included, falls through to '?'.
    if (cp >= 32 && cp < 127) return &ascii_[cp - 32];
    if (cp >= 160 && cp < 256) return &latin1_[cp - 160];
    return ascii_.empty() ? nullptr : &ascii_['?' - 32];
}

float FontAtlas::measure(std::string_view text) const {
    float width = 0;
    size_t glyphs = 0;
    // A plain sum of advances without kerning, so the widths of pieces add up to the width of the
    // whole within the glyph limit. wrap and keepLines build on this.
    for (size_t i = 0; i < text.size() && glyphs < kMaxLineGlyphs; ++glyphs)
        if (const Glyph* g = glyph(nextCodepoint(text, i))) width += g->xadvance;
    return width;
}

void FontAtlas::layoutLine(std::string_view text, float x, float y,
                           std::vector<GlyphQuad>& out) const {
    float inv = 1.f / float(atlasSize_);
    size_t glyphs = 0;
    for (size_t i = 0; i < text.size() && glyphs < kMaxLineGlyphs; ++glyphs) {
        const Glyph* g = glyph(nextCodepoint(text, i));
        if (!g) continue;
        // A glyph with an empty box gets no quad but still moves the pen.
        if (g->x1 > g->x0)
            out.push_back({x + g->xoff, y + g->yoff, x + g->xoff2, y + g->yoff2, g->x0 * inv,
                           g->y0 * inv, g->x1 * inv, g->y1 * inv});
        x += g->xadvance;
    }
}

void FontAtlas::keepLines(std::vector<std::string>& lines, std::size_t maxLines,
                          float maxWidth) const {
    if (lines.size() <= maxLines) return;
    bool more = false;
    // Looks before the resize drops these lines: if all of them are empty, nothing is lost to the
    // reader and no dots are added.
    for (std::size_t i = maxLines; i < lines.size(); ++i) more |= !lines[i].empty();
    lines.resize(maxLines);
    if (!more || lines.empty()) return;
    const std::string last = std::move(lines.back());
    // With maxWidth 300 and dots 45 wide, 255 is left: of letters 100 wide two stay, and the line
    // ends at 245. If the room is negative, no letter stays and the line is the dots alone.
    const float room = maxWidth - measure("...");
    std::size_t at = 0;
    for (float width = 0; at < last.size();) {
        const std::size_t length = utf8CharacterLength(last, at);
        const float w = measure(std::string_view(last).substr(at, length));
        if (width + w > room) break;
        width += w, at += length;
    }
    lines.back() = last.substr(0, at) + "...";
}

std::vector<std::string> FontAtlas::wrap(std::string_view whole, float maxWidth) const {
    const std::string_view text = utf8Prefix(whole, kMaxLaidOutBytes);
    const float space = measure(" ");
    std::vector<std::string> lines;
    size_t start = 0;
    while (lines.size() < kMaxLines) {
        size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Widths add up letter by letter, so a line's width is kept as it grows: each word is
        // measured once.
        std::string line;
        float width = 0;
        size_t at = 0;
        // The bound includes the end so that an empty paragraph still makes one pass and gives an
        // empty line: "a\n\nb" becomes three lines.
        while (at <= paragraph.size()) {
            size_t gap = paragraph.find(' ', at);
            std::string_view word = paragraph.substr(
                at, gap == std::string_view::npos ? std::string_view::npos : gap - at);
            const float wordWidth = measure(word);
            // With maxWidth 100, a space of 10 and words of 40, 40 and 30, the first two make 90;
            // the third would make 130 and starts a new line. The check for an empty line lets an
            // overlong word stand without a blank line before it.
            if (!line.empty() && width + space + wordWidth > maxWidth) {
                lines.push_back(std::move(line));
                if (lines.size() == kMaxLines) return lines;
                line = std::string(word);
                width = wordWidth;
            } else if (line.empty()) {
                // Empty words from leading spaces leave the line empty, so those spaces vanish;
                // between words, repeated spaces are kept.
                line = std::string(word);
                width = wordWidth;
            } else {
                line += ' ';
                line += word;
                width += space + wordWidth;
            }
            if (gap == std::string_view::npos) break;
            at = gap + 1;
        }
        // Room for this line is certain: the outer loop starts below kMaxLines and the inner one
        // returns on reaching it.
        lines.push_back(std::move(line));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

} // namespace lifesim
