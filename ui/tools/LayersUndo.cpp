// The layer-list record of the paint layers.
#include "ui/tools/LayersUndo.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "ui/tools/PaintUndoState.h"

#include <string>
#include <vector>

namespace {

using H = PaintLayersUndoHooks;

std::string* Saved() { return H::SavedLayersText != nullptr ? H::SavedLayersText() : nullptr; }

} // namespace

void LayersUndo::Drop(int layer) {
    std::string* saved = Saved();
    const std::string text = saved != nullptr ? *saved : std::string();
    MemoryBinStream s;
    s.WriteDWORD(UndoMaster::Tag("LR01"));
    s.WriteDWORD(static_cast<unsigned>(layer));
    // The length counts the closing zero, so an empty text is stored with length 1 and passes
    // Undo's check for length 0.
    s.WriteDWORD(static_cast<unsigned>(text.size() + 1));
    s.Write(text.c_str(), static_cast<long long>(text.size()) + 1);
    UndoMaster::SaveUndoInfo(s);
    if (saved != nullptr) {
        if (H::StoreLayersInfo != nullptr) *saved = H::StoreLayersInfo();
        saved->clear();
    }
}

void LayersUndo::Undo(BinStream& stream) {
    // Drop records the saved text, not the live list, so the saved text is brought up to date
    // first; otherwise the redo step would hold an older or empty text.
    if (std::string* saved = Saved()) {
        if (H::StoreLayersInfo != nullptr) *saved = H::StoreLayersInfo();
    }
    const int current = H::CurrentLayer != nullptr ? H::CurrentLayer() : 0;
    Drop(current);
    // The recorded layer number is read only to get past it.
    stream.ReadDWORD();
    const unsigned n = stream.ReadDWORD();
    if (n == 0 || n > stream.BytesLeft()) return;
    // One byte more than the record, left zero, ends the text even when the record's own zero is
    // missing.
    std::vector<char> text(n + 1, 0);
    stream.Read(text.data(), n);
    if (H::RestoreLayersInfo != nullptr) H::RestoreLayersInfo(text.data());
    if (H::InvalidateLayer != nullptr) H::InvalidateLayer(current);
}
