/*
 * Installs a fake three-codec registry through the static pointer cMeshCodecRegistry::Installed
 * and checks the free functions that read it. The list builders append to the text already in the
 * caller's buffer, so a test that reuses a buffer empties it first. The fixture owns the registry
 * and publishes it for the length of one test. Tests change its flags, or the pointer itself, to
 * reach the cases where nothing is appended.
 */
#include "framework/core/MeshCodecLists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Obj reads and writes, Lwo reads only, Stl writes only.
class FakeRegistry : public cMeshCodecRegistry {
public:
    int Count() override { return count; }
    const char* Ext(int i) override { return names[i]; }
    bool CanEncode(int i) override { return encode[i]; }
    bool CanDecode(int i) override { return decode[i]; }
    int count = 3;
    const char* names[3] = {"Obj", "Lwo", "Stl"};
    bool encode[3] = {true, false, true};
    bool decode[3] = {true, true, false};
};

class CodecLists : public ::testing::Test {
protected:
    void SetUp() override { cMeshCodecRegistry::Installed = &registry; }
    // The registry dies with the fixture, so the static pointer must be cleared or it would dangle
    // into the next test.
    void TearDown() override { cMeshCodecRegistry::Installed = nullptr; }
    FakeRegistry registry;
    char text[256] = "";
};

TEST_F(CodecLists, MasksAndListsWithoutATrailingSeparator) {
    // Lwo is the last codec that can decode, and no ";" follows it although Stl comes later in the
    // registry.
    AddCodecsStringImport(text, sizeof text, "*.", ";");
    EXPECT_STREQ(text, "*.Obj;*.Lwo");
    text[0] = 0;
    AddCodecsStringExport(text, sizeof text, "", ",");
    EXPECT_STREQ(text, "Obj,Stl");
}

TEST_F(CodecLists, QueriesFollowTheRegistry) {
    EXPECT_EQ(GetCodecsNum(), 3);
    EXPECT_STREQ(GetCodecExt(1), "Lwo");
    EXPECT_TRUE(CodecCanImport(1));
    EXPECT_FALSE(CodecCanExport(1));
    // Index 3 is one past the last codec. Out-of-range indices give false here and an empty
    // string, not null, from GetCodecExt.
    EXPECT_FALSE(CodecCanImport(3));
    EXPECT_STREQ(GetCodecExt(-1), "");
}

TEST_F(CodecLists, NoQualifyingCodecLeavesTheCallersTextWhole) {
    // Stl cannot decode to begin with, so clearing these two flags leaves no importer at all.
    registry.decode[0] = registry.decode[1] = false;
    std::strcpy(text, "Files|");
    AddCodecsStringImport(text, sizeof text, "*.", ";");
    // The final "|" belongs to the caller; dropping the last character without having appended
    // anything would eat it.
    EXPECT_STREQ(text, "Files|");
    text[0] = 0;
    AddCodecsStringImport(text, sizeof text, "*.", ";");  // an empty text stays empty
    EXPECT_STREQ(text, "");
}

TEST_F(CodecLists, ASmallBufferTakesWholeMasksOnlyAndNeverOverruns) {
    struct Case { int size; const char* expected; } cases[] = {
        {8, "A|"},            // "*.Obj;" does not fit after "A|": nothing appended
        {9, "A|*.Obj"},       // exactly "A|*.Obj;" and its terminator
        {14, "A|*.Obj"},      // "*.Lwo;" needs 15 bytes in all
        {15, "A|*.Obj;*.Lwo"},
    };
    for (const Case& c : cases) {
        char buffer[32];
        // Fills the buffer with a marker so that a write at or beyond c.size shows up in the loop
        // below.
        std::memset(buffer, '#', sizeof buffer);
        std::strcpy(buffer, "A|");
        AddCodecsStringImport(buffer, c.size, "*.", ";");
        EXPECT_STREQ(buffer, c.expected) << c.size;
        for (int i = c.size; i < static_cast<int>(sizeof buffer); ++i) {
            ASSERT_EQ(buffer[i], '#') << "wrote past " << c.size << " bytes";
        }
    }
}

TEST_F(CodecLists, NoCodecsLeaveTheTextAlone) {
    cMeshCodecRegistry::Installed = nullptr;
    std::strcpy(text, "All|");
    AddCodecsStringImport(text, sizeof text, "*.", ";");
    EXPECT_STREQ(text, "All|");
    EXPECT_EQ(GetCodecsNum(), 0);
}

} // namespace
