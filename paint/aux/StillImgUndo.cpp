// The reference pictures' blocks: all three are read and parsed before any slot is touched.
#include "paint/aux/StillImgUndo.h"

#include "ClassEngine/reflection/DString.h"
#include "ClassEngine/reflection/ErrorPager.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "framework/platform/cLog.h"
#include "framework/render/IRenderSystem.h"
#include "paint/aux/StillImage.h"

#include <cstring>
#include <memory>
#include <vector>

// The blocks carry no slot number; their order alone assigns them to slots 0, 1 and 2.
void WriteStillBlocks(BinStream& stream) {
    for (StillImage& s : SImg) {
        xmlQuote element;
        s.Save(element, &s);
        DString text;
        element.GetXMLSource(&text, 0);
        const unsigned length = unsigned(std::strlen(text.GetText()));
        // The terminating zero counts as part of the block: a text of 3 characters is stored as
        // length 4 and 4 bytes.
        stream.WriteDWORD(length + 1);
        stream.Write(text.GetText(), length + 1);
    }
}

bool ReadStillBlocks(BinStream& stream, const char* what) {
    std::unique_ptr<xmlQuote> elements[3];
    for (int k = 0; k < 3; ++k) {
        const char* damage = nullptr;
        // Fewer than 4 bytes left give length 0, which the next test refuses like a stored 0.
        const unsigned length = stream.BytesLeft() >= 4 ? stream.ReadDWORD() : 0;
        std::vector<char> text;
        // The test comes before `resize`, so a damaged length cannot ask for gigabytes. A length
        // of 0 must be refused here too, since `text.back()` needs at least one byte.
        if (length == 0 || (long long)length > stream.BytesLeft()) {
            damage = "a block longer than the data";
        } else {
            text.resize(length);
            if (stream.Read(text.data(), length) != (long long)length || text.back() != 0)
                damage = "a block without its end";
        }
        if (damage == nullptr) {
            elements[k] = std::make_unique<xmlQuote>();
            if (elements[k]->Load(text.data()) <= 0 || std::strcmp(elements[k]->GetQuoteName(), "StillImage") != 0)
                damage = "a block that is not a reference image";
        }
        if (damage != nullptr) {
            comms::cLog::Warning("%s: reference image %d: %s; the reference images are kept as they were.", what, k,
                                 damage);
            return false;
        }
    }
    for (int k = 0; k < 3; ++k) {
        StillImage& s = SImg[k];
        // The slot's own texture is released before `Load` overwrites its id, which would
        // otherwise be lost; -1 keeps the deleted id from staying behind.
        if (s.TextureID != -1) IRS->DeleteTexture(s.TextureID);
        s.TextureID = -1;
        ErrorPager messages;
        s.Load(*elements[k], &s, &messages);
        // `ContentRect` is not among the registered members, so the text does not hold it and it
        // is worked out again.
        s.UpdateContentRect();
    }
    StillImage::SyncVisibleFlags();
    return true;
}

void StillImgUndo::Drop() {
    MemoryBinStream stream;
    // The tag leads the record and must equal `GetMagic`. `Undo` reads the blocks at once, so it
    // expects a stream already past the tag.
    stream.WriteDWORD(UndoMaster::Tag("SIMG"));
    WriteStillBlocks(stream);
    UndoMaster::SaveUndoInfo(stream);
}

void StillImgUndo::Undo(BinStream& stream) { ReadStillBlocks(stream, "The reference images' undo step"); }
