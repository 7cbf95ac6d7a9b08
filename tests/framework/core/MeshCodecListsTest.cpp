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
    void TearDown() override { cMeshCodecRegistry::Installed = nullptr; }
    FakeRegistry registry;
    char text[256] = "";
};

TEST_F(CodecLists, MasksAndListsWithoutATrailingSeparator) {
    AddCodecsStringImport(text, "*.", ";");
    EXPECT_STREQ(text, "*.Obj;*.Lwo");
    text[0] = 0;
    AddCodecsStringExport(text, "", ",");
    EXPECT_STREQ(text, "Obj,Stl");
}

TEST_F(CodecLists, QueriesFollowTheRegistry) {
    EXPECT_EQ(GetCodecsNum(), 3);
    EXPECT_STREQ(GetCodecExt(1), "Lwo");
    EXPECT_TRUE(CodecCanImport(1));
    EXPECT_FALSE(CodecCanExport(1));
    EXPECT_FALSE(CodecCanImport(3));
    EXPECT_STREQ(GetCodecExt(-1), "");
}

TEST_F(CodecLists, NoQualifyingCodecStillDropsTheLastCharacter) {
    registry.decode[0] = registry.decode[1] = false;
    std::strcpy(text, "Files|");
    AddCodecsStringImport(text, "*.", ";");
    EXPECT_STREQ(text, "Files");
    text[0] = 0;
    AddCodecsStringImport(text, "*.", ";");  // an empty text stays empty
    EXPECT_STREQ(text, "");
}

TEST_F(CodecLists, NoCodecsLeaveTheTextAlone) {
    cMeshCodecRegistry::Installed = nullptr;
    std::strcpy(text, "All|");
    AddCodecsStringImport(text, "*.", ";");
    EXPECT_STREQ(text, "All|");
    EXPECT_EQ(GetCodecsNum(), 0);
}

} // namespace
