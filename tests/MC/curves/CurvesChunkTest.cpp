// The scene chunk "VCUR" of the curves mode's set: three curves written by the curve saver and
// read back store the same bytes, and the curves come back with their points and flags.
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/tool/CurvesSaver.h"
#include "MC/tool/VoxelSculptTool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<unsigned char> Bytes(MemoryBinStream& s) { return {s.GetData(), s.GetData() + s.Size()}; }

TEST(CurvesChunk, ThreeCurvesSavedAndLoadedBackStoreTheSameBytes) {
    SplineBox& box = m_VoxelSculptTool.CurvesBox;
    box.Clear();
    for (int k = 0; k < 3; ++k) {
        const int c = box.AddCurve();
        for (int i = 0; i < 3 + k; ++i)
            box.AddPointToCurve(c, box.AddPoint(comms::cVec3(float(i), float(k), 0), comms::cVec3(1, 2, 3)), nullptr);
        box.Curves[static_cast<size_t>(c)].ProfileKind = k;
        box.Curves[static_cast<size_t>(c)].ProfileValue = 0.5f * k;
    }
    box.Curves[1].Closed = true;
    box.Curves[2].Refs[1].Flags = SplinePointAtrib::kSharp;
    box.Curves[2].Refs[2].Angles = comms::cVec3(0, 30, 0);
    box.CurrCurve = 2;
    box.CurrPoint = 4;
    MemoryBinStream saved;
    m_CurvesSaver.SaveData(saved);
    const std::vector<unsigned char> first = Bytes(saved);
    box.Clear();
    saved.SetReadPos(0);
    m_CurvesSaver.LoadData(saved);
    ASSERT_EQ(box.Curves.size(), 3u);
    EXPECT_TRUE(box.Curves[1].Closed);
    EXPECT_EQ(box.Curves[2].Refs[1].Flags, SplinePointAtrib::kSharp);
    EXPECT_EQ(box.Curves[2].Refs.size(), 5u);
    EXPECT_EQ(box.CurrPoint, 4);
    MemoryBinStream again;
    m_CurvesSaver.SaveData(again);
    EXPECT_EQ(Bytes(again), first);
    box.Clear();
}

}  // namespace
