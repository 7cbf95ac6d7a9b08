// The ".friz" file: writing the mask, parsing a file whole with every size checked against the
// bytes left, and writing a parsed mask into the scene mesh.
#include "paint/tools/FreezeMaskFile.h"

#include "ClassEngine/reflection/BinStream.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/TexelStoreWalk.h"
#include "ui/tools/UndoMaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Converts the freeze of surface points and texels between a mesh and a byte stream of two parts,
// a record per face and then a block list per render target. WriteFreezeMask streams both straight
// from the mesh it is given. Reading goes in steps: ParseFreezeMask fills a FreezeMask through a
// Cursor and touches no mesh, FreezeMaskFits compares face counts, and ApplyFreezeMask changes the
// global PMS. That order is needed because applying uses a record's position as the face index
// without checking it. The writer and the parser must change together.
constexpr unsigned kFaces = UndoMaster::Tag("FRI2");
constexpr unsigned kTexels = UndoMaster::Tag("FRIP");
/// A one-byte size of 0 announces a 16-bit size: no stored face is 0 points wide.
constexpr unsigned char kWideSize = 0;
// Two 16-bit coordinates and 256 16-bit values, 516 bytes; the parser checks block counts against
// it before it allocates.
constexpr size_t kBlockBytes = 4 + 2 * 256;

// A width of 200 takes the single byte 200; 300 takes the byte 0 and then the word 300, which
// Cursor::Size reads back.
void WriteSize(BinStream& out, int size) {
    if (size > 0 && size <= 255) {
        out.WriteBYTE((unsigned char)size);
        return;
    }
    out.WriteBYTE(kWideSize);
    out.WriteWORD((unsigned short)size);
}

bool HasFrozenTexel(const MapQuad& q) {
    return std::any_of(std::begin(q.Summ), std::end(q.Summ), [](const LayersSumm& t) { return t.Freeze != 0; });
}

// Little-endian reads that never pass the end; `ok` turns false at the first short read.
struct Cursor {
    const unsigned char* At;
    size_t Left;
    bool Ok = true;

    // All or nothing: a short read moves nothing and zeroes the output, and since Ok stays false
    // every later read fails too. Callers can therefore read several values and test Ok once.
    bool Take(void* out, size_t n) {
        if (!Ok || n > Left) {
            Ok = false;
            std::memset(out, 0, n);
            return false;
        }
        std::memcpy(out, At, n);
        At += n;
        Left -= n;
        return true;
    }
    unsigned Byte() {
        unsigned char v = 0;
        Take(&v, 1);
        return v;
    }
    unsigned Word() {
        unsigned char v[2];
        Take(v, 2);
        return unsigned(v[0]) | unsigned(v[1]) << 8;
    }
    unsigned DWord() {
        unsigned char v[4];
        Take(v, 4);
        return unsigned(v[0]) | unsigned(v[1]) << 8 | unsigned(v[2]) << 16 | unsigned(v[3]) << 24;
    }
    int Size() {
        const unsigned s = Byte();
        return s != kWideSize ? int(s) : int(Word());
    }
};

bool Refuse(std::string& why, const char* text) {
    why = text;
    return false;
}

// Returning false without a Refuse leaves the caller's preset "cut short" reason in place. A
// missing kind byte reads as 0 and returns true, which is why the caller also tests Ok.
bool ParseFace(Cursor& in, FreezeMaskFace& face, std::string& why) {
    face.Kind = (unsigned char)in.Byte();
    if (face.Kind > 3) return Refuse(why, "a face of an unknown kind");
    if (face.Kind != 3) return true;
    face.Width = in.Size();
    face.Height = in.Size();
    if (!in.Ok) return false;
    if (face.Width == 0 || face.Height == 0) return Refuse(why, "a partly frozen face without points");
    // 64-bit counts, so that no product of sizes wraps on a 32-bit build.
    const unsigned long long n = (unsigned long long)face.Width * (unsigned long long)face.Height;
    // Checked before the resize, so a huge claimed size can't ask for more memory than the bytes
    // left in the file.
    if (n * 4 > in.Left) return Refuse(why, "the file ends inside a face");
    face.Values.resize(size_t(n));
    for (float& v : face.Values) {
        const unsigned bits = in.DWord();
        std::memcpy(&v, &bits, 4);
    }
    return true;
}

// NaN fails the first comparison and becomes 0, so a face value from the file reaches the mesh
// only within 0..1.
float Unit(float v) { return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f; }

// The stored grid sampled bilinearly at the face's points (the cell clamped into the grid, so a
// grid of one row or column is read along its other side only).
void Resample(const FreezeMaskFace& in, OneFace& f) {
    const int w = in.Width, h = in.Height;
    const auto at = [&](int i, int j) { return Unit(in.Values[size_t(j) * size_t(w) + size_t(i)]); };
    for (int y = 0; y < f.TexH; ++y)
        for (int x = 0; x < f.TexW; ++x) {
            // Centres are mapped onto centres: with 2 stored columns and 4 wanted, x = 0..3 gives
            // -0.25, 0.25, 0.75 and 1.25, clamped to 0, 0.25, 0.75 and 1.
            const float sx = std::clamp((x + 0.5f) / f.TexW * w - 0.5f, 0.0f, float(w - 1));
            const float sy = std::clamp((y + 0.5f) / f.TexH * h - 0.5f, 0.0f, float(h - 1));
            // With the cell held at w - 2 or below, the last column comes out as fx = 1 instead of
            // a read beyond it. For w = 1 the outer max turns -1 into 0.
            const int i = std::max(0, std::min(int(std::floor(sx)), w - 2));
            const int j = std::max(0, std::min(int(std::floor(sy)), h - 2));
            const int i1 = std::min(i + 1, w - 1), j1 = std::min(j + 1, h - 1);
            const float fx = sx - float(i), fy = sy - float(j);
            const float top = at(i, j) * (1 - fx) + at(i1, j) * fx;
            const float bottom = at(i, j1) * (1 - fx) + at(i1, j1) * fx;
            f.Points[y * f.TexW + x].Freeze = top * (1 - fy) + bottom * fy;
        }
}

bool AllBelow(const OneFace& f, int n, float limit) {
    for (int p = 0; p < n; ++p) {
        if (!(f.Points[p].Freeze < limit)) return false;
    }
    return true;
}

bool AllAbove(const OneFace& f, int n, float limit) {
    for (int p = 0; p < n; ++p) {
        if (!(f.Points[p].Freeze > limit)) return false;
    }
    return true;
}

void SetAll(OneFace& f, int n, float value) {
    for (int p = 0; p < n; ++p) f.Points[p].Freeze = value;
}

void ApplyFace(const FreezeMaskFace& in, int index) {
    OneFace& f = PMS.Faces[index];
    const int n = f.Points != nullptr && f.TexW > 0 && f.TexH > 0 ? int(f.TexW) * int(f.TexH) : 0;
    if (n == 0 || in.Kind == 0) return;
    // Faces already within 0.001 of the wanted end are left alone, which spares them an undo
    // record and a dirty mark.
    if (in.Kind == 1 && AllBelow(f, n, 0.001f)) return;
    if (in.Kind == 2 && AllAbove(f, n, 0.999f)) return;
    // Must come before the first write, since the backup has to hold the old values.
    PMS.DropFaceToUndo(unsigned(index));
    if (in.Kind == 1 || in.Kind == 2) {
        SetAll(f, n, in.Kind == 1 ? 0.0f : 1.0f);
        f.FreezeState = in.Kind == 1 ? 0 : 2;
    } else if (in.Width == f.TexW && in.Height == f.TexH) {
        for (int p = 0; p < n; ++p) f.Points[p].Freeze = Unit(in.Values[size_t(p)]);
        f.FreezeState = 1;
    } else {
        // Blending can leave the values uniform, so the state is worked out from the result
        // instead of being set to 1.
        Resample(in, f);
        PMS.UpdateFreezeState(unsigned(index));
    }
    PMS.AddDirtyFace(unsigned(index));
}

void ApplyBlocks(const std::vector<FreezeMaskBlock>& blocks, ModelPointsScope& s) {
    if (blocks.empty()) return;
    // Cleared first, so that frozen texels in blocks the file doesn't list don't survive beside
    // the stored ones.
    texelwalk::ForEachQuad(s, [&](const bi_DWORD& key, MapQuad* q) {
        if (!HasFrozenTexel(*q)) return;
        for (LayersSumm& t : q->Summ) t.Freeze = 0;
        s.DirtySet.add_once(key, 1u);
    });
    for (const FreezeMaskBlock& b : blocks) {
        MapQuadRef ref;
        // Blocks are 16 texels on a side and the lookup takes texel coordinates, so block 3 is
        // found at texel 48. A block whose lookup fails is skipped.
        if (!s.GetQuadRef(ref, 16 * int(b.X), 16 * int(b.Y), false, true, false)) continue;
        ref.Quad->Dirty = 1;
        for (int i = 0; i < 256; ++i) ref.Quad->Summ[i].Freeze = b.Values[i];
    }
}

} // namespace

void WriteFreezeMask(PolyMesh& mesh, BinStream& out) {
    out.WriteDWORD(kFaces);
    out.WriteDWORD(unsigned(mesh.Faces.NValues));
    for (int i = 0; i < mesh.Faces.NValues; ++i) {
        const OneFace& f = mesh.Faces[i];
        if (f.Points == nullptr || f.TexW <= 0 || f.TexH <= 0) {
            out.WriteBYTE(0);
        } else if (f.FreezeState == 0 || f.FreezeState == 2) {
            // The kind follows FreezeState, not the values, so the state has to be current before
            // writing.
            out.WriteBYTE(f.FreezeState == 0 ? 1 : 2);
        } else {
            out.WriteBYTE(3);
            WriteSize(out, f.TexW);
            WriteSize(out, f.TexH);
            for (int p = 0; p < int(f.TexW) * int(f.TexH); ++p) out.Write(&f.Points[p].Freeze, 4);
        }
    }
    out.WriteDWORD(kTexels);
    out.WriteDWORD(unsigned(mesh.RenderTargets.NValues));
    for (int rt = 0; rt < mesh.RenderTargets.NValues; ++rt) {
        ModelPointsScope* s = mesh.GetMPS(rt);
        if (s == nullptr) {
            // The zero count keeps later targets at their own index.
            out.WriteDWORD(0);
            continue;
        }
        unsigned count = 0;
        texelwalk::ForEachQuad(*s, [&](const bi_DWORD&, MapQuad* q) { count += HasFrozenTexel(*q) ? 1 : 0; });
        out.WriteDWORD(count);
        texelwalk::ForEachQuad(*s, [&](const bi_DWORD& key, MapQuad* q) {
            if (!HasFrozenTexel(*q)) return;
            out.WriteWORD((unsigned short)key.a);
            out.WriteWORD((unsigned short)key.b);
            for (const LayersSumm& t : q->Summ) out.WriteWORD(t.Freeze);
        });
    }
}

bool ParseFreezeMask(const unsigned char* data, size_t size, FreezeMask& out, std::string& why) {
    out = FreezeMask();
    // The reason for every plain return of false below; a wrong tag replaces it only if its four
    // bytes were really there. After a failure the mask may be partly filled.
    why = "the file is cut short";
    Cursor in{data, size};
    if (in.DWord() != kFaces) return in.Ok ? Refuse(why, "not a freeze mask") : false;
    const unsigned faces = in.DWord();
    // Every face takes at least its kind byte.
    if (!in.Ok || faces > in.Left) return false;
    out.Faces.resize(faces);
    for (FreezeMaskFace& f : out.Faces) {
        if (!ParseFace(in, f, why) || !in.Ok) return false;
    }
    if (in.DWord() != kTexels) return in.Ok ? Refuse(why, "the texel part is missing") : false;
    const unsigned targets = in.DWord();
    // Every target has at least a 4-byte count, which bounds the resize.
    if (!in.Ok || (unsigned long long)targets * 4 > in.Left) return false;
    out.Blocks.resize(targets);
    for (std::vector<FreezeMaskBlock>& blocks : out.Blocks) {
        const unsigned count = in.DWord();
        if (!in.Ok || (unsigned long long)count * kBlockBytes > in.Left) return false;
        blocks.resize(count);
        for (FreezeMaskBlock& b : blocks) {
            b.X = (unsigned short)in.Word();
            b.Y = (unsigned short)in.Word();
            for (unsigned short& v : b.Values) v = (unsigned short)in.Word();
        }
    }
    if (!in.Ok) return false;
    why.clear();
    return true;
}

// Point grids and render target counts may differ, since applying resamples the former and takes
// the smaller number of the latter.
bool FreezeMaskFits(const FreezeMask& mask, const PolyMesh& mesh, std::string& why) {
    if (mask.Faces.size() == size_t(mesh.Faces.NValues)) return true;
    why = "it was made for a mesh of " + std::to_string(mask.Faces.size()) + " faces, this one has " +
          std::to_string(mesh.Faces.NValues);
    return false;
}

void ApplyFreezeMask(const FreezeMask& mask) {
    for (size_t i = 0; i < mask.Faces.size(); ++i) ApplyFace(mask.Faces[i], int(i));
    const size_t targets = std::min(mask.Blocks.size(), size_t(PMS.RenderTargets.NValues));
    for (size_t rt = 0; rt < targets; ++rt) {
        if (ModelPointsScope* s = PMS.GetMPS(int(rt))) ApplyBlocks(mask.Blocks[rt], *s);
    }
}
