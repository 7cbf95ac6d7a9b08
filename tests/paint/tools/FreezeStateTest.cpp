// The freeze state byte of a scene-mesh face follows that face's own points after every change
// of its freeze values, also while another mesh is the current one: the whole-mesh commands,
// the freeze by a layer's transparency, a restored mask file and the undo of a paint step.
#include "FreezeFixture.h"
#include "tests/support/ProcessFolder.h"

#include <functional>
#include <string>

using namespace freezetest;

namespace {

class FreezeState : public FreezeScene {
protected:
    void SetUp() override {
        FreezeScene::SetUp();
        // A free mesh with as many faces, current while the scene mesh is changed.
        meshtest::BuildGrid(other, 3, 2, 3);
    }
    void TearDown() override {
        CPMS = &PMS;
        FreezeScene::TearDown();
    }
    bool OtherUntouched() {
        for (int f = 0; f < other.Faces.NValues; ++f) {
            if (other.Faces[f].FreezeState != 0) return false;
        }
        return true;
    }
    PolyMesh other;
};

TEST_F(FreezeState, TheSceneFacesStateFollowsItsOwnPointsWhileAnotherMeshIsCurrent) {
    const std::string mask = std::string(testsupport::ProcessFolder()) + "/state.friz";
    struct Case {
        const char* name;
        std::vector<float> before;  // face A's points, its state counted with the scene current
        std::function<void()> change;
        unsigned char state;
    };
    const Case cases[] = {
        {"freeze all at half degree", std::vector<float>(9, 0.0f),
         [] {
             FreezeTool::FreezeDegree = 0.5f;
             FreezeTool::FreezeAll(-1, -1);
         },
         1},
        {"border of a half-frozen face", std::vector<float>(9, 0.5f), [] { FreezeTool::opFreezeBorder(); }, 2},
        {"expand into the one free point", {1, 1, 1, 1, 0, 1, 1, 1, 1}, [] { FreezeTool::opExpandFreeze(true); }, 2},
        {"freeze by an opaque layer", std::vector<float>(9, 0.0f),
         [] {
             OneFaceLayer* l = PMS.GetSomeLayer(kPointFaceA, 1, true);
             for (int i = 0; i < 9; ++i) l->Points[i].Opacity = 1;
             PMS.FreezeByLayerMask(1, false);
         },
         2},
        {"a mask file resampled onto a finer grid", {1, 1, 1, 1, 1, 1, 1, 1, 0.5f},
         [&mask] {
             m_FreezeTool.StoreData(mask.c_str());
             meshtest::GiveGrid(PMS, kPointFaceA, 6, 6);
             m_FreezeTool.RestoreData(mask.c_str());
         },
         1},
        {"undo of a paint step", std::vector<float>(9, 1.0f),
         [] {
             PMS.DropFaceToUndo(unsigned(kPointFaceA));
             for (int i = 0; i < 9; ++i) PMS.Faces[kPointFaceA].Points[i].Freeze = 0;
             PMS.Faces[kPointFaceA].FreezeState = 0;
             PMS.DropFacesHistoryToUndo();
             UndoMaster::Undo();
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PMS.FreeUndoHistory();  // the face backups a mask restore leaves for the next step
        meshtest::GiveGrid(PMS, kPointFaceA, 3, 3);
        SetPoints(kPointFaceA, c.before);
        CPMS = &other;
        c.change();
        EXPECT_EQ(PMS.Faces[kPointFaceA].FreezeState, c.state);
        EXPECT_TRUE(OtherUntouched()) << "the current mesh is not recounted";
        CPMS = &PMS;
        FreezeTool::FreezeDegree = 1;
        FreezeTool::UnFreezeAll(-1, -1);
    }
}

} // namespace
