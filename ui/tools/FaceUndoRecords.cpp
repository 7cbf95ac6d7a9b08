// Freeze, visibility and face-selection records of the paint mesh.
#include "ui/tools/FaceUndoRecords.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/PaintUndoState.h"


namespace {

using H = PaintMeshUndoHooks;

int FaceCount() { return H::FaceCount != nullptr ? H::FaceCount() : 0; }
UndoFaceState* Face(int i) { return H::Face != nullptr ? H::Face(i) : nullptr; }

// Null when no hook is set; writer and reader then both skip the texel.
unsigned short* FreezeWord(const UndoFaceState& face, const UndoTexel& texel) {
    if (H::TexelFreezeWord == nullptr) return nullptr;
    return H::TexelFreezeWord(face.RenderTarget, texel.x, texel.y);
}

// Chooses between the two record forms, point grid or texel words. The record does not say which
// was used, so a face must give the same answer on writing and on replay. The width is widened
// first so the product cannot overflow an int.
bool HasPointGrid(const UndoFaceState& face) { return size_t(face.Width) * face.Height > 0 && face.Points != nullptr; }

// Needs a face that passed HasPointGrid, as Points is used without a test.
void SetAllFreeze(UndoFaceState& face, float value) {
    const size_t points = size_t(face.Width) * face.Height;
    for (size_t p = 0; p < points; ++p) face.Points[p * UndoFaceState::kPointFloats + UndoFaceState::kFreezeFloat] = value;
}

void Invalidate(int face) {
    if (H::InvalidateFaceGeometry != nullptr) H::InvalidateFaceGeometry(face);
}

} // namespace

unsigned char FreezeUndo::FreezeByte(float value) {
    const float scaled = value * 255.0f;
    // Written as a negated comparison so that NaN also gives 0. Both limits are tested before the
    // cast, because converting a float outside the byte range is undefined. A value of 0.5 gives
    // 127.5 and is stored as 127.
    if (!(scaled > 0.0f)) return 0;
    if (scaled >= 255.0f) return 255;
    return static_cast<unsigned char>(scaled);
}

// A grid face with one uniform state takes a single byte; a mixed one takes a byte per point as
// well, so an 8 x 8 grid needs 1 or 65 bytes. The stream holds no face or point counts, so replay
// depends on the same faces in the same order.
void FreezeUndo::DropFreezeUndo() {
    MemoryBinStream s;
    s.WriteDWORD(UndoMaster::Tag("FRIZ"));
    const int count = FaceCount();
    for (int i = 0; i < count; ++i) {
        const UndoFaceState* face = Face(i);
        if (face == nullptr) continue;
        if (HasPointGrid(*face)) {
            if (*face->FreezeState == 0) {
                // The stored kinds differ from the FreezeState values: state 0 is kind 0, state 2
                // is kind 1, and anything else is kind 2 followed by the points.
                s.WriteBYTE(0);
            } else if (*face->FreezeState == 2) {
                s.WriteBYTE(1);
            } else {
                s.WriteBYTE(2);
                const size_t points = size_t(face->Width) * face->Height;
                for (size_t p = 0; p < points; ++p) {
                    s.WriteBYTE(FreezeByte(face->Points[p * UndoFaceState::kPointFloats + UndoFaceState::kFreezeFloat]));
                }
            }
        } else {
            for (int t = 0; t < face->TexelCount; ++t) {
                // A texel without a word writes nothing, and Undo reads nothing for it, which
                // keeps the stream in step.
                if (const unsigned short* word = FreezeWord(*face, face->Texels[t])) s.WriteWORD(*word);
            }
        }
    }
    UndoMaster::SaveUndoInfo(s);
}

void FreezeUndo::Undo(BinStream& stream) {
    // Recorded before the first change, or the redo step would hold a partly restored mask.
    DropFreezeUndo();
    const int count = FaceCount();
    for (int i = 0; i < count; ++i) {
        UndoFaceState* face = Face(i);
        if (face == nullptr) continue;
        if (HasPointGrid(*face)) {
            const unsigned char kind = stream.ReadBYTE();
            if (kind == 0) {
                // The point values are rewritten together with FreezeState, so the short form and
                // the grid agree.
                SetAllFreeze(*face, 0.0f);
                *face->FreezeState = 0;
            } else if (kind == 1) {
                SetAllFreeze(*face, 1.0f);
                *face->FreezeState = 2;
            } else {
                const size_t points = size_t(face->Width) * face->Height;
                for (size_t p = 0; p < points; ++p) {
                    // The byte comes back as a fraction, so a stored 127 becomes about 0.498.
                    face->Points[p * UndoFaceState::kPointFloats + UndoFaceState::kFreezeFloat] = stream.ReadBYTE() / 255.0f;
                }
                *face->FreezeState = 1;
            }
        } else {
            for (int t = 0; t < face->TexelCount; ++t) {
                const UndoTexel& texel = face->Texels[t];
                unsigned short* word = FreezeWord(*face, texel);
                if (word == nullptr) continue;
                *word = stream.ReadWORD();
                // Each restored texel marks its own block, since the word is written straight into
                // the target's data.
                if (H::MarkTexelBlockDirty != nullptr) H::MarkTexelBlockDirty(face->RenderTarget, texel.x, texel.y);
            }
        }
    }
    if (H::SetAllDirty != nullptr) H::SetAllDirty();
    if (H::UpdateDirtyFaces != nullptr) H::UpdateDirtyFaces(true, -1);
    if (BasicTool* tool = BasicTool::ActiveTool()) tool->OnChangeFreezeState();
}

void PolyHideUndo::Drop() {
    MemoryBinStream s;
    s.WriteDWORD(UndoMaster::Tag("PHID"));
    const int count = FaceCount();
    s.WriteDWORD(static_cast<unsigned>(count));
    // The word holding the last face is always written, so the bit count is rounded past it.
    std::vector<unsigned> words(size_t(count / 32) + 1, 0u);
    for (int i = 0; i < count; ++i) {
        const UndoFaceState* face = Face(i);
        // Face 37 is bit 5 of word 1. A missing face leaves its bit at 0.
        if (face != nullptr && *face->Visible) words[size_t(i / 32)] |= 1u << (i % 32);
    }
    for (unsigned word : words) s.WriteDWORD(word);
    UndoMaster::SaveUndoInfo(s);
}

void PolyHideUndo::Undo(BinStream& stream) {
    Drop();
    const int count = FaceCount();
    if (static_cast<int>(stream.ReadDWORD()) == count) {
        // The first word can be read even for 0 faces, because Drop writes at least one.
        unsigned word = stream.ReadDWORD();
        for (int i = 0; i < count; ++i) {
            // The next word is fetched at faces 32, 64 and so on, before the null test below, so a
            // missing face cannot put the bits out of step.
            if (i > 0 && i % 32 == 0) word = stream.ReadDWORD();
            UndoFaceState* face = Face(i);
            if (face == nullptr) continue;
            const bool visible = ((word >> (i % 32)) & 1u) != 0;
            // Geometry is invalidated only for faces whose visibility really changes.
            if (*face->Visible != visible) {
                *face->Visible = visible;
                Invalidate(i);
            }
        }
    }
    if (ToolUndoHooks::RefreshUVTool != nullptr) ToolUndoHooks::RefreshUVTool();
}

void SelFaceUndo::Drop(const std::vector<int>& faces) {
    MemoryBinStream s;
    s.WriteDWORD(UndoMaster::Tag("SFUN"));
    // The count goes first, as Undo needs it to check the length and to know where to stop.
    s.WriteDWORD(static_cast<unsigned>(faces.size()));
    for (int face : faces) s.WriteDWORD(static_cast<unsigned>(face));
    UndoMaster::SaveUndoInfo(s);
}

void SelFaceUndo::Undo(BinStream& stream) {
    // Without a selection list nothing is recorded and the stream is left unread.
    std::vector<int>* selected = ToolUndoHooks::SelFaces != nullptr ? ToolUndoHooks::SelFaces() : nullptr;
    if (selected == nullptr) return;
    // The old list must be recorded before clear() empties it.
    Drop(*selected);
    const unsigned n = stream.ReadDWORD();
    // Each index takes 4 bytes. A count larger than the rest of the stream leaves the selection as
    // it is.
    if (static_cast<long long>(n) * 4 > stream.BytesLeft()) return;
    selected->clear();
    for (unsigned i = 0; i < n; ++i) selected->push_back(static_cast<int>(stream.ReadDWORD()));
}
