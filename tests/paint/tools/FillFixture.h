// The fill tests' scene: the freeze scene (four faces painted per texel, two with point grids)
// seen straight on over an 800 x 600 view, with the fill tool installed and its settings back
// at their defaults for every test.
#pragma once

#include "FreezeFixture.h"

#include "framework/core/cMat4.h"
#include "framework/render/IRenderSystem.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/tools/FillModificator.h"
#include "paint/tools/FillTool.h"
#include "paint/tools/PaintToolInstall.h"

#include <algorithm>
#include <vector>

namespace filltest {

using namespace freezetest;
using comms::cVec3;

// The whole 800 x 600 view.
const Rct kWholeGrid{0, 0, 800, 600};

class FillScene : public FreezeScene {
protected:
    void SetUp() override {
        FreezeScene::SetUp();
        InstallFillTool();
        PMS.PutFacesInCells();
        InitVP = Rct{0, 0, 800, 600};
        // World (x, y) lands at screen (400 + 100 x, 300 - 75 y).
        IRS->SetWorldViewProjTM(comms::cMat4(0.25f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, -0.1f, 0, 0, 0, 0, 1));
        SurfaceModificator::M = &PMS;
        SurfaceModificator::ViewDir = cVec3(0, 0, -1);
        SurfaceModificator::IgnoreBackFaces = false;
        GeneralPen::SelectionMode = 0;
        GeneralPen::SymmetryMask = 0;
        FillTool::FillWithFreeze = false;
        FillTool::FreezeDegree = 1;
        FillTool::DistortionType = 0;
        FillTool::LinesMode = false;
        FillTool::UseColorDiff = true;
        FillTool::Pos1 = cVec3(0, 0, 0);
        FillTool::Pos2 = cVec3(0, 200, 0);
        m_FillTool.PickState = 0;
        BasicTool::Locked = false;
        GLMOD = nullptr;
    }
    void TearDown() override {
        BasicTool::Pick.Hit = false;
        GLMOD = nullptr;
        FreezeScene::TearDown();
    }
    static void SetFaceFreeze(int face, unsigned short value) {
        const OneFace& f = PMS.Faces[face];
        ModelPointsScope* s = PMS.GetMPS(f.RTIdx);
        for (int i = 0; i < f.PtArray->Count; ++i) {
            const ShortPoint& p = f.PtArray->Points()[i];
            s->GetAbsoluteLS(p.X, p.Y)->Freeze = value;
        }
    }
    // A click at the centre of the face's texels.
    static void ClickOnFace(int face) {
        const OneFace& f = PMS.Faces[face];
        const ShortPoint& p = f.PtArray->Points()[f.PtArray->Count / 2];
        PMS.LastPick = MeshPick{};
        PMS.LastPick.Pos = p.Pos * PMS.Scale;
        PMS.LastPick.Face = face;
        PMS.LastPick.Hit = true;
        BasicTool::Pick.Hit = true;
        m_FillTool.OnLMB_Down();
    }
    // A click at the centre point of a face painted per vertex.
    static void ClickOnPoints(int face) {
        const OneFace& f = PMS.Faces[face];
        PMS.LastPick = MeshPick{};
        PMS.LastPick.Pos = f.Points[f.TexW * f.TexH / 2].Pos * PMS.Scale;
        PMS.LastPick.Face = face;
        PMS.LastPick.Hit = true;
        BasicTool::Pick.Hit = true;
        m_FillTool.OnLMB_Down();
    }
    static bool AllAre(int face, unsigned short value) {
        const std::vector<unsigned short> t = FaceTexels(face);
        const bool all = !t.empty() && std::all_of(t.begin(), t.end(), [&](unsigned short v) { return v == value; });
        if (!all && !t.empty()) ADD_FAILURE() << "face " << face << ": " << t.front() << " .. " << t.back() << " of " << t.size();
        return all;
    }
};

} // namespace filltest
