// The external-editor link of a pattern pen: the pattern handed over as the user folder's
// "Temp/pen.psd" or "Temp/pen.tif" under the link's identifier, and, when the editor saved the
// file, the pattern file rebuilt from it and exactly the pens and strips of that pattern
// reloaded. A file the editor left half written changes nothing.
#include "FileCommandsFixture.h"

#include "framework/platform/CompatFiles.h"
#include "paint/aux/BaseConnector.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "tests/tools/io/ExportFixture.h"
#include "ui/files/PenConnector.h"
#include "ui/interface/PenInterface.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace filetest;
using UI = PenInterface;

void Fill(MCLPattern& p, unsigned colour) {
    p.CreateEmpty(4, 2);
    for (int i = 0; i < 8; ++i) p.Texels()[i] = MCLTexel{0xFF000000u | (colour + unsigned(i)), 0.5f, 0.25f, 1.0f};
}

class PenConnectorTest : public FileCommandTest {
protected:
    void SetUp() override {
        FileCommandTest::SetUp();
        for (const char* f : {"Temp/pen.psd", "Temp/pen.tif"}) watched.push_back(GetSafeUserFolder(f));
    }
    void TearDown() override {
        EConns.clear();
        GeneralPen::RadialShapes.Clear();
        GeneralPen::Strips.Clear();
        GeneralPen::CurrentStripPtr = nullptr;
        for (const std::string& w : watched) std::remove(w.c_str());
        FileCommandTest::TearDown();
    }
    // A pattern pen of `file` (in the test folder) holding `colour`, saved there.
    PatternPen* Pen(const std::string& file, unsigned colour) {
        auto* pen = new PatternPen;
        Fill(pen->Pattern, colour);
        EXPECT_TRUE(pen->Pattern.SaveToFile(Path(file).c_str()));
        pen->PreviewTexture = pen->PreviewTextureBW = 777;
        owned.emplace_back(pen);
        return pen;
    }
    std::vector<std::string> watched;
    std::vector<std::unique_ptr<PatternPen>> owned;
};

TEST_F(PenConnectorTest, ThePatternIsHandedOverUnderItsLinksIdentifier) {
    PatternPen* pen = Pen("stone.mclp", 0x102030);
    ASSERT_TRUE(UI::ConnectPenToPS(pen));
    ASSERT_TRUE(UI::ConnectPenToPSTIF(pen));
    ASSERT_EQ(EConns.size(), 2u);
    EXPECT_EQ(EConns[0]->ID, kPenPsdConnector);
    EXPECT_EQ(std::string(EConns[0]->FilePath.GetText()), watched[0]);
    EXPECT_EQ(EConns[1]->ID, kPenTifConnector);
    EXPECT_EQ(std::string(EConns[1]->FilePath.GetText()), watched[1]);
    auto* link = dynamic_cast<PenConnector*>(EConns[0].get());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(std::string(link->PatternName.GetText()), Path("stone.mclp"));
    EXPECT_EQ(exporttest::ReadFile(watched[0]).substr(0, 4), "8BPS");
    EXPECT_EQ(exporttest::ReadFile(watched[1]).substr(0, 2), "II");
    // The same link again replaces the earlier one.
    ASSERT_TRUE(UI::ConnectPenToPS(Pen("other.mclp", 0x405060)));
    ASSERT_EQ(EConns.size(), 2u);
    EXPECT_EQ(std::string(dynamic_cast<PenConnector*>(EConns[1].get())->PatternName.GetText()), Path("other.mclp"));
}

// A pen that is not current holds no pattern in memory: the link loads it before handing it over.
TEST_F(PenConnectorTest, APenNotYetLoadedIsLoadedBeforeItIsHandedOver) {
    PatternPen* pen = Pen("stone.mclp", 0x102030);
    pen->DeActivate();
    for (int tiff = 0; tiff < 2; ++tiff) {
        SCOPED_TRACE(tiff ? "tif" : "psd");
        EConns.clear();
        for (const std::string& w : watched) std::remove(w.c_str());
        ASSERT_TRUE(tiff ? UI::ConnectPenToPSTIF(pen) : UI::ConnectPenToPS(pen));
        // The same pattern saved from memory gives the same file.
        MCLPattern loaded;
        ASSERT_TRUE(loaded.ReadFromFile(Path("stone.mclp").c_str()));
        const std::string expected = Path(tiff ? "expected.tif" : "expected.psd");
        ASSERT_TRUE(tiff ? loaded.SaveToTIFF(expected.c_str()) : loaded.SaveToPSD(expected.c_str()));
        EXPECT_EQ(exporttest::ReadFile(watched[size_t(tiff)]), exporttest::ReadFile(expected));
        pen->DeActivate();
    }
}

// The editor's save rebuilds the pattern file; the pens and strips of that pattern (named
// exactly) are reloaded with new previews, a pen whose name differs in letter case is not.
TEST_F(PenConnectorTest, AnEditedFileRebuildsThePatternAndReloadsItsPens) {
    for (int tiff = 0; tiff < 2; ++tiff) {
        SCOPED_TRACE(tiff ? "tif" : "psd");
        EConns.clear();
        GeneralPen::RadialShapes.Clear();
        GeneralPen::Strips.Clear();
        PatternPen* pen = Pen("stone.mclp", 0x102030);
        PatternPen* strip = Pen("stone.mclp", 0x102030);
        PatternPen* other = Pen("STONE.mclp", 0x102030);
        other->Pattern.FileName.Assign(Path("STONE.mclp").c_str());
        GeneralPen::RadialShapes.Add(pen);
        GeneralPen::RadialShapes.Add(other);
        GeneralPen::Strips.Add(strip);
        ASSERT_TRUE(tiff ? UI::ConnectPenToPSTIF(pen) : UI::ConnectPenToPS(pen));
        // The editor saves a changed picture.
        MCLPattern edited;
        Fill(edited, 0x00A0B0);
        ASSERT_TRUE(tiff ? edited.SaveToTIFF(watched[1].c_str()) : edited.SaveToPSD(watched[0].c_str()));
        EConns[0]->OnChange();
        MCLPattern stored;
        ASSERT_TRUE(stored.ReadFromFile(Path("stone.mclp").c_str()));
        ASSERT_EQ(stored.Width(), 4);
        EXPECT_EQ(stored.Texels()[2].Color & 0xFFFFFFu, 0x00A0B2u);
        EXPECT_EQ(pen->PreviewTexture, -1);
        EXPECT_NE(pen->PreviewTextureBW, 777);
        EXPECT_EQ(strip->PreviewTexture, -1);
        EXPECT_NE(strip->PreviewTextureBW, 777);
        EXPECT_EQ(other->PreviewTexture, 777) << "another pattern file is left alone";
        EXPECT_EQ(other->PreviewTextureBW, 777);
    }
}

// An edited file that cannot be read whole (the editor still writing it, or cut short) leaves
// the pattern file as it was and reloads nothing.
TEST_F(PenConnectorTest, AHalfWrittenFileChangesNothing) {
    PatternPen* pen = Pen("stone.mclp", 0x102030);
    GeneralPen::RadialShapes.Add(pen);
    for (int tiff = 0; tiff < 2; ++tiff) {
        SCOPED_TRACE(tiff ? "tif" : "psd");
        EConns.clear();
        ASSERT_TRUE(tiff ? UI::ConnectPenToPSTIF(pen) : UI::ConnectPenToPS(pen));
        const std::string& file = watched[size_t(tiff)];
        const auto before = exporttest::ReadFile(Path("stone.mclp"));
        const auto whole = exporttest::ReadFile(file);
        for (size_t cut : {size_t(0), size_t(4), whole.size() / 2}) {
            { std::ofstream(file, std::ios::binary | std::ios::trunc) << whole.substr(0, cut); }
            pen->PreviewTexture = 777;
            EConns[0]->OnChange();
            EXPECT_EQ(exporttest::ReadFile(Path("stone.mclp")), before) << cut;
            EXPECT_EQ(pen->PreviewTexture, 777) << cut;
        }
    }
}

} // namespace
