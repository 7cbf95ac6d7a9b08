/// `OneLayerInfo`: the reflected record of one paint layer (name, identifier, visibility, blend
/// modes, transparencies and colour adjustments, linkage to a masking layer).
#pragma once

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/MemberRegistration.h"

class OneLayerInfo : public BaseClass {
public:
    _str Name;
    /// Key of the layer in the paint storage; assigned when the layer is added.
    int LayerID = 0;
    bool Visible = true;
    bool LockTransparency = false;
    int ColorOp = 0;
    int DepthOp = 0;
    float DepthTransparency = 1.0f;
    float ColorTransparency = 1.0f;
    float EmbossPower = 0;
    float Contrast = 0;
    float Brightness = 0;
    float SpecContrast = 0;
    float SpecBrightness = 0;
    /// Layer whose opacity masks this one; -1 none.
    int LinkedLayer = -1;
    bool InverseLinkage = false;

    /// Any member but "Name" recomposes the faces holding the layer; returns false.
    bool OnChangeMember(BaseClass* member, void* data, void* extra, const char* name) override;
    /// Back to a plain layer: visible, unlocked, normal blending, full opacities, no colour
    /// adjustment, no link. `Name`, `LayerID` and `DepthOp` stay.
    void SetEffectsToZero();

    REFLECTED_CLASS(OneLayerInfo) {
        static CtrlFSliderRange unit{0, 1, 1, 1, 0};
        static CtrlFSliderRange emboss{0, 5, 0, 1, 0};
        static CtrlFSliderRange specContrast{-1, 1, 1, 1, 0};
        static CtrlFSliderRange specBrightness{-255, 255, 0, 1, 0};
        REG_AUTO(Name);
        BaseClass::InvisibleMode = true;
        REG_MEMBER(_int, LayerID);
        BaseClass::InvisibleMode = true;
        REG_MEMBER(_bool, Visible);
        REG_MEMBER(_bool, LockTransparency);
        BaseClass::InvisibleMode = true;
        REG_MEMBER(_int, ColorOp);
        BaseClass::InvisibleMode = true;
        REG_MEMBER(_int, DepthOp);
        REG_MEMBER_EX(CtrlFSlider, DepthTransparency, "DepthTransparency", &unit, 0xFFFFFFFF);
        REG_MEMBER_EX(CtrlFSlider, ColorTransparency, "ColorTransparency", &unit, 0xFFFFFFFF);
        REG_MEMBER_EX(CtrlFSlider, EmbossPower, "EmbossPower", &emboss, 0xFFFFFFFF);
        REG_MEMBER_EX(CtrlFSlider, Contrast, "Contrast", &unit, 0xFFFFFFFF);
        REG_MEMBER_EX(CtrlFSlider, Brightness, "Brightness", &unit, 0xFFFFFFFF);
        REG_MEMBER_EX(CtrlFSlider, SpecContrast, "SpecContrast", &specContrast, 0xFFFFFFFF);
        REG_MEMBER_EX(CtrlFSlider, SpecBrightness, "SpecBrightness", &specBrightness, 0xFFFFFFFF);
        REG_ENUM(_index, LinkedLayer, "$LRLINKAGELIST");
        REG_MEMBER(_bool, InverseLinkage);
    }
};
