// Feeds arbitrary bytes as an EPS file to the outline import command, the way a user's choice
// of an "eps" file reaches it: the selection outline is either kept as it was (a file that gives
// no points or is refused) or replaced by points that are finite, sharp, screen-fixed and whose
// last run ends on a last point.
#include "FuzzFolder.h"

#include "tools/curves/CurveToolInstall.h"
#include "ui/tools/PenSelection.h"
#include "ui/tools/SelectionSpline.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzFolder();
    InstallCurveToolServices();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzFolder() + "input.eps";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    using S = PenSelectionState;
    S::SelPoints.Clear();
    OneSelPoint kept;
    kept.x = 7;
    kept.y = 9;
    kept.LastPoint = true;
    S::SelPoints.Add(kept);
    LoadSplineFile(path.c_str());
    if (S::SelPoints.NValues == 0) abort();
    if (S::SelPoints.NValues == 1 && S::SelPoints[0].x == 7 && S::SelPoints[0].y == 9) return 0;
    for (int i = 0; i < S::SelPoints.NValues; ++i) {
        const OneSelPoint& p = S::SelPoints[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.OnSurface || !p.Sharp) abort();
    }
    if (!S::SelPoints[S::SelPoints.NValues - 1].LastPoint) abort();
    return 0;
}
