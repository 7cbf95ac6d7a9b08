// The colour circle's file and the palette copy: "palette64.dat" read once per run (a damaged
// file is reported and neither read nor written over), rebuilt from the palette on request.
#include "ui/interface/Palette.h"

#include "ui/interface/PenInterface.h"

#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "paint/brush/GeneralPen.h"

#include <algorithm>

namespace {

constexpr const char* kCircleFile = "ToolsPresets/palette64.dat";
constexpr const char* kCircleDefaults = "ToolsPresets/palette64_def.dat";

enum class CircleRead { Missing, Damaged, Read };

CircleRead ReadCircleFile(const char* path) {
    comms::cFile file;
    if (!comms::cIO::LoadFile(path, &file, false)) return CircleRead::Missing;
    if (!ReadGPal(file.GetData(), file.GetCount(), GlobalPal)) {
        comms::cLog::Warning("Damaged colour circle file \"%s\": it must hold %d bytes", path, kGlobalPalBytes);
        return CircleRead::Damaged;
    }
    return CircleRead::Read;
}

void CopyList(const DynArray<unsigned, 15>& from, DynArray<unsigned, 15>& to) {
    to.Clear();
    for (int i = 0; i < from.NValues; ++i) to.Add(from[i]);
}

} // namespace

bool ReadGPal(const unsigned char* data, long long size, unsigned (&out)[66]) {
    if (data == nullptr || size != kGlobalPalBytes) return false;
    for (int i = 0; i < 66; ++i) {
        const unsigned char* b = data + 4 * i;
        out[i] = unsigned(b[0]) | unsigned(b[1]) << 8 | unsigned(b[2]) << 16 | unsigned(b[3]) << 24;
    }
    return true;
}

void InitGPal() {
    if (initpal) return;
    initpal = true;
    // A damaged file is the user's: it stays as it is and is not replaced by the defaults.
    const CircleRead own = ReadCircleFile(kCircleFile);
    if (own != CircleRead::Missing) return;
    if (ReadCircleFile(kCircleDefaults) == CircleRead::Missing) AssignPal();
}

bool SaveGPal() {
    unsigned char bytes[kGlobalPalBytes];
    for (int i = 0; i < 66; ++i)
        for (int b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<unsigned char>(GlobalPal[i] >> (8 * b));
    comms::cIO::CreatePath(kCircleFile);
    if (comms::cIO::SaveFile(kCircleFile, bytes, sizeof bytes, false, true)) return true;
    comms::cLog::Warning("Can't save the colour circle \"%s\"; the old file stays", kCircleFile);
    return false;
}

void AssignPal() {
    GlobalPal[0] = 0xFFFFFFFFu;
    GlobalPal[1] = 0xFF000000u;
    const int n = std::min(64, GeneralPen::Palette.NValues);
    for (int i = 0; i < 64; ++i) GlobalPal[2 + i] = i < n ? GeneralPen::Palette[i] : 0xFF000000u;
    SaveGPal();
}

void PushPalette() {
    CopyList(GeneralPen::Palette, TempPal);
    GeneralPen::Palette.Clear();
}

void PopPalette() { CopyList(TempPal, GeneralPen::Palette); }
