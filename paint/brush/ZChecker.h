/// `ZChecker`: the depth of the visible paint surface inside a screen rectangle, drawn once
/// before a rectangle or lasso operation, and the visibility weight of a point against it.
#pragma once

#include "framework/core/Rct.h"
#include "framework/core/cVec3.h"
#include "paint/brush/SelectionBuffers.h"

class ZChecker : public CurveBuffer {
public:
    /// Replaces the buffer by one for the rectangle (x, y, width, height truncated to int),
    /// 1e8 everywhere, then draws the visible faces of the paint mesh into it. An empty or
    /// absurdly large rectangle leaves no buffer.
    void CreateZBuffer(Rct r);
    /// Keeps the nearer depth per pixel (a depth within 0.00001 behind the kept one still
    /// replaces it); pixels outside the rectangle, or without a buffer, are dropped.
    void OnPoint(int x, int y, float z, float u, float v) override;
    /// 1 on the visible surface, 1 - e^2 with e the depth difference / 3, 0 beyond 3 units or
    /// behind the camera; 1 while there is no buffer.
    float CheckPoint(comms::cVec3 p) const;
    /// Draws the triangle given in scene units into the buffer.
    void DrawTriangle(const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c);

    /// The value of a pixel that nothing reached.
    static constexpr float kEmpty = 1e8f;
    /// The depth difference at which a point counts as hidden.
    static constexpr float kTolerance = 3.f;
    /// The largest rectangle (pixels) that gets a buffer.
    static constexpr long long kMaxPixels = 1LL << 26;
};

/// The window pixel (x, y) of a scene point under the current world-view-projection matrix
/// and its depth along the view (the clip w: scene units in front of the camera, below 0
/// behind it). Both the depth buffer and its checks use this one convention.
comms::cVec3 GetScreenDepth(const comms::cVec3& p);
