/// `CapGridSize`: the limit of a face's surface-point grid (at most 16,000 points, each side at
/// least 2), reached by shrinking the two sides in proportion.
#pragma once

/// Most points one face's grid holds.
constexpr int kMaxFacePoints = 16000;

/// Sides of 1 or less become 2; while w x h is above the limit one side shrinks by 1, the two
/// in the proportion of the first sizes (an error term decides which); then the minimum again.
inline void CapGridSize(int& w, int& h) {
    if (w <= 1) w = 2;
    if (h <= 1) h = 2;
    const int w0 = w, h0 = h;
    long long e = 0;
    while (static_cast<long long>(w) * h > kMaxFacePoints) {
        if (e < 0) {
            e += w0;
            --h;
        } else {
            e -= h0;
            --w;
        }
    }
    if (w <= 1) w = 2;
    if (h <= 1) h = 2;
}
