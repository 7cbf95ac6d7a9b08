/*
 * Keeps an editable Bezier curve whose points live in the nodes, in the local space of
 * `Transform`. `OnProcess` creates or removes widgets as the manipulator is shown or hidden, and
 * `OnRender` lets the nodes apply drags before it copies them into `Geometry` and draws dots along
 * the result. `Geometry` is a derived copy, so code that changes nodes must refill or clear it
 * before measuring. The remaining operations replace all nodes or bake the transform into them,
 * and nodes they create need the list as parent to find their spline.
 */
#include "framework/render/cSpline.h"

#include "framework/classes/_cButton.h"
#include "framework/classes/cClassRegistration.h"
#include "framework/classes/cMemberTypes.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/render/cMoveTool.h"
#include "framework/render/cRender.h"
#include "framework/render/cWidgets.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

namespace comms {

namespace {

// The flag of `ShowMessageBox` for Yes and No buttons, and the answer Yes.
constexpr int kYesNoBox = 8;
constexpr int kYes = 8;

cVec3 Transformed(cVec3 p, const cMat4& m) {
    p.TransformCoordinate(m);
    return p;
}

// Deletes nodes that were never handed to the node list.
void DeleteNodes(cList<cSpline_Node*>& nodes) {
    for (int i = 0; i < nodes.Count(); ++i) delete nodes[i];
    nodes.Free();
}

} // namespace

// With n = 5 and `closed`, -1 gives 3 and 5 gives 1, stepping over the end point as if the last
// point repeated the first; open, they give 0 and 4. Indices further out give the same results.
int ReIndex(int i, int n, bool closed) {
    if (n <= 0) return 0;
    if (i >= 0 && i < n) return i;
    const int open = i < 0 ? 0 : n - 1;
    if (!closed) return open;
    const int wrapped = i < 0 ? n - 2 : 1;
    return wrapped >= 0 && wrapped < n ? wrapped : open;
}

void cSpline::RegisterMemberTable() {
    const unsigned all = 0xFFFFFFFFu;
    SimpleMode = true;
    cClass_RegAuto(this, &Transform, "Transform", nullptr, all);
    RegisterOneMember(cClass_GetMethod(this, &cSpline::CenterTransform), this, "&cSpline::CenterTransform",
                      nullptr, GetClassName(), false, all);
    // Loading recreates nodes by class name, so the node class must be known before any load.
    cClass_GetClassMember(static_cast<cSpline_Node*>(nullptr), "cSpline_Node");
    SimpleMode = true;
    cClass_RegAuto(this, &Nodes, "Nodes", nullptr, all);
    COMMS_REG_MEMBER(_cBool, Closed);
    RegisterOneMember(cClass_NewMemberType("_cSeparator"), nullptr, "", nullptr, GetClassName(), false, all);
    RegisterOneMember(cClass_GetMethod(this, &cSpline::SetUniformSampled), this, "&cSpline::SetUniformSampled",
                      nullptr, GetClassName(), false, all);
    COMMS_REG_MEMBER(_cInt, SetUniformSampledNodeCount);
}

void cSpline::CustomCtor() {
    WidgetID = -1;
    SetUniformSampledNodeCount = 10;
}

void cSpline::CustomDtor() {
    // The widget is this object itself, so false is passed here, while the nodes pass true for the
    // tools they allocated.
    if (WidgetID != -1) cWidgets::FreeWidget(WidgetID, false);
    WidgetID = -1;
}

cStr cSpline::ToString() {
    if (Parent != nullptr) {
        const char* parentClass = Parent->GetClassName();
        if (parentClass != nullptr && std::strcmp(parentClass, "cClassList.cSpline") == 0) {
            return cStr::Format("%d. Spline", Parent->IndexOf(this) + 1);
        }
    }
    return cStr("Spline");
}

cMat4 cSpline::GetMatrix() const {
    cMat4 scaling, translation;
    scaling.Scaling(Transform.Scale);
    translation.Translation(Transform.Translate);
    // With scale 2, no rotation and translation 5, a local x of 3 lands at 11; another order of
    // factors would scale the translation too.
    return scaling * Transform.Rotate.ToMat4() * translation;
}

void cSpline::UpdateParent() {
    const cMat4 m = GetMatrix();
    cMat4 inverse;
    // A zero scale has no inverse; the identity keeps drags finite instead of spreading NaNs.
    if (!cMat4::Invert(m, &inverse)) inverse = cMat4::Identity;
    for (int i = 0; i < Nodes.Count(); ++i) {
        if (Nodes[i] == nullptr) continue;
        for (int id : Nodes[i]->GizmoIDs) {
            cMoveTool* tool = dynamic_cast<cMoveTool*>(cWidgets::GetWidget(id));
            if (tool != nullptr) tool->SetParent(m, inverse);
        }
    }
}

void cSpline::OnProcess() {
    if (Transform.ShowManipulator == 0) {
        if (WidgetID != -1) cWidgets::FreeWidget(WidgetID, false);
        WidgetID = -1;
    } else if (WidgetID == -1) {
        WidgetID = cWidgets::AddWidget(this, 0);
    }
    for (int i = 0; i < Nodes.Count(); ++i) {
        if (Nodes[i] != nullptr) Nodes[i]->Process();
    }
    // Runs after the nodes, so that gizmos created in this pass get their matrix at once.
    UpdateParent();
}

void cSpline::OnRender() {
    UpdateParent();
    const cMat4 m = GetMatrix();
    for (int i = 0; i < Nodes.Count(); ++i) {
        // Drawing a node also applies the drag of its gizmo to its points, so this loop has to
        // precede `FillCache` for the curve to follow the mouse.
        if (Nodes[i] != nullptr) Nodes[i]->Render(m);
    }
    FillCache();
    const float length = Geometry.GetTotalLength();
    // An endless or undefined length would never finish the dots.
    if (std::fabs(length) <= cMath::Epsilon || !std::isfinite(length)) return;
    static cList<cVec3> points;
    points.SetCount(0);
    // A length of 25 gives a step of 0.04 and 26 dots, both ends included. The length is measured
    // before the transform, so a scale of 2 puts the dots about two units apart.
    const float step = 1.0f / length;
    // Counting steps instead of adding them keeps the walk finite however small the step.
    for (int k = 0;; ++k) {
        const float t = static_cast<float>(k) * step;
        if (!(t < 1.0f + cMath::Epsilon)) break;
        if (points.Add(Transformed(Geometry.GetValueByTime(t), m)) < 0) break;
    }
    cRender::DrawBillboardQuadsSolid(points.m_List, points.Count(), 0.5f, cColor::Red);
}

void cSpline::FillCache() {
    Geometry.Nodes.SetCount(0);
    for (int i = 0; i < Nodes.Count(); ++i) {
        const cSpline_Node* node = Nodes[i];
        if (node != nullptr) Geometry.Nodes.Add(cSplineGeometry_Node{node->CV0, node->EP, node->CV1});
    }
    Geometry.Closed = Closed;
    Geometry.FillCache();
}

void cSpline::SetFromPoints(const cVec3* points, int n) {
    Nodes.CallCtor(&Nodes);
    for (int k = 0; points != nullptr && k < n; ++k) {
        cSpline_Node* node = new (std::nothrow) cSpline_Node;
        if (node == nullptr) break;
        // Half the distance between the neighbours is the tangent, and a Bezier handle is a third
        // of it. For open points at x = 0, 6 and 12 the middle node gets d = 2 and handles at 4
        // and 8; the first, its own neighbour at the start, gets d = 1.
        const cVec3 d = (points[ReIndex(k + 1, n, Closed)] - points[ReIndex(k - 1, n, Closed)]) * 0.5f / 3.0f;
        node->EP = points[k];
        node->CV0 = node->EP - d;
        node->CV1 = node->EP + d;
        node->SetParent(&Nodes);
        // A node the list did not take has no other owner, so it is deleted here.
        if (Nodes.List.Add(node) < 0) {
            delete node;
            break;
        }
    }
    FillCache();
}

void cSpline::CenterTransform() {
    if (Nodes.Count() == 0) return;
    const cMat4 m = GetMatrix();
    cList<cVec3> ends;
    for (int i = 0; i < Nodes.Count(); ++i) {
        if (Nodes[i] != nullptr) ends.Add(Transformed(Nodes[i]->EP, m));
    }
    cBounds bounds;
    bounds.FromPoints(ends);
    // Control points do not count towards the centre, just the end points.
    const cVec3 center = (bounds.minimum + bounds.maximum) * 0.5f;
    Transform.Scale = cVec3(1.0f, 1.0f, 1.0f);
    Transform.Rotate = cAngles(0.0f, 0.0f, 0.0f);
    Transform.Translate = center;
    for (int i = 0; i < Nodes.Count(); ++i) {
        cSpline_Node* node = Nodes[i];
        if (node == nullptr) continue;
        // The new transform is a pure translation, so subtracting it gives the local point: end
        // points at world x 4 and 10 give centre 7 and local -3 and 3. `m` was taken before the
        // reset for this reason.
        node->CV0 = Transformed(node->CV0, m) - center;
        node->EP = Transformed(node->EP, m) - center;
        node->CV1 = Transformed(node->CV1, m) - center;
        // `Render` moves a dragged node by `EPHandle - EP`, so a stale handle would make it jump.
        node->EPHandle = node->EP;
    }
    Geometry.ClearCache();
}

void cSpline::SetUniformSampled() {
    const int count = std::max(SetUniformSampledNodeCount, 3);
    const cStr question = cStr::Format("Are you sure you want to set uniform sampled spline with %d nodes ?", count);
    if (ShowMessageBox(question.ToCharPtr(), "Confirm Set Uniform Sampled", kYesNoBox) != kYes) return;
    if (Nodes.Count() < 2) return;
    // Measure the nodes as they are now, not as the last drawing saw them.
    FillCache();
    const float length = Geometry.GetTotalLength();
    // A closed curve has one more segment, from the last node back to the first. For length 90 and
    // 10 nodes, an open curve steps by 10 up to 90, a closed one by 9 up to 81.
    const int segments = Closed ? count : count - 1;
    const float step = length / static_cast<float>(segments);
    // Each new segment spans 1 / `segments` of the global parameter, and a Bezier handle is a
    // third of the segment's derivative: 1/27 for 9 segments.
    const float tangentScale = 1.0f / (3.0f * static_cast<float>(segments));
    cList<cSpline_Node*> fresh;
    for (int k = 0; k < count; ++k) {
        cSpline_Node* node = new (std::nothrow) cSpline_Node;
        if (node == nullptr || fresh.Add(node) < 0) {
            // Out of memory: keep the old nodes rather than a partial curve.
            delete node;
            DeleteNodes(fresh);
            return;
        }
        const cSplineGeometry::Place place = Geometry.GetPlaceByLengthAccurate(static_cast<float>(k) * step);
        const cVec3 d = Geometry.GetDerivativeGlobal(place) * tangentScale;
        node->EP = Geometry.GetValue(place);
        node->CV0 = node->EP - d;
        node->CV1 = node->EP + d;
    }
    // The old nodes go away after all new ones exist, so the failure exit above can still keep
    // them.
    Nodes.CallCtor(&Nodes);
    // Hand the new array over without copying, so that nothing can fail past this point.
    std::swap(Nodes.List.m_Count, fresh.m_Count);
    std::swap(Nodes.List.m_Capacity, fresh.m_Capacity);
    std::swap(Nodes.List.m_List, fresh.m_List);
    for (int i = 0; i < Nodes.Count(); ++i) Nodes[i]->SetParent(&Nodes);
    FillCache();
}

} // namespace comms
