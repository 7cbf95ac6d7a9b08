// Feeds arbitrary bytes to the PSD reader and then to every layer accessor: none may crash,
// leak or read outside a plane, and no canvas may pass the format's largest side.
#include "FuzzFolder.h"

#include "framework/images/psd_io.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Canvas-sized buffers of larger documents are left to the tests: they may be sound and still
// pass the fuzzer's memory limit.
constexpr long long LargestCanvas = 1 << 22;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzFolder() + "in.psd";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    psd_io psd;
    psd.Read(path.c_str());
    if (psd.Width > psd_io::MaxSide || psd.Height > psd_io::MaxSide) abort();
    for (int i = 0; i < psd.Layers.NValues; i++) {
        const psd_Layer& layer = *psd.Layers[i];
        if (layer.ChannelData.NValues > layer.NumChannels || layer.NumChannels > 4) abort();
        for (int c = -1; c <= layer.NumChannels; c++) {
            psd.GetIValue(i, c, layer.Left, layer.Top);
            psd.GetIValue(i, c, layer.Right - 1, layer.Bottom - 1);
            psd.GetInterpValue(i, c, 0.5f, 0.5f);
        }
    }
    const long long canvas = static_cast<long long>(psd.Width) * psd.Height;
    if (canvas > LargestCanvas) return 0;
    for (int i = 0; i < psd.Layers.NValues; i++) {
        int count = 0;
        std::unique_ptr<unsigned char[]> bytes(psd.GetMultichannel8bit(count, i));
        std::unique_ptr<uint16_t[]> wide(psd.GetMultichannel16bit(count, i));
        std::unique_ptr<uint32_t[]> words(psd.GetRGBMASK(i, psd.Width, psd.Height));
        std::unique_ptr<uint32_t[]> resampled(psd.GetRGBMASK(i, 7, 5));
        if (bytes == nullptr || wide == nullptr || words == nullptr || resampled == nullptr) abort();
    }
    psd.CreateCommonPadding(2);
    return 0;
}
