// A 4 x 4 plane of unit faces at z = 0 with 4 x 4 points each under a viewer looking down -z,
// the surface modificator installed and the pen's symmetry settings restored after each test:
// the ground a curve stroke is applied on.
#pragma once

#include "tests/paint/mesh/MeshFixture.h"
#include "tests/paint/modificator/StrokeTestSupport.h"
#include "tests/paint/texels/FaceUndoFixture.h"
#include "tests/tools/curves/CurveFixture.h"

#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "paint/brush/GeneralPen.h"
#include "paint/modificator/ModificatorInstall.h"
#include "paint/modificator/SurfaceModificator.h"

namespace curvetest {

class StrokePlane : public FaceUndoManager {
protected:
    void SetUp() override {
        FaceUndoManager::SetUp();
        ResetSettings();
        meshtest::BuildGrid(PMS, 4, 4, 0);
        for (int f = 0; f < 16; ++f) {
            meshtest::GiveGrid(PMS, f, 4, 4);
            OneFace& face = PMS.Faces[f];
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    face.Points[x + 4 * y].Pos = comms::cVec3(float(f % 4) + (float(x) + 0.5f) / 4,
                                                              float(f / 4) + (float(y) + 0.5f) / 4, 0);
        }
        PMS.PutFacesInCells();
        PMS.CurrLayer = 1;
        viewer.Forward = comms::cVec3(0, 0, -1);
        comms::cRender::s_Viewer = &viewer;
        InstallSurfaceModificatorHooks();
        stroketest::ResetStrokeState();
        GeneralPen::CurrentStrip = 0;
        keep = Pen{GeneralPen::SymmetryMask, GeneralPen::SymmCenter, GeneralPen::DeepDegree, GeneralPen::PenRadius};
        GeneralPen::SymmCenter = comms::cVec3(2, 2, 0);
    }
    void TearDown() override {
        GeneralPen::SymmetryMask = keep.mask;
        GeneralPen::SymmCenter = keep.centre;
        GeneralPen::DeepDegree = keep.deep;
        GeneralPen::PenRadius = keep.radius;
        comms::cRender::s_Viewer = nullptr;
        SurfaceModificator::M = nullptr;
        SurfaceModificator::Pick = nullptr;
        ResetSettings();
        FaceUndoManager::TearDown();
    }
    struct Pen {
        int mask;
        comms::cVec3 centre;
        float deep, radius;
    } keep{};
    comms::cViewer viewer;
};

} // namespace curvetest
