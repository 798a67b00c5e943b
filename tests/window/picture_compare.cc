// Compares two folders of pictures: the ones in the tree and the ones just drawn from the models.
// Each name must be in both, of the same size, and alike pixel for pixel within the tolerance
// below. Prints every picture that is not, with how far off it is; exits 1 when one is not.
//   picture_compare EXPECTED_FOLDER DRAWN_FOLDER
//
// The tolerance: Mesa's software rasteriser draws the same picture the same way on one machine,
// to the bit; another processor (other vector widths) or another Mesa may round the lighting a
// level or two differently and move an edge by a fraction of a pixel. So a channel may differ by
// up to kChannel levels anywhere, and a few pixels (kShare of them, the edges) by more. A changed
// model, colour, camera or light moves far more than that.
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kChannel = 8;
constexpr double kShare = 0.005;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

bool load(const std::filesystem::path& file, Picture& p) {
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 4);
    if (!data) return false;
    p.rgba.assign(data, data + size_t(p.width) * p.height * 4);
    stbi_image_free(data);
    return true;
}

std::set<std::string> pngs(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".png") names.insert(entry.path().stem().string());
    return names;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: picture_compare EXPECTED_FOLDER DRAWN_FOLDER\n");
        return 2;
    }
    const std::filesystem::path expected = argv[1], drawn = argv[2];
    const std::set<std::string> inTree = pngs(expected), made = pngs(drawn);
    bool ok = true;
    if (made.empty()) {
        std::printf("%s: no pictures were drawn\n", drawn.string().c_str());
        return 1;
    }
    for (const std::string& name : inTree)
        if (!made.count(name)) {
            std::printf("%s.png: in %s, but no model makes it (a picture left over?)\n",
                        name.c_str(), expected.string().c_str());
            ok = false;
        }
    for (const std::string& name : made) {
        if (!inTree.count(name)) {
            std::printf("%s.png: its model makes it, but %s has none\n", name.c_str(),
                        expected.string().c_str());
            ok = false;
            continue;
        }
        Picture a, b;
        if (!load(expected / (name + ".png"), a) || !load(drawn / (name + ".png"), b)) {
            std::printf("%s.png: not a readable PNG\n", name.c_str());
            ok = false;
            continue;
        }
        if (a.width != b.width || a.height != b.height) {
            std::printf("%s.png: %dx%d in the tree, %dx%d drawn\n", name.c_str(), a.width, a.height,
                        b.width, b.height);
            ok = false;
            continue;
        }
        size_t off = 0;
        int largest = 0;
        for (size_t i = 0; i < a.rgba.size(); i += 4) {
            int worst = 0;
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(a.rgba[i + c] - b.rgba[i + c]));
            largest = std::max(largest, worst);
            if (worst > kChannel) ++off;
        }
        const size_t pixels = a.rgba.size() / 4;
        const bool alike = double(off) <= kShare * double(pixels);
        std::printf("%s.png: %zu of %zu pixels differ by more than %d levels (at most %zu may), "
                    "the most by %d%s\n",
                    name.c_str(), off, pixels, kChannel, size_t(kShare * double(pixels)), largest,
                    alike ? "" : ": not what its model makes");
        ok = ok && alike;
    }
    if (!ok)
        std::printf("the pictures in the tree are not what the models make: run "
                    "bash scripts/render-pictures.sh and commit what it writes\n");
    return ok ? 0 : 1;
}
