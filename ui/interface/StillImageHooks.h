/// What the drop handlers ask of the reference images, which sit above the interface: the
/// current reference image, giving one a picture file, and switching them on.
#pragma once

struct StillImageHooks {
    /// `StillImage::GetCurrStill`: the current reference image's index.
    static inline int (*GetCurrStill)(bool) = nullptr;
    /// `StillImage::AssignTexture`: the picture file of reference image `still`.
    static inline void (*AssignTexture)(int still, const char* file) = nullptr;
    /// `StillImage::Activate`: shows (true) or hides the reference images.
    static inline void (*Activate)(bool on) = nullptr;
};
