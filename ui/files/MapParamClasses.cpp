/*
 * Describes the members of three option boxes to the reflection layer and fills the lists their
 * index members choose from. Members and lists are tied only by the enumerator's name, so a name
 * in a `REG_ENUM_EX` line must match one in `FillMapParamEnums`.
 */
#include "ui/files/MapParamClasses.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/Delimiter.h"
#include "ClassEngine/reflection/Enumerators.h"

#include <initializer_list>

namespace {

const CtrlFSliderRange kDepthScale{0, 20, 2, 1, 0};
// Shared by the three image members of `MtlProperty`, so a file type added here appears in all of
// them.
char kImageFiles[] = "load:*.tga;*.bmp;*.png;*.jpg;*.dds";

void Fill(const char* name, std::initializer_list<const char*> values) {
    Enumerator* e = ENUM.Get(name);
    // Emptied first, so filling again replaces the entries instead of doubling them. Values count
    // up from 0 in list order: in "MESH_RES", "Auto" is 0 and "#512x512" is 2.
    e->Clear();
    unsigned value = 0;
    for (const char* v : values) e->Add(v, value++);
}

} // namespace

void ImagePlaneParams::RegisterMemberList() {
    REG_MEMBER_EX(_TextureID, DepthTexture, "#DepthTexture", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_TextureID, ColorTexture, "#ColorTexture", nullptr, 0xFFFFFFFF);
    // The cast only fits the constant range to the macro's pointer parameter.
    REG_MEMBER_EX(CtrlFSlider, DepthScale, "DepthScale", const_cast<CtrlFSliderRange*>(&kDepthScale), 0xFFFFFFFF);
    REG_ENUM_EX(_index, MeshResolution, "MeshResolution", "MESH_RES", 0xFFFFFFFF);
    REG_ENUM_EX(_index, WireframeResolution, "WireframeResolution", "WIRE_RES", 0xFFFFFFFF);
}

void SLMapParams::RegisterMemberList() {
    REG_MEMBER_EX(_TextureID, SL_MapName, "SL_MapName", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_TextureID, SL_ColorTex, "SL_ColorTex", nullptr, 0xFFFFFFFF);
    REG_ENUM_EX(_index, SL_Topology, "SL_Topology", "MESH_TOPO", 0xFFFFFFFF);
    // Both directions draw on one list, so an entry changed there changes both.
    REG_ENUM_EX(_index, SL_WireResX, "SL_WireResX", "WIRE_RESSLA", 0xFFFFFFFF);
    REG_ENUM_EX(_index, SL_WireResY, "SL_WireResY", "WIRE_RESSLA", 0xFFFFFFFF);
    REG_ENUM_EX(_index, SL_TexResX, "SL_TexResX", "MESH_RESSLA", 0xFFFFFFFF);
    REG_DELIMITER("MeshResolutionY");
}

void MtlProperty::RegisterMemberList() {
    REG_MEMBER_EX(_str, DepthTexture, "DepthTexture", kImageFiles, 0xFFFFFFFF);
    REG_MEMBER_EX(_str, ColorTexture, "ColorTexture", kImageFiles, 0xFFFFFFFF);
    REG_MEMBER_EX(_str, SpecularTexture, "SpecularTexture", kImageFiles, 0xFFFFFFFF);
}

void FillMapParamEnums() {
    Fill("MESH_RES", {"Auto", "#256x256", "#512x512", "#1024x1024", "#2048x2048"});
    Fill("WIRE_RES", {"Auto", "#128x128", "#256x256", "#512x512", "#1024x1024"});
    Fill("MESH_TOPO", {"sl_Cylinder", "sl_Sphere", "sl_Toruas", "sl_Plane"});
    Fill("WIRE_RESSLA", {"Auto", "#4", "#8", "#16", "#32", "#64", "#128", "#256"});
    // No "Auto" here, unlike "WIRE_RESSLA": index 0 is "#16", and the default `SL_TexResX` of 5
    // selects "#512". Inserting or reordering entries shifts what existing indices mean.
    Fill("MESH_RESSLA", {"#16", "#32", "#64", "#128", "#256", "#512", "#1024", "#2048"});
}
