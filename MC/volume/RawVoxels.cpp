// Raw voxel files: a dense block of 8-bit, 16-bit or float voxels with an optional 20-byte
// "RVOX" header, exported from the box of inside cells and imported (larger density wins)
// centred on the volume's origin.
#include "ClassEngine/reflection/FileReadBinStream.h"
#include "ClassEngine/reflection/FileWriteBinStream.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/RawVoxelFormat.h"
#include "MC/volume/VolumeObject.h"
#include "ui/tools/BasicTool.h"
#include "framework/core/CoreHooks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Refuse(const char* path, const char* why) {
    std::string text = "Can't import ";
    text += path;
    text += ": ";
    text += why;
    comms::cCoreHooks::ShowMessage(text.c_str(), "Error", 0);
}

unsigned ReadU32(const unsigned char* b) {
    return static_cast<unsigned>(b[0]) | (static_cast<unsigned>(b[1]) << 8) | (static_cast<unsigned>(b[2]) << 16) |
           (static_cast<unsigned>(b[3]) << 24);
}

// The converted density of one file value at offset `at` of a slice.
unsigned short Convert(const unsigned char* at, int bits, float scale, bool exact16) {
    if (bits == 8) {
        const double v = std::trunc(at[0] * static_cast<double>(scale) * 65535.0 / 255.0);
        return static_cast<unsigned short>(std::clamp(v, 0.0, 65535.0));
    }
    if (bits == 16) {
        const unsigned w = static_cast<unsigned>(at[0]) | (static_cast<unsigned>(at[1]) << 8);
        if (exact16) return static_cast<unsigned short>(w);
        return static_cast<unsigned short>(std::clamp(std::trunc(w * static_cast<double>(scale)), 0.0, 65535.0));
    }
    float f;
    std::memcpy(&f, at, 4);
    float v = f * scale;
    if (!(v >= 0)) v = 0;  // negative and not-a-number values are empty
    v = std::min(v, 1.0f);
    return static_cast<unsigned short>(v * 65535);
}

// Imports write only each cell's own samples: the overlap samples (index 8 on an axis) take
// the values of the next cells' first samples.
void WrapRawCell(VolumeObject& v, const tri_DWORD& k) {
    VolumeCell* cell = v.FindCell(k);
    if (cell == nullptr || cell->FilledVox() == nullptr) return;
    VOCellCash cache;
    for (int z = 0; z < kCellEdge; ++z)
        for (int y = 0; y < kCellEdge; ++y)
            for (int x = 0; x < kCellEdge; ++x) {
                if (x < 8 && y < 8 && z < 8) continue;
                cell->Vox[CellSampleIndex(x, y, z)] = v.GetPreciseValue(8 * k.x + x, 8 * k.y + y, 8 * k.z + z, &cache);
            }
}

} // namespace

long long RawVoxelBytes(long long x, long long y, long long z, int bits) {
    if (x <= 0 || y <= 0 || z <= 0 || !RawVoxelBitsSupported(bits)) return -1;
    const long long limit = (1LL << 62) / (bits / 8);
    if (x > limit / y || x * y > limit / z) return -1;
    return x * y * z * (bits / 8);
}

bool VolumeObject::ExportRawVoxels(const char* path, int bits, bool header) {
    if (path == nullptr || !RawVoxelBitsSupported(bits)) return false;
    int lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    bool any = false;
    ForEachCell(*this, [&](const tri_DWORD& k, VolumeCell* cell) {
        if (!(cell->GetFlags() & VCF_INSIDE)) return;
        const int c[3] = {k.x, k.y, k.z};
        for (int a = 0; a < 3; ++a) {
            lo[a] = any ? std::min(lo[a], c[a]) : c[a];
            hi[a] = any ? std::max(hi[a], c[a]) : c[a];
        }
        any = true;
    });
    if (!any) return false;
    const int sx = (hi[0] - lo[0]) * 8 + 8, sy = (hi[1] - lo[1]) * 8 + 8, sz = (hi[2] - lo[2]) * 8 + 8;
    FileWriteBinStream out(path);
    if (!out.Valid()) return false;
    if (header) {
        out.WriteDWORD(kRawVoxelTag);
        out.WriteDWORD(static_cast<unsigned>(sx));
        out.WriteDWORD(static_cast<unsigned>(sy));
        out.WriteDWORD(static_cast<unsigned>(sz));
        out.WriteDWORD(static_cast<unsigned>(bits));
    }
    const int bytes = bits / 8;
    std::vector<unsigned char> row(static_cast<size_t>(sx) * bytes);
    VOCellCash cache;
    for (int z = 0; z < sz; ++z) {
        BasicTool::ShowProgress(z, sz, "");
        for (int y = 0; y < sy; ++y) {
            for (int x = 0; x < sx; ++x) {
                const unsigned short d = GetPreciseValue(8 * lo[0] + x, 8 * lo[1] + y, 8 * lo[2] + z, &cache);
                unsigned char* at = row.data() + static_cast<size_t>(x) * bytes;
                if (bits == 8) {
                    at[0] = static_cast<unsigned char>(d >> 8);
                } else if (bits == 16) {
                    at[0] = static_cast<unsigned char>(d & 0xFF), at[1] = static_cast<unsigned char>(d >> 8);
                } else {
                    const float f = d / 65535.0f;
                    std::memcpy(at, &f, 4);
                }
            }
            out.Write(row.data(), static_cast<long long>(row.size()));
        }
    }
    out.WriteToFile(path);
    return true;
}

bool VolumeObject::EstimateInitialParameters(const char* path, int& headerSize, int& bits, int& sizeX, int& sizeY,
                                             int& sizeZ) {
    if (path == nullptr) return false;
    FileReadBinStream in(path);
    const long long size = in.Size();
    if (size <= 0) return false;
    unsigned char head[20];
    const long long got = in.Read(head, sizeof(head));
    if (got >= 4 && ReadU32(head) == kRawVoxelTag) {
        if (got < 20) return false;
        sizeX = static_cast<int>(ReadU32(head + 4));
        sizeY = static_cast<int>(ReadU32(head + 8));
        sizeZ = static_cast<int>(ReadU32(head + 12));
        bits = static_cast<int>(ReadU32(head + 16));
        headerSize = kRawVoxelHeaderSize;
        return true;
    }
    if (size % 65536 == 0) {
        const long long slices = size / 65536;
        sizeX = sizeY = 256;
        if (slices & 1) {
            sizeZ = static_cast<int>(std::min<long long>(slices, 0x7FFFFFFF));
            bits = 0;
        } else {
            sizeZ = static_cast<int>(std::min<long long>(slices / 2, 0x7FFFFFFF));
            bits = 1;
        }
    }
    return false;
}

bool VolumeObject::ImportRawVoxels(const char* path, int headerSize, int bits, int sizeX, int sizeY, int sizeZ,
                                   float scale) {
    if (path == nullptr) return false;
    if (!RawVoxelBitsSupported(bits)) {
        Refuse(path, "only 8-bit, 16-bit and 32-bit float voxels can be read.");
        return false;
    }
    if (!std::isfinite(scale)) {
        Refuse(path, "the surface level must be above 0.");
        return false;
    }
    const long long bytes = RawVoxelBytes(sizeX, sizeY, sizeZ, bits);
    FileReadBinStream in(path);
    if (in.Size() <= 0) return false;
    if (bytes < 0 || headerSize < 0 || in.Size() < bytes + headerSize) {
        Refuse(path, "the file is shorter than the given sizes ask for.");
        return false;
    }
    in.Skip(headerSize);
    const int step = bits / 8;
    const bool exact16 = scale > 0.999f && scale < 1.0001f;
    const long long sliceBytes = static_cast<long long>(sizeX) * sizeY * step;
    std::vector<unsigned char> slice(static_cast<size_t>(sliceBytes));
    const int ox = sizeX / 2, oy = sizeY / 2, oz = sizeZ / 2;
    VOCellCash cache;
    // Cells explicit for editing are finished (overlap made to agree, compacted) once no later
    // slice can reach them, so that a tall stack never keeps every cell explicit at once.
    const auto finish = [&](bool all, int belowZ) {
        DynArray<tri_DWORD, 15> done;
        ForEachCell(*this, [&](const tri_DWORD& k, VolumeCell* cell) {
            if ((cell->GetFlags() & VCF_EXPLICIT) && (all || k.z < belowZ)) done.Add(k);
        });
        for (int n = 0; n < done.NValues; ++n) {
            VolumeCell* cell = FindCell(done[n]);
            WrapRawCell(*this, done[n]);
            cell->Compact(true, false);
        }
        cache.Reset();
    };
    for (int k = 0; k < sizeZ; ++k) {
        BasicTool::ShowProgress(k, sizeZ, "");
        if (in.Read(slice.data(), sliceBytes) != sliceBytes) break;
        const int z = k - oz;
        const unsigned char* at = slice.data();
        for (int j = 0; j < sizeY; ++j)
            for (int i = 0; i < sizeX; ++i, at += step) {
                unsigned short& slot = GetPreciseValueRef(i - ox, j - oy, z, &cache);
                slot = std::max(slot, Convert(at, bits, scale, exact16));
            }
        if ((z & 7) == 1) finish(false, (z >> 3) - 2);
    }
    finish(true, 0);
    return true;
}
