/*
 * Converts clock times to file units, samples animation curves, maps time modes to frame rates and
 * computes lens angles and pose lookups. The functions share no state beyond the fields of their
 * own object. Curve sampling needs Times, Values and Constant to run parallel, one entry per key.
 */
#include "framework/scene/fbx/KFbxAnimation.h"

#include <algorithm>
#include <cmath>

namespace comms {

void KTime::SetTime(int hours, int minutes, int seconds, int frames, int fields, double framesPerSecond) {
    const double s = (hours * 60.0 + minutes) * 60.0 + seconds;
    const double frameUnits = framesPerSecond > 0 ? double(UnitsPerSecond) / framesPerSecond : 0;
    // Without a positive rate, frames and fields add nothing. A field is half a frame: at 25
    // frames per second, 1847446320 units against 923723160.
    Value = int64_t(s) * UnitsPerSecond + int64_t(frames * frameUnits + fields * frameUnits / 2);
}

float KFCurve::Evaluate(KTime time, float fallback) const {
    if (Times.empty()) return fallback;
    const int64_t t = time.Value;
    if (t <= Times.front()) return Values.front();
    if (t >= Times.back()) return Values.back();
    // Strictly inside the key range here, so `next` is at least 1 and in bounds. Keys 0 and 100
    // with values 2 and 6 give 3 at time 25.
    const size_t next = size_t(std::upper_bound(Times.begin(), Times.end(), t) - Times.begin());
    const size_t at = next - 1;
    if (Constant[at]) return Values[at];
    // In doubles: the difference of two hostile times may not fit 64 bits.
    const double u = (double(t) - double(Times[at])) / (double(Times[next]) - double(Times[at]));
    return float(Values[at] + (Values[next] - Values[at]) * u);
}

double KFbxGlobalTimeSettings::GetFrameRate() const {
    static const double kRates[] = {30, 120, 100, 60, 50, 48, 30, 30, 29.97, 29.97, 25, 24, 1000, 23.976, 0, 96, 72, 59.94};
    // A rate so small that one frame outlasts the time range counts as no rate.
    if (TimeMode == 14) return CustomFrameRate >= 1e-3 && CustomFrameRate <= 1e6 ? CustomFrameRate : 30;
    if (TimeMode < 0 || TimeMode >= int(sizeof(kRates) / sizeof(kRates[0]))) return 30;
    return kRates[TimeMode];
}

double KFbxCamera::ComputeFieldOfView(double focalLength) const {
    if (focalLength <= 0) return 0;
    const double filmMillimetres = ApertureWidth * SqueezeRatio * 25.4;
    // The default film, 0.816 inches or about 20.73 mm, gives roughly 33.1 degrees at 34.89 mm.
    return 2 * std::atan(filmMillimetres / (2 * focalLength)) * 180.0 / 3.14159265358979323846;
}

int KFbxPose::Find(const KFbxNode* node) const {
    // Compares addresses; the first match wins. GetMatrix does not check its index, so callers
    // must test for -1.
    const auto it = std::find(Nodes.begin(), Nodes.end(), node);
    return it == Nodes.end() ? -1 : int(it - Nodes.begin());
}

} // namespace comms
