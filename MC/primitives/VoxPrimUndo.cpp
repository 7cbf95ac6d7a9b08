// The primitive shape's undo record: its class and saved members as XML text.
#include "MC/primitives/VoxPrimUndo.h"

#include <cstring>
#include <vector>

#include "ClassEngine/reflection/ClassPtr.h"
#include "ClassEngine/reflection/DString.h"
#include "ClassEngine/reflection/ErrorPager.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "MC/primitives/BasePrim.h"
#include "MC/sculpt/VoxelSculptToolState.h"

using S = VoxelSculptToolState;

void VoxPrimUndo::Drop() {
    if (S::PrimParam == nullptr) return;
    MemoryBinStream stream;
    stream.WriteDWORD(UndoMaster::Tag("VPRM"));
    stream.WriteDWORD(static_cast<unsigned>(S::PrimIndex));
    // The holder saves the shape under its class name; it lends the shape and never owns it.
    ClassPtr<BasePrim> holder;
    holder.ptr = S::PrimParam;
    xmlQuote element;
    holder.Save(element, &holder);
    holder.ptr = nullptr;
    DString text;
    element.GetXMLSource(&text, 0);
    const unsigned length = static_cast<unsigned>(std::strlen(text.GetText()));
    stream.WriteDWORD(length + 1);
    stream.Write(text.GetText(), length + 1);
    UndoMaster::SaveUndoInfo(stream);
}

void VoxPrimUndo::Undo(BinStream& stream) {
    stream.ReadDWORD();  // the list index at recording; the frame step matches shapes by name
    const unsigned n = stream.ReadDWORD();
    if (n == 0 || static_cast<long long>(n) > stream.BytesLeft()) return;
    std::vector<char> text(static_cast<size_t>(n) + 1, 0);
    if (stream.Read(text.data(), n) != static_cast<long long>(n)) return;
    xmlQuote element;
    if (element.Load(text.data()) <= 0) return;
    // The state being replaced becomes the redo step before anything changes.
    Drop();
    ClassPtr<BasePrim> holder;
    ErrorPager messages;
    holder.Load(element, &holder, &messages);
    BasePrim* restored = holder.ptr;
    holder.ptr = nullptr;
    delete S::PrimParam;
    S::PrimParam = restored;
    if (restored == nullptr) return;
    restored->AfterLoad();
    restored->SetParams();
}
