// The voxel tool's part of the status line: the linear scale, whether the volume is scaled
// uniformly (with the markup around the non-uniform text), and the grouped triangle counts.
#include "tests/MC/tool/VoxelToolFixture.h"

#include "MC/tool/VoxelInterfaceHooks.h"

#include <cstring>

namespace {

// Builds a status text, lets the tool append its part and compares the result, with the triangle
// counts supplied by a hook. TearDown clears that hook because it is global. Info starts from a
// short prefix, so the comparisons also show that earlier text is kept.
class StatusLine : public VoxelToolScene {
protected:
    void TearDown() override {
        VoxelInterfaceHooks::RenderedTriangles = nullptr;
        VoxelToolScene::TearDown();
    }
    static std::string Info() {
        char text[VoxelSculptTool::kInfoTextSize] = "fps; ";
        m_VoxelSculptTool.CollectInfo(text);
        return text;
    }
};

TEST_F(StatusLine, TheScaleAndTheGroupedCountsFollowTheStatusSoFar) {
    EXPECT_EQ(Info(), "fps; ") << "no current volume, nothing appended";
    VolumeObject* v = NewVolume("Body");
    CurVObj = v;
    VoxelInterfaceHooks::RenderedTriangles = [](int& all, int& current) {
        all = 1234567;
        current = 999;
    };
    EXPECT_EQ(Info(), "fps; LinearScale: 1.00 (Uniform); OverallTriangles: 1 234 567; CurrObjTriangles: 999");
    v->Scale = 4;
    // The linear scale is the reciprocal of the volume's scale, so 4 reads as 0.25. The 24
    // characters compared end just after the opening bracket.
    EXPECT_EQ(Info().substr(0, 24), "fps; LinearScale: 0.25 (");
}

TEST_F(StatusLine, OnlyAnAxisStretchedBeyondFivePercentIsNonUniform) {
    VolumeObject* v = NewVolume("Body");
    CurVObj = v;
    // The x axis stays at 1 in all rows. Stretches of 1.04 and 0.96 are still uniform, 1.06 and
    // 0.94 are not.
    const struct {
        float y, z;
        bool uniform;
    } rows[] = {{1, 1, true}, {1.04f, 0.96f, true}, {1.06f, 1, false}, {1, 0.94f, false}, {2, 2, false}};
    for (const auto& row : rows) {
        comms::cMat4 m;
        m.Scaling(1, row.y, row.z);
        v->Transform = m;
        const std::string info = Info();
        EXPECT_EQ(info.find("(Uniform)") != std::string::npos, row.uniform) << row.y << " " << row.z << ": " << info;
        EXPECT_EQ(info.find("({CR}NonUniform{C})") != std::string::npos, !row.uniform) << info;
    }
}

TEST_F(StatusLine, AFullStatusLineIsNotOverrun) {
    CurVObj = NewVolume("Body");
    // The eight extra bytes are a guard area behind the size the tool may use.
    char text[VoxelSculptTool::kInfoTextSize + 8];
    std::memset(text, 'x', sizeof(text));
    // The text so far is kInfoTextSize - 2 characters long, which leaves room for one more and the
    // terminator.
    text[VoxelSculptTool::kInfoTextSize - 2] = 0;
    m_VoxelSculptTool.CollectInfo(text);
    EXPECT_LT(std::strlen(text), VoxelSculptTool::kInfoTextSize);
    EXPECT_EQ(text[VoxelSculptTool::kInfoTextSize], 'x');
}

}  // namespace
