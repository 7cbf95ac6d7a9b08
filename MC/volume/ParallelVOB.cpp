// The bounded wait for the background mesher and the release of its retired copy.
#include "MC/volume/ParallelVOB.h"

#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/cThread.h"
#include "framework/platform/cTimer.h"

ParallelVOB PVB;

namespace {

constexpr double kWaitLimitMs = 29999;
constexpr unsigned kPollMs = 5;

// The application clock moves once per frame and so stands still during the wait: the wait
// measures wall-clock time instead.
double NowMs() { return comms::cTimer::AcquireClockSeconds() * 1000.0; }

void TakeOver() {
    if (LayerTreeHooks::ApplyMeshing != nullptr) {
        LayerTreeHooks::ApplyMeshing();
    } else {
        // Without surface extraction there is no result to apply: the job is only closed.
        PVB.Cancel = false;
        PVB.Busy = false;
    }
    if (LayerTreeHooks::ResetApplySurfaceStage != nullptr) LayerTreeHooks::ResetApplySurfaceStage();
}

} // namespace

void EnsureFinishedPVB() {
    if (CurVObj == nullptr) return;
    const double t0 = NowMs();
    while (PVB.Busy) {
        if (PVB.Ready) {
            TakeOver();
            return;
        }
        if (NowMs() - t0 > kWaitLimitMs) {
            if (PVB.Ready) {
                TakeOver();
                return;
            }
            PVB.Cancel = true;
            return;
        }
        comms::cThread::Sleep(kPollMs);
    }
    PVB.Cancel = true;
}

void PVO_Destructor(void* job) {
    ParallelVOB* p = static_cast<ParallelVOB*>(job);
    delete p->Retired.load();
    p->Retired = nullptr;
}

void CorrectCL(comms::cVec4& c) { c *= 1.69f; }
