/// What the occlusion baking asks of the surface modificator, which is built above the paint
/// layers: the colour blur of one per-texel face. Its owner installs it at start-up; while it is
/// null the smoothing passes leave per-texel faces as baked.
#pragma once

struct OcclusionHooks {
    /// `SmoothFaceColorPL`: blurs the current layer's colour of one per-texel face in place.
    static inline void (*SmoothFaceColorPL)(int face) = nullptr;
};
