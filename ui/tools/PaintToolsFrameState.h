/// The paint tools' state that the drawing of the paint mesh reads. The freeze tool derives
/// from `FreezeToolFrameState`.
#pragma once

struct FreezeToolFrameState {
    /// The freeze mask is being displayed.
    static inline bool FeezeView = false;
};
