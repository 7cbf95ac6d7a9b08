// The bounded wait for the background mesher and the colour helper beside it.
#include "LayerTreeFixture.h"

#include "MC/volume/ParallelVOB.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class MesherWait : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        PVB.Cancel = PVB.Busy = PVB.Ready = false;
        Applied() = 0;
        StageReset() = false;
        // Stands in for the real takeover. Clearing Busy marks the job as done, and the counter is
        // a function static because a lambda without captures can reach it.
        LayerTreeHooks::ApplyMeshing = [] {
            ++Applied();
            PVB.Busy = false;
            PVB.Cancel = false;
        };
        LayerTreeHooks::ResetApplySurfaceStage = [] { StageReset() = true; };
    }
    void TearDown() override {
        LayerTreeHooks::ApplyMeshing = nullptr;
        LayerTreeHooks::ResetApplySurfaceStage = nullptr;
        VoxelScene::TearDown();
    }
    static int& Applied() {
        static int n = 0;
        return n;
    }
    static bool& StageReset() {
        static bool b = false;
        return b;
    }
};

TEST_F(MesherWait, WithoutCurrentVolumeItReturnsAtOnceTouchingNothing) {
    PVB.Busy = true;
    EnsureFinishedPVB();
    EXPECT_FALSE(PVB.Cancel);
    EXPECT_EQ(Applied(), 0);
    // PVB is global, so the job flag raised here is lowered again.
    PVB.Busy = false;
}

TEST_F(MesherWait, WithoutAJobItRaisesCancel) {
    CurVObj = NewVolume("V");
    EnsureFinishedPVB();
    EXPECT_TRUE(PVB.Cancel);
    EXPECT_EQ(Applied(), 0);
}

// Ready is already set, so one takeover is expected, and Cancel must end up false.
TEST_F(MesherWait, AFinishedJobIsTakenOverAtOnce) {
    CurVObj = NewVolume("V");
    PVB.Busy = true;
    PVB.Ready = true;
    EnsureFinishedPVB();
    EXPECT_EQ(Applied(), 1);
    EXPECT_TRUE(StageReset());
    EXPECT_FALSE(PVB.Cancel);
}

TEST_F(MesherWait, AJobThatEndsLaterIsWaitedForAndTakenOver) {
    CurVObj = NewVolume("V");
    PVB.Busy = true;
    // Ready turns true only after about 100 ms, so the call below meets a job that is busy but
    // unfinished.
    std::thread worker([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        PVB.Ready = true;
    });
    EnsureFinishedPVB();
    // Joined before any check, since destroying a thread that is still joinable ends the process.
    worker.join();
    EXPECT_EQ(Applied(), 1);
    EXPECT_TRUE(StageReset());
    EXPECT_FALSE(PVB.Busy);
}

TEST_F(MesherWait, TheReleaseThreadEntryDestroysTheRetiredCopy) {
    ParallelVOB job;
    // The job lives on the stack, so only the retired volume may be deleted, and its pointer must
    // be null afterwards.
    job.Retired = new VolumeObject;
    job.Retired.load()->GetCell(0, 0, 0, true, false, false);
    PVO_Destructor(&job);
    EXPECT_EQ(job.Retired, nullptr);
}

TEST(ColourEstimate, CorrectClScalesAllFourComponents) {
    // The factor is 1.69: 100 gives 169 and 50 gives 84.5. The fourth component is scaled as well,
    // from 1 to 1.69.
    comms::cVec4 c(100, 50, 0, 1);
    CorrectCL(c);
    EXPECT_FLOAT_EQ(c.x, 169);
    EXPECT_FLOAT_EQ(c.y, 84.5f);
    EXPECT_FLOAT_EQ(c.z, 0);
    EXPECT_FLOAT_EQ(c.w, 1.69f);
}

} // namespace
