// Distortion files: the placements of mask and material, the colour adjustment, the camera and
// the distortion grid of the pattern being painted with, little-endian, written whole.

#include "paint/brush/LibraryHooks.h"
#include "paint/brush/PenStyles.h"
#include "paint/brush/TexturePattern.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace {

// The tags hold their first character in the most significant byte.
constexpr unsigned kTagDST1 = ('D' << 24) | ('S' << 16) | ('T' << 8) | '1';
// Words are written lowest byte first, so the tag's characters stand in reverse order in the file.
constexpr unsigned kTagDSTR = ('D' << 24) | ('S' << 16) | ('T' << 8) | 'R';
// The 24 words that `WriteCamera` emits, four bytes each. A field added there must change this
// size and `ReadCamera` too.
constexpr long long kCameraBytes = 96;
// Tag, two matrices, six adjustment floats, camera and node count: 256 bytes. The shorter form
// below lacks the adjustments and takes 232. In both, the node count is the last word.
constexpr long long kHeadDST1 = 4 + 64 + 64 + 24 + kCameraBytes + 4;
constexpr long long kHeadDSTR = 4 + 64 + 64 + kCameraBytes + 4;
// New grids are 64 x 64; a file may not ask for more nodes than that.
constexpr unsigned kMaxNodes = 64 * 64;

// Collects the whole file in memory. Bytes are split off by shifts, so the layout does not depend
// on the machine's byte order.
class Writer {
public:
    void Word(unsigned v) {
        for (int i = 0; i < 4; ++i) Bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    void Float(float f) {
        unsigned v;
        std::memcpy(&v, &f, 4);
        Word(v);
    }
    void Bool(bool b) { Word(b ? 1u : 0u); }
    std::vector<unsigned char> Bytes;
};

// Only points into the file's data, so the `cFile` must outlive it. A read past the end gives 0
// and still advances; `RestoreDistortion` checks the exact length beforehand.
class Reader {
public:
    explicit Reader(const comms::cFile& f) : Data(f.GetData()), Size(f.GetCount()) {}
    unsigned Word() {
        unsigned v = 0;
        if (At + 4 <= Size)
            for (int i = 0; i < 4; ++i) v |= unsigned(Data[At + i]) << (8 * i);
        At += 4;
        return v;
    }
    float Float() {
        const unsigned v = Word();
        float f;
        std::memcpy(&f, &v, 4);
        // The flag stays false once set, so one test after all the reads covers every float.
        if (!std::isfinite(f)) Finite = false;
        return f;
    }
    bool Bool() { return Word() != 0; }
    const unsigned char* Data;
    long long Size;
    long long At = 0;
    bool Finite = true;
};

void WriteMatrix(Writer& w, const comms::cMat4& m) {
    for (float f : m.m) w.Float(f);
}

void ReadMatrix(Reader& r, comms::cMat4& m) {
    for (float& f : m.m) f = r.Float();
}

// The camera block, field by field: position, orientation, viewport, projection settings.
void WriteCamera(Writer& w, const comms::cViewerState& v) {
    for (float f : {v.Pos.x, v.Pos.y, v.Pos.z, v.Orient.x, v.Orient.y, v.Orient.z, v.Orient.w}) w.Float(f);
    for (float f : {v.Viewport.left, v.Viewport.top, v.Viewport.right, v.Viewport.bottom}) w.Float(f);
    w.Bool(v.InfiniteFar);
    for (float f : {v.FovDeg, v.zNear, v.zFar, v.FixedAspect}) w.Float(f);
    w.Bool(v.ClipPlaneEnabled);
    for (float f : {v.ClipPlane.a, v.ClipPlane.b, v.ClipPlane.c, v.ClipPlane.d}) w.Float(f);
    w.Bool(v.Ortho);
    w.Float(v.OrthoZoom);
    w.Float(v.OrthoDepth);
}

// Must take the fields in the order `WriteCamera` puts them, as nothing in the file marks them.
void ReadCamera(Reader& r, comms::cViewerState& v) {
    for (float* f : {&v.Pos.x, &v.Pos.y, &v.Pos.z, &v.Orient.x, &v.Orient.y, &v.Orient.z, &v.Orient.w}) *f = r.Float();
    for (float* f : {&v.Viewport.left, &v.Viewport.top, &v.Viewport.right, &v.Viewport.bottom}) *f = r.Float();
    v.InfiniteFar = r.Bool();
    for (float* f : {&v.FovDeg, &v.zNear, &v.zFar, &v.FixedAspect}) *f = r.Float();
    v.ClipPlaneEnabled = r.Bool();
    for (float* f : {&v.ClipPlane.a, &v.ClipPlane.b, &v.ClipPlane.c, &v.ClipPlane.d}) *f = r.Float();
    v.Ortho = r.Bool();
    v.OrthoZoom = r.Float();
    v.OrthoDepth = r.Float();
}

bool Refuse(const char* path, const char* why) {
    comms::cLog::Warning("Can't load distortion file \"%s\": %s", path, why);
    return false;
}

} // namespace

// Writes the long form with the DST1 tag; the older layout without adjustments is only read.
bool StoreDistortion(TexturePattern* pattern, const char* path) {
    if (pattern == nullptr || path == nullptr) return false;
    Writer w;
    w.Word(kTagDST1);
    WriteMatrix(w, TransMask.M);
    WriteMatrix(w, TransMtl.M);
    for (float f : {pattern->Hue, pattern->Saturation, pattern->Value, pattern->Brightness, pattern->Contrast, pattern->Gamma})
        w.Float(f);
    const comms::cViewer* viewer = GetViewer();
    // Without a viewer a default camera is written, because the block has a fixed size and must be
    // present.
    WriteCamera(w, viewer != nullptr ? static_cast<const comms::cViewerState&>(*viewer) : comms::cViewerState());
    const DistortedGrid* grid = pattern->Grid;
    // A count of 0 records that the pattern has no grid; loading such a file removes the grid.
    w.Word(grid != nullptr ? unsigned(grid->Nodes.size()) : 0u);
    if (grid != nullptr)
        for (const comms::cVec2& n : grid->Nodes) {
            w.Float(n.x);
            w.Float(n.y);
        }
    comms::cIO::CreatePath(path);
    if (!comms::cIO::SaveFile(path, w.Bytes.data(), static_cast<unsigned long>(w.Bytes.size()), false, true)) {
        comms::cLog::Warning("Can't save distortion file \"%s\"", path);
        return false;
    }
    // Done only after the file was written, so a failed save leaves `StartOfEdit` as it was.
    if (pattern->Grid != nullptr) pattern->Grid->StartOfEdit.clear();
    return true;
}

// Validates tag and length, reads everything into locals, then commits. A file that cannot be
// loaded returns false without a warning here, while a malformed one is reported through `Refuse`.
bool RestoreDistortion(TexturePattern* pattern, const char* path) {
    if (pattern == nullptr || path == nullptr) return false;
    comms::cFile file;
    if (!comms::cIO::LoadFile(path, &file, false)) return false;
    Reader r(file);
    const unsigned tag = r.Word();
    const bool full = tag == kTagDST1;
    if (!full && tag != kTagDSTR) return Refuse(path, "unknown tag");
    const long long head = full ? kHeadDST1 : kHeadDSTR;
    if (r.Size < head) return Refuse(path, "file too short");
    // The count is read ahead of its turn, from the end of the head, so the length can be checked
    // before anything is parsed or allocated.
    const unsigned n = unsigned(r.Data[head - 4]) | unsigned(r.Data[head - 3]) << 8 | unsigned(r.Data[head - 2]) << 16 |
        unsigned(r.Data[head - 1]) << 24;
    if (n > kMaxNodes) return Refuse(path, "grid too large");
    // The length must match exactly, with 8 bytes per node: a DST1 file with 4096 nodes has 256 +
    // 32768 = 33024 bytes.
    if (r.Size != head + 8 * static_cast<long long>(n)) return Refuse(path, "length does not match the grid");

    // Everything is read into copies first: a damaged file changes nothing.
    comms::cMat4 mask, mtl;
    ReadMatrix(r, mask);
    ReadMatrix(r, mtl);
    // Starts from the pattern's present values, which stay in place when the file has no
    // adjustments.
    float adjust[6] = {pattern->Hue, pattern->Saturation, pattern->Value, pattern->Brightness, pattern->Contrast, pattern->Gamma};
    if (full)
        for (float& f : adjust) f = r.Float();
    comms::cViewer* viewer = GetViewer();
    comms::cViewerState camera = viewer != nullptr ? static_cast<const comms::cViewerState&>(*viewer) : comms::cViewerState();
    ReadCamera(r, camera);
    // Steps over the node count, already decoded above, so that the next read starts at the first
    // node.
    r.Word();
    DistortedGrid* grid = nullptr;
    if (n != 0) {
        grid = new (std::nothrow) DistortedGrid(static_cast<int>(std::sqrt(double(n))));
        if (grid == nullptr) return Refuse(path, "out of memory");
        grid->Nodes.assign(n, comms::cVec2(0, 0));
        for (comms::cVec2& node : grid->Nodes) {
            node.x = r.Float();
            node.y = r.Float();
        }
    }
    if (!r.Finite) {
        // The grid does not belong to the pattern yet, so it has to be freed here.
        delete grid;
        return Refuse(path, "a value is not a number");
    }

    // From here on nothing can be refused, so mask, material, adjustments, camera and grid change
    // together.
    TransMask.M = mask;
    TransMtl.M = mtl;
    if (full) {
        pattern->Hue = adjust[0];
        pattern->Saturation = adjust[1];
        pattern->Value = adjust[2];
        pattern->Brightness = adjust[3];
        pattern->Contrast = adjust[4];
        pattern->Gamma = adjust[5];
    }
    if (viewer != nullptr) {
        // Assigns only the `cViewerState` part of the viewer; `Update` follows once the new state
        // is in place.
        static_cast<comms::cViewerState&>(*viewer) = camera;
        viewer->Update();
    }
    // The pattern owns its grid, so the old one is freed before the pointer is replaced. The new
    // pointer is null for a file with no nodes.
    delete pattern->Grid;
    pattern->Grid = grid;
    pmmhash++;
    // Called only for files that carried the colour adjustments.
    if (full && LibraryHooks::BumpDeltaHash != nullptr) LibraryHooks::BumpDeltaHash();
    return true;
}
