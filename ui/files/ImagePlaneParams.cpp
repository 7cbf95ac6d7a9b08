// The members of the image plane question and its two enumerators.
#include "ui/files/ImagePlaneParams.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_index.h"
#include "ClassEngine/reflection/_int.h"
#include "ui/options/OptionRegistration.h"

namespace {

constexpr unsigned kAll = 0xFFFFFFFF;
// The registry keeps the address of the slider range.
CtrlFSliderRange kDepthScale{0, 20, 2, 1, 0};

} // namespace

void ImagePlaneParams::RegisterMemberList() {
    REG_MEMBER_EX(_TextureID, DepthTexture, "#DepthTexture", nullptr, kAll);
    REG_MEMBER_EX(_TextureID, ColorTexture, "#ColorTexture", nullptr, kAll);
    REG_MEMBER_EX(CtrlFSlider, DepthScale, "DepthScale", &kDepthScale, kAll);
    REG_ENUM_EX(_index, MeshResolution, "MeshResolution", "MESH_RES", kAll);
    REG_ENUM_EX(_index, WireframeResolution, "WireframeResolution", "WIRE_RES", kAll);
}

void FillImagePlaneEnums() {
    FillEnum("WIRE_RES", {"Auto", "#128x128", "#256x256", "#512x512", "#1024x1024"});
    FillEnum("MESH_RES", {"Auto", "#256x256", "#512x512", "#1024x1024", "#2048x2048"});
}
