/*
 * Supplies the numbers of a material without maps. The constructor hook gives each slider its
 * value and limits, and the getters read the current value directly, so an edit takes effect
 * without ReCreate.
 */
#include "framework/classes/cMaterialKinds.h"
#include "framework/classes/cMaterialMaps.h"

namespace comms {

namespace {

// The order of the three slots must match what the getters expect, which is the value in slot 0.
// The value is not clamped to the limits.
void SetRange(float* slider, float value, float minimum, float maximum) {
    slider[0] = value;
    slider[1] = minimum;
    slider[2] = maximum;
}

} // namespace

void cMaterial_Glass::RegisterMemberTable() {
    RegisterAsKind();
    cMaterialMaps::Button(this, &cMaterial_Glass::ReCreate, "ReCreate");
    cMaterialMaps::Nested(this, &Color, "Color", true);
    cMaterialMaps::Plain(this, "_cSliderRangedF", ReflectionDepth, "ReflectionDepth");
    cMaterialMaps::Plain(this, "_cSliderRangedF", RefractionDepth, "RefractionDepth");
    cMaterialMaps::Plain(this, "_cSliderRangedF", AmbientCoeff, "AmbientCoeff");
    cMaterialMaps::Plain(this, "_cSliderRangedF", DiffuseCoeff, "DiffuseCoeff");
    cMaterialMaps::Plain(this, "_cSliderRangedF", MixRatio, "MixRatio");
}

void cMaterial_Glass::CustomCtor() {
    SetRange(RefractionDepth, 0.1f, 0.0f, 1.0f);
    // The one slider with a range below zero, from -2 to 0.
    SetRange(ReflectionDepth, -1.5f, -2.0f, 0.0f);
    Color.Color = cColor(0.4f, 0.4f, 1.0f, 1.0f);
    SetRange(AmbientCoeff, 0.2f, 0.0f, 1.0f);
    SetRange(DiffuseCoeff, 3.0f, 0.0f, 5.0f);
    SetRange(MixRatio, 1.0f, 0.0f, 1.0f);
    Created = false;
}

void cMaterial_Glass::Create() {
    if (!Created) ReCreate();
}

void cMaterial_Glass::ReCreate() {
    Free();
    Created = true;
}

cColor cMaterial_Glass::GetColor() const { return Color.GetModulated(); }

} // namespace comms
