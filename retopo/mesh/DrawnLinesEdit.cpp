// Drawing and editing the curves from the stroke mode's input: adding samples and knots, ending,
// resuming and joining curves, opening and splitting them at a knot, dragging knots, deleting.
// Distances are screen pixels; points and knots take the viewer's forward direction.
#include "retopo/mesh/DrawnLines.h"

#include "framework/platform/KeyState.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/mesh/DrawnStrokeSurface.h"
#include "retopo/mesh/RetopoMeshHooks.h"
#include "retopo/mesh/RetopoToolState.h"
#include "retopo/mesh/ScreenDistance.h"

#include <algorithm>

using comms::cVec3;

namespace {

bool Within8(const cVec3& a, const cVec3& b) { return GetScreenDistance(a, b) < 8; }
bool AtMost8(const cVec3& a, const cVec3& b) { return GetScreenDistance(a, b) <= 8; }
bool Beyond1(const cVec3& a, const cVec3& b) { return GetScreenDistance(a, b) > 1; }

bool PickValid() { return PMS.LastPick.Hit; }

// Used for the knot that follows the cursor; knots inserted by AddPoint start without a corner.
unsigned char NewCorner() { return StrokeSettings().SoftSplines ? 0 : 1; }

// The ends of a curve at most 8 pixels and more than 0 apart close it; the last becomes the first.
template <class T>
void CloseIfEndsMeet(OneDrawnStroke& c, DynArray<T, 15>& list) {
    // More than two entries are needed, so a curve of two nearby points stays open. With four
    // entries 0, 1, 2, 3 and the last near the first, the list becomes 0, 1, 2, 0: three distinct
    // places and the repeated start.
    c.Closed = list.NValues > 2 && AtMost8(list[0].Pos, list[list.NValues - 1].Pos) &&
               cVec3::Distance(list[0].Pos, list[list.NValues - 1].Pos) > 0;
    if (c.Closed) list[list.NValues - 1] = list[0];
}

// The knot moved a quarter of the way towards its neighbour and projected along its direction.
void PullTowards(StrokeKnot& knot, const StrokeKnot& neighbour) {
    // The weights are 3 to 1: a knot at 0 with its neighbour at 8 lands at 2 before the
    // projection.
    knot.Pos = SnapOnToolMesh((knot.Pos * 3 + neighbour.Pos) * 0.25f, knot.Dir);
}

} // namespace

void DrawnLines::AddPoint(cVec3 p, unsigned int vert) {
    if (Dragging) return;
    RetopoToolState* tool = ActiveRetopoTool();
    ClusteredMesh* mesh = tool != nullptr ? tool->GetRetopoMesh() : nullptr;
    // A valid mesh vertex overrides the cursor position, so the curve's end sits exactly on the
    // vertex it is tied to.
    if (vert != 0xFFFFFFFFu && mesh != nullptr && vert < unsigned(mesh->Verts.NValues)) p = mesh->Verts[int(vert)];
    const cVec3 dir = ViewerForward();
    // The first point only creates the curve. Clearing Idle makes later calls extend it through
    // Last(), which is why the curve being drawn has to stay in the last slot.
    if (Idle) {
        auto* c = new OneDrawnStroke;
        c->StartVert = vert;
        c->Points.Add(OneDrawnPoint{p, dir});
        Append(c);
        Idle = false;
        return;
    }
    OneDrawnStroke* c = Last();
    if (c == nullptr) {
        Idle = true;
        return;
    }
    if (c->Finished || (c->Points.NValues == 0 && (c->Knots.NValues == 0 || !c->HasKnots))) return;
    if (c->GrowAtStart) {
        // Knots are added unconditionally because they come from deliberate clicks or from
        // SetLastPoint, while freehand samples must be more than 1 pixel from the growing end. At
        // the far end, holding Ctrl lifts that limit.
        if (c->HasKnots)
            c->Knots.Insert(0, StrokeKnot{p, dir, 0});
        else if (c->Points.NValues == 0 || Beyond1(p, c->Points[0].Pos))
            c->Points.Insert(0, OneDrawnPoint{p, dir});
        c->StartVert = vert;
    } else {
        if (c->HasKnots)
            c->Knots.Add(StrokeKnot{p, dir, 0});
        else if (c->Points.NValues == 0 || Beyond1(p, c->Points[c->Points.NValues - 1].Pos) || _CTRL())
            c->Points.Add(OneDrawnPoint{p, dir});
        c->EndVert = vert;
    }
    c->Update(false);
    // In knot mode a new knot within 8 pixels of the opposite end finishes the curve. EndStroke
    // then removes the knot just added and tests the remaining ones for closing.
    if (c->HasKnots && c->Knots.NValues > 2 && Within8(c->Knots[0].Pos, c->Knots[c->Knots.NValues - 1].Pos))
        EndStroke();
}

void DrawnLines::SetLastPoint(cVec3 p, unsigned int vert) {
    if (Dragging || Idle) return;
    OneDrawnStroke* c = Last();
    if (c == nullptr) {
        Idle = true;
        return;
    }
    if (c->Finished) return;
    // From here on the samples are derived from the knots, so a curve begun with a single sample
    // becomes a knot curve.
    c->HasKnots = true;
    c->FollowKnots = true;
    // The first calls only seed the list through AddPoint. Once two knots exist, the one at the
    // growing end is moved with the cursor instead of adding more.
    if (c->Knots.NValues < 2) {
        AddPoint(p, vert);
        return;
    }
    StrokeKnot& moving = c->GrowAtStart ? c->Knots[0] : c->Knots[c->Knots.NValues - 1];
    if (Beyond1(p, moving.Pos)) moving = StrokeKnot{p, ViewerForward(), NewCorner()};
}

void DrawnLines::EndStroke() {
    if (Idle) return;
    if (OneDrawnStroke* c = Last()) {
        c->Finished = true;
        if (c->HasKnots && c->Knots.NValues > 1) {
            // The knot at the growing end only followed the cursor and was not placed, so it goes
            // before the closing test: four knots leave three.
            c->Knots.Del(c->GrowAtStart ? 0 : c->Knots.NValues - 1, 1);
            CloseIfEndsMeet(*c, c->Knots);
        } else {
            CloseIfEndsMeet(*c, c->Points);
        }
        // Projection waits until the knots are final; while drawing, Update runs without it.
        c->Update(true);
    }
    Idle = true;
}

void DrawnLines::TryToContinueStroke(cVec3 p) {
    if (Dragging || !PickValid()) return;
    for (int i = 0; i < Strokes.NValues; ++i) {
        OneDrawnStroke* c = Strokes[i];
        if (c == nullptr || c->Points.NValues == 0) continue;
        bool atStart = false;
        if (Within8(p, c->Points[0].Pos))
            atStart = true;
        else if (!Within8(p, c->Points[c->Points.NValues - 1].Pos))
            continue;
        const int last = Strokes.NValues - 1;
        // AddPoint, SetLastPoint and EndStroke work on the last curve, so the resumed one has to
        // move there. The two curves exchange indices.
        if (i != last) std::swap(Strokes[i], Strokes[last]);
        OneDrawnStroke* moved = Strokes[last];
        moved->GrowAtStart = atStart;
        moved->Finished = false;
        Idle = false;
    }
}

// The last curve is the one being joined, so the search leaves it out. If several ends lie near p,
// the last match counts, and on one curve its end is preferred to its start.
bool DrawnLines::TryToEndStroke(cVec3 p) {
    if (Idle || Strokes.NValues < 2) return false;
    int match = -1;
    bool atEnd = false;
    for (int i = 0; i + 1 < Strokes.NValues && PickValid(); ++i) {
        OneDrawnStroke* r = Strokes[i];
        if (!r->HasKnots || r->Knots.NValues <= 1) continue;
        if (Within8(p, r->Knots[r->Knots.NValues - 1].Pos)) {
            match = i;
            atEnd = true;
        } else if (Within8(p, r->Knots[0].Pos)) {
            match = i;
            atEnd = false;
        }
    }
    if (match < 0) return false;
    OneDrawnStroke* c = Last();
    OneDrawnStroke* r = Strokes[match];
    if (!c->HasKnots || !r->HasKnots) return false;
    // Joining appends at the back. A curve growing at its start is therefore reversed first, and
    // its tied vertices change places with it.
    if (c->GrowAtStart) {
        c->GrowAtStart = false;
        std::reverse(c->Knots.GetValues(), c->Knots.GetValues() + c->Knots.NValues);
        std::swap(c->StartVert, c->EndVert);
    }
    if (c->EndVert != 0xFFFFFFFFu) return false;
    if (!atEnd) {
        // The knot under the cursor is skipped, since the last knot of c already stands there.
        // Knots a, b joined to x, y, z give a, b, y, z at the start of the other curve, or a, b,
        // y, x at its end.
        for (int k = 1; k < r->Knots.NValues; ++k) c->Knots.Add(r->Knots[k]);
        c->EndVert = r->EndVert;
    } else {
        for (int k = r->Knots.NValues - 2; k >= 0; --k) c->Knots.Add(r->Knots[k]);
        c->EndVert = r->StartVert;
    }
    c->Finished = true;
    // The other curve is destroyed here, so its knots and vertex must have been copied before.
    // Later indices shift, which is why the hover indices are reset.
    DeleteStroke(match);
    HoverStroke = HoverKnot = -1;
    c->Update(true);
    Idle = true;
    return true;
}

bool DrawnLines::TryToBreakStroke() {
    if (!Idle || HoverStroke < 0 || HoverStroke >= Strokes.NValues || HoverKnot <= 0) return false;
    OneDrawnStroke* c = Strokes[HoverStroke];
    if (!c->HasKnots || HoverKnot >= c->Knots.NValues) return false;
    const int d = HoverKnot;
    if (c->Closed) {
        const int n = c->Knots.NValues - 1;
        if (n + 1 <= 2) return false;
        DynArray<StrokeKnot, 15> opened;
        // Knot n repeats knot 0, so there are n distinct knots and the rotation wraps at n. With n
        // = 4 and d = 1 the order becomes 1, 2, 3, 0, 1, starting and ending at the hovered knot.
        for (int i = 0; i <= n; ++i) opened.Add(c->Knots[(d + i) % n]);
        opened.CopyArrayTo(c->Knots);
        // Both ends now share one position; pulling them back along the curve leaves a visible
        // gap.
        PullTowards(c->Knots[0], c->Knots[1]);
        PullTowards(c->Knots[n], c->Knots[n - 1]);
        c->Closed = false;
        c->Update(true);
        return false;
    }
    const int last = c->Knots.NValues - 1;
    if (d >= last) return false;
    auto* tail = new OneDrawnStroke;
    // The hovered knot goes to both halves. With knots 0 to 4 and d = 2, the tail gets 2, 3, 4 and
    // the curve keeps 0, 1, 2.
    for (int k = d; k <= last; ++k) tail->Knots.Add(c->Knots[k]);
    c->Knots.NValues = d + 1;
    PullTowards(tail->Knots[0], tail->Knots[1]);
    PullTowards(c->Knots[d], c->Knots[d - 1]);
    tail->Finished = true;
    tail->HasKnots = true;
    // The far end's vertex moves to the tail along with that end; the two cut ends are tied to
    // nothing.
    tail->EndVert = c->EndVert;
    c->EndVert = 0xFFFFFFFFu;
    Append(tail);
    tail->Update(true);
    c->Update(true);
    return true;
}

void DrawnLines::OnDrag() {
    if (!Dragging || DragStroke < 0 || DragKnot < 0 || DragStroke >= Strokes.NValues) return;
    OneDrawnStroke* c = Strokes[DragStroke];
    if (DragKnot >= c->Knots.NValues) return;
    StrokeKnot& knot = c->Knots[DragKnot];
    knot.Pos = PMS.LastPick.Pos;
    knot.Dir = ViewerForward();
    const int last = c->Knots.NValues - 1;
    // The first and last knots of a loop are the same place, so dragging either moves both. Each
    // keeps its own corner flag.
    if (c->Closed && DragKnot == 0) c->Knots[last] = StrokeKnot{knot.Pos, knot.Dir, c->Knots[last].Corner};
    if (c->Closed && DragKnot == last) c->Knots[0] = StrokeKnot{knot.Pos, knot.Dir, c->Knots[0].Corner};
    c->Update(false);
}

void DrawnLines::OnUp() {
    if (Dragging && DragStroke != -1) {
        Dragging = false;
        OneDrawnStroke* c = DragStroke < Strokes.NValues ? Strokes[DragStroke] : nullptr;
        if (c != nullptr && c->Knots.NValues > 2 && !c->Closed) {
            const int last = c->Knots.NValues - 1;
            if (Within8(c->Knots[0].Pos, c->Knots[last].Pos)) {
                c->Closed = true;
                c->Knots[last].Pos = c->Knots[0].Pos;
            } else if (PickValid() && (DragKnot == 0 || DragKnot == last)) {
                c->GrowAtStart = DragKnot == 0;
                const int end = Strokes.NValues - 1;
                // TryToEndStroke joins the last curve and refuses while Idle is set, so the
                // dragged curve is moved to the end and Idle is cleared for the call, then
                // restored. After a successful join the curve has been updated already, and
                // DragStroke = -1 skips the update below.
                std::swap(Strokes[DragStroke], Strokes[end]);
                DragStroke = end;
                const bool idle = Idle;
                Idle = false;
                if (TryToEndStroke(PMS.LastPick.Pos)) DragStroke = -1;
                Idle = idle;
            }
        }
        if (DragStroke != -1 && DragStroke < Strokes.NValues) Strokes[DragStroke]->Update(true);
        DragStroke = DragKnot = -1;
        return;
    }
    if (PickValid()) {
        const bool idle = Idle;
        Idle = false;
        TryToEndStroke(PMS.LastPick.Pos);
        Idle = idle;
    }
    DragStroke = DragKnot = -1;
}

void DrawnLines::DelCurStroke() {
    if (CurStroke >= 0 && CurStroke < Strokes.NValues) DeleteStroke(CurStroke);
    // The index is cleared even when nothing was deleted, because after a deletion it would name
    // the next curve.
    CurStroke = -1;
}
