/// The navigation acceptor of the colour picker's image: the picker's navigation buttons pan and
/// zoom the image through it; its state is what the picker's drawing reads.
#pragma once

#include "ui/tools/NavyAcceptor.h"

class ImNavyAcceptor : public NavyAcceptor {
public:
    /// Pans by a screen offset in pixels (nothing while the image has no size).
    void tex_translate(float dx, float dy) override;
    /// Zooms by `factor`; the other arguments are unused.
    void tex_scale(float x, float y, float factor, float w) override;
    /// Toggles between the fitted view and one image pixel per screen pixel.
    void tex_reset() override;

    /// The smaller of WW / imW and WH / imH: the zoom that fits the image into its area.
    static float Fit();

    /// Zoom over the fitted view.
    static inline float ImScale = 1.0f;
    /// Pan in image pixels (twice the offset of the image's centre).
    static inline float imDx = 0, imDy = 0;
    /// Image size and the picker area's size in pixels, refreshed by every draw of the image.
    static inline float imW = 128, imH = 128, WW = 128, WH = 128;

private:
    /// Keeps the zoom above the smallest one and the image covering the fitted view.
    static void Clamp();
};

inline ImNavyAcceptor PIAC;
