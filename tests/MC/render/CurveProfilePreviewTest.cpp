// The preview of an imported curve profile: nine copies scaled by 50 and stepped vertically by
// the dialog's step, in a grey colour, and the world matrix put back afterwards.
#include "RecordingFixture.h"

#include "MC/render/CurveProfilePreview.h"
#include "MC/render/staticmesh/StaticFromRawMesh.h"
#include "MC/tool/CurveProfileImport.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/cRender.h"

namespace {

using rendertest::RecordingTest;

class CurveProfilePreview : public RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        for (const comms::cVec3& p : {comms::cVec3(0, 0, 0), comms::cVec3(1, 0, 0), comms::cVec3(0, 1, 0)})
            profile.Positions.Add(p);
        // One triangle: the leading entry's 3 matches the three corner entries after it, each of
        // which starts with an index into Positions.
        profile.Raw.Add(comms::cVec<int, 3>(3, 0, 0));
        for (int i = 0; i < 3; ++i) profile.Raw.Add(comms::cVec<int, 3>(i, -1, -1));
    }
    // The mesh, the instance list and the dialog's step are globals that outlive the fixture.
    // Without this reset the step would stay at 0.5 and the test that expects no mesh could find
    // one.
    void TearDown() override {
        delete TempCurvMesh;
        TempCurvMesh = nullptr;
        TempCurvMeshInstances.Clear();
        cuimp.StepY = 1;
        RecordingTest::TearDown();
    }
    comms::cMeshConatainer profile;
};

TEST_F(CurveProfilePreview, NineCopiesSteppedByTheDialogsStep) {
    TempCurvMesh = CreateStaticFromRawMesh(&profile);
    ASSERT_NE(TempCurvMesh, nullptr);
    for (float step : {1.0f, 0.5f}) {
        cuimp.StepY = step;
        // Calls from the previous step are dropped, otherwise the second pass would count 18
        // draws.
        recorder.ClearCalls();
        // Starting from a translated matrix shows that the identity found afterwards is set by the
        // drawing itself.
        comms::cRender::SetWorldMatrix(comms::cMat4().Translation(7, 7, 7));
        DrawTempCurvMesh();
        EXPECT_EQ(recorder.CountCalls("DrawIndexed"), 9) << step;
        ASSERT_EQ(TempCurvMeshInstances.NValues, 9) << step << ": rebuilt, not appended";
        for (int i = 0; i < 9; ++i) {
            // The offsets are centred on copy 4: step 1 runs from -200 to 200, step 0.5 from -100
            // to 100.
            const comms::cMat4 expected =
                comms::cMat4().Scaling(50.0f) * comms::cMat4().Translation(0, float(-200 + 50 * i) * step, 0);
            EXPECT_EQ(TempCurvMeshInstances[i], expected) << step << " copy " << i;
        }
        EXPECT_EQ(comms::cRender::GetWorldMatrix(), comms::cMat4::Identity) << step;
    }
    EXPECT_EQ(Sent(TempCurvMesh->getShader(), "Color"), (std::vector<double>{0.5, 0.5, 0.5, 1}));
}

// TempCurvMesh is null here, so the call must neither draw nor fill the instance list.
TEST_F(CurveProfilePreview, NothingWithoutAPreviewMesh) {
    DrawTempCurvMesh();
    EXPECT_EQ(recorder.CountCalls("DrawIndexed"), 0);
    EXPECT_EQ(TempCurvMeshInstances.NValues, 0);
}

}  // namespace
