/// `_str`: the reflected text member. It is at once the value (a `BaseClass` part followed by
/// a `DString` text) and, as the registered prototype, the type descriptor of every text
/// member. Its binary form is the engine's string record: a length byte (0-253), or 254 and a
/// 16-bit length, or 255 and the 16-bit number of the text in a dictionary.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/DString.h"
#include "ClassEngine/reflection/ReflectionGlue.h"

class _str : public BaseClass, public DString {
public:
    _str() = default;
    explicit _str(const char* text) { Assign(text); }
    ~_str() override = default;

    MEMBER_TYPE_GLUE(_str)

    /// Empties the text of the `_str` at `data`; data of any other class is left alone.
    void reset_class(void* data) override;
    /// The element's text becomes the text of the `_str` at `data`, as it is.
    void Save(xmlQuote& element, void* data, void* extra = nullptr) override;
    /// The element's text replaces the text; never fails.
    bool Load(xmlQuote& element, void* data, ErrorPager* pager, void* extra = nullptr) override;
    /// The text at `destData` becomes a copy of the one at `srcData`; a reference there first
    /// drops its cached target, so that it looks the new name up.
    bool FullCopy(void* srcData, void* srcExtra, BaseClass* dest, void* destData, void* destExtra,
                  CopyContext* context) override;
    void SaveBin(void* data, void* extra, BinStream* stream, Enumerator* dictionary,
                 Enumerator* exclusions) override;
    void LoadBin(void* data, void* extra, BinStream* stream, Enumerator* dictionary) override;

    /// Writes `text` (null counts as empty) as a string record; a text the dictionary holds is
    /// written as its number. Texts longer than 65,535 bytes are cut there, with a report.
    static void SaveText(const char* text, BinStream* stream, Enumerator* dictionary);
    /// Reads a string record into `out`; a dictionary number without a dictionary, or 65,535,
    /// gives the empty text.
    static void LoadText(DString& out, BinStream* stream, Enumerator* dictionary);
};
