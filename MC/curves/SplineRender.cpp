// Drawing of a curve set: the tubes in every symmetry copy (faintly through the sculpt, then lit)
// and, while editing, the shared points as spheres with the one under the mouse highlighted.
#include "MC/curves/SplineBox.h"

#include "MC/curves/SplineBoxHooks.h"
#include "MC/sculpt/SymmetryCopies.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "ClassEngine/containers/cList.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/CoolSphere.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRender.h"
#include "ui/widgets/Widgets.h"

#include <cmath>

namespace {

// Vinv S(i) V for every symmetry copy: into the volume's space, mirrored there, back.
std::vector<comms::cMat4> CopyMatrices() {
    comms::cList<comms::cMat4> symm;
    CollectSymmTransform(symm);
    // Without a current volume both matrices are the identity and the symmetry transforms are used
    // as they come.
    const comms::cMat4 V = CurVObj != nullptr ? CurVObj->Transform : comms::cMat4::Identity;
    const comms::cMat4 Vinv = CurVObj != nullptr ? CurVObj->InvTransform : comms::cMat4::Identity;
    std::vector<comms::cMat4> out;
    // The product applies from left to right, so the order of the factors matters. An empty
    // symmetry list gives an empty result, and then no tube is drawn at all.
    for (int i = 0; i < symm.Count(); ++i) out.push_back(Vinv * symm[i] * V);
    return out;
}

// RenderMesh is null for a curve with fewer than two points, and after a rebuild without a render
// device, so both draw methods test here before they dereference it.
bool Drawable(const SplineCurve& c) { return c.RenderMesh != nullptr && c.RenderMesh->getNVert() > 0; }

// Shaders without a "Color" variable report -1 and are left as they are.
void SetColour(int shader, const comms::cVec4& colour) {
    const int var = IRS->GetShaderVarID(shader, "Color");
    if (var != -1) IRS->SetShaderVar(shader, var, colour);
}

}  // namespace

void SplineBox::Render(bool withPoints) {
    const std::vector<comms::cMat4> copies = CopyMatrices();
    // The first pass runs without the depth test, so the faint black tubes also show where the
    // sculpt covers them. The second pass turns the test on and draws the lit tubes over them
    // where they are visible. All copies of all curves finish one pass before the next begins.
    rsEnableZ(false);
    comms::cRender::SetCullMode(comms::cCullMode::None);
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) rsEnableZ(true);
        for (const comms::cMat4& w : copies)
            for (size_t i = 0; i < Curves.size(); ++i) {
                if (!Drawable(Curves[i])) continue;
                StaticMesh& mesh = *Curves[i].RenderMesh;
                const int shader = mesh.getShader();
                IRS->SetShader(shader);
                if (pass == 0) {
                    if (SplineBoxHooks::SetShaderDefaults != nullptr) SplineBoxHooks::SetShaderDefaults(shader, 1.0f);
                    SetColour(shader, comms::cVec4(0, 0, 0, 0.2f));
                } else {
                    // The current curve is drawn brighter than the others, 1.2 against 0.75.
                    const float lit = static_cast<int>(i) == CurrCurve ? 1.2f : 0.75f;
                    SetColour(shader, comms::cVec4(lit, lit, lit, 1.0f));
                }
                comms::cRender::SetWorldMatrix(w);
                mesh.render();
            }
    }
    // The last copy's matrix would otherwise stay set and displace the spheres below, whose
    // positions are used without any symmetry copy.
    comms::cRender::SetWorldMatrix(comms::cMat4::Identity);
    if (!withPoints) return;
    rsEnableZ(true);
    CurvPickResult hit;
    Pick(hit, comms::cVec2(float(Widgets::MouseX), float(Widgets::MouseY)), -1);
    // A hit on a segment highlights no sphere: -1 matches no index in the loop below.
    const int picked = hit.Segment ? -1 : hit.Point;
    for (size_t k = 0; k < SharedPoints.size(); ++k) {
        const comms::cVec3& s = SharedPoints[k].Size;
        // The sphere radius follows the mean of the three sizes, made positive: a size of (2, 2,
        // 2) gives 2.5, or 2.6 for the picked point.
        const double r = std::fabs((double(s.x) + s.y + s.z) / 3);
        const bool isPicked = static_cast<int>(k) == picked;
        DrawCoolSphere(SharedPoints[k].Pos, static_cast<float>(r * (isPicked ? 1.3 : 1.25)), isPicked ? 0xB0FF0000 : 0x70FF0000,
                       true);
    }
}

// Draws the same copies in one pass with the caller's shader. Depth, culling and colour are not
// set here, so they stay as the caller left them.
void SplineBox::Render2(int shader) {
    for (const comms::cMat4& w : CopyMatrices())
        for (SplineCurve& c : Curves) {
            if (!Drawable(c)) continue;
            IRS->SetShader(shader);
            comms::cRender::SetWorldMatrix(w);
            c.RenderMesh->render();
        }
    comms::cRender::SetWorldMatrix(comms::cMat4::Identity);
}
