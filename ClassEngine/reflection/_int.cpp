/*
 * Converts plain numeric values to and from XML text. The Save and Load pairs are thin: they
 * choose a value type, a format and a message, and the shared helpers do the null checks, parsing
 * and reporting. Two failure styles coexist: the 32-bit numbers are zeroed before parsing, while
 * the 8- and 16-bit ones are parsed into a temporary and stored only on success. Booleans and
 * texture paths are parsed on their own and never report or fail.
 */
#include "ClassEngine/reflection/_int.h"

#include "ClassEngine/reflection/ErrorPager.h"
#include "ClassEngine/reflection/xmlQuote.h"

#include <cstdio>
#include <strings.h>

namespace {

// The message goes through "%s", so it is printed literally even if it contains a percent sign.
void Report(ErrorPager* pager, const xmlQuote& element, const char* message) {
    if (pager != nullptr) pager->xml_print(element, "%s", message);
}

// Sets the value to 0 and reads it with `format`; an unreadable text is reported with
// `message` (taking the text) and fails with the value left at 0.
template <class V>
bool ReadZeroed(xmlQuote& element, void* data, ErrorPager* pager, const char* format,
                const char* message) {
    // A null address is a failure here, whereas `_bool` and `_TextureID` answer true for it.
    if (data == nullptr) return false;
    V* value = static_cast<V*>(data);
    *value = 0;
    // One converted field is enough, so trailing characters are ignored: "12abc" gives 12. An
    // empty text converts nothing and counts as unreadable.
    if (std::sscanf(element.Get_string(), format, value) == 1) return true;
    // Here the message itself is the format string, so it must hold exactly one %s, which takes
    // the text.
    if (pager != nullptr) pager->xml_print(element, message, element.Get_string());
    return false;
}

// Reads a decimal number and keeps its low bits; an unreadable text is reported and leaves the
// value as it was.
template <class V>
bool ReadNarrow(xmlQuote& element, void* data, ErrorPager* pager, const char* message) {
    if (data == nullptr) return false;
    // "%d" stores a whole int, so parsing straight into a one- or two-byte field would overwrite
    // its neighbours. The cast below then wraps without a report: "300" becomes 44 in an unsigned
    // char, and "-1" becomes 65535 in an unsigned short.
    int number = 0;
    if (std::sscanf(element.Get_string(), "%d", &number) != 1) {
        Report(pager, element, message);
        return false;
    }
    *static_cast<V*>(data) = static_cast<V>(number);
    return true;
}

template <class V>
void WriteDecimal(xmlQuote& element, void* data) {
    // Widening to int keeps the sign and prints one-byte types as numbers, not as characters.
    if (data != nullptr) element.Assign_int(static_cast<int>(*static_cast<V*>(data)));
}

void WriteHex(xmlQuote& element, void* data) {
    if (data == nullptr) return;
    char text[16];
    // Pads to eight digits, so 255 is written as 000000FF; with the terminator that takes 9 of the
    // 16 bytes.
    std::snprintf(text, sizeof text, "%08X", *static_cast<unsigned*>(data));
    element.Assign_string(text);
}

constexpr char kUnreadableDword[] = "unable to read DWORD from XML: %s\n";

} // namespace

void _int::Save(xmlQuote& element, void* data, void*) { WriteDecimal<int>(element, data); }
bool _int::Load(xmlQuote& element, void* data, ErrorPager* pager, void*) {
    return ReadZeroed<int>(element, data, pager, "%d", kUnreadableDword);
}

void _DWORD::Save(xmlQuote& element, void* data, void*) { WriteHex(element, data); }
bool _DWORD::Load(xmlQuote& element, void* data, ErrorPager* pager, void*) {
    // The text is hexadecimal in both directions: "10" reads as 16.
    return ReadZeroed<unsigned>(element, data, pager, "%X", kUnreadableDword);
}

void _color::Save(xmlQuote& element, void* data, void*) { WriteHex(element, data); }
bool _color::Load(xmlQuote& element, void* data, ErrorPager* pager, void*) {
    return ReadZeroed<unsigned>(element, data, pager, "%X", kUnreadableDword);
}

void _float::Save(xmlQuote& element, void* data, void*) {
    if (data == nullptr) return;
    char text[64];
    // Six decimals are kept, so 0.0000001 is saved as 0.000000 and loads as 0. The largest float
    // needs 39 digits before the point, 47 characters in all with sign and decimals, which fits
    // the buffer.
    std::snprintf(text, sizeof text, "%f", static_cast<double>(*static_cast<float*>(data)));
    element.Assign_string(text);
}
bool _float::Load(xmlQuote& element, void* data, ErrorPager* pager, void*) {
    return ReadZeroed<float>(element, data, pager, "%f", "unable to read float from XML: %s\n");
}

void _bool::Save(xmlQuote& element, void* data, void*) {
    if (data != nullptr) element.Assign_string(*static_cast<bool*>(data) ? "true" : "false");
}
// Skips leading spaces only, then compares four characters without regard to case. "TRUE" and
// "trueish" are true; "1", "yes" and an empty text are false.
bool _bool::Load(xmlQuote& element, void* data, ErrorPager*, void*) {
    if (data == nullptr) return true;
    const char* text = element.Get_string();
    while (*text == ' ') ++text;
    *static_cast<bool*>(data) = strncasecmp(text, "true", 4) == 0;
    return true;
}

void _BYTE::Save(xmlQuote& element, void* data, void*) { WriteDecimal<unsigned char>(element, data); }
bool _BYTE::Load(xmlQuote& element, void* data, ErrorPager* pager, void*) {
    return ReadNarrow<unsigned char>(element, data, pager, "unable to read BYTE");
}

void _char::Save(xmlQuote& element, void* data, void*) { WriteDecimal<signed char>(element, data); }
bool _char::Load(xmlQuote& element, void* data, ErrorPager* pager, void*) {
    return ReadNarrow<signed char>(element, data, pager, "unable to read char");
}

void _short::Save(xmlQuote& element, void* data, void*) { WriteDecimal<short>(element, data); }
bool _short::Load(xmlQuote& element, void* data, ErrorPager* pager, void*) {
    return ReadNarrow<short>(element, data, pager, "unable to read short");
}

void _WORD::Save(xmlQuote& element, void* data, void*) { WriteDecimal<unsigned short>(element, data); }
bool _WORD::Load(xmlQuote& element, void* data, ErrorPager* pager, void*) {
    return ReadNarrow<unsigned short>(element, data, pager, "unable to read WORD");
}

void _TextureID::Save(xmlQuote& element, void* data, void*) {
    if (data == nullptr) return;
    const int id = *static_cast<int*>(data);
    // Without an id or a look-up the element is left untouched, not given an empty text.
    if (id == -1 || GetTextureName == nullptr) return;
    const char* path = GetTextureName(id);
    if (path != nullptr) element.Assign_string(path);
}
// The look-up's answer is stored as it comes, so a path that gives -1 still counts as a successful
// load.
bool _TextureID::Load(xmlQuote& element, void* data, ErrorPager*, void*) {
    if (data == nullptr) return true;
    *static_cast<int*>(data) =
        GetTextureID != nullptr ? GetTextureID(element.Get_string(), false) : -1;
    return true;
}
