// Looking up the attempts of a scale search by scale and by the cells their islands covered.
#include "ABF/unwrap/PackAttempts.h"

const PackAttempts::Attempt* PackAttempts::AtScale(float s) const {
    for (const Attempt& a : attempts_)
        if (a.scale == s) return &a;
    return nullptr;
}

const PackAttempts::Attempt* PackAttempts::Alike(const std::vector<OneCluster*>& placeable, const matrixI2D& m,
                                                 std::size_t& same) const {
    const Attempt* best = nullptr;
    same = 0;
    for (const Attempt& a : attempts_) {
        std::size_t n = 0;
        while (n < a.islands.size() && n < placeable.size() && a.islands[n].cells == placeable[n]->Footprint(m).runs) ++n;
        if (n > same) best = &a, same = n;
    }
    return best;
}
