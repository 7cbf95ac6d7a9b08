/*
 * Fills the hooks through which other subsystems reach the paint routines: neighbourhood averages,
 * material depth at a scene point and the table of callback pairs. The hooks hold plain function
 * pointers and keep no state.
 */
#include "paint/brush/points/PaintPointInstall.h"

#include "paint/brush/ColorShader.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenHooks.h"
#include "paint/brush/points/NeighbourColours.h"
#include "paint/brush/points/PointSteps.h"
#include "paint/texels/PaintCallbackPairs.h"

void InstallPaintPointHooks() {
    ColorShaderHooks::PerformCOP = PerformCOP;
    ColorShaderHooks::PerformCOPL = PerformCOPL;
    // The pen cursor's depth profile samples the material as a stroke at that scene point would.
    PenHooks::MaterialDepthAt = [](float amount, const comms::cVec3& point, const comms::cVec3& normal) {
        // The point is already in scene units, hence scale 1.
        const PointSteps::Place at{point, normal, 0, 0};
        return PointSteps::MaterialDepth(amount, PointSteps::MaterialCoords(at, 1));
    };
    PaintCallbackHooks::StandardPenPairs = [] {
        // The table is static, so the pointer outlives the call. Position alone tells the pairs
        // apart: freehand, standard, build-up, each with its vertex form first.
        static const PLFNPair pairs[3] = {{GeneralPen::ModifyPointPS, GeneralPen::ModifyPointPLPS},
                                          {GeneralPen::ModifyPoint, GeneralPen::ModifyPointPL},
                                          {GeneralPen::ModifyPointGrow, GeneralPen::ModifyPointGrowPL}};
        return static_cast<const PLFNPair*>(pairs);
    };
}
