// The reduction's sampling threads: workers draw random live faces and keep the cheapest valid
// collapse of their sides; the driving thread stops them, collapses, and lets them go again.
// The flags are atomics so that a worker seen idle has finished its pass.
#include "MC/surface/ReduxThread.h"

#include "MC/surface/TriangulationContext.h"
#include "framework/core/cMath.h"
#include "framework/platform/cThread.h"
#include "ui/tools/OptionsState.h"

#include <cmath>
#include <thread>

ReduxThread RTH[32];
std::atomic<int> mt_stage{0};

namespace {

constexpr float kNone = 10000;
constexpr float kCostLimit = 1000;
constexpr int kPassesPerChoice = 50;
// Own passes of the driving thread before a choice gives up: passes over removed faces do not
// count, so a mesh without live faces would otherwise never reach the 50 passes.
constexpr int kMaxOwnPasses = 1000;
// Rounds in a row without a candidate below the cost limit before the collapse gives up.
constexpr int kMaxFruitlessRounds = 16;

void SamplePass(ReduxThread& r, int last) {
    TriangulationContext& ctx = *r.Context;
    int f = static_cast<int>(std::floor(comms::cMath::Rand01() * last + 0.5f));
    if (ctx.DeadFaces.get(f)) {
        const int step = comms::cMath::Rand01() > 0.5f ? 1 : -1;
        while (f > 0 && f < last && ctx.DeadFaces.get(f)) f += step;
        if (ctx.DeadFaces.get(f)) return;
    }
    for (int k = 0; k < 3; ++k) {
        const DWORDS2 side = CollapseEdgeKey(ctx.Faces[3 * f + k], ctx.Faces[3 * f + (k + 1) % 3]);
        hash_context scan;
        ctx.Edges.start_scan(side, scan);
        while (EdgeForCollapse* e = ctx.Edges.next(scan)) {
            if (e->WeightA == 0) ctx.CalcCollapseWeights(*e, side);
            if (e->WeightA > 0 && e->WeightA < r.BestCost) {
                r.BestCost = e->WeightA;
                r.BestFrom = static_cast<int>(side.a);
                r.BestTo = static_cast<int>(side.b);
            }
            if (e->WeightB > 0 && e->WeightB < r.BestCost) {
                r.BestCost = e->WeightB;
                r.BestFrom = static_cast<int>(side.b);
                r.BestTo = static_cast<int>(side.a);
            }
        }
    }
    r.Passes += 1;
}

// Recomputes the costs of edge {from, to}; collapses it when the chosen cost is still current.
bool CollapseIfCurrent(TriangulationContext& ctx, int from, int to, float cost) {
    const DWORDS2 key = CollapseEdgeKey(from, to);
    for (int nth = 0; EdgeForCollapse* e = ctx.Edges.get(key, nth, false); ++nth) {
        mt_stage = 3;
        ctx.CalcCollapseWeights(*e, key);
        mt_stage = 4;
        if (cost != e->WeightA && cost != e->WeightB) continue;
        mt_stage = 7;
        ctx.CollapseEdge(*e, from, to);
        mt_stage = 8;
        return true;
    }
    mt_stage = 6;
    return false;
}

} // namespace

void ReduxWorkThread(void* record) {
    ReduxThread& r = *static_cast<ReduxThread*>(record);
    const int last = r.Context->Faces.NValues / 3 - 1;
    for (;;) {
        if (!ReduxThread::Allow || last < 0) {
            if (!r.Idle) r.Idle = true;
            std::this_thread::yield();  // spinning, but leaving the processor to the driver
        } else {
            // Busy before looking at the permission again: a driver that withdrew it and then
            // sees the worker idle knows that no pass is under way.
            r.Idle = false;
            if (!ReduxThread::Allow) r.Idle = true;
            else SamplePass(r, last);
        }
        if (r.Stop) return;
    }
}

void ReduxThread::Resume() {
    for (int k = 0; k < NThreads; ++k) {
        RTH[k].BestCost = kNone;
        RTH[k].BestFrom = RTH[k].BestTo = -1;
        RTH[k].Passes = 0;
        RTH[k].Idle = false;
    }
    Allow = true;
}

float ReduxThread::GetBest(int& from, int& to) {
    Allow = true;
    int sum = 0;
    for (int own = 0; sum < kPassesPerChoice && own < kMaxOwnPasses; ++own) {
        RTH[0].Stop = true;
        ReduxWorkThread(&RTH[0]);
        sum = 0;
        for (int k = 0; k < NThreads; ++k) sum += RTH[k].Passes;
    }
    Allow = false;
    for (bool idle = false; !idle;) {
        idle = true;
        for (int k = 1; k < NThreads; ++k) idle &= RTH[k].Handle == 0 || RTH[k].Idle.load();
        if (!idle) std::this_thread::yield();
    }
    float best = kNone;
    for (int k = 0; k < NThreads; ++k) {
        if (RTH[k].BestCost < best) {
            best = RTH[k].BestCost;
            from = RTH[k].BestFrom;
            to = RTH[k].BestTo;
        }
    }
    return best;
}

void TriangulationContext::StartThreads() {
    const int n = AppOptionsFrameState::NumProcessors < 32 ? AppOptionsFrameState::NumProcessors : 32;
    ReduxThread::NThreads = n > 0 ? n : 0;
    if (n <= 0) return;
    ReduxThread::Allow = false;
    for (int k = 0; k < n; ++k) {
        RTH[k].Context = this;
        RTH[k].Stop = false;
        RTH[k].Idle = true;
        RTH[k].BestCost = kNone;
        RTH[k].Handle = k == 0 ? 0 : comms::cThread::CreateThread(ReduxWorkThread, &RTH[k], false, 0);
    }
}

void TriangulationContext::EndThreads() {
    for (int k = 1; k < ReduxThread::NThreads; ++k) {
        ReduxThread::Allow = false;
        RTH[k].Stop = true;
    }
    for (int k = 1; k < ReduxThread::NThreads; ++k) {
        if (RTH[k].Handle != 0) comms::cThread::WaitThread(RTH[k].Handle);
        RTH[k].Handle = 0;
    }
}

void TriangulationContext::ReMesh() {
    EndThreads();
    RemoveDisabled();
    CreateCollaptor();
    StartThreads();
}

bool TriangulationContext::CollapseSomeEdgeMT() {
    mt_stage = 0;
    if (ReduxThread::NThreads <= 0) return CollapseSomeEdge();
    for (int fruitless = 0; fruitless < kMaxFruitlessRounds;) {
        int from = -1, to = -1;
        mt_stage = 1;
        const float cost = ReduxThread::GetBest(from, to);
        mt_stage = 2;
        const bool candidate = from != -1 && cost < kCostLimit;
        const bool done = candidate && CollapseIfCurrent(*this, from, to, cost);
        if (done) mt_stage = 9;
        fruitless = candidate ? 0 : fruitless + 1;
        mt_stage = 10;
        ReduxThread::Resume();
        mt_stage = 11;
        if (done) {
            mt_stage = 12;
            return true;
        }
    }
    mt_stage = 12;
    return false;
}
