// The enumerators and sizes of the per-pixel import's dialog, and the displacement map names of
// its materials.
#include "tools/io/DPImportSettings.h"

#include "ClassEngine/reflection/Enumerators.h"
#include "paint/mesh/PaintMeshDialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// "DPTEXTURE_SIZE_ENUM" ends with 8192 pixels, index 8.
constexpr unsigned kLastSizeIndex = 8;

// Clearing first keeps a second import from listing the items twice; a name that `ENUM` does not
// know is passed over.
void Refill(const char* name, std::initializer_list<const char*> items) {
    Enumerator* e = ENUM.Get(name);
    if (e == nullptr) return;
    e->Clear();
    for (const char* item : items) e->Add(item);
}

bool EndsWithExr(const std::string& name) {
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) return false;
    // Only the text after the last dot counts: "rock.exr.png" is no EXR name, "rock.EXR" is one.
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == "exr";
}

} // namespace

unsigned FillDPImportEnums(int faceCount) {
    Enumerator* sizes = ENUM.Get("DPTEXTURE_SIZE_ENUM");
    if (sizes != nullptr && sizes->GetAmount() == 0)
        for (const char* item : {"CustomSize", "64", "128", "256", "512", "1024", "2048", "4096", "8192"})
            sizes->Add(item);
    Enumerator* levels = ENUM.Get("INSUBD");
    if (levels != nullptr) {
        // "NOSUBD" takes index 0, so that an item's index equals its number of subdivision levels.
        levels->Clear();
        levels->Add("NOSUBD");
    }
    unsigned offered = 0;
    // 64-bit: a model of millions of faces ends after its first level without overflowing.
    for (long long count = faceCount; count > 0;) {
        // 5000 faces give "#20000", "#80000", "#320000" and "#1280000", so 4 is returned. The
        // limit is tested after adding, so even a model of two million faces is offered one level.
        count *= 4;
        ++offered;
        if (levels != nullptr) levels->Add(("#" + std::to_string(count)).c_str());
        if (count >= 1000000) break;
    }
    Refill("UV_SMOOTHING", {"NO_UV_SMOOTHING", "KEEP_UV_CLUSTERS_EDGES", "FULL_UV_SMOOTHING", "KEEP_UV_CORNERS"});
    Refill("UVMapping", {"REMAIN_UV", "FULL_UNWRAP"});
    return offered;
}

int DPTextureSide(unsigned sizeIndex, int customSize) {
    // A custom size of 0 or less becomes 1 pixel, so a side is never empty.
    if (sizeIndex == 0) return std::min(customSize > 0 ? customSize : 1, kLargestDPTextureSide);
    // Index 9 reaches the limit already; larger ones would shift past the int.
    if (sizeIndex >= 9) return kLargestDPTextureSide;
    // Index 1 gives 64 pixels, index 5 gives 1024 and index 8 gives 8192.
    return std::min(32 << sizeIndex, kLargestDPTextureSide);
}

int DPTextureWidth(const ImpUV2& entry) { return DPTextureSide(entry.TextureSizeX, entry.CustomSizeX); }
int DPTextureHeight(const ImpUV2& entry) { return DPTextureSide(entry.TextureSizeY, entry.CustomSizeY); }

unsigned DPProposedSizeIndex(int imageSide) {
    if (imageSide <= 64) return 1;
    // The search starts at 128 pixels: a side of 65 takes index 2, and 1000 stops at index 5
    // (1024). A side of 20000 ends at index 8, although 8192 pixels do not hold it.
    unsigned i = 2;
    while (i < kLastSizeIndex && (32 << i) < imageSide) ++i;
    return i;
}

DPDisplacementMap ParseDPDisplacementName(const std::string& name, float unit) {
    DPDisplacementMap map;
    map.Path = name;
    map.Exr = EndsWithExr(name);
    // With a unit of 5, "-bm 2.5 rock.tif" gives the scale 0.5 and the path "rock.tif". Without
    // the option the whole name is the path and the scale stays 1.
    const size_t at = name.find("-bm ");
    if (at == std::string::npos) return map;
    const char* number = name.c_str() + at + 4;
    char* end = nullptr;
    const float value = std::strtof(number, &end);
    // A unit that is zero, negative or not finite would spoil the scale, so the number is then
    // taken undivided.
    const bool unitUsable = std::isfinite(unit) && unit > 0;
    map.Scale = unitUsable ? value / unit : value;
    // `end` stands just behind the number. Without a blank there no file name follows, and the
    // path stays the whole name.
    if (end != nullptr && *end == ' ') {
        while (*end == ' ') ++end;
        map.Path = end;
        map.Exr = false;
    }
    return map;
}
