// The sphere primitive's members.
#include "MC/primitives/SpherePrim.h"

#include <cmath>

#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_int.h"
#include "MC/primitives/PrimLib.h"
#include "MC/volume/VolumeObject.h"

void SpherePrim::Render() {
    comms::cMat4 scale, move;
    scale.Scaling(Placer.Radius);
    move.Translation(Placer.Pos);
    // The scale comes first in the product, so the centre is not multiplied by the radius.
    RenderMeshPreview(GetPrim("ToolsPresets//Sphere2.obj", false)->RenderMesh, scale * move);
}

void SpherePrim::CreateObject(VolumeObject* volume, int op) {
    if (volume == nullptr) return;
    // The conversion into the volume's space works on copies; the placer keeps its world values.
    comms::cVec3 c = Placer.Pos;
    float r = Placer.Radius;
    volume->TransformPtInv(c);
    volume->TransformScalarInv(r);
    // Tested after the conversion, since the volume's scale can change the radius. The negated
    // form refuses NaN too.
    if (!(r > 0) || !std::isfinite(r)) return;
    // A segment whose two ends share one centre and one radius is a ball.
    volume->CreateSphereSegmentSymm(c, c, r, r, op, false);
}

bool SpherePrim::OnChangeMember(BaseClass*, void*, void*, const char*) {
    SetParams();
    return true;
}

void SpherePrim::reset_class(void* data) {
    BaseClass::reset_class(data);
    if (data != nullptr) static_cast<SpherePrim*>(static_cast<BaseClass*>(data))->Placer.Radius = 50;
}

void SpherePrim::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    REG_DELIMITER("4");
    REG_DELIMITER("Pos");
    // These entries point straight into the placer's fields, so an edit changes the numbers
    // without moving the handles. That is why `OnChangeMember` calls `SetParams`.
    REG_MEMBER_EX(_float, Placer.Pos.x, "%$x", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_float, Placer.Pos.y, "%$y", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_float, Placer.Pos.z, "%$z", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_float, Placer.Radius, "%Radius", nullptr, 0xFFFFFFFF);
}
