// The pick-plane settings: the plane members, the base points of the base surface with their
// one-click pick, and the mask that shows the members of the chosen shape.
#include "MC/tool/PickPlaneParams.h"

#include "ClassEngine/reflection/MemberRegistration.h"
#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/PolynomeBackground.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/PickOptionsState.h"
#include "MC/tool/PickPlaneEnums.h"

#include <initializer_list>

// GetClassMask refreshes the index and point of as many entries as the base surface has points.
PickPtParams2 GPP2[16];
unsigned PbpColor[6] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF00FFFFu, 0xFFFF00FFu, 0xFFFFFF00u};

// Only arms the pick and returns; OnPick finishes the work when the scene click arrives. An
// acceptor that was already waiting is replaced.
void PickPtParams2::Pick() {
    // Points beyond the six listed colours get a white message.
    Color = Index >= 0 && Index < 6 ? PbpColor[Index] : 0xFFFFFFFFu;
    Message = comms::cStr::Format("Point#%d", Index + 1);
    GlobalPickAcceptor = this;
}

void PickPtParams2::OnPick() {
    Point = PickedPoint;
    // The number of base points can shrink between arming and the click, so a point that no longer
    // exists is not written.
    if (Index >= 0 && Index < PBG.BasePoints.NValues) PBG.BasePoints[Index] = Point;
    // Comes after the write so that the fit sees the new point.
    PBG.CreatePolynome();
}

// The six axis buttons replace the direction with a unit vector and leave the picked point alone.
void PickPlaneParams::AlongX() { vo_FirstDir = comms::cVec3(1, 0, 0); }
void PickPlaneParams::AlongMX() { vo_FirstDir = comms::cVec3(-1, 0, 0); }
void PickPlaneParams::AlongY() { vo_FirstDir = comms::cVec3(0, 1, 0); }
void PickPlaneParams::AlongMY() { vo_FirstDir = comms::cVec3(0, -1, 0); }
void PickPlaneParams::AlongZ() { vo_FirstDir = comms::cVec3(0, 0, 1); }
void PickPlaneParams::AlongMZ() { vo_FirstDir = comms::cVec3(0, 0, -1); }

// More than a query: each call also updates the panel objects and the persisted points, and
// resizes the base point list. Copying comes before resizing, so going from quad to triangle
// stores the fourth point before it is cut, and going back to quad restores it.
unsigned PickPlaneParams::GetClassMask() {
    using O = AppOptionsPickState;
    DynArray<comms::cVec3, 15>& points = PBG.BasePoints;
    for (int k = 0; k < points.NValues && k < 16; ++k) {
        PickPtParams2& p = GPP2[k];
        // The caption is built only while it is empty, so later calls keep it.
        if (p.Caption.GetText()[0] == 0) {
            p.Caption.Assign("Point #");
            p.Caption.print("%d", k + 1);
        }
        p.Index = k;
        p.Point = points[k];
        if (k < O::kNumPoints) O::Points[k] = points[k];
    }
    if (PolyBasePoints > 0) {
        // Shape 1 needs 3 points and shape 2 needs 4; shape 0, the plane alone, skips this block
        // and keeps its points.
        const int n = PolyBasePoints + 2;
        if (points.NValues > n) points.Del(n, points.NValues - n);
        // The points kept from earlier runs come back when the shape needs more.
        while (points.NValues < n) {
            // A negative result from Add must end the loop, since the count would otherwise never
            // reach n.
            if (points.Add(points.NValues < O::kNumPoints ? O::Points[points.NValues] : comms::cVec3::Zero) < 0) break;
        }
    }
    // Shapes 0, 1 and 2 answer 1, 2 and 4, the bits that the masks in RegisterMembers are made of.
    return 1u << PolyBasePoints;
}

void PickPlaneParams::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    using S = VoxelSculptToolState;
    // The flag is set again before every field, because the values are globals and not part of
    // this object.
    auto staticFloat = [this](float& field, const char* name) {
        BaseClass::StaticMode = true;
        // A field without a name has no element of its own in a settings file.
        BaseClass::NoSaveMode = name[0] == 0;
        RegisterValueMember<_float>(this, "_float", field, name, nullptr, 1);
    };
    FillPickPlaneEnums();
    BaseClass::StaticMode = true;
    // The full mask keeps the shape choice visible for every shape, so the user can always switch
    // back.
    RegisterEnumMember<_index>(this, "_index", PolyBasePoints, "PolyBasePoints", "POLYBASEPOINTS", 0xFFFFFFFF);
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", S::WhatToDoWithRMB, "WhatToDoWithRMB", "WhatToDoWithRMB", 1);
    for (const char* name : {"D", "PickPoint", "3"}) RegisterDelimiter(this, name, 1);
    staticFloat(vo_FirstPick.x, "");
    staticFloat(vo_FirstPick.y, "");
    staticFloat(vo_FirstPick.z, "");
    for (const char* name : {"D", "PickDir", "3"}) RegisterDelimiter(this, name, 1);
    staticFloat(vo_FirstDir.x, "");
    staticFloat(vo_FirstDir.y, "");
    staticFloat(vo_FirstDir.z, "");
    RegisterDelimiter(this, "6", 1);
    RegisterMethodMember(this, &PickPlaneParams::AlongX, "X", 1);
    RegisterMethodMember(this, &PickPlaneParams::AlongMX, "-X", 1);
    RegisterMethodMember(this, &PickPlaneParams::AlongY, "Y", 1);
    RegisterMethodMember(this, &PickPlaneParams::AlongMY, "-Y", 1);
    RegisterMethodMember(this, &PickPlaneParams::AlongZ, "Z", 1);
    RegisterMethodMember(this, &PickPlaneParams::AlongMZ, "-Z", 1);
    RegisterDelimiter(this, "D", 1);
    staticFloat(S::MovePlaneForward, "MovePlaneForward");
    staticFloat(S::AutoMoveForward, "AutoMoveForward");
    const char* names[4] = {"GPP2[0]", "GPP2[1]", "GPP2[2]", "GPP2[3]"};
    for (int k = 0; k < 4; ++k) {
        BaseClass::StaticMode = true;
        // Mask 6 is 2 + 4, so the first three points show for triangle and quad; mask 4 leaves the
        // fourth to the quad.
        RegisterAutoMember(this, GPP2[k], names[k], nullptr, k < 3 ? 6 : 4);
    }
}

// The full masks here leave it to PickPlaneParams to decide which points appear.
void PickPtParams2::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    REG_DELIMITER("122");
    RegisterValueMember<_str>(this, "_str", Caption, "!idx", nullptr, 0xFFFFFFFF);
    REG_METHOD(Pick);
    REG_DELIMITER("3");
    RegisterValueMember<_float>(this, "_float", Point.x, "$Point.x", nullptr, 0xFFFFFFFF);
    RegisterValueMember<_float>(this, "_float", Point.y, "$Point.y", nullptr, 0xFFFFFFFF);
    RegisterValueMember<_float>(this, "_float", Point.z, "$Point.z", nullptr, 0xFFFFFFFF);
    REG_DELIMITER("D");
}
