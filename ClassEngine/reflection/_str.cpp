/*
 * Moves reflected text between memory, XML and the binary string record. The member operations
 * turn the data address into a `_str`, and the binary ones hand over to SaveText and LoadText,
 * which also work on bare text. Writer and reader need dictionaries that number their texts alike,
 * because a text found there is stored as its number alone.
 */
#include "ClassEngine/reflection/_str.h"

#include "ClassEngine/reflection/BinStream.h"
#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/ErrorPager.h"
#include "ClassEngine/reflection/ProcEnumerator.h"
#include "ClassEngine/reflection/_str_ref.h"
#include "ClassEngine/reflection/xmlQuote.h"

#include <cstring>

namespace {

// These two lead bytes are taken from the range of one-byte lengths, which is why a short text
// ends at 253 bytes.
constexpr unsigned char kLongText = 254;
constexpr unsigned char kDictionaryText = 255;
constexpr int kLongestText = 0xFFFF;
// The number 0xFFFF stands for the empty text, so dictionary numbers stay below it.
constexpr int kNoDictionaryEntry = 0xFFFF;

// The text's number in the dictionary: its own entries first, then its procedural source.
int DictionaryNumber(Enumerator* dictionary, const char* text) {
    if (dictionary == nullptr) return -1;
    const int own = dictionary->FindStatic(text);
    if (own >= 0) return own;
    ProcEnumerator* source = dictionary->GetSource();
    if (source == nullptr) return -1;
    const int count = source->GetAmount();
    for (int i = 0; i < count; ++i) {
        const char* entry = source->GetIndexedString(i);
        // Source entries are numbered after the dictionary's own: with 10 own entries, source
        // entry 3 gets number 13. A null entry is passed over but still uses up its number.
        // LoadText gives this number to GetStr, so both must count the same way.
        if (entry != nullptr && std::strcmp(entry, text) == 0) return dictionary->GetStaticAmount() + i;
    }
    return -1;
}

} // namespace

void _str::reset_class(void* data) {
    if (data == nullptr) return;
    // The address is that of the `BaseClass` part, so it must be cast to that type before going on
    // to `_str`; the `DString` part lies at a different offset.
    if (_str* text = dynamic_cast<_str*>(static_cast<BaseClass*>(data))) text->Clear();
}

void _str::Save(xmlQuote& element, void* data, void*) {
    if (data == nullptr) return;
    element.Assign_string(*static_cast<_str*>(static_cast<BaseClass*>(data)));
}

bool _str::Load(xmlQuote& element, void* data, ErrorPager*, void*) {
    if (data == nullptr) return true;
    _str* text = static_cast<_str*>(static_cast<BaseClass*>(data));
    // Add appends, so the old text has to be emptied first.
    text->Clear();
    text->Add(element.Get_string());
    return true;
}

bool _str::FullCopy(void* srcData, void*, BaseClass*, void* destData, void*, CopyContext*) {
    // Copying a text onto itself must stop here, since clearing the target would also wipe the
    // source.
    if (srcData == nullptr || destData == nullptr || srcData == destData) return true;
    _str* target = static_cast<_str*>(static_cast<BaseClass*>(destData));
    if (_str_ref* reference = dynamic_cast<_str_ref*>(target)) reference->ClearRef();
    target->Clear();
    target->Add(static_cast<_str*>(static_cast<BaseClass*>(srcData))->GetText());
    return true;
}

void _str::SaveBin(void* data, void*, BinStream* stream, Enumerator* dictionary, Enumerator*) {
    if (data == nullptr) return;
    SaveText(static_cast<_str*>(static_cast<BaseClass*>(data))->GetText(), stream, dictionary);
}

void _str::LoadBin(void* data, void*, BinStream* stream, Enumerator* dictionary) {
    if (data == nullptr) return;
    LoadText(*static_cast<_str*>(static_cast<BaseClass*>(data)), stream, dictionary);
}

void _str::SaveText(const char* text, BinStream* stream, Enumerator* dictionary) {
    if (stream == nullptr) return;
    if (text == nullptr) text = "";
    const int number = DictionaryNumber(dictionary, text);
    // A number of 65,535 or more would not fit the 16-bit field or would read back as the empty
    // text, so such a text is written out in full.
    if (number >= 0 && number < kNoDictionaryEntry) {
        stream->WriteBYTE(kDictionaryText);
        stream->WriteWORD(static_cast<unsigned short>(number));
        return;
    }
    std::size_t length = std::strlen(text);
    if (length > static_cast<std::size_t>(kLongestText)) {
        PrintError("A text of %zu characters is longer than a binary record holds; only its "
                   "first %d characters were written.\n",
                   length, kLongestText);
        length = kLongestText;
    }
    // A text of 253 bytes takes 254 in the stream; one of 254 bytes takes 257, as its length moves
    // into the two bytes after the lead byte. No terminator is written.
    if (length < kLongText) {
        stream->WriteBYTE(static_cast<unsigned char>(length));
    } else {
        stream->WriteBYTE(kLongText);
        stream->WriteWORD(static_cast<unsigned short>(length));
    }
    stream->Write(text, static_cast<long long>(length));
}

void _str::LoadText(DString& out, BinStream* stream, Enumerator* dictionary) {
    out.Clear();
    if (stream == nullptr) return;
    const unsigned char first = stream->ReadBYTE();
    if (first == kDictionaryText) {
        const int number = stream->ReadWORD();
        // The number has already been consumed, so the stream stays in step even when the text is
        // left empty.
        if (dictionary != nullptr && number != kNoDictionaryEntry) out.Assign(dictionary->GetStr(number));
        return;
    }
    int left = first == kLongText ? stream->ReadWORD() : first;
    // Read in pieces, so that the stream stays in step even when the text cannot be stored.
    char piece[257];
    while (left > 0) {
        // A text of 600 bytes arrives as 256, 256 and 88. The buffer has one byte more than the
        // largest piece and is zeroed each time, so Add finds a terminator.
        const int want = left < 256 ? left : 256;
        // Some readers report bytes they could not deliver: those must read as zeros.
        std::memset(piece, 0, sizeof(piece));
        long long got = stream->Read(piece, want);
        // An exhausted stream ends the loop with the text read so far; the clamp below keeps
        // `left` from going negative.
        if (got <= 0) break;
        if (got > want) got = want;
        out.Add(piece);
        left -= static_cast<int>(got);
    }
}
