// Reducing a triangulation context by a percentage of its faces: with its own edge collapses and
// sampling threads, or through a half-edge mesh; both can ask for the percentage first.
#include "MC/surface/DecimationParams.h"
#include "MC/surface/HalfEdgeMesh.h"
#include "MC/surface/ReductionProgress.h"
#include "MC/surface/TriangulationContext.h"
#include "framework/core/cMath.h"
#include "framework/platform/cInput.h"
#include "framework/platform/cLog.h"
#include "framework/platform/cTimer.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/TextManager.h"

#include <cstdio>

namespace {

// The dialog's values, asked for when `ask`; the fraction of faces to remove, 0 when cancelled.
float ReductionFraction(float percent, int faces, bool ask) {
    // Stored before asking, so that without the dialog the result is simply percent / 100: 25
    // gives 0.25.
    DecParams.ReductionPercent = percent;
    DecParams.CurrentPolycount = faces;
    if (ask) {
        float asked = percent;
        if (!AskDecPercent(asked, faces)) return 0;
    }
    return DecParams.ReductionPercent / 100;
}

// A missing text becomes an empty string, because the result goes to a %s format.
const char* StopHint() {
    const char* hint = TextManager::GetText("EscToStop");
    return hint != nullptr ? hint : "";
}

void ShowReduction(int k, int target, int startThousands, int nowThousands) {
    char text[256];
    std::snprintf(text, sizeof text, "%dk->%dk, %s", startThousands, nowThousands, StopHint());
    if (ReductionProgress::Show != nullptr) {
        ReductionProgress::Show(k, target, text);
    } else {
        BasicTool::ShowProgress(k, target, text);
    }
}

int ElapsedMs(double startSec) { return static_cast<int>((comms::cTimer::AcquireClockSeconds() - startSec) * 1000.0); }

} // namespace

// Removes faces by single collapses through CollapseSomeEdgeMT, between StartThreads and
// EndThreads. A fraction of 0, from a cancelled dialog or a zero percentage, returns before the
// context is touched.
float TriangulationContext::CollapsePercent2(float percent, bool ask) {
    const float p = ReductionFraction(percent, Faces.NValues / 3, ask);
    if (p == 0) return 0;
    CreateCollaptor();
    // The fixed seed starts the random draws from the same state on each call.
    comms::cMath::Randomize(171);
    const int n = Faces.NValues;
    StartThreads();
    const double start = comms::cTimer::AcquireClockSeconds();
    // A closed triangle mesh has about half as many vertices as faces, and one collapse removes
    // one vertex and usually two faces. With 60000 indices there are 20000 faces and c is 10000; a
    // fraction of 0.5 then asks for 5000 collapses.
    const int c = n / 6;
    const int target = static_cast<int>(static_cast<float>(c) * p);
    int remaining = c, mark = c;
    for (int k = 0; k < target; ++k) {
        if (!CollapseSomeEdgeMT()) break;  // nothing left below the cost limit
        // Both figures are thousands of faces: n / 3000 from three indices per face, remaining /
        // 500 from two faces per unit.
        if (k % 8192 == 1) ShowReduction(k, target, n / 3000, remaining / 500);
        if (k % 1024 == 1 && comms::cInput::IsDownAcquire(0)) break;
        // Integer division makes this true once remaining falls to a quarter of mark: from 10000,
        // at 2500. The test for a positive remaining guards the division.
        if (remaining > 0 && mark / remaining > 3) {
            ReMesh();
            mark = remaining;
        }
        remaining -= 1;
    }
    // Both breaks land here too, so the threads are ended and the tidying runs after an early stop
    // as well.
    EndThreads();
    comms::cLog::Message("Simp: %d ms", ElapsedMs(start));
    OptimizeTriangulation();
    OptimizeTriangulation();
    RemoveDisabled();
    // This is the percentage asked for, even when the loop stopped before reaching it.
    return DecParams.ReductionPercent;
}

float TriangulationContext::CollapsePercent(float percent, bool ask) {
    const float p = ReductionFraction(percent, Faces.NValues / 3, ask);
    if (p == 0) return 0;
    const double start = comms::cTimer::AcquireClockSeconds();
    HalfEdgeMesh he;
    he.CreateFromTC(this);
    comms::cMath::Randomize(171);
    const int n = Faces.NValues;
    const int c = n / 6;
    const int target = static_cast<int>(static_cast<float>(c) * p);
    // The half-edge mesh has been built and the index count read by now; both need the faces that
    // this empties. ExtractMesh puts the reduced mesh back at the end.
    Clear();
    for (int k = 0; k < target; ++k) {
        he.CollapseSomething();
        if (k % 8192 == 1) ShowReduction(k, target, c / 500, (c - k) / 500);
        if (k % 1024 == 1 && comms::cInput::IsDownAcquire(0)) break;
    }
    he.EndThreads();
    comms::cLog::Message("Simp: %d ms", ElapsedMs(start));
    he.ExtractMesh(this, true);
    return DecParams.ReductionPercent;
}
