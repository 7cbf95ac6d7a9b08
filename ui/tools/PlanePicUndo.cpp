// The SUPL record of the changed layer blocks of the per-texel storage.
#include "ui/tools/SurfaceUndo.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "ui/tools/PenFrameState.h"
#include "ui/tools/StrokeStateBlock.h"

#include <string>
#include <vector>

namespace {

using T = TexelStorageUndoHooks;
using L = PaintLayersUndoHooks;

// Target, layer id, key x, key y, the image and the word flag.
constexpr long long kEntryHead = 16 + SuplBlockEntry::kImageSize + 2;

// Builds one record in the order `Undo` reads it after the tag: stroke state, current layer,
// layers text, then the blocks up to the end of the stream. `keep` is passed on to the block
// collector.
void WriteRecord(bool keep) {
    MemoryBinStream s;
    s.WriteDWORD(UndoMaster::Tag("SUPL"));
    StrokeStateBlock::Write(s);
    s.WriteDWORD(static_cast<unsigned>(L::CurrentLayer != nullptr ? L::CurrentLayer() : 0));
    const std::string* saved = L::SavedLayersText != nullptr ? L::SavedLayersText() : nullptr;
    const std::string text = saved != nullptr ? *saved : std::string();
    if (text.empty()) {
        s.WriteDWORD(0);
    } else {
        // The length counts the terminating zero: a text of 3 characters is stored as 4 followed
        // by 4 bytes, while a length of 0 means no text follows.
        s.WriteDWORD(static_cast<unsigned>(text.size() + 1));
        s.Write(text.c_str(), static_cast<long long>(text.size()) + 1);
    }
    std::vector<SuplBlockEntry> blocks;
    if (T::CollectBlocks != nullptr) T::CollectBlocks(keep, blocks);
    for (const SuplBlockEntry& b : blocks) {
        s.WriteDWORD(b.Target);
        s.WriteDWORD(b.LayerId());
        s.WriteDWORD(b.KeyX);
        s.WriteDWORD(b.KeyY);
        std::vector<unsigned char> image(b.Image);
        // Every entry must have the same image size because the reader takes `kImageSize` bytes
        // without a length of its own; a shorter image is padded with zeros.
        image.resize(SuplBlockEntry::kImageSize, 0);
        s.Write(image.data(), SuplBlockEntry::kImageSize);
        s.WriteWORD(b.HasWords ? 1 : 0);
        if (b.HasWords) {
            for (unsigned short w : b.Words) s.WriteWORD(w);
        }
    }
    // The per-stroke face-backup table is left to the MESH record that follows, so that the
    // stroke's face changes stay undoable.
    UndoMaster::SaveUndoInfo(s);
}

} // namespace

bool PlanePicUndo::Detect() { return T::Detect != nullptr && T::Detect(); }

void PlanePicUndo::DropSurfaceUndo(bool flag) {
    (void)flag;
    if (Detect()) WriteRecord(false);
}

void PlanePicUndo::DropSurfaceUndoWithoutReset() {
    if (Detect()) WriteRecord(true);
}

// Puts back the recorded layer and blocks, and on the way out writes a new record of the same
// kind, so the step can be reversed in turn.
void PlanePicUndo::Undo(BinStream& stream) {
    StrokeStateBlock block;
    block.Read(stream);
    const int layer = static_cast<int>(stream.ReadDWORD());
    const unsigned n = stream.ReadDWORD();
    // A text length beyond the end of the stream stops here, before memory is reserved for it.
    if (n > stream.BytesLeft()) return;
    if (n != 0) {
        std::string text(n, '\0');
        stream.Read(&text[0], n);
        if (L::RestoreLayersInfo != nullptr) L::RestoreLayersInfo(text.c_str());
    }
    // The layer is looked up after the layers text is restored and before any block is.
    if (PaintMeshUndoHooks::GetLayer != nullptr) PaintMeshUndoHooks::GetLayer(layer);
    while (stream.BytesLeft() >= 4) {
        SuplBlockEntry entry;
        entry.Target = stream.ReadDWORD();
        if (entry.Target == 0) break;
        // The target's 4 bytes are already read, hence the rest of the entry head is 4 less than
        // `kEntryHead`.
        if (stream.BytesLeft() < kEntryHead - 4) return;
        stream.ReadDWORD();  // the layer id is the image's first word
        entry.KeyX = stream.ReadDWORD();
        entry.KeyY = stream.ReadDWORD();
        stream.Read(entry.Image.data(), SuplBlockEntry::kImageSize);
        entry.HasWords = stream.ReadWORD() == 1;
        if (entry.HasWords) {
            if (stream.BytesLeft() < 512) return;
            for (unsigned short& w : entry.Words) w = stream.ReadWORD();
        }
        if (T::RestoreBlock == nullptr || !T::RestoreBlock(entry)) return;
    }
    // Accumulated strokes (types 4 and 5) take the variant that collects with `keep` true.
    const int type = PenFrameState::PenPressureType;
    if (type == 4 || type == 5) {
        DropSurfaceUndoWithoutReset();
    } else {
        DropSurfaceUndo(true);
    }
    // Comes after the new record is written, so that record takes the stroke state from before
    // this restore.
    block.Restore();
}
