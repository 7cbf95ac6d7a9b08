// The sample extension: the push of one cell's vertices, the same result on one and on eight
// threads, its members, its toolset and its button.
#include "MC/tool/ExtSample.h"

#include <gtest/gtest.h>

#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <string>
#include <vector>

#include "ClassEngine/reflection/MemberRegistration.h"
#include "MC/sculpt/CellPickPool.h"
#include "MC/sculpt/SurfTrajectoryHooks.h"
#include "MC/tool/VoxelInterfaceHooks.h"
#include "MC/volume/VolumeCell.h"
#include "MC/volume/VolumeObject.h"
#include "ui/tools/PenFrameState.h"

using comms::cVec3;

namespace {

class SamplePush : public testing::Test {
protected:
    void SetUp() override {
        m_Depth = PenFrameState::DeepDegree;
        m_Radius = PenFrameState::PenRadius;
        PenFrameState::DeepDegree = 0.5f;
        PenFrameState::PenRadius = 4;
        // The stroke's sharp displacement: 1 everywhere (d = 0.5 * 4 * 1 = 2).
        SurfTrajectoryHooks::GetDispScalarSharp = [](const cVec3&) { return 1.0f; };
        // The samp functions find their volume through this global pointer, here to a fixture
        // member, so TearDown has to clear it before the volume is destroyed.
        samp::cur = &m_Volume;
    }
    void TearDown() override {
        SurfTrajectoryHooks::GetDispScalarSharp = nullptr;
        PenFrameState::DeepDegree = m_Depth;
        PenFrameState::PenRadius = m_Radius;
        samp::cur = nullptr;
        samp::pool = nullptr;
    }
    // A cell at (k, 0, 0) whose reference vertices lie on the plane z = 0 facing +z, and whose
    // vertices were pushed in by `pushed`; `extra` adds reference vertices.
    VolumeCell* Cell(int k, const std::vector<float>& pushed, int extra = 0) {
        VolumeCell* c = m_Volume.GetCell(k, 0, 0, true, false, false);
        c->Attrib = m_Volume.AllocAttrib();
        for (size_t i = 0; i < pushed.size(); i++) {
            const cVec3 r(float(i), float(k), 0);
            // The index i gives x and the cell number k gives y, so reference vertices of
            // different cells stay apart while all lie at z = 0.
            c->Attrib->SurfVertices.Add(MCVertex{r, cVec3::AxisZ, 0});
            // A push of 3 puts the vertex at z = -3. The normal has length 3 rather than 1, so
            // that a normal left alone, one set to zero and one rescaled can be told apart by
            // value.
            c->Attrib->Vertices.Add(MCVertex{r - cVec3::AxisZ * pushed[i], cVec3(0, 0, 3), 0});
        }
        for (int i = 0; i < extra; i++) c->Attrib->SurfVertices.Add(MCVertex{cVec3::Zero, cVec3::AxisZ, 0});
        return c;
    }
    VolumeObject m_Volume;
    float m_Depth = 0, m_Radius = 0;
};

} // namespace

TEST_F(SamplePush, VerticesMoveToTheStrokesDepthUnlessAlreadyDeeper) {
    // With a displacement of 2, the vertex at depth 0 and the one at depth 1 both end at z = -2:
    // the depth is measured from the reference surface and not added to the push already there.
    // The one at depth 3 is beyond it and stays.
    VolumeCell* c = Cell(0, {0, 1, 3});
    samp::Apply(c);
    const DynArray<MCVertex, 15>& v = c->Attrib->Vertices;
    EXPECT_FLOAT_EQ(v[0].Pos.z, -2) << "pushed in by the displacement";
    EXPECT_EQ(v[0].N, cVec3::Zero) << "a moved vertex gets a fresh normal";
    EXPECT_FLOAT_EQ(v[1].Pos.z, -2);
    EXPECT_FLOAT_EQ(v[2].Pos.z, -3) << "already deeper: it stays";
    // The kept normal is scaled and not just copied, from 3 to 3145728. Its direction is
    // unchanged, while the moved vertices start again from zero.
    EXPECT_FLOAT_EQ(v[2].N.z, 3 * 1048576.0f) << "and keeps its normal's direction in the normal pass";

    // Two vertices face three reference vertices, so they cannot be paired by index. Apply must
    // leave both position and normal as they were, without even the scaling a kept vertex gets.
    VolumeCell* odd = Cell(1, {0, 0}, 1);
    samp::Apply(odd);
    EXPECT_FLOAT_EQ(odd->Attrib->Vertices[0].Pos.z, 0) << "lists of different lengths are left alone";
    EXPECT_FLOAT_EQ(odd->Attrib->Vertices[0].N.z, 3);
}

TEST_F(SamplePush, OneThreadAndEightGiveTheSameSurface) {
    std::vector<std::vector<cVec3>> results;
    for (int threads : {1, 8}) {
        // The second round has to start from freshly built cells, since Cell() adds vertices and
        // would otherwise append to those already pushed in the first round.
        m_Volume.Clear();
        CellPickPool pool;
        for (int k = 0; k < 64; k++) {
            // The second push cycles through 0, 0.5, 1, 1.5 and 2 as k grows. Together with 2.5
            // and 1 this mixes vertices that move, vertices that stay and, at k % 5 = 4, one lying
            // exactly at the displacement of 2.
            VolumeCell* c = Cell(k, {0, 0.5f * float(k % 5), 2.5f, 1});
            pool.Cells.Add(CellPickPool::CellRecord{c, k, 0, 0});
        }
        // samp::doit receives nothing but an index, so the pool must be filled and published here
        // before the parallel loop starts.
        samp::pool = &pool;
        // The arena limits how many threads may join the loop. An arena of 1 runs it on the
        // calling thread alone, which gives the sequential result to compare with.
        tbb::task_arena arena(threads);
        arena.execute([&] { tbb::parallel_for(0, pool.Cells.NValues, [](int i) { samp::doit(i); }); });
        std::vector<cVec3> out;
        // Positions are gathered afterwards on one thread and in pool order, so the two lists can
        // be compared element by element however the work was scheduled.
        for (int i = 0; i < pool.Cells.NValues; i++)
            for (int j = 0; j < pool.Cells[i].Cell->Attrib->Vertices.NValues; j++)
                out.push_back(pool.Cells[i].Cell->Attrib->Vertices[j].Pos);
        results.push_back(out);
    }
    ASSERT_EQ(results[0].size(), 64u * 4);
    EXPECT_TRUE(results[0] == results[1]);
}

TEST(ExtSample, MembersToolsetAndButton) {
    ExtSample sample;
    // Registration comes first, because the element names and the enumerator checked below are
    // expected to be in place after it.
    reg_class(&sample, nullptr);
    std::vector<std::string> names;
    for (int i = 0; i < sample.GetAmountOfElements(); i++) names.push_back(sample.GetElementID(i));
    EXPECT_EQ(names, (std::vector<std::string>{"IntParam", "IntSlider", "FloatParam", "FloatSlider", "CheckBox",
                                               "IndexInList", "DoSomething"}));
    Enumerator* list = ENUM.Get("SampleEnumerator");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetAmount(), 2);
    sample.DoSomething();
    sample.DoSomething();
    EXPECT_EQ(sample.IntParam, 2);
    EXPECT_STREQ(sample.GetID(), "SAMPLE");
    EXPECT_STREQ(sample.GetHint(), "SAMPLE_HINT");
    EXPECT_EQ(sample.GetPrevVoxelTool(), 4);
    EXPECT_EQ(sample.GetPrevSurfaceTool(), 40);
    EXPECT_EQ(sample.NeedTrajectory(), 2);

    // The hooks capture nothing and therefore need a static list. It is cleared because it would
    // keep its entries if the test ran again in the same process.
    static std::vector<std::string> calls;
    calls.clear();
    using H = VoxelInterfaceHooks;
    H::AddToolsetPenControls = [](bool, bool) { calls.push_back("pen"); };
    H::AddToolsetDeepControls = [](bool) { calls.push_back("depth"); };
    H::AddToolsetSlider = [](const char* name, const char*, int width, float* value, float, float max) {
        // Each slider is logged as name, width and upper limit, with "bound" added when a value
        // pointer was passed. The expected "Slider 100 100 bound" thus means width 100, maximum
        // 100 and a connected value.
        calls.push_back(std::string(name) + " " + std::to_string(width) + " " + std::to_string(int(max)) +
                        (value != nullptr ? " bound" : ""));
    };
    H::AddToolsetChecker = [](bool* value, const char* name, const char*) {
        calls.push_back(std::string(name) + (value != nullptr ? " bound" : ""));
    };
    EXPECT_TRUE(sample.CreateToolset());
    EXPECT_EQ(calls, (std::vector<std::string>{"pen", "depth", "Slider 100 100 bound", "CheckBox bound"}));
    H::AddToolsetPenControls = nullptr;
    H::AddToolsetDeepControls = nullptr;
    H::AddToolsetSlider = nullptr;
    H::AddToolsetChecker = nullptr;
}
