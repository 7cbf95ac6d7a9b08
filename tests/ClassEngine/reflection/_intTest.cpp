/*
 * Checks the descriptors that stand for plain values such as integers, floats and booleans. A
 * descriptor holds no value itself: it is given the address of one and saves, loads or resets the
 * bytes there. The tests run the same checks over a table of wrappers with their names and byte
 * widths, then look at booleans and short input on their own.
 */
#include "ReflectedFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace reflection_test;

namespace {

struct WrapperCase {
    BaseClass* descriptor;
    const char* name;
    int width;
};

// Asking for a descriptor also registers its class, so the palette and CGARB lookups in the tests
// work on whatever this list has built. A new wrapper needs a row with its width in bytes.
std::vector<WrapperCase> NumericWrappers() {
    return {
        {_get_cmemb(static_cast<_int*>(nullptr), "_int"), "_int", 4},
        {_get_cmemb(static_cast<_DWORD*>(nullptr), "_DWORD"), "_DWORD", 4},
        {_get_cmemb(static_cast<_float*>(nullptr), "_float"), "_float", 4},
        {_get_cmemb(static_cast<_bool*>(nullptr), "_bool"), "_bool", 1},
        {_get_cmemb(static_cast<_color*>(nullptr), "_color"), "_color", 4},
        {_get_cmemb(static_cast<_WORD*>(nullptr), "_WORD"), "_WORD", 2},
        {_get_cmemb(static_cast<_short*>(nullptr), "_short"), "_short", 2},
        {_get_cmemb(static_cast<_char*>(nullptr), "_char"), "_char", 1},
        {_get_cmemb(static_cast<_BYTE*>(nullptr), "_BYTE"), "_BYTE", 1},
        {_get_cmemb(static_cast<_index*>(nullptr), "_index"), "_index", 4},
        {_get_cmemb(static_cast<_byte_index*>(nullptr), "_byte_index"), "_byte_index", 1},
        {_get_cmemb(static_cast<_word_index*>(nullptr), "_word_index"), "_word_index", 2},
        {_get_cmemb(static_cast<_accamulator*>(nullptr), "_accamulator"), "_accamulator", 4},
        {_get_cmemb(static_cast<_TextureID*>(nullptr), "_TextureID"), "_TextureID", 4},
    };
}

TEST(ValueMembers, EachIsARegisteredDescriptorWithoutMembers) {
    for (const WrapperCase& c : NumericWrappers()) {
        ASSERT_NE(c.descriptor, nullptr) << c.name;
        EXPECT_STREQ(c.descriptor->GetClassName(), c.name);
        EXPECT_FALSE(c.descriptor->CheckDirectCasting()) << c.name;
        EXPECT_EQ(_getClassFromPalette(c.name), c.descriptor) << c.name;
        EXPECT_EQ(c.descriptor->GetClassStorage(), CGARB.FindClass(c.name)) << c.name;
        EXPECT_EQ(c.descriptor->GetClassStorage()->Members.NValues, 0) << c.name;
        // new_element gives a separate object that belongs to the caller, unlike the shared
        // descriptor.
        BaseClass* made = c.descriptor->new_element();
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_STREQ(made->GetClassName(), c.name);
        delete made;
    }
}

TEST(ValueMembers, TheBinaryFormIsTheValueBytesAndResetWritesZero) {
    for (const WrapperCase& c : NumericWrappers()) {
        unsigned char value[8];
        // The buffer is wider than the largest value, 4 bytes, and filled with a pattern, so the
        // byte just after the value shows whether reset_class went too far.
        std::memset(value, 0xA5, sizeof(value));
        MemoryBinStream stream;
        c.descriptor->SaveBin(value, nullptr, &stream, nullptr, nullptr);
        EXPECT_EQ(stream.Size(), c.width) << c.name;

        unsigned char loaded[8];
        std::memset(loaded, 0, sizeof(loaded));
        c.descriptor->LoadBin(loaded, nullptr, &stream, nullptr);
        // A boolean does not come back byte for byte: the saved 0xA5 is loaded as plain true.
        if (std::strcmp(c.name, "_bool") != 0) {
            EXPECT_EQ(std::memcmp(loaded, value, c.width), 0) << c.name;
        }
        EXPECT_EQ(loaded[c.width], 0) << c.name << " reads past its width";

        c.descriptor->reset_class(value);
        // _TextureID is the exception: its reset leaves the value as it was.
        const bool keeps = std::strcmp(c.name, "_TextureID") == 0;
        for (int i = 0; i < c.width; ++i) EXPECT_EQ(value[i], keeps ? 0xA5 : 0) << c.name;
        EXPECT_EQ(value[c.width], 0xA5) << c.name << " writes past its width";
    }
}

TEST(ValueMembers, CompatibilityGoesBySizeExceptForFloats) {
    for (const WrapperCase& c : NumericWrappers()) {
        const bool isFloat = std::strcmp(c.name, "_float") == 0;
        // Size 3 fits none of the widths, so it has to be refused by the whole table.
        for (int size = 1; size <= 4; ++size) {
            EXPECT_EQ(c.descriptor->CheckCompartabilityWith("int", size),
                      !isFloat && size == c.width)
                << c.name << " size " << size;
        }
        // _float goes by the type name and accepts "float" even with size 8, though its own width
        // is 4. The others refuse it, as none is 8 bytes wide.
        EXPECT_EQ(c.descriptor->CheckCompartabilityWith("float", 8), isFloat) << c.name;
    }
}

TEST(ValueMembers, ABooleanReadsAnyNonZeroByteAsTrue) {
    BaseClass* descriptor = _get_cmemb(static_cast<_bool*>(nullptr), "_bool");
    MemoryBinStream stream;
    Fill(stream, {7, 0});
    bool value = false;
    // Storing the raw 7 in a bool would be undefined behaviour in C++, so the loader has to turn
    // it into true. The two loads take one byte each.
    descriptor->LoadBin(&value, nullptr, &stream, nullptr);
    EXPECT_TRUE(value);
    descriptor->LoadBin(&value, nullptr, &stream, nullptr);
    EXPECT_FALSE(value);
}

TEST(ValueMembers, AShortStreamLeavesZeros) {
    BaseClass* descriptor = _get_cmemb(static_cast<_int*>(nullptr), "_int");
    MemoryBinStream stream;
    Fill(stream, {0x34, 0x12});
    // Starts with all bits set: if the two missing bytes were left alone, the result would be
    // 0xFFFF1234 instead of 0x1234.
    int value = -1;
    descriptor->LoadBin(&value, nullptr, &stream, nullptr);
    EXPECT_EQ(value, 0x1234);
}

} // namespace
