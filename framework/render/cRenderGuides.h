/// `comms::cRenderGuides`, the guide geometry of the 3D viewport in world units: the ground grid
/// with its axes, boxes, frusta, the camera glyph, wire spheres, cones, cubes, cross-hairs, lines,
/// circles (whole, or the half facing the viewer) and filled sectors. None of them changes the
/// depth, blend or cull state; `comms::cRender` exposes them as its own members.
#pragma once

#include "framework/core/cQuat.h"
#include "framework/core/cVec3.h"
#include "framework/render/cRenderUI.h"

namespace comms {

class cBounds;
class cFrustum;

class cRenderGuides : public cRenderUI {
public:
    using cRenderUI::DrawCircle;
    using cRenderUI::DrawLine;

    struct GridArgs {
        float HalfSize;
        float YAxisLength;
        float MajorStep;
        int Subdivisions;
        bool DrawAxes, DrawMajor, DrawMinor;
        GridArgs() { SetDefaults(); }
        void SetDefaults();
        /// Replaces unusable lengths, steps and subdivision counts by their defaults.
        void Validate();
    };

    static void DrawGrid(GridArgs args);
    static void DrawBounds(const cBounds& box, const cColor& color);
    static void DrawFrustumWire(const cFrustum& f, const cColor& color);
    static void DrawFrustumWireCurShader(const cFrustum& f);
    static void DrawFrustumSolidCurShader(const cFrustum& f);
    /// The camera glyph in the current local frame (looking along +z).
    static void DrawCamera(const cColor& color);
    /// Needs at least 2 stacks and 1 slice; draws nothing otherwise.
    static void DrawSphereWire(const cVec3& center, float radius, const cColor& color, int slices, int stacks,
                               const cVec3& axis);
    static void DrawConeWire(const cVec3& tip, const cVec3& direction, float radius, float height, const cColor& color,
                             int segments);
    static void DrawConeSolid(const cVec3& tip, const cVec3& direction, float radius, float height,
                              const cColor& color, int segments);
    static void DrawCubesCurShader(const cVec3* centers, const float* sizes, int count);
    static void DrawCubeWire(const cVec3& center, float size, const cColor& color);
    static void DrawCubeSolid(const cVec3& center, float size, const cColor& color, const cQuat& rotation);
    static void DrawCrossHair(const cVec3& center, float halfLength, const cColor& color);
    static void DrawLine(const cVec3& from, const cVec3& to, const cColor& color);
    /// One line per segment; below 2 segments a single zero-length line.
    static void DrawCircle(const cVec3& center, float radius, const cVec3& normal, const cColor& color, int segments);
    /// Only the segments of the circle on the current viewer's side.
    static void DrawFacingCircle(const cVec3& center, float radius, const cVec3& normal, const cColor& color,
                                 int segments);
    static void DrawSector(const cVec3& center, float radius, const cVec3& from, const cVec3& to,
                           const cColor& lineColor, const cColor& fillColor, float stepDeg);
};

} // namespace comms
