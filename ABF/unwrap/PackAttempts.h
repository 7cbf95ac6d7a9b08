/// The attempts of one scale search (`ClustersMatrix::RunWrapProcess`) as they came out, so that
/// an attempt is not made again when an earlier one already shows how it ends: at the same scale
/// it ends the same way, and islands rasterized to the same cells as an earlier attempt's go to
/// the same places while every island before them did. The islands hold the layout of the
/// attempt made last, so the search ends without another attempt when that one is the layout
/// it ends on.
#pragma once

#include "ABF/unwrap/Wrapper.h"

#include <cstddef>
#include <vector>

class PackAttempts {
public:
    struct Island {
        std::vector<IslandFootprint::Run> cells;  // its points under the first map tried
        bool placed = false;                      // false: the island that found no room
        int x = 0, y = 0;
        matrixI2D map;
    };
    struct Attempt {
        float scale = 0.0f;
        int result = 0;
        float fill = 0.0f;      // what `PlaceClusters` left in its scale argument
        int invalidIsland = -1; // `InvalidClusterID` after an island too large
        std::vector<Island> islands;  // the placeable islands in list order, up to where it stopped
    };

    /// The attempt made at exactly scale s, or null.
    const Attempt* AtScale(float s) const;
    /// The earlier attempt whose first islands were rasterized as `placeable`'s are now (their
    /// points under map m), and in `same` how many of them; null when none matches the first.
    const Attempt* Alike(const std::vector<OneCluster*>& placeable, const matrixI2D& m, std::size_t& same) const;
    /// Whether the attempt made last was at exactly scale s and fitted.
    bool LastMadeFits(float s) const { return !attempts_.empty() && attempts_.back().scale == s && attempts_.back().result == 1; }
    void Add(Attempt a) { attempts_.push_back(std::move(a)); }

private:
    std::vector<Attempt> attempts_;
};
