/// `SketchHooks`: what the sketch reads of subsystems built after the sculpt engine: the three
/// reference images of the auxiliary paint tools with their pictures, and the float-field
/// smoothing of the render room. A null entry means the service is absent: no visible
/// reference image, no pre-smoothing.
#pragma once

#include "framework/core/cVec3.h"

/// One reference image as the sketch reads it: its frame in the world and its picture, 4 bytes
/// per pixel (the second byte is the silhouette's value), `Width` x `Height`, rows in order.
struct ReferenceImageView {
    comms::cVec3 Center, AxisX, AxisY;
    float VisibleSizeX = 0, VisibleSizeY = 0;
    int Width = 0, Height = 0;
    const unsigned int* Pixels = nullptr;
};

struct SketchHooks {
    /// Reference image k (0..2) when it has a texture, is visible and its picture has pixels
    /// (`out` filled, the pixels valid until the next call); false otherwise.
    static inline bool (*ReferenceImage)(int k, ReferenceImageView& out) = nullptr;
    /// `SmoothFloatField(field, width, height, passes)`.
    static inline void (*SmoothFloatField)(float* field, int width, int height, int passes) = nullptr;
};
