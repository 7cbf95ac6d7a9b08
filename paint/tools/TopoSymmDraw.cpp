// What the topological symmetry tool draws over the paint mesh: the hovered and picked faces,
// the pick text, both matched halves, the mirrored cursor point; and the pen copy of the frame.
#include "paint/tools/SymmTransform.h"
#include "paint/tools/TopoSymmFaces.h"
#include "paint/tools/TopoSymmTool.h"

#include "framework/platform/KeyState.h"
#include "framework/render/DrawFrame.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/TextHelpers.h"
#include "framework/render/cRenderGuides.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/tools/InterfaceState.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/Widgets.h"

namespace {

constexpr unsigned kHoverRed = 0xAFFF0000u, kHoverBlue = 0xAF0000FFu;
constexpr unsigned kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;

// The repeated first entry closes the returned loop, so callers can join neighbouring points
// without a wrap-around step.
std::vector<comms::cVec3> Corners(int face) {
    std::vector<comms::cVec3> out;
    for (int v : topo::EntryVertices(PMS, unsigned(face))) out.push_back(topo::WorldPos(PMS, v));
    return out;
}

void Outline(int face, unsigned colour) {
    // Picks hold -1 for a colour not picked yet, so an unset half ends here.
    if (face < 0 || face >= PMS.Faces.NValues) return;
    DynArray<comms::cVec3, 15> ring;
    for (const comms::cVec3& p : Corners(face)) ring.Add(p);
    if (ring.NValues > 1) DrawThickCurve(ring, colour, 3);
}

void Edges(int face, unsigned colour) {
    const std::vector<comms::cVec3> c = Corners(face);
    for (size_t i = 1; i < c.size(); ++i) ::rsLine(c[i - 1], c[i], colour);
}

} // namespace

void TopoSymmTool::DrawMesh() {
    // The flag is shared interface state; it is forced on for the base drawing only, then put back
    // as it was.
    const bool wire = PenInterfaceFrameState::DrawWireframe;
    PenInterfaceFrameState::DrawWireframe = true;
    BasicTool::DrawMesh();
    PenInterfaceFrameState::DrawWireframe = wire;

    const MeshPick& pick = PMS.LastPick;
    if (PickMode != 0) {
        if (pick.Hit && pick.Face != -1) Outline(pick.Face, PickMode == 1 ? kHoverRed : kHoverBlue);
        if (SCWorkMode == 0) {
            const char* text = TextManager::GetText(PickMode == 1 ? "PICK_FACE1" : "PICK_FACE2");
            // The text is laid out twice. The first call, with its last argument false, is there
            // to get the width, which then centres the visible text on the cursor: a width of 120
            // with the mouse at 500 starts it at 440.
            int width = 1000000;
            DrawMultilineText(0, 0, text, 12, 0xFFFFFFFFu, width, 100000, 0, false);
            const int x = Widgets::MouseX - width / 2;
            width = 1000000;
            DrawMultilineText(x, Widgets::MouseY - 40, text, 12, 0xFFFFFFFFu, width, 100000, 0, true);
        }
    }
    for (int i = 0; i < Picks.NValues; ++i) {
        Outline(Picks[i].Red, kRed);
        Outline(Picks[i].Blue, kBlue);
    }
    comms::rsEnableZ(true);
    hash_context ctx;
    Dual.start_scan(ctx);
    for (int i = Dual.next_i(ctx); i >= 0; i = Dual.next_i(ctx)) Edges(int(*Dual.key(i)), *Dual.elem(i) == 1 ? kBlue : kRed);
    // The queued lines are flushed while the depth test is still on; after the next line they
    // would be drawn without it.
    comms::rsFlush(false, false, false, true);
    comms::rsEnableZ(false);

    if (!pick.Hit) return;
    comms::cVec3 mirrored = pick.Pos, dir = comms::cVec3::Zero;
    if (TransformPt(mirrored, dir, pick.Face))
        comms::cRenderGuides::DrawSphereWire(mirrored, 1, comms::cColor(0, 1, 0, 1), 16, 8, comms::cVec3(0, 0, 1));
    // Pen copying runs from drawing, so it repeats with each drawn frame while the left button is
    // held over the mesh.
    if (SCWorkMode == 1 && Widgets::lPressed && !_NAVY()) CopyInPen();
}
