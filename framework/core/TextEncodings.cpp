/*
 * Turns the bytes at a text position into one character code, by the mode held in `EnableUnicode`.
 * `SetEncodingFromLanguage` sets that mode from a localised name, and `ReadUTF8` then picks the
 * decoder on each call: arithmetic or a table for the single-byte pages, `mbtowc2` for UTF-8, and
 * an `iconv` converter for the two-byte pages. The converters are shared statics that stay open
 * between calls. Bytes that form no valid sequence or pair fall back to the first byte alone, so a
 * reader can go on at the next byte.
 */
#include "framework/core/TextEncodings.h"

#include "framework/core/CoreHooks.h"

#include <cstring>
#include <iconv.h>

int EnableUnicode = 0;
unsigned short* UniTbl = nullptr;

namespace {

// ISO 8859-2 from 0xA0 on.
const unsigned short kIso8859_2[96] = {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7, 0x00A8, 0x0160, 0x015E, 0x0164,
    0x0179, 0x00AD, 0x017D, 0x017B, 0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7,
    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102,
    0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170,
    0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3,
    0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

// Windows-1250 from 0x80 to 0xBF (0 where the code page has no character); from 0xC0 on it
// agrees with ISO 8859-2.
const unsigned short kWin1250[64] = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C};

// One row per sequence length, used by `mbtowc2` with the row index equal to the length minus one.
struct Utf8Form {
    int leadMask, leadValue;
    unsigned long valueMask, minimum;
};

// The six forms of UTF-8: the lead-byte test, the bits of the value and the least value that
// needs that many bytes (anything smaller is overlong).
const Utf8Form kUtf8Forms[6] = {{0x80, 0x00, 0x7F, 0},
                                {0xE0, 0xC0, 0x7FF, 0x80},
                                {0xF0, 0xE0, 0xFFFF, 0x800},
                                {0xF8, 0xF0, 0x1FFFFF, 0x10000},
                                {0xFC, 0xF8, 0x3FFFFFF, 0x200000},
                                {0xFE, 0xFC, 0x7FFFFFFF, 0x4000000}};

// A converter from a two-byte code page to wide characters, opened at its first use.
class PairConverter {
public:
    // Keeps only the pointer, so the name must outlive the converter; the callers here pass
    // literals.
    explicit PairConverter(const char* from) : m_From(from) {}
    ~PairConverter() {
        if (m_Opened && m_Handle != reinterpret_cast<iconv_t>(-1)) iconv_close(m_Handle);
    }
    // True with the character when the two bytes give exactly one.
    bool Convert(unsigned char lead, unsigned char trail, wchar_t& out) {
        if (!m_Opened) {
            m_Handle = iconv_open("WCHAR_T", m_From);
            // Set even when opening fails, so a code page the library lacks is tried once and
            // later calls fail at the handle test.
            m_Opened = true;
        }
        if (m_Handle == reinterpret_cast<iconv_t>(-1)) return false;
        // Null buffers put the converter back into its initial state, so an earlier failed pair
        // cannot affect this one.
        iconv(m_Handle, nullptr, nullptr, nullptr, nullptr);
        char input[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        // Room for two characters lets a pair of separate single-byte characters convert in full
        // and then be refused by the size test below. 'A' followed by 'B' fills both slots, so the
        // pair is rejected and `DecodePair` returns 'A' alone.
        wchar_t output[2] = {0, 0};
        char* in = input;
        char* outBytes = reinterpret_cast<char*>(output);
        size_t inLeft = 2, outLeft = sizeof output;
        if (iconv(m_Handle, &in, &inLeft, &outBytes, &outLeft) == static_cast<size_t>(-1)) return false;
        if (inLeft != 0 || sizeof output - outLeft != sizeof(wchar_t)) return false;
        out = output[0];
        return true;
    }

private:
    const char* m_From;
    iconv_t m_Handle = reinterpret_cast<iconv_t>(-1);
    bool m_Opened = false;
};

// Needs a readable first byte and a non-null `out` whatever `count` is. A zero second byte is
// never consumed, so a lead byte just before the terminator cannot carry the reader past the end
// of the text.
int DecodePair(PairConverter& converter, wchar_t* out, const char* text, unsigned long count) {
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    wchar_t c = 0;
    if (count >= 2 && lead != 0 && text[1] != 0 && converter.Convert(lead, static_cast<unsigned char>(text[1]), c)) {
        *out = c;
        return 2;
    }
    *out = lead;
    return 1;
}

bool InRange(unsigned char b, int lo, int hi) { return b >= lo && b <= hi; }
bool IsLetter(unsigned char b) { return InRange(b, 'A', 'Z') || InRange(b, 'a', 'z'); }

// Whether a CP949 pair lies in the ranges that code page defines characters for.
bool Cp949Pair(unsigned char lead, unsigned char trail) {
    if (InRange(lead, 0x81, 0xA0)) return IsLetter(trail) || InRange(trail, 0x81, 0xFE);
    if (InRange(lead, 0xA1, 0xC6) && (IsLetter(trail) || InRange(trail, 0x81, 0xA0))) return true;
    // Leads 0xC9 and 0xFE are left out. The pair 0xB0 0xA1 fails the test above because of its
    // trail and is accepted here, while 0xC9 0xA1 is refused and reads as a single byte.
    const bool ksLead = InRange(lead, 0xA1, 0xAC) || InRange(lead, 0xB0, 0xC8) || InRange(lead, 0xCA, 0xFD);
    return ksLead && InRange(trail, 0xA1, 0xFE);
}

PairConverter& Gb2312Converter() {
    static PairConverter converter("CP936");
    return converter;
}
PairConverter& ShiftJisConverter() {
    static PairConverter converter("SHIFT_JIS");
    return converter;
}
PairConverter& Cp949Converter() {
    static PairConverter converter("CP949");
    return converter;
}

} // namespace

int GetEncodingModeByName(const char* name) {
    if (name == nullptr) return 0;
    // The index is the mode number and must match the cases of `ReadUTF8`. Slot 0 is null, so the
    // search starts at 1.
    static const char* const kNames[8] = {nullptr, "GB2312", "UTF8", "Shift_JIS", "RUS", "POLISH", "Win1250", "CP949"};
    for (int mode = 1; mode < 8; ++mode) {
        if (std::strcmp(name, kNames[mode]) == 0) return mode;
    }
    return 0;
}

void SetEncodingFromLanguage() { EnableUnicode = GetEncodingModeByName(comms::cCoreHooks::Localised("ENCODING")); }

// Adds one continuation byte per round until the lead byte matches the form of that length; the
// mask then strips the length marker. For E2 82 AC the value grows from 0xE2 to 0x3882 to 0xE20AC,
// and the three-byte form leaves 0x20AC. A null `out` only measures the sequence, and a zero byte
// counts as a character of length 1.
int mbtowc2(wchar_t* out, const char* text, unsigned long count) {
    if (text == nullptr) return 0;
    if (count == 0) return -1;
    const int lead = static_cast<unsigned char>(text[0]);
    unsigned long value = static_cast<unsigned long>(lead);
    for (int used = 1; used <= 6; ++used) {
        const Utf8Form& form = kUtf8Forms[used - 1];
        if ((lead & form.leadMask) == form.leadValue) {
            value &= form.valueMask;
            // C1 81 would give 0x41, below the two-byte minimum 0x80, so it is refused.
            if (value < form.minimum) return -1;
            if (out != nullptr) *out = static_cast<wchar_t>(value);
            return used;
        }
        if (count <= static_cast<unsigned long>(used)) return -1;
        // Flipping the top bit turns a continuation byte 10xxxxxx into 00xxxxxx, so one mask
        // checks both marker bits and the rest is ready to append. A terminator becomes 0x80 and
        // fails.
        const int next = (static_cast<unsigned char>(text[used]) ^ 0x80) & 0xFF;
        if (next & 0xC0) return -1;
        value = (value << 6) | static_cast<unsigned long>(next);
    }
    return -1;
}

int utf8(wchar_t* out, const char* text, unsigned long count) { return mbtowc2(out, text, count); }

int gb2312(wchar_t* out, const char* text, unsigned long count) {
    return DecodePair(Gb2312Converter(), out, text, count);
}

int Shift_JIS(wchar_t* out, const char* text, unsigned long count) {
    return DecodePair(ShiftJisConverter(), out, text, count);
}

int CP949(wchar_t* out, const char* text, unsigned long count) {
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    // Tested before the converter, so pairs outside these ranges read as one byte even if the
    // library could map them.
    if (lead >= 0x80 && count >= 2 && Cp949Pair(lead, static_cast<unsigned char>(text[1]))) {
        return DecodePair(Cp949Converter(), out, text, count);
    }
    *out = lead;
    return 1;
}

// Expects terminated text. At the terminator the result is 0 with length 1, so a caller must stop
// there before advancing by `length`.
unsigned int ReadUTF8(const char* text, int& length) {
    length = 1;
    const unsigned char first = static_cast<unsigned char>(text[0]);
    if (UniTbl == nullptr || EnableUnicode == 0 || first == 0x85) return first;
    wchar_t c = first;
    switch (EnableUnicode) {
    case 1:
        length = gb2312(&c, text, 2);
        return static_cast<unsigned int>(c);
    case 3:
        length = Shift_JIS(&c, text, 2);
        return static_cast<unsigned int>(c);
    case 2: {
        // A cut-off sequence ends at the terminator, which never continues one, so at most the
        // bytes up to it are looked at.
        const int used = mbtowc2(&c, text, 4);
        // `length` is still 1 here, so a bad sequence advances by one byte. The limit of 4 makes
        // five- and six-byte forms end here too.
        if (used <= 0) return first;
        length = used;
        return static_cast<unsigned int>(c);
    }
    case 4:
        // Bytes 192 to 255 are consecutive Cyrillic letters, 1040 to 1103, hence the fixed offset.
        // The two letters handled below lie outside that run.
        if (first >= 192) return first + 848u;
        if (first == 168) return 1025;
        if (first == 184) return 1105;
        return first;
    case 5:
        return first >= 0xA0 ? kIso8859_2[first - 0xA0] : first;
    case 6:
        if (first < 0x80) return first;
        // A byte the page leaves undefined, such as 0x81, returns 0 although the text goes on.
        // 0xC0 reads entry 32 of the other table, 0x0154.
        return first < 0xC0 ? kWin1250[first - 0x80] : kIso8859_2[first - 0xA0];
    case 7:
        length = CP949(&c, text, 2);
        return static_cast<unsigned int>(c);
    default:
        return first;
    }
}

int ConvToWC(const char*, wchar_t*, int) { return 0; }

void InpStringW(void*) {}
