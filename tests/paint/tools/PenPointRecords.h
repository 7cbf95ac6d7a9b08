// One vertex point and one texel as the surface modificator hands them to a per-point callback:
// a surface point (or texel sum), the current-layer value and its stroke-start value, at the
// pen centre, with the pen state reset to a plain pen (no shape, material, mask, dependence,
// trajectory or view test) and layer 1 current.
#pragma once

#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/SurfacePoints.h"
#include "paint/texels/TexelRecords.h"
#include "ui/tools/ModificatorState.h"

#include <gtest/gtest.h>

namespace pentest {

struct VertexRecord {
    SurfPoint3D Surface{};
    OneLayerPoint Layer{};
    OneLayerPoint Start{};
    ModPointInfo P;
    VertexRecord() {
        Surface.N = Surface.BaseN = comms::cVec3(0, 0, 1);
        P.Point = &Surface;
        P.Layer = &Layer;
        P.Start = &Start;
    }
    /// A stroke-start value that equals the current one, as at the first pass of a stroke.
    void StartStroke() { Start = Layer; }
};

struct TexelRecord {
    LayersSumm Sum{};
    OneLayerPoint2D Layer{};
    OneLayerPoint2D Start{};
    ModPointInfoPL P{};
    TexelRecord() {
        P.Texel = &Sum;
        P.Layer = &Layer;
        P.Start = &Start;
        P.Normal = comms::cVec3(0, 0, 1);
    }
    void StartStroke() { Start = Layer; }
};

class PenPoints : public ::testing::Test {
protected:
    void SetUp() override {
        GeneralPen::CurrentShapePtr = nullptr;
        GeneralPen::CurrentPen = 0;
        GeneralPen::CurrentPenPtr = nullptr;
        GeneralPen::CurrentPatternPtr = nullptr;
        GeneralPen::CurrentStrip = 0;
        GeneralPen::DepthOnColorDependence = 0;
        GeneralPen::ColorOpacity = 1;
        GeneralPen::EnableChannel[0] = GeneralPen::EnableChannel[1] = GeneralPen::EnableChannel[3] = true;
        SurfaceModificatorState::SimplifiedMaker = false;
        SurfaceModificatorState::UseViewDir = false;
        PMS.CurrLayer = 1;
    }
    void TearDown() override {
        GeneralPen::EnableChannel[3] = false;
        SurfaceModificatorState::UseViewDir = true;
        PMS.CurrLayer = 0;
    }
};

}  // namespace pentest
