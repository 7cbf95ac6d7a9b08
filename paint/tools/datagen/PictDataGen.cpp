// Writes the curved picture tool's pictures: a strip of overlapping scales in colour, its relief
// as a grey depth picture, and the grey chequer shown on a curve before any picture is chosen.
#include "framework/images/cCodecDds.h"
#include "framework/images/cCodecJpeg.h"
#include "framework/images/cImage.h"
#include "framework/platform/cFile.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kWidth = 256, kHeight = 64, kScale = 16;

// The height of the scale under (x, y): scales in rows shifted by half a scale, each a dome
// falling to 0 at its rim; 0 to 1.
float Relief(int x, int y) {
    const int row = y / kScale;
    const float shift = (row % 2) * kScale * 0.5f;
    const float cx = std::fmod(float(x) + shift, float(kScale)) - kScale * 0.5f;
    const float cy = float(y % kScale) - kScale * 0.5f;
    const float r = std::sqrt(cx * cx + cy * cy) / (kScale * 0.5f);
    return r < 1 ? 1 - r * r : 0;
}

bool Save(comms::cIO::ImageCodec& codec, const comms::cImage& image, const std::string& path) {
    comms::cFile file;
    if (!codec.Encode(image, &file)) return false;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.GetData()), file.GetCount());
    return bool(out);
}

comms::cImage Picture(int width, int height, int channels) {
    return comms::cImage(channels == 3 ? comms::cFormat::Rgb8 : comms::cFormat::R8, width, height, 1, 1);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pictdatagen <data folder>\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/Textures/Pictures/";
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    comms::cImage colour = Picture(kWidth, kHeight, 3), depth = Picture(kWidth, kHeight, 1);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float h = Relief(x, y);
            unsigned char* c = colour.GetPixels(0) + 3 * (y * kWidth + x);
            c[0] = (unsigned char)(60 + 110 * h);
            c[1] = (unsigned char)(70 + 120 * h);
            c[2] = (unsigned char)(30 + 50 * h);
            depth.GetPixels(0)[y * kWidth + x] = (unsigned char)(255 * h);
        }
    comms::cImage placeholder(comms::cFormat::Rgba8, 64, 64, 1, 1);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            unsigned char* p = placeholder.GetPixels(0) + 4 * (y * 64 + x);
            p[0] = p[1] = p[2] = ((x / 8 + y / 8) % 2) != 0 ? 200 : 120;
            p[3] = 255;
        }
    comms::cCodecJpeg jpeg;
    comms::cCodecDds dds;
    const bool ok = Save(jpeg, colour, folder + "Snake skin.jpg") && Save(jpeg, depth, folder + "Snake skin depth.jpg") &&
                    Save(dds, placeholder, folder + "ChooseTexture.dds");
    if (!ok) std::fprintf(stderr, "pictdatagen: cannot write the pictures in %s\n", folder.c_str());
    return ok ? 0 : 1;
}
