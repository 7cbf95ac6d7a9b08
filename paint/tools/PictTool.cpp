// The curved picture tool's members, hints, panel, default pictures and drawing.
#include "paint/tools/PictTool.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/render/IRenderSystem.h"
#include "paint/brush/GeneralPen.h"
#include "paint/tools/PenToolHooks.h"
#include "ui/options/OptionRegistration.h"

PictTool m_PictTool;

namespace {

constexpr unsigned kAlways = 0xFFFFFFFF;

// The id is looked up on the first call and kept, so the renderer is not touched while globals are
// being constructed.
int Placeholder() {
    static const int CT = IRS->GetTextureID("Textures\\Pictures\\ChooseTexture.dds", false);
    return CT;
}

} // namespace

void PictTool::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    FillCurveEnums();
    // The ranges are static because their addresses are handed to the registration calls and must
    // stay valid after this method returns.
    static CtrlISliderRange repeats{1, 10};
    static CtrlFSliderRange unit{0, 1, 0, 1, 0};
    static CtrlFSliderRange extrusion{-1, 1, 0, 1, 0};
    static CtrlFSliderRange modulator{0, 2, 1, 1, 0};
    // The flag is set again ahead of each value and enum registration, but not ahead of
    // delimiters, commands or methods. Keep the pair together when adding or moving a static
    // member.
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", CurveTool::WhatToDo, "WhatToDo", "CURVE_WHAT_TO_DO", kAlways);
    BaseClass::StaticMode = true;
    RegisterValueMember<_TextureID>(this, "_TextureID", DepthTexture, "DepthTexture", nullptr, kAlways);
    BaseClass::StaticMode = true;
    RegisterValueMember<_TextureID>(this, "_TextureID", ColorTexture, "ColorTexture", nullptr, kAlways);
    BaseClass::StaticMode = true;
    RegisterValueMember<_TextureID>(this, "_TextureID", SpecularTexture, "SpecularTexture", nullptr, kAlways);
    BaseClass::StaticMode = true;
    RegisterValueMember<CtrlISlider>(this, "CtrlISlider", NumRepeats, "NumRepeats", &repeats, kAlways);
    BaseClass::StaticMode = true;
    RegisterValueMember<CtrlFSlider>(this, "CtrlFSlider", Falloff, "Falloff", &unit, kAlways);
    BaseClass::StaticMode = true;
    RegisterValueMember<CtrlFSlider>(this, "CtrlFSlider", PExtrusion, "PExtrusion", &extrusion, kAlways);
    RegisterDelimiter(this, "D", kAlways);
    BaseClass::StaticMode = true;
    RegisterValueMember<_bool>(this, "_bool", CurveTool::IgnoreBackFaces, "IgnoreBackFaces", nullptr, kAlways);
    BaseClass::StaticMode = true;
    RegisterValueMember<_bool>(this, "_bool", CurveTool::ClosedCurve, "ClosedCurve", nullptr, kAlways);
    BaseClass::StaticMode = true;
    RegisterValueMember<CtrlFSlider>(this, "CtrlFSlider", CurveTool::CurveDepthModulator, "CurveDepthModulator",
                                     &modulator, kAlways);
    BaseClass::StaticMode = true;
    RegisterValueMember<CtrlFSlider>(this, "CtrlFSlider", CurveTool::CurveRadiusModulator, "CurveRadiusModulator",
                                     &modulator, kAlways);
    BaseClass::StaticMode = true;
    RegisterValueMember<CtrlFSlider>(this, "CtrlFSlider", CurveTool::CurveOpacityModulator, "CurveOpacityModulator",
                                     &modulator, kAlways);
    RegisterCurveCommands(this, kAlways);
    RegisterDelimiter(this, "D", kAlways);
    RegisterDelimiter(this, "2", kAlways);
    RegisterMethodMember(this, &PictTool::STORE_PICT, "STORE_PICT", kAlways);
    RegisterMethodMember(this, &PictTool::RESTORE_PICT, "RESTORE_PICT", kAlways);
    BaseClass::StaticMode = true;
    // "Pict" is the same kind name that GetAutostoreData gives, so the two strings have to change
    // together.
    RegisterEnumMember<_index>(this, "_index", BasicTool::CURR_STORE_IDX, "", "Pict", kAlways);
}

const char* PictTool::GetWorkHint() {
    return Points.Count() == 0 ? "CURVE_TOOL_HINT_ADD_POINT" : "CURVE_TOOL_HINT_WORKHINT";
}

IconInfo PictTool::GetIconInfo() {
    IconInfo icon;
    icon.Index = 21;
    return icon;
}

void PictTool::CreateInterface(BaseWidget* parent) { PenToolRows::AddClassPanel(parent, "PICT_TOOL", this); }

void PictTool::Process() {
    // The flag belongs to the program, not to an instance. The first call overwrites whatever
    // texture ids are set by then, while pictures chosen or restored afterwards are left alone.
    static bool First = true;
    if (!First) return;
    First = false;
    ColorTexture = IRS->GetTextureID("Textures\\Pictures\\Snake skin.jpg", false);
    DepthTexture = IRS->GetTextureID("Textures\\Pictures\\Snake skin depth.jpg", false);
    // Depth and specular start out sharing one texture id, so applying the defaults loads the same
    // picture into both buffers.
    SpecularTexture = DepthTexture;
}

void PictTool::DrawSpline() {
    // This is a reference to the live channel switch, so turning it off below affects the drawing
    // call. The saved value has to be put back at the end, or painting would lose its colour
    // channel.
    bool& colour = GeneralPen::EnableChannel[1];
    const bool colourWas = colour;
    int texture = ColorTexture;
    if (texture == -1) {
        colour = false;
        texture = DepthTexture != -1 ? DepthTexture : SpecularTexture;
    }
    // Reached with -1 only when none of the three pictures is set, in which case the colour
    // channel is already off.
    if (texture == -1) texture = Placeholder();
    if (texture != -1) {
        // The sizes outlive the drawing: CurveLength and ApplyPicture read them to set the strip's
        // width. A 512 by 256 picture repeated 3 times gives 1536 by 256, so a curve 12 radii long
        // gets a radius factor of 256 * 12 / 1536 * 0.5 = 1, before the user's modulator. With no
        // usable texture the earlier sizes remain.
        ActualSizeX = IRS->GetTextureWidth(texture) * NumRepeats;
        ActualSizeY = IRS->GetTextureHeight(texture);
        DrawSplineWithTexture(Falloff, texture, ActualSizeX, ActualSizeY, true);
    }
    colour = colourWas;
}
