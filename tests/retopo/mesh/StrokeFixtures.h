// The view of the stroke tests: one pixel per world unit in x and y on an 800 x 800 screen, the
// depth before the divide equal to z, no viewer (points look along +z), snapping off, and the
// surface pick set by the test.
#pragma once

#include "EditFixtures.h"

#include "framework/core/cMat4.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "retopo/mesh/DrawnLines.h"

namespace retopotest {

class StrokeView : public NoSnap {
protected:
    void SetUp() override {
        NoSnap::SetUp();
        InitVP = Rct{0, 0, 800, 800};
        IRS->SetWorldViewProjTM(comms::cMat4(0.0025f, 0, 0, 0, 0, 0.0025f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
        comms::cRender::s_Viewer = nullptr;
        PMS.LastPick.Hit = true;
    }
    void TearDown() override {
        PMS.LastPick.Hit = false;
        PMS.LastPick.Pos = comms::cVec3(0, 0, 0);
        NoSnap::TearDown();
    }
    /// Moves the surface pick to p.
    static void PickAt(const comms::cVec3& p) { PMS.LastPick.Pos = p; }
};

/// A finished raw curve through the points.
inline OneDrawnStroke* RawCurve(DrawnLines& set, std::initializer_list<comms::cVec3> points) {
    auto* c = new OneDrawnStroke;
    for (const comms::cVec3& p : points) c->Points.Add(OneDrawnPoint{p, comms::cVec3(0, 0, 1)});
    c->Finished = true;
    set.Append(c);
    return c;
}

/// A finished curve with the knots, its samples rebuilt from them.
inline OneDrawnStroke* KnotCurve(DrawnLines& set, std::initializer_list<comms::cVec3> knots, bool closed = false) {
    auto* c = new OneDrawnStroke;
    for (const comms::cVec3& p : knots) c->Knots.Add(StrokeKnot{p, comms::cVec3(0, 0, 1), 1});
    c->HasKnots = c->Finished = true;
    c->Closed = closed;
    set.Append(c);
    c->Update(true);
    return c;
}

} // namespace retopotest
