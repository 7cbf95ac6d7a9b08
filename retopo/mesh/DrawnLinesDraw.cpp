// Drawing the curves every frame: a faint pass through the surface with the preview of closing,
// the end markers near the cursor and the tied mesh vertices, then a depth-tested pass with the
// knots, where the knot under the cursor becomes the hovered one.
#include "retopo/mesh/DrawnLines.h"

#include "framework/core/Rct.h"
#include "framework/render/CoolSphere.h"
#include "framework/render/ImmediateBatches.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/ScreenProjection.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/mesh/ScreenDistance.h"
#include "ui/widgets/Widgets.h"

using comms::cVec3;

namespace {

// Being the current curve wins over being closed, so a closed curve loses its own colour while it
// is the current one.
unsigned int StrokeColour(const DrawnLines& set, const OneDrawnStroke& c, int k) {
    if (k == set.CurStroke) return 0xFFFFFFFFu;
    return c.Closed ? 0xFFFF8000u : 0xFF80FF00u;
}

void DrawPolyline(const OneDrawnStroke& c, unsigned int colour) {
    for (int i = 1; i < c.Points.NValues; ++i) comms::rsLine(c.Points[i - 1].Pos, c.Points[i].Pos, colour);
}

} // namespace

void DrawnLines::Draw(ClusteredMesh* mesh) {
    // The hovered knot is searched for again in every frame. HoverStroke keeps its old value when
    // no knot is hit, so it has meaning only while HoverKnot is not negative.
    HoverKnot = -1;
    rsRestoreShader();
    rsEnableZ(false);
    const bool pick = PMS.LastPick.Hit;
    const cVec3 at = PMS.LastPick.Pos;
    for (int k = 0; k < Strokes.NValues; ++k) {
        OneDrawnStroke& c = *Strokes[k];
        const unsigned int colour = StrokeColour(*this, c, k);
        const int n = c.Points.NValues;
        if (n > 2 && !c.Finished) {
            const cVec3& first = c.Points[0].Pos;
            const cVec3& last = c.Points[n - 1].Pos;
            // This is a preview, recomputed per frame while the curve is unfinished; EndStroke
            // makes its own decision and overwrites it.
            c.Closed = GetScreenDistance(first, c.Points[n - 2].Pos) <= 8 ||
                       (GetScreenDistance(first, last) <= 8 && cVec3::Distance(first, last) > 0);
        }
        if (!c.Finished && n >= 2) c.Update(false);
        // The mask lowers only the alpha byte, from 0xFF to 0x30, so parts hidden by the surface
        // show through faintly.
        DrawPolyline(c, colour & 0x30FFFFFFu);
        if (!Widgets::lPressed && c.Points.NValues > 0 && pick) {
            const cVec3& first = c.Points[0].Pos;
            const cVec3& last = c.Points[c.Points.NValues - 1].Pos;
            if (GetScreenDistance(first, at) < 8) DrawCoolScreenSphere(first, 8, 0xFF0000FFu);
            if (GetScreenDistance(last, at) < 8) DrawCoolScreenSphere(last, 8, 0xFF0000FFu);
        }
        if (mesh != nullptr) {
            // An untied end holds 0xFFFFFFFF, which the unsigned comparison rejects together with
            // indices past the end of the mesh.
            if (c.StartVert < unsigned(mesh->Verts.NValues)) mesh->DrawVert(int(c.StartVert), 0xFF00FF00u);
            if (c.EndVert < unsigned(mesh->Verts.NValues)) mesh->DrawVert(int(c.EndVert), 0xFF00FF00u);
        }
    }
    // The faint pass must be flushed before depth testing comes back on for the second pass.
    rsFlush(true, true, true, true);
    rsEnableZ(true);
    for (int k = 0; k < Strokes.NValues; ++k) {
        OneDrawnStroke& c = *Strokes[k];
        const unsigned int colour = StrokeColour(*this, c, k);
        DrawPolyline(c, colour);
        for (int i = 0; i < c.Knots.NValues; ++i) {
            const cVec3& p = c.Knots[i].Pos;
            // With several knots within 8 pixels the last one visited wins. On a closed curve that
            // is the repeated last knot rather than knot 0, which TryToBreakStroke would refuse.
            if (pick && GetScreenDistance(p, at) < 8) {
                DrawCoolScreenSphere(p, 8, 0xFFFFFFFFu);
                HoverKnot = i;
                HoverStroke = k;
            } else {
                const cVec3 s = GetWorldToScreenSpace(p);
                rsRect(Rct{s.x - 1, s.y - 1, 3, 3}, s.z - 0.00001f, colour);
            }
        }
    }
    rsFlush(true, true, true, true);
}
