// The raw voxel export and import dialogs: choosing the file, confirming or entering the layout,
// checking the file against it, and the slice image of the density field.
#include "ClassEngine/reflection/DString.h"
#include "MC/volume/RawVoxelFormat.h"
#include "MC/volume/CommandDialogs.h"
#include "MC/volume/CommandParams.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeExportHooks.h"
#include "framework/images/cImage.h"
#include "framework/render/RgbaImages.h"

#include <algorithm>
#include <string>
#include <sys/stat.h>

namespace {

// One static record for the whole run, so values from one import are still there when the next
// dialog opens.
ImportVoxParams& ImportParams() {
    static ImportVoxParams params;
    return params;
}

ExportVoxParams& ExportParams() {
    static ExportVoxParams params;
    return params;
}

bool ChooseFile(bool save, const char* description, const char* pattern, DString& path) {
    const char* filter[2] = {description, pattern};
    return VolumeExportHooks::ShowFileDialog != nullptr &&
           VolumeExportHooks::ShowFileDialog(save, filter, 1, "rawvox", "SAVERAW", "UserData\\", path);
}

// The -1 of a file that cannot be examined is below any valid byte count, so the import's size
// check refuses it too.
long long FileSize(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

} // namespace

void VolumeObject::ExportRawVoxelsWithDialog() {
    DString path;
    if (!ChooseFile(true, "raw voxels", "*.rawvox", path)) return;
    if (CurVObj == nullptr) return;
    if (ShowCommandBox("RAW_EXPORT_HINT", " ", true, &ExportParams()) != 1) return;
    CurVObj->ExportRawVoxels(path.GetText(), BitsOfIndex(ExportParams().Bits), true);
}

void VolumeObject::ImportRawVoxelsWithDialog() {
    DString path;
    if (!ChooseFile(false, "raw voxels data", "*.raw;*.rawvox;*.;*.*", path)) return;
    ImportVoxParams& p = ImportParams();
    int headerSize = p.HeaderSize, bits = static_cast<int>(p.Bits);
    // True only for a complete tagged header, whose layout is used without asking. On false the
    // sizes may still hold a guess, and bits is then an index, not a bit count: a file of 131072
    // bytes gives 256 x 256 x 1 with index 1.
    if (EstimateInitialParameters(path.GetText(), headerSize, bits, p.SizeX, p.SizeY, p.SizeZ)) {
        p.HeaderSize = headerSize;
        // Bit counts that no index names keep their own value, so the check below refuses them.
        p.Bits = RawVoxelBitsSupported(bits) ? static_cast<unsigned>(std::min((bits >> 3) - 1, 2)) : 3;
    } else {
        p.Bits = static_cast<unsigned>(bits);
        if (ShowCommandBox("RAW_IMPORT_HINT", " ", true, &p) != 1) return;
    }
    // The negated comparison also refuses a not-a-number position, and a position of 0 would make
    // the division below meaningless.
    if (p.Bits > 2 || !(p.SlicePosition > 0)) {
        ShowCommandBox("INCORRECT_VOXIMP_PARAMS", " ", false, nullptr);
        return;
    }
    const int count = BitsOfIndex(p.Bits);
    const long long bytes = RawVoxelBytes(p.SizeX, p.SizeY, p.SizeZ, count);
    // The file may be longer than header plus voxels, but not shorter; bytes is -1 for sizes or
    // bit counts that cannot be used.
    if (bytes < 0 || p.HeaderSize < 0 || FileSize(path.GetText()) < bytes + p.HeaderSize) {
        ShowCommandBox("INCORRECT_VOXIMP_PARAMS", " ", false, nullptr);
        return;
    }
    if (CurVObj == nullptr) return;
    // The slice position acts as a percentage of the density range that is moved to the middle: 50
    // gives scale 1, 25 gives scale 2.
    CurVObj->ImportRawVoxels(path.GetText(), p.HeaderSize, count, p.SizeX, p.SizeY, p.SizeZ, 50 / p.SlicePosition);
}

bool VolumeObject::StoreLayerToFile(float y, const char* path) {
    comms::cImage image;
    if (path == nullptr || !CreateRgbaImage(image, 1024, 1024)) return false;
    unsigned* pixels = reinterpret_cast<unsigned*>(image.GetPixels());
    if (pixels == nullptr) return false;
    for (int r = 0; r < 1024; ++r)
        for (int c = 0; c < 1024; ++c) {
            // Pixel (512, 512) samples the origin of the plane at height y; columns run along x
            // and rows along z, one unit per pixel, from -512 to 511.
            const float v = GetInterpValue(comms::cVec3(static_cast<float>(c - 512), y, static_cast<float>(r - 512)), false) / 65535;
            unsigned pixel;
            if (v < 0) pixel = 0xFF000000u;
            else if (v > 1) pixel = 0xFFFFFFFFu;
            else {
                // Truncated, not rounded: a density of half the range gives grey 127, stored as
                // 0xFF7F7F7F.
                const unsigned g = static_cast<unsigned>(v * 255);
                pixel = 0xFF000000u | (g << 16) | (g << 8) | g;
            }
            pixels[r * 1024 + c] = pixel;
        }
    return SaveRgbaImage(image, path);
}
