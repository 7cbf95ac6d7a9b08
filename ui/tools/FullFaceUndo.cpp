// The FFUN record of whole faces before a resolution change.
#include "ui/tools/SurfaceUndo.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "ui/tools/UndoStreamValues.h"

#include <cmath>

namespace {

using H = PaintMeshUndoHooks;

std::vector<int> CornersOf(int face) {
    return H::FaceCorners != nullptr ? H::FaceCorners(face) : std::vector<int>();
}

// Sets or clears the face's texel rectangle in its render target's texel-use bits, from the
// first corner's texture coordinates, and keeps the target's count of texels not taken: the
// page allocator skips a target whose count shows too little room.
void MarkTexels(int index, const UndoFaceState& face, bool value) {
    if (H::TexelUseBits == nullptr || H::Corner == nullptr) return;
    int width = 0, height = 0;
    UnlimitedBitset* bits = H::TexelUseBits(face.RenderTarget, width, height);
    const std::vector<int> corners = CornersOf(index);
    if (bits == nullptr || corners.empty()) return;
    const UndoCornerState* corner = H::Corner(corners[0]);
    if (corner == nullptr) return;
    // Bit number of the rectangle's first texel, y * width + x, kept in 64 bits for the range
    // check below. In a 1024 x 1024 target, u = 0.25 and v = 0.5 give 256 + 1024 * 512 = 524544.
    const long long origin = static_cast<long long>(std::floor(width * *corner->u)) +
                             static_cast<long long>(width) * static_cast<long long>(std::floor(height * *corner->v));
    const long long size = static_cast<long long>(width) * height;
    int changed = 0;
    for (int row = 0; row < face.Height; ++row) {
        for (int col = 0; col < face.Width; ++col) {
            const long long at = origin + static_cast<long long>(row) * width + col;
            // Texels outside the target are skipped, and so are those already in the wanted state:
            // only real changes may be counted, or marking a rectangle twice would take its texels
            // off the free count twice.
            if (at < 0 || at >= size || bits->get(static_cast<int>(at)) == value) continue;
            bits->set(static_cast<int>(at), value);
            ++changed;
        }
    }
    // Taking texels lowers the count and releasing them raises it: setting 64 texels of which 10
    // were already taken changes it by -54.
    if (int* free = H::FreeTexelCount != nullptr ? H::FreeTexelCount(face.RenderTarget) : nullptr)
        *free += value ? -changed : changed;
}

// A grid without data is written as zeros.
void WriteBytes(BinStream& s, const unsigned char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) s.WriteBYTE(data != nullptr ? data[i] : 0);
}

} // namespace

// Records the faces as they stand, so it has to run before their resolution changes. Undo reads
// the values back in this order, starting at the count after the tag; a change of layout has to be
// made in both methods, including the byte counts that Undo checks.
void FullFaceUndo::Drop(const std::vector<int>& faces) {
    MemoryBinStream s;
    s.WriteDWORD(UndoMaster::Tag("FFUN"));
    std::vector<std::pair<int, const UndoFaceState*>> listed;
    for (int index : faces) {
        const UndoFaceState* face = H::Face != nullptr ? H::Face(index) : nullptr;
        // Indices without a face are left out before the count is written, so the count matches
        // the face blocks that follow.
        if (face != nullptr) listed.emplace_back(index, face);
    }
    s.WriteDWORD(static_cast<unsigned>(listed.size()));
    for (const auto& [index, face] : listed) {
        const size_t cells = size_t(face->Width) * face->Height;
        s.WriteDWORD(static_cast<unsigned>(index));
        s.WriteDWORD(face->Width);
        s.WriteDWORD(face->Height);
        s.WriteDWORD(*face->Mode);
        s.WriteDWORD(static_cast<unsigned>(face->LayerCount));
        // A missing point grid is still written, as zeros, because Undo derives the length of this
        // part from width and height alone.
        for (size_t i = 0; i < cells * UndoFaceState::kPointFloats; ++i) {
            WriteUndoFloat(s, face->Points != nullptr ? face->Points[i] : 0.0f);
        }
        for (int k = 0; k < face->LayerCount; ++k) {
            const UndoLayerGrid& grid = face->LayerGrids[k];
            s.WriteDWORD(static_cast<unsigned>(grid.LayerId));
            WriteBytes(s, grid.Data, cells * 24);
        }
        const std::vector<int> corners = CornersOf(index);
        s.WriteDWORD(static_cast<unsigned>(corners.size()));
        for (int c : corners) {
            const UndoCornerState* corner = H::Corner != nullptr ? H::Corner(c) : nullptr;
            s.WriteDWORD(static_cast<unsigned>(c));
            WriteUndoFloat(s, corner != nullptr ? *corner->u : 0.0f);
            WriteUndoFloat(s, corner != nullptr ? *corner->v : 0.0f);
        }
    }
    UndoMaster::SaveUndoInfo(s);
    UndoMaster::KillRedo();
}

void FullFaceUndo::Undo(BinStream& stream) {
    const unsigned count = stream.ReadDWORD();
    std::vector<int> faces;
    // 20 bytes are the five 32-bit words that head a face block: index, width, height, mode and
    // layer count.
    for (unsigned i = 0; i < count && stream.BytesLeft() >= 20; ++i) {
        const int index = static_cast<int>(stream.ReadDWORD());
        UndoFaceState* face = H::Face != nullptr ? H::Face(index) : nullptr;
        const unsigned w = stream.ReadDWORD(), h = stream.ReadDWORD();
        const unsigned mode = stream.ReadDWORD();
        const unsigned g = stream.ReadDWORD();
        const unsigned long long cells = static_cast<unsigned long long>(w) * h;
        // Bytes the block still needs up to its corner list: 12 floats per point, an id and
        // 24-byte cells per layer, and the corner count. A 2 x 2 face with one layer needs 4 * 48
        // + (4 + 4 * 24) + 4 = 296.
        const unsigned long long need = cells * 48 + static_cast<unsigned long long>(g) * (4 + cells * 24) + 4;
        if (face == nullptr || w > 0xFFFF || h > 0xFFFF || need > static_cast<unsigned long long>(stream.BytesLeft())) return;
        // Released while the face still has its old size and its first corner the old texture
        // coordinates; later the old rectangle could no longer be worked out.
        MarkTexels(index, *face, false);
        // The returned view replaces the old one, whose grids the resize has freed. The new grids
        // start unset and are filled from the stream below.
        face = H::ResizeFace != nullptr ? H::ResizeFace(index, int(w), int(h), int(g)) : nullptr;
        if (face == nullptr) return;
        *face->Mode = static_cast<unsigned char>(mode);
        for (size_t i = 0; i < static_cast<size_t>(cells) * UndoFaceState::kPointFloats; ++i) {
            face->Points[i] = ReadUndoFloat(stream);
        }
        for (int k = 0; k < face->LayerCount; ++k) {
            UndoLayerGrid& grid = face->LayerGrids[k];
            grid.LayerId = static_cast<int>(stream.ReadDWORD());
            grid.Layer = H::GetLayer != nullptr ? H::GetLayer(grid.LayerId) : nullptr;
            stream.Read(grid.Data, static_cast<long long>(cells) * 24);
        }
        const unsigned k = stream.ReadDWORD();
        // Each corner takes 12 bytes, its index, u and v, so four corners need 48.
        if (static_cast<long long>(k) * 12 > stream.BytesLeft()) return;
        for (unsigned c = 0; c < k; ++c) {
            const int corner = static_cast<int>(stream.ReadDWORD());
            const float u = ReadUndoFloat(stream), v = ReadUndoFloat(stream);
            if (UndoCornerState* record = H::Corner != nullptr ? H::Corner(corner) : nullptr) {
                *record->u = *record->u2 = u;
                *record->v = *record->v2 = v;
            }
        }
        // Has to follow the corner loop: the rectangle's place comes from the first corner's
        // restored coordinates, its size from the resized face.
        MarkTexels(index, *face, true);
        faces.push_back(index);
    }
    if (H::RefreshFaces != nullptr) H::RefreshFaces(faces);
    if (H::UpdateDirtyFaces != nullptr) H::UpdateDirtyFaces(false, -1);
}
