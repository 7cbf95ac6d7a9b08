// Raw voxel files: a dense block of 8-bit, 16-bit or float voxels with an optional 20-byte
// "RVOX" header, exported from the box of inside cells and imported (larger density wins)
// centred on the volume's origin, one cell layer at a time.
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
#include <memory>
#include <new>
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

// The converted densities of an imported block covering the volume voxels lo .. hi on each
// axis: the last few slices read, up to z = lastZ.
struct ImportedBlock {
    unsigned short* slices;
    int sliceCount;  // slices kept: slice z is at (z - lo[2]) % sliceCount
    int lo[3], hi[3];
    int lastZ;
    long long RowSize() const { return hi[0] - lo[0] + 1; }
    unsigned short* Slice(int z) const { return slices + ((z - lo[2]) % sliceCount) * RowSize() * (hi[1] - lo[1] + 1); }
};

// Gives every sample of cell (cx, cy, cz), its overlap samples included, the larger of its old
// density and the block's; the cell is made and compacted again only when a sample grows, so
// it is explicit for no longer than this call.
void ImportCell(VolumeObject& v, int cx, int cy, int cz, const ImportedBlock& block) {
    unsigned short samples[kCellSamples];
    if (const VolumeCell* old = v.FindCell(cx, cy, cz)) {
        old->CopySamplesTo(samples);
    } else {
        std::fill(samples, samples + kCellSamples, 0);
    }
    bool grown = false;
    const int base[3] = {8 * cx, 8 * cy, 8 * cz};
    for (int k = 0; k < kCellEdge; ++k) {
        const int z = base[2] + k;
        if (z < block.lo[2] || z > block.lastZ) continue;
        const unsigned short* slice = block.Slice(z);
        for (int j = 0; j < kCellEdge; ++j) {
            const int y = base[1] + j;
            if (y < block.lo[1] || y > block.hi[1]) continue;
            const unsigned short* row = slice + (y - block.lo[1]) * block.RowSize();
            for (int i = 0; i < kCellEdge; ++i) {
                const int x = base[0] + i;
                if (x < block.lo[0] || x > block.hi[0]) continue;
                unsigned short& slot = samples[CellSampleIndex(i, j, k)];
                const unsigned short d = row[x - block.lo[0]];
                if (d > slot) {
                    slot = d;
                    grown = true;
                }
            }
        }
    }
    if (!grown) return;
    VolumeCell* cell = v.GetCell(cx, cy, cz, true, false, false);
    if (cell == nullptr) return;  // out of memory: the cell stays as it was
    v.MarkDirtyCell(cx, cy, cz, false);
    cell->Explicit(3, false);
    if (cell->FilledVox() == nullptr) return;
    std::copy(samples, samples + kCellSamples, cell->Vox);
    cell->Compact(true, false);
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
    ForEachCell(*this, [&](const tri_DWORD& k, const VolumeCell* cell) {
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

bool RawVoxelAxisFits(long long n) {
    if (n <= 0) return false;
    const long long lo = -(n / 2), hi = n - 1 - n / 2;
    return ((lo - 1) >> 3) >= kRawVoxelMinCell && (hi >> 3) <= kRawVoxelMaxCell;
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
    if (!RawVoxelAxisFits(sizeX) || !RawVoxelAxisFits(sizeY) || !RawVoxelAxisFits(sizeZ)) {
        Refuse(path, "the block is larger than a volume can hold.");
        return false;
    }
    // The cells of one cell layer need the nine slices from its first voxel to its overlap
    // samples; only those are kept, converted, so the memory taken beside the volume is
    // bounded by nine slices whatever the stack's height.
    const int step = bits / 8;
    const int sliceCount = std::min(sizeZ, kCellEdge);
    const long long sliceSize = static_cast<long long>(sizeX) * sizeY;
    std::unique_ptr<unsigned short[]> slices(new (std::nothrow) unsigned short[static_cast<size_t>(sliceSize * sliceCount)]);
    std::unique_ptr<unsigned char[]> row(new (std::nothrow) unsigned char[static_cast<size_t>(sizeX) * step]);
    if (slices == nullptr || row == nullptr) {
        Refuse(path, "there is not enough memory to read it.");
        return false;
    }
    in.Skip(headerSize);
    const bool exact16 = scale > 0.999f && scale < 1.0001f;
    ImportedBlock block{slices.get(), sliceCount, {-(sizeX / 2), -(sizeY / 2), -(sizeZ / 2)}, {0, 0, 0}, 0};
    const int sizes[3] = {sizeX, sizeY, sizeZ};
    for (int a = 0; a < 3; ++a) block.hi[a] = block.lo[a] + sizes[a] - 1;
    block.lastZ = block.lo[2] - 1;
    bool complete = true;
    const int firstCell[3] = {(block.lo[0] - 1) >> 3, (block.lo[1] - 1) >> 3, (block.lo[2] - 1) >> 3};
    for (int cz = firstCell[2]; cz <= block.hi[2] >> 3; ++cz) {
        // Read on to this layer's overlap samples; a file that ends early keeps what it gave.
        while (complete && block.lastZ < std::min(8 * cz + 8, block.hi[2])) {
            const int z = block.lastZ + 1;
            BasicTool::ShowProgress(z - block.lo[2], sizeZ, "");
            unsigned short* to = block.Slice(z);
            for (int j = 0; j < sizeY && complete; ++j) {
                complete = in.Read(row.get(), static_cast<long long>(sizeX) * step) == static_cast<long long>(sizeX) * step;
                for (int i = 0; i < sizeX && complete; ++i) *to++ = Convert(row.get() + i * step, bits, scale, exact16);
            }
            if (complete) block.lastZ = z;
        }
        for (int cy = firstCell[1]; cy <= block.hi[1] >> 3; ++cy)
            for (int cx = firstCell[0]; cx <= block.hi[0] >> 3; ++cx) ImportCell(*this, cx, cy, cz, block);
    }
    return true;
}
