// DXT compression and decompression and PNG encoding and decoding of a 4096 x 4096 texture.
#include "framework/images/cCodecPng.h"
#include "framework/images/cImage.h"
#include "framework/platform/cFile.h"

#include <benchmark/benchmark.h>

namespace {

// Times block compression, its reverse, and PNG coding on one generated texture of 4096 x 4096
// pixels. Texture fills the image from a fixed seed, so each case works on the same pixels in
// every run. The timed loops start from a new image or file each time, while the source is
// prepared once before the loop.
const int kSide = 4096;

// A painted-looking texture: smooth gradients with a little high-frequency detail, so that
// neither the block encoder nor deflate meets a degenerate case.
comms::cImage Texture(comms::cFormat::Enum format) {
    comms::cImage image(format, kSide, kSide, 1, 1);
    const int channels = comms::cFormatInfo::BytesPerPixel(format);
    unsigned char* p = image.GetPixels(0);
    unsigned seed = 12345;
    for (int y = 0; y < kSide; y++) {
        for (int x = 0; x < kSide; x++) {
            // Unsigned overflow wraps by definition, and the top four bits taken below give noise
            // from 0 to 15.
            seed = seed * 1664525u + 1013904223u;
            const int noise = static_cast<int>(seed >> 28);
            // One noise value is shared by the first three channels. The cast below keeps the low
            // byte: at x = 4095 with noise 15 the first channel is 270 and is stored as 14. The
            // fourth stays between 128 and 255.
            const int v[4] = {x / 16 + noise, y / 16 + noise, (x + y) / 32 + noise, 255 - (x ^ y) / 32};
            for (int c = 0; c < channels; c++) *p++ = static_cast<unsigned char>(v[c]);
        }
    }
    return image;
}

void Compress(benchmark::State& state, comms::cFormat::Enum format) {
    const comms::cImage source = Texture(format);
    for (auto _ : state) {
        // Compress changes the image it is called on, so each pass needs an uncompressed one.
        // Making it is part of the measured time.
        comms::cImage image(source);
        image.Compress();
        benchmark::DoNotOptimize(image.GetPixels(0));
    }
    // The product starts from the 64-bit iteration count, so it does not overflow int; the rate
    // reads as pixels per second.
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void Uncompress(benchmark::State& state, comms::cFormat::Enum format) {
    comms::cImage source = Texture(format);
    source.Compress();
    for (auto _ : state) {
        comms::cImage image(source);
        image.Uncompress();
        benchmark::DoNotOptimize(image.GetPixels(0));
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

// No target format is passed: the pixel format of the source is all that separates the DXT1 and
// DXT5 cases.
void BM_Dxt1Compress(benchmark::State& state) { Compress(state, comms::cFormat::Rgb8); }
void BM_Dxt5Compress(benchmark::State& state) { Compress(state, comms::cFormat::Rgba8); }
void BM_Dxt1Uncompress(benchmark::State& state) { Uncompress(state, comms::cFormat::Rgb8); }
void BM_Dxt5Uncompress(benchmark::State& state) { Uncompress(state, comms::cFormat::Rgba8); }

void BM_PngEncode(benchmark::State& state) {
    const comms::cImage image = Texture(comms::cFormat::Rgba8);
    comms::cCodecPng png;
    int bytes = 0;
    for (auto _ : state) {
        // A new file per pass keeps Count the size of a single encoding.
        comms::cFile file;
        if (!png.Encode(image, &file)) state.SkipWithError("encode failed");
        bytes = file.Count;
    }
    state.counters["file_bytes"] = bytes;
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void BM_PngDecode(benchmark::State& state) {
    const comms::cImage image = Texture(comms::cFormat::Rgba8);
    comms::cCodecPng png;
    comms::cFile file;
    png.Encode(image, &file);
    for (auto _ : state) {
        comms::cImage decoded;
        if (!png.Decode(file, &decoded)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(decoded.GetPixels(0));
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

} // namespace

BENCHMARK(BM_Dxt1Compress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dxt5Compress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dxt1Uncompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dxt5Uncompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecode)->Unit(benchmark::kMillisecond);
