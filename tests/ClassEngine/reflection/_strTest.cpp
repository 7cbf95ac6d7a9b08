/*
 * Checks how strings are written to and read from the binary record, with and without a dictionary
 * that replaces known texts by numbers. Saved and Loaded each use a fresh memory stream, so the
 * cases compare bare bytes with plain strings. The first byte picks the form: up to 253 it is the
 * length itself, 254 comes before a two-byte length and 255 before a two-byte dictionary number,
 * both low byte first.
 */
#include "ReflectedFixtures.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/ProcEnumerator.h"

#include <gtest/gtest.h>

#include <string>

using namespace reflection_test;

namespace {

// Two run-time entries after the static ones: "north" and "south".
class Compass : public ProcEnumerator {
public:
    int GetAmount() override { return 2; }
    // An index outside the two entries gives an empty string, not null.
    const char* GetIndexedString(int index) override {
        return index == 0 ? "north" : index == 1 ? "south" : "";
    }
};

std::vector<unsigned char> Saved(const std::string& text, Enumerator* dictionary) {
    MemoryBinStream stream;
    _str::SaveText(text.c_str(), &stream, dictionary);
    return Bytes(stream);
}

std::string Loaded(const std::vector<unsigned char>& bytes, Enumerator* dictionary) {
    MemoryBinStream stream;
    Fill(stream, bytes);
    _str text;
    _str::LoadText(text, &stream, dictionary);
    return text.GetText();
}

TEST(_str, ANewStringIsEmptyAndNamedStr) {
    // No object is needed for the lookup; the null pointer only supplies the type.
    BaseClass* prototype = _get_cmemb(static_cast<_str*>(nullptr), "_str");
    ASSERT_NE(prototype, nullptr);
    BaseClass* made = prototype->new_element();
    _str* text = dynamic_cast<_str*>(made);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->GetText(), "");
    EXPECT_STREQ(text->GetClassName(), "_str");
    EXPECT_FALSE(text->CheckDirectCasting());
    EXPECT_TRUE(text->CheckCompartabilityWith("int", 4));
    delete made;
}

TEST(_str, ResetEmptiesOnlyStrings) {
    _str text("words");
    Pt3D point;
    point.x = 1.0f;
    text.reset_class(&text);
    // The object to reset is the argument, not the receiver, and a _str leaves an object of
    // another class untouched.
    text.reset_class(&point);
    EXPECT_STREQ(text.GetText(), "");
    EXPECT_FLOAT_EQ(point.x, 1.0f);
}

// 254 is the first length that needs the long record, because 254 and 255 are taken as markers.
// 300 is 0x012C, so its length bytes are 0x2C, 0x01.
TEST(_str, LengthsChooseTheShortOrLongRecord) {
    const struct {
        int length;
        std::vector<unsigned char> head;
    } cases[] = {
        {0, {0}},
        {1, {1}},
        {253, {253}},
        {254, {254, 254, 0}},
        {300, {254, 0x2C, 0x01}},
    };
    for (const auto& c : cases) {
        const std::string text(c.length, 'q');
        const std::vector<unsigned char> bytes = Saved(text, nullptr);
        // The size is exactly head plus text, so no terminating zero is written.
        ASSERT_EQ(bytes.size(), c.head.size() + c.length) << c.length;
        EXPECT_TRUE(std::equal(c.head.begin(), c.head.end(), bytes.begin())) << c.length;
        EXPECT_EQ(Loaded(bytes, nullptr), text) << c.length;
    }
}

TEST(_str, DictionaryTextsAreWrittenAsTheirNumbers) {
    Enumerator dictionary;
    dictionary.Add("alpha");
    dictionary.Add("beta");
    dictionary.Add("gamma");
    Compass source;
    // The source's entries are numbered after the three static ones: north is 3 and south is 4.
    dictionary.SetSource(&source);
    EXPECT_EQ(Saved("gamma", &dictionary), (std::vector<unsigned char>{255, 2, 0}));
    EXPECT_EQ(Saved("south", &dictionary), (std::vector<unsigned char>{255, 4, 0}));
    // A text the dictionary lacks falls back to the plain record, here length 5.
    EXPECT_EQ(Saved("delta", &dictionary),
              (std::vector<unsigned char>{5, 'd', 'e', 'l', 't', 'a'}));
    EXPECT_EQ(Loaded({255, 1, 0}, &dictionary), "beta");
    EXPECT_EQ(Loaded({255, 3, 0}, &dictionary), "north");
    // A number past the last entry, or any number without a dictionary, loads as an empty string.
    EXPECT_EQ(Loaded({255, 0xFF, 0xFF}, &dictionary), "");
    EXPECT_EQ(Loaded({255, 1, 0}, nullptr), "");
}

TEST(_str, AShortStreamGivesWhatItHolds) {
    // The record promises five characters but the stream holds two, and those two are kept.
    EXPECT_EQ(Loaded({5, 'a', 'b'}, nullptr), "ab");
    EXPECT_EQ(Loaded({}, nullptr), "");
}

TEST(_str, AStringMemberRoundTripsThroughItsDescriptor) {
    _str saved("some text");
    MemoryBinStream stream;
    saved.SaveBin(&saved, nullptr, &stream, nullptr, nullptr);
    // Starts with other text to show that loading replaces it.
    _str loaded("old");
    loaded.LoadBin(&loaded, nullptr, &stream, nullptr);
    EXPECT_STREQ(loaded.GetText(), "some text");
}

TEST(_str, ATextTooLongForTheRecordIsCutAndReported) {
    EngineMessages messages;
    const std::string text(70000, 'x');
    const std::vector<unsigned char> bytes = Saved(text, nullptr);
    // 65535 is the largest two-byte length, so the last 4465 characters are dropped.
    EXPECT_EQ(bytes.size(), 3u + 65535u);
    EXPECT_EQ(Loaded(bytes, nullptr), std::string(65535, 'x'));
    EXPECT_FALSE(messages.Texts().empty());
}

} // namespace
