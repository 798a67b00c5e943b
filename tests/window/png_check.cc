// Checks the window's screenshots: each is a PNG that is neither blank nor of one colour, and no
// two are alike; one given after --symmetric (a screen laid out about its middle, such as the
// consent panel) must look much the same mirrored left to right, which it does not when the UI is
// drawn off centre or at the wrong size. Prints what it found; exits 1 when a check fails.
//   png_check [--symmetric] A.png [--symmetric] B.png ...
#include <stb/stb_image.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

struct Picture {
    const char* file;
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

int main(int argc, char** argv) {
    std::vector<Picture> pictures;
    bool ok = true;
    bool symmetric = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--symmetric") == 0) {
            symmetric = true;
            continue;
        }
        Picture p;
        p.file = argv[i];
        int channels = 0;
        unsigned char* data = stbi_load(argv[i], &p.width, &p.height, &channels, 3);
        if (!data) {
            std::printf("%s: not a readable PNG\n", argv[i]);
            ok = false;
            continue;
        }
        p.rgb.assign(data, data + size_t(p.width) * p.height * 3);
        stbi_image_free(data);
        // Colours, coarsely: a blank or one-coloured picture has one or two of them.
        std::set<int> colours;
        double sum = 0, sumSquares = 0;
        for (size_t k = 0; k + 2 < p.rgb.size(); k += 3) {
            colours.insert((p.rgb[k] >> 3) << 10 | (p.rgb[k + 1] >> 3) << 5 | (p.rgb[k + 2] >> 3));
            double luma = 0.3 * p.rgb[k] + 0.59 * p.rgb[k + 1] + 0.11 * p.rgb[k + 2];
            sum += luma;
            sumSquares += luma * luma;
        }
        double n = double(p.rgb.size() / 3), mean = sum / n;
        double spread = std::sqrt(std::max(0.0, sumSquares / n - mean * mean));
        std::printf("%s: %dx%d, %zu colours, brightness %.0f +- %.0f\n", argv[i], p.width, p.height,
                    colours.size(), mean, spread);
        if (colours.size() < 50 || spread < 8) {
            std::printf("%s: blank or of one colour\n", argv[i]);
            ok = false;
        }
        if (symmetric) {
            double mirrored = 0;
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x)
                    for (int c = 0; c < 3; ++c)
                        mirrored +=
                            std::abs(int(p.rgb[(size_t(y) * p.width + x) * 3 + c]) -
                                     int(p.rgb[(size_t(y) * p.width + (p.width - 1 - x)) * 3 + c]));
            mirrored /= double(p.rgb.size());
            std::printf("%s: mirrored, differs by %.2f\n", argv[i], mirrored);
            if (mirrored > 8) {
                std::printf("%s: not laid out about its middle\n", argv[i]);
                ok = false;
            }
            symmetric = false;
        }
        pictures.push_back(std::move(p));
    }
    for (size_t a = 0; a < pictures.size(); ++a)
        for (size_t b = a + 1; b < pictures.size(); ++b) {
            const Picture &x = pictures[a], &y = pictures[b];
            if (x.rgb.size() != y.rgb.size()) continue;
            double diff = 0;
            for (size_t k = 0; k < x.rgb.size(); ++k)
                diff += std::abs(int(x.rgb[k]) - int(y.rgb[k]));
            diff /= double(x.rgb.size());
            if (diff < 2) {
                std::printf("%s and %s are alike (mean difference %.2f)\n", x.file, y.file, diff);
                ok = false;
            }
        }
    return ok ? 0 : 1;
}
