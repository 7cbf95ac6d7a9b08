/*
 * Saves BSP trees to disk, loads them back and checks the bytes, the resulting tree and the log. A
 * file is a three-byte header followed by one 41-byte record per node, whose last byte tells which
 * children follow. Loading replaces whatever the target tree held, and each outcome is logged with
 * the file's path.
 */
#include "framework/core/cBsp.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

using comms::cBsp;
using comms::cIO;
using comms::cVec3;

namespace {

class BspFiles : public ScratchFolder {
protected:
    // Whether the log gained `text` since the mark.
    bool Logged(const std::string& text) const {
        return std::string(comms::cLog::GetLog()->ToCharPtr()).find(text, mark) != std::string::npos;
    }
    // The log is shared by the whole process, so a test marks its end before loading and Logged
    // searches only what came after.
    void Mark() { mark = std::string(comms::cLog::GetLog()->ToCharPtr()).size(); }
    size_t mark = 0;
};

TEST_F(BspFiles, OneTriangleFileIsHeaderAndOneRecord) {
    cBsp bsp;
    bsp.AddTriangle(cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0), 9);
    ASSERT_TRUE(bsp.Build(3, 1, 0.001f));
    ASSERT_TRUE(cIO::SaveBsp((program + "/one").c_str(), bsp));
    const std::string bytes = Read(program + "/one.cBsp");  // the default extension is added
    ASSERT_EQ(bytes.size(), 3u + 41u);
    // The explicit length keeps the zero byte that belongs to the header.
    EXPECT_EQ(bytes.substr(0, 3), std::string("cb\0", 3));
    EXPECT_EQ(bytes[3 + 40], 0);  // no children

    Mark();
    cBsp loaded;
    // The extension is added on loading too, and the success message names the completed path.
    ASSERT_TRUE(cIO::LoadBsp((program + "/one").c_str(), &loaded));
    EXPECT_TRUE(Logged("Loaded BSP file \"" + program + "/one.cBsp\""));
    comms::cList<cBsp::Triangle> all;
    loaded.GetAllTriangles(&all);
    ASSERT_EQ(all.Count(), 1);
    EXPECT_EQ(all[0].tag, 9);
    EXPECT_EQ(all[0].b, cVec3(1, 0, 0));
}

TEST_F(BspFiles, AnEmptyTreeSavesOnlyTheHeaderAndLoadsBackEmpty) {
    cBsp empty;
    ASSERT_TRUE(cIO::SaveBsp((program + "/empty.cBsp").c_str(), empty));
    EXPECT_EQ(Read(program + "/empty.cBsp"), std::string("cb\0", 3));
    Mark();
    cBsp loaded;
    // The target starts with a tree of its own, so a null root afterwards proves that loading
    // cleared it.
    loaded.AddTriangle(cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0), 1);
    ASSERT_TRUE(loaded.Build(3, 1, 0.001f));
    EXPECT_TRUE(cIO::LoadBsp((program + "/empty.cBsp").c_str(), &loaded));
    EXPECT_TRUE(Logged("Loaded BSP file \"" + program + "/empty.cBsp\""));
    EXPECT_FALSE(Logged("Can't decode"));
    EXPECT_EQ(loaded.GetRoot(), nullptr);  // the old tree is gone
}

TEST_F(BspFiles, DamagedHeadersAndRecordsAreReportedByName) {
    cBsp bsp;
    bsp.AddTriangle(cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0), 1);
    // The second triangle lies in a parallel plane one unit lower, which gives a second node and a
    // file of 3 + 2 * 41 = 85 bytes.
    bsp.AddTriangle(cVec3(0, 0, -1), cVec3(1, 0, -1), cVec3(0, 1, -1), 2);
    ASSERT_TRUE(bsp.Build(3, 1, 0.001f));
    ASSERT_TRUE(cIO::SaveBsp((program + "/good.cBsp").c_str(), bsp));
    const std::string good = Read(program + "/good.cBsp");
    ASSERT_EQ(good.size(), 3u + 2 * 41u);
    // In order: a wrong first letter, a third header byte of 1 instead of 0, the last byte
    // missing, a header of only two bytes, and a first record cut after 40 of its 41 bytes.
    const std::string cases[] = {"xb" + good.substr(2), good.substr(0, 2) + '\1' + good.substr(3),
                                 good.substr(0, good.size() - 1), good.substr(0, 2),
                                 good.substr(0, 3 + 40)};  // a record without its children byte
    for (const std::string& damaged : cases) {
        Write(program + "/bad.cBsp", damaged);
        Mark();
        cBsp loaded;
        EXPECT_FALSE(cIO::LoadBsp((program + "/bad.cBsp").c_str(), &loaded));
        EXPECT_TRUE(Logged("Can't decode BSP file \"" + program + "/bad.cBsp\""));
        EXPECT_EQ(loaded.GetRoot(), nullptr);
    }
}

// Unlike the success message, this one shows the path without the default extension.
TEST_F(BspFiles, MissingFilesNameThePathAsGiven) {
    Mark();
    cBsp bsp;
    EXPECT_FALSE(cIO::LoadBsp((program + "/missing").c_str(), &bsp));
    EXPECT_TRUE(Logged("Can't load BSP file \"" + program + "/missing\""));
}

// SaveBsp does not create missing folders, so the caller has to make them first.
TEST_F(BspFiles, SavingIntoAMissingFolderFails) {
    cBsp bsp;
    EXPECT_FALSE(cIO::SaveBsp((program + "/no/such/folder/x.cBsp").c_str(), bsp));
    EXPECT_FALSE(Exists(program + "/no/such/folder/x.cBsp"));
}

} // namespace
