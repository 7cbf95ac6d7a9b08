// The fill tool's pattern list and its custom pattern files in the user folder: a new custom
// pattern is listed and written at once, the list's entries name the patterns, a damaged file
// is skipped with one log line, and a store that fails keeps every file readable.
#include "paint/tools/CustomPattern.h"
#include "paint/tools/FillTool.h"
#include "tests/paint/mesh/MeshFixture.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/Enumerators.h"
#include "framework/platform/cLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the fill tool's pattern list against real files in its custom folder. The list holds the 16
// built-in patterns first and the custom ones after them. DistortionType and the enum entries
// count from 1, with 0 for no pattern, while list positions and file names count from 0: the first
// custom pattern is position 16, entry 17 and file 0016.xml. Ptr holds a working copy of the
// chosen pattern, and UpdatePatternSelection moves edits between it and the list. All of this is
// static, so each test begins with the folder removed and only the built-ins listed.
constexpr int kBuiltIn = 16;

class FillPatternStore : public ::testing::Test {
protected:
    // The enum is built from the list, so CreateEnum comes last, after the custom patterns are
    // dropped. The selection numbers and Ptr are reset together so that no earlier choice is
    // carried in.
    void SetUp() override {
        fs::remove_all(Folder());
        FillTool::InitClassList();
        DropCustom();
        FillTool::DistortionType = 0;
        FillTool::PDistType = 0;
        FillTool::Ptr.DelElement(0);
        FillTool::CreateEnum();
    }
    void TearDown() override {
        DropCustom();
        FillTool::Ptr.DelElement(0);
        FillTool::DistortionType = 0;
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be deleted does
        // not fail a test during clean-up.
        fs::remove_all(Folder(), ignored);
    }
    static std::string Folder() { return FillTool::CustomFolder(); }
    static std::string File(int index) {
        char name[16];
        // Four digits with leading zeros, so 16 gives 0016.xml. The name is appended directly, so
        // Folder() has to end in a separator.
        std::snprintf(name, sizeof name, "%04d.xml", index);
        return Folder() + name;
    }
    static void DropCustom() {
        // Removes from the end and asks for the count again each time, so the built-in positions
        // never shift.
        while (FillTool::Distorters.GetAmountOfElements() > kBuiltIn)
            FillTool::Distorters.DelElement(FillTool::Distorters.GetAmountOfElements() - 1);
    }
    static CustomPattern* AddCustom(const char* name) {
        auto* c = new CustomPattern;
        c->Name.Assign(name);
        c->SetParent(&FillTool::Distorters);
        FillTool::Distorters.Add(c);
        return c;
    }
    // The names of the custom patterns a fresh read of the folder gives.
    static std::vector<std::string> Reread() {
        // The list is emptied of custom patterns first, so the names returned can only have come
        // from the files.
        DropCustom();
        FillTool::ReStoreCustom();
        std::vector<std::string> names;
        for (int i = kBuiltIn; i < FillTool::Distorters.GetAmountOfElements(); ++i)
            names.push_back(static_cast<CustomPattern*>(FillTool::Distorters[i])->Name.GetText());
        return names;
    }
    static std::string Entry(int k) { return ENUM.Get("DISTORTION_TYPE")->GetStr(k); }
    static int Lines(const std::string& text, const std::string& word) {
        int n = 0;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) n += line.find(word) != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(FillPatternStore, ChoosingANewCustomPatternListsSelectsAndWritesIt) {
    ASSERT_EQ(FillTool::Distorters.GetAmountOfElements(), kBuiltIn);
    EXPECT_EQ(Entry(0), "NO_DISTORTION");
    EXPECT_EQ(Entry(kBuiltIn + 1), "CUSTOM_DISTORTION");
    // Entry 17 is the one that makes a new pattern. Afterwards the same number names the pattern
    // just made, and the creating entry moves on to 18, so DistortionType need not change.
    FillTool::DistortionType = kBuiltIn + 1;
    EXPECT_TRUE(FillTool::UpdatePatternSelection());
    EXPECT_EQ(FillTool::Distorters.GetAmountOfElements(), kBuiltIn + 1);
    EXPECT_EQ(FillTool::DistortionType, kBuiltIn + 1);
    EXPECT_EQ(Entry(kBuiltIn + 1), "#Custom #1");
    EXPECT_EQ(Entry(kBuiltIn + 2), "CUSTOM_DISTORTION");
    ASSERT_NE(dynamic_cast<CustomPattern*>(FillTool::Ptr.ptr), nullptr);
    // No StoreCustom call is made here: choosing the entry must write the file itself.
    EXPECT_TRUE(fs::exists(File(kBuiltIn)));
}

TEST_F(FillPatternStore, EntriesNameUnnamedPatternsByNumberAndNamedOnesByName) {
    AddCustom("");
    AddCustom("Bark");
    AddCustom("");
    FillTool::CreateEnum();
    EXPECT_EQ(Entry(1), "SimpleNoise");
    EXPECT_EQ(Entry(kBuiltIn), "FractalWood3");
    // The number counts unnamed patterns only: the third custom pattern is #2, because the named
    // one between them uses no number.
    EXPECT_EQ(Entry(kBuiltIn + 1), "#Custom #1");
    EXPECT_EQ(Entry(kBuiltIn + 2), "#Custom: Bark");
    EXPECT_EQ(Entry(kBuiltIn + 3), "#Custom #2");
}

TEST_F(FillPatternStore, EditsReachTheListWhenAnotherPatternIsChosenAndAreDroppedByNoPattern) {
    AddCustom("Stone");
    FillTool::CreateEnum();
    const int stone = kBuiltIn + 1;
    FillTool::DistortionType = stone;
    FillTool::UpdatePatternSelection();
    // The edit goes to the working copy. The listed pattern receives it only when the selection
    // next moves to another pattern, here the built-in entry 4.
    static_cast<CustomPattern*>(FillTool::Ptr.ptr)->EdgeContrast = 0.2f;
    FillTool::DistortionType = 4;
    FillTool::UpdatePatternSelection();
    auto* listed = static_cast<CustomPattern*>(FillTool::Distorters[kBuiltIn]);
    EXPECT_FLOAT_EQ(listed->EdgeContrast, 0.2f);
    FillTool::DistortionType = stone;
    FillTool::UpdatePatternSelection();
    static_cast<CustomPattern*>(FillTool::Ptr.ptr)->EdgeContrast = 0.9f;
    // Choosing no pattern empties Ptr without writing back, so the 0.9 is lost and the list keeps
    // 0.2.
    FillTool::DistortionType = 0;
    FillTool::UpdatePatternSelection();
    EXPECT_EQ(FillTool::Ptr.ptr, nullptr);
    EXPECT_FLOAT_EQ(listed->EdgeContrast, 0.2f);
}

TEST_F(FillPatternStore, AFileCutInHalfIsSkippedWithOneLogLineAndTheOthersLoad) {
    AddCustom("First");
    AddCustom("Second");
    ASSERT_TRUE(FillTool::StoreCustom());
    std::string text;
    {
        std::ifstream in(File(kBuiltIn));
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(text.size(), 20u);
    std::ofstream(File(kBuiltIn), std::ios::trunc) << text.substr(0, text.size() / 2);
    // The log keeps growing, so its length is noted here and only what the reread adds is
    // examined.
    const size_t logStart = comms::cLog::GetLog()->Length();
    EXPECT_EQ(Reread(), std::vector<std::string>{"Second"});
    const std::string logged = std::string(comms::cLog::GetLog()->m_Str).substr(logStart);
    EXPECT_EQ(Lines(logged, "0016.xml"), 1) << logged;
    EXPECT_EQ(Lines(logged, ""), 1) << logged;
}

TEST_F(FillPatternStore, StoringRenumbersAndRemovesTheFilesLeftOver) {
    AddCustom("A");
    AddCustom("B");
    ASSERT_TRUE(FillTool::StoreCustom());
    // B moves down from position 17 to 16, so the next store must write it to 0016.xml and delete
    // 0017.xml. If the old file stayed, B would be read back twice.
    FillTool::Distorters.DelElement(kBuiltIn);
    ASSERT_TRUE(FillTool::StoreCustom());
    EXPECT_FALSE(fs::exists(File(kBuiltIn + 1)));
    EXPECT_EQ(Reread(), std::vector<std::string>{"B"});
}

TEST_F(FillPatternStore, AStoreThatFailsAtAnyFileKeepsEveryFileReadable) {
    const std::vector<std::string> before{"A", "B", "C"};
    for (int failing = 0; failing < 3; ++failing) {
        SCOPED_TRACE(failing);
        DropCustom();
        fs::remove_all(Folder());
        for (const std::string& n : before) AddCustom(n.c_str());
        ASSERT_TRUE(FillTool::StoreCustom());
        // A stale file beyond the list, which a complete store would remove.
        fs::copy_file(File(kBuiltIn), File(kBuiltIn + 7));
        // The added 2 tells a rewritten file from one that still holds the earlier contents.
        for (int i = 0; i < 3; ++i) static_cast<CustomPattern*>(FillTool::Distorters[kBuiltIn + i])->Name.Add("2");
        // The failing file's temporary file cannot be made.
        fs::create_directories(File(kBuiltIn + failing) + ".tmp");
        EXPECT_FALSE(FillTool::StoreCustom());
        // The blocking directory is removed before the reread, so only the pattern files decide
        // the result.
        fs::remove_all(File(kBuiltIn + failing) + ".tmp");
        std::vector<std::string> expected;
        // Files are stored in list order, and those before the failing one are already new. With
        // failing at 1 the names are A2, B, C, followed by A from the stale copy.
        for (int i = 0; i < 3; ++i) expected.push_back(before[size_t(i)] + (i < failing ? "2" : ""));
        expected.push_back("A");
        EXPECT_EQ(Reread(), expected);
    }
}

} // namespace
