/*
 * Turns projected triangles into depth crossings per scan line and reduces them to clean solid
 * intervals. RastTri sets the direction and hands pieces to the base rasterizer, whose points
 * arrive in OnPoint and collect in CurLines, which must be set beforehand. Once all triangles of a
 * scan are in, CreateVRArray groups the crossings by line, passes each group through CleanVRLine
 * and stores what survives.
 */
#include "MC/picking/VolRastr.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

void VolRastr::RastTri(const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c) {
    if (!FixedDir) {
        const float cross = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        const bool entering = cross > 0;
        // The direction is settled once for the whole triangle, so all its pieces share it. With
        // InvertDir set, a positive cross product gives VR_LEAVE.
        DirCode = entering != InvertDir ? VR_ENTER : VR_LEAVE;
    }
    const int n = SplitCount(a, b, c);
    if (n == 1) {
        Rasterize(a, b, c);
        return;
    }
    const comms::cVec3 du = (b - a) / float(n), dv = (c - a) / float(n);
    auto P = [&](int i, int k) { return a + du * float(i) + dv * float(k); };
    for (int r = 0; r < n; ++r) {
        for (int k = 0; k <= r; ++k) {
            const int i = r - k;
            Rasterize(P(i, k), P(i + 1, k), P(i, k + 1));
            // The upside-down pieces fill the gaps between upright ones, and the last row has
            // none: n = 3 gives 6 + 3 = 9 pieces.
            if (r < n - 1) Rasterize(P(i + 1, k), P(i + 1, k + 1), P(i, k + 1));
        }
    }
}

int VolRastr::SplitCount(const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c) {
    const float s = std::max({comms::cVec3::DistanceSq(a, b), comms::cVec3::DistanceSq(b, c), comms::cVec3::DistanceSq(c, a)});
    // The lengths include depth. An edge of exactly 16 stays whole; one of 32 gives 3 pieces of
    // about 10.7.
    return s > 256 ? static_cast<int>(std::sqrt(s) * 0.0625f + 1) : 1;
}

void VolRastr::OnPoint(int u, int v, float depth, float, float) {
    unsigned short code = static_cast<unsigned short>(DirCode);
    if (DirCode > 254) code = DirCode == 256 ? VR_HARD_ENTER : VR_HARD_LEAVE;
    CurLines->add_quick(VRKey(u, v), VRCell{u, v, VRCrossing{depth, code, 0}});
}

namespace {

int Sign(const VRCrossing& c) { return (c.Dir & 1) ? 1 : -1; }

int Balance(const VRCrossing* c, int n) {
    int s = 0;
    for (int i = 0; i < n; ++i) s += Sign(c[i]);
    return s;
}

void Erase(VRCrossing* c, int& n, int i, int count) {
    std::memmove(c + i, c + i + count, static_cast<std::size_t>(n - i - count) * sizeof(VRCrossing));
    n -= count;
}

} // namespace

int CleanVRLine(VRCrossing* c, int n) {
    // A line through a closed surface enters as often as it leaves, so an odd count cannot be
    // paired.
    if (n < 2 || n % 2 != 0) return 0;
    std::stable_sort(c, c + n, [](const VRCrossing& p, const VRCrossing& q) { return p.Depth < q.Depth; });
    // Coincident opposite faces (a zero-thickness sheet, solids touching) cancel.
    for (bool removed = true; removed;) {
        removed = false;
        for (int i = 0; i + 1 < n; ++i) {
            if (((c[i].Dir ^ c[i + 1].Dir) & 1) != 0 && c[i + 1].Depth - c[i].Depth < 1e-6f) {
                Erase(c, n, i, 2);
                if (n <= 1) return 0;
                removed = true;
                // The scan restarts because a removal makes new neighbours: enter 2, enter 5,
                // leave 5, leave 9 becomes enter 2, leave 9.
                break;
            }
        }
    }
    if (n % 2 != 0) return 0;
    if (Balance(c, n) != 0) {
        // Near duplicates, as left by a point on an edge of two triangles of one side.
        for (int j = 1; j < n;) {
            // Enter 2.000, 2.004 and 2.006 with leave 7 shrink to one pair; each is compared with
            // the last one kept.
            if (c[j].Dir == c[j - 1].Dir && c[j].Depth - c[j - 1].Depth < 0.01f) Erase(c, n, j, 1);
            else ++j;
        }
        if (n == 0 || Balance(c, n) != 0) return 0;
    }
    // Entering means raising the absolute winding number, so reversed shells read as proper ones.
    int S = 0;
    for (int i = 0; i < n; ++i) {
        S += Sign(c[i]);
        const bool odd = (c[i].Dir & 1) != 0;
        // Flipping the low bit keeps the hard bit. A reversed shell, leave 2 then enter 7, has
        // sums -1 and 0 and becomes enter 2, leave 7.
        if ((odd && S <= 0) || (!odd && S < 0)) c[i].Dir ^= 1;
    }
    // Only the outer ends of nested shells survive: the line bounds their union.
    int L = 0, kept = 0;
    for (int i = 0; i < n; ++i) {
        const bool enter = (c[i].Dir & 1) != 0;
        L += enter ? 1 : -1;
        // Enter 1, enter 3, leave 5, leave 9 keeps only 1 and 9.
        if (enter ? L == 1 : L == 0) c[kept++] = c[i];
    }
    n = kept;
    if (n < 2 || n % 2 != 0 || (c[0].Dir & 1) == 0 || (c[n - 1].Dir & 1) != 0) return 0;
    return n;
}

bool VolRastr::CreateVRArray(VRArray& array, VRLines& hash) {
    // Chain order is newest first; gather every key's crossings in that order.
    std::vector<VRCell> all;
    all.reserve(static_cast<std::size_t>(hash.Blocks.NValues) * 16384 - static_cast<std::size_t>(hash.FreeNodes.NValues));
    for (int number = hash.Blocks.NValues * 16384 - 1; number >= 0; --number) {
        if (const VRCell* cell = hash.elem(number)) all.push_back(*cell);
    }
    // Everything needed is copied by now, so the hash gives up its memory before the array asks
    // for more.
    hash.reset();
    // Sorting brings each line's crossings together, and stability keeps their gathered order for
    // ties in depth.
    std::stable_sort(all.begin(), all.end(), [](const VRCell& p, const VRCell& q) { return p.v != q.v ? p.v < q.v : p.u < q.u; });
    std::vector<VRCrossing> line;
    bool ok = true;
    for (std::size_t first = 0; first < all.size();) {
        std::size_t last = first;
        line.clear();
        while (last < all.size() && all[last].u == all[first].u && all[last].v == all[first].v) line.push_back(all[last++].c);
        const int n = CleanVRLine(line.data(), static_cast<int>(line.size()));
        // A failed line only clears ok; the remaining lines are still tried.
        if (n > 0 && !array.AddLine(all[first].u, all[first].v, line.data(), n)) ok = false;
        first = last;
    }
    return ok;
}
