// Reading one character of an interface text in each encoding mode, and the UTF-8 decoder.
#include "framework/core/CoreHooks.h"
#include "framework/core/TextEncodings.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <string>
#include <vector>

namespace {

// Reading beyond single bytes needs a loaded glyph table; any table will do.
class Encodings : public ::testing::Test {
protected:
    void SetUp() override {
        table.assign(65536, 65535);
        UniTbl = table.data();
    }
    void TearDown() override {
        // UniTbl points into the fixture's vector, so it must be cleared before that vector is
        // destroyed. The mode and the text hook are globals too and would carry over into later
        // tests.
        UniTbl = nullptr;
        EnableUnicode = 0;
        comms::cCoreHooks::Text = nullptr;
    }
    // Sets the global mode, reads the first character and returns its code with the number of
    // bytes consumed.
    static std::pair<unsigned, int> Read(int mode, const std::string& bytes) {
        EnableUnicode = mode;
        int length = 0;
        const unsigned code = ReadUTF8(bytes.c_str(), length);
        return {code, length};
    }
    std::vector<unsigned short> table;
};

// The character of one byte through the C library's converter; 0 when it has none.
unsigned Reference(const char* codePage, unsigned char byte) {
    // WCHAR_T is iconv's name for the platform's own wide character encoding, so the result can be
    // read straight from a wchar_t. A code page that iconv does not know also ends in 0.
    iconv_t cd = iconv_open("WCHAR_T", codePage);
    if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
    char in[1] = {static_cast<char>(byte)};
    wchar_t out[2] = {0, 0};
    char* inp = in;
    char* outp = reinterpret_cast<char*>(out);
    size_t inLeft = 1, outLeft = sizeof out;
    // iconv advances the pointers and lowers the counts it is given, so it gets separate variables
    // and the arrays stay addressable.
    const size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    return r == static_cast<size_t>(-1) ? 0 : static_cast<unsigned>(out[0]);
}

TEST_F(Encodings, ModesByName) {
    // Names match by exact case: "UTF8" gives 2 but "utf8" gives 0, as do unknown names and null.
    const std::pair<const char*, int> names[] = {{"GB2312", 1}, {"UTF8", 2},  {"Shift_JIS", 3}, {"RUS", 4},
                                                 {"POLISH", 5}, {"Win1250", 6}, {"CP949", 7},   {"utf8", 0},
                                                 {"ENCODING", 0}, {"", 0}};
    for (const auto& n : names) EXPECT_EQ(GetEncodingModeByName(n.first), n.second) << n.first;
    EXPECT_EQ(GetEncodingModeByName(nullptr), 0);

    // The lambda captures nothing, so it can stand in for a plain function pointer. It answers
    // only the ID "ENCODING".
    comms::cCoreHooks::Text = [](const char* id) -> const char* {
        return std::string(id) == "ENCODING" ? "RUS" : nullptr;
    };
    SetEncodingFromLanguage();
    EXPECT_EQ(EnableUnicode, 4);
    comms::cCoreHooks::Text = nullptr;
    // The mode is still 4 from the call above, so this also shows that an unknown name resets it
    // to 0.
    SetEncodingFromLanguage();
    EXPECT_EQ(EnableUnicode, 0) << "without a text manager the ID itself names no encoding";
}

TEST_F(Encodings, Utf8) {
    struct Case {
        std::string bytes;
        unsigned code;
        int length;
    };
    // A sequence that is not valid yields its first byte with length 1, so a reader always moves
    // on. C3 A9 decodes as 3 * 64 + 41 = 233. The literal "\xC3" "A" is split because a hex escape
    // would otherwise take the A as another digit.
    const Case cases[] = {
        {"\xC3\xA9", 233, 2},
        {"\xC3" "A", 195, 1},
        {"\xF0\x9F\x98\x80", 128512, 4},
        {"\xC0\x80", 192, 1},          // overlong
        {"\xE2\x82\xAC", 0x20AC, 3},
        {"\xE2\x82", 0xE2, 1},         // cut off by the terminator
        {"\xF8\x88\x80\x80\x80", 0xF8, 1},  // five-byte forms exceed the four bytes read
        {"A", 'A', 1},
        {"\x85", 0x85, 1},             // always itself
    };
    for (const Case& c : cases) {
        const auto got = Read(2, c.bytes);
        EXPECT_EQ(got.first, c.code) << c.bytes;
        EXPECT_EQ(got.second, c.length) << c.bytes;
    }
}

TEST_F(Encodings, WithoutAGlyphTableEveryModeReadsBytes) {
    // Withdraws the table installed by SetUp. With it, mode 2 reads these two bytes as one
    // character, code 233.
    UniTbl = nullptr;
    for (int mode = 0; mode <= 7; ++mode) {
        const auto got = Read(mode, "\xC3\xA9");
        EXPECT_EQ(got.first, 0xC3u) << mode;
        EXPECT_EQ(got.second, 1) << mode;
    }
}

TEST_F(Encodings, RussianLetters) {
    // Bytes 0xC0 to 0xFF map in one run: 0xFF is 1040 + 63 = 1103. The letters at 0xA8 and 0xB8
    // lie outside that run and need their own entries, while 0x80 and ASCII pass through
    // unchanged.
    const std::pair<unsigned char, unsigned> cases[] = {{0xC0, 1040}, {0xFF, 1103}, {0xA8, 1025},
                                                         {0xB8, 1105}, {0x80, 128},  {'z', 'z'}};
    for (const auto& c : cases) {
        const auto got = Read(4, std::string(1, static_cast<char>(c.first)));
        EXPECT_EQ(got.first, c.second) << int(c.first);
        EXPECT_EQ(got.second, 1);
    }
}

TEST_F(Encodings, SingleByteCodePagesAgreeWithTheSystemTables) {
    EXPECT_EQ(Read(6, "\xA5").first, 260u);
    EXPECT_EQ(Read(6, "\x80").first, 8364u);
    // Starts at 1 because a zero byte would end the string.
    for (int b = 1; b < 256; ++b) {
        // The UTF-8 cases note that 0x85 is always read as itself, while Windows-1250 assigns it
        // the ellipsis, U+2026.
        if (b == 0x85) continue;
        const std::string text(1, static_cast<char>(b));
        // ISO 8859-2 equals the byte value below 0xA0, so the converter is asked only from there
        // on.
        const unsigned polish = b >= 0xA0 ? Reference("ISO-8859-2", static_cast<unsigned char>(b)) : b;
        EXPECT_EQ(Read(5, text).first, polish) << "ISO 8859-2 byte " << b;
        // For a byte the code page leaves unassigned, Reference gives 0, so the reader is expected
        // to give 0 as well.
        const unsigned win = b >= 0x80 ? Reference("CP1250", static_cast<unsigned char>(b)) : b;
        EXPECT_EQ(Read(6, text).first, win) << "Windows-1250 byte " << b;
    }
}

TEST_F(Encodings, TwoByteCodePagesThroughTheConverter) {
    struct Case {
        int mode;
        std::string bytes;
        unsigned code;
        int length;
    };
    // Two bytes count as one character only when the pair converts to exactly one. Otherwise the
    // first byte is returned as its own code with length 1, which covers ASCII pairs, a lead byte
    // before the terminator, and trails or rows that the Korean mode does not accept.
    const Case cases[] = {
        {1, "\xD6\xD0", 0x4E2D, 2},   // CP936
        {1, "AB", 'A', 1},            // ASCII pairs convert to two characters
        {1, "\xD6", 0xD6, 1},         // a zero second byte
        {3, "\x93\xFA", 0x65E5, 2},   // SHIFT_JIS
        {3, "\x82", 0x82, 1},
        {7, "\xB0\xA1", 0xAC00, 2},   // KS X 1001 row
        {7, "\x81\x41", 0xAC02, 2},   // extension with a letter trail
        {7, "\xC9\xA1", 0xC9, 1},     // user-defined row
        {7, "\xFE\xA1", 0xFE, 1},     // user-defined row
        {7, "\xA1\x20", 0xA1, 1},     // trail outside every range
        {7, "a", 'a', 1},
    };
    for (const Case& c : cases) {
        const auto got = Read(c.mode, c.bytes);
        EXPECT_EQ(got.first, c.code) << c.mode << " " << c.bytes;
        EXPECT_EQ(got.second, c.length) << c.mode << " " << c.bytes;
    }
}

TEST(Mbtowc2, ResultsAndRejections) {
    wchar_t c = 0;
    // A null source gives 0, which is distinct from the -1 for bytes that cannot be decoded.
    EXPECT_EQ(mbtowc2(&c, nullptr, 4), 0);
    EXPECT_EQ(mbtowc2(&c, "A", 0), -1) << "a count of 0";
    EXPECT_EQ(mbtowc2(&c, "\xC3\xA9", 1), -1) << "cut off by the count";
    EXPECT_EQ(mbtowc2(&c, "\xC3\xA9", 2), 2);
    EXPECT_EQ(c, 233);
    // These bytes would decode to 0, which fits in a single byte, so the longer form is refused.
    EXPECT_EQ(mbtowc2(&c, "\xE0\x80\x80", 3), -1) << "overlong three-byte form";
    EXPECT_EQ(mbtowc2(&c, "\x80", 1), -1) << "a continuation byte cannot lead";
    // The lead byte adds no bits and 0x84 adds 4 << 24 = 0x4000000, the smallest value that needs
    // six bytes. This decoder accepts the long forms that ReadUTF8 turns down.
    EXPECT_EQ(mbtowc2(&c, "\xFC\x84\x80\x80\x80\x80", 6), 6) << "six-byte form";
    EXPECT_EQ(static_cast<unsigned>(c), 0x4000000u);
    EXPECT_EQ(utf8(&c, "\xE2\x82\xAC", 3), 3);
    EXPECT_EQ(c, 0x20AC);
}

} // namespace
