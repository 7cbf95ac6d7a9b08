// The picker state's colour targets and the sliders derived from them.
#include "ui/interface/ColorPickStruct.h"

#include "framework/core/cVec3.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "paint/brush/ColorConversions.h"
#include "ui/options/OptionsBoundState.h"

#include <algorithm>

ColorPickStruct CPick;

void ColorPickStruct::SetColor(int index, const comms::cVec4& colour) {
    if (index < 0 || index > 3) return;
    if (Targets[index] != nullptr) *Targets[index] = colour;
    if (Twins[index] != nullptr) *Twins[index] = colour;
    if (index == 0 && RgbaOut != nullptr) {
        RgbaOut[0] = colour.z;
        RgbaOut[1] = colour.y;
        RgbaOut[2] = colour.x;
        RgbaOut[3] = colour.w;
    }
}

comms::cVec4 ColorPickStruct::GetColor() const {
    return Targets[0] != nullptr ? *Targets[0] : comms::cVec4(0, 0, 0, 1);
}

void ColorPickStruct::ReadSliders() {
    const comms::cVec4 c = GetColor();
    Blue = std::clamp(c.x, 0.0f, 1.0f);
    Green = std::clamp(c.y, 0.0f, 1.0f);
    Red = std::clamp(c.z, 0.0f, 1.0f);
    // The conversions work on 0..255.
    comms::cVec3 bgr(c.x * 255, c.y * 255, c.z * 255), hsv;
    RGBtoHSV(bgr, hsv);
    // A grey keeps the hue the user chose last.
    if (hsv.y > 0) Hue = hsv.x;
    Saturation = hsv.y;
    Lightness = std::max(0.00001f, std::min(1.0f, hsv.z / 255.0f));
}

void ColorPickStruct::Sync() {
    if (ModeOut != nullptr) *ModeOut = ColorMode;
    if (TypeOut != nullptr) *TypeOut = PickerType;
    // The options keep the main picker's mode and type.
    if (this == &CPick) {
        ColorPickerOptionState::ColorMode = ColorMode;
        ColorPickerOptionState::PickerType = PickerType;
    }
}

int ColorPickStruct::UploadPickImage() {
    // Each picker uploads its own copy rather than sharing the renderer's texture of the file:
    // the shared one may be drawn by others, so it could never be freed when the image changes.
    if (PickTexture != -1) comms::cRender::FreeTexture(PickTexture);
    PickTexture = comms::cRender::AddTexture(PickImage, GetLinearSID());
    return PickTexture;
}
