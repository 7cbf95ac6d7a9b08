/// `OptionList`: registers static option variables as members of a reflected host (the options
/// themselves, the options dialog), each line one member of the given kind and save mask.
#pragma once

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/MemberRegistration.h"

class OptionList {
public:
    OptionList(BaseClass* host, unsigned mask) : host(host), mask(mask) {}

    void Group(unsigned next) { mask = next; }
    void Bool(const char* name, bool& field) { Value<_bool>("_bool", name, field); }
    void Int(const char* name, int& field) { Value<_int>("_int", name, field); }
    void Float(const char* name, float& field) { Value<_float>("_float", name, field); }
    void Color(const char* name, unsigned& field) { Value<_color>("_color", name, field); }
    void Texture(const char* name, int& field) { Value<_TextureID>("_TextureID", name, field); }
    void Text(const char* name, _str& field) { Value<_str>("_str", name, field); }
    void Index(const char* name, int& field, const char* enumName) {
        BaseClass::StaticMode = true;
        RegisterEnumMember<_index>(host, "_index", field, name, enumName, mask);
    }
    /// An integer whose extra is an enumerator, shown as a list but saved as a number.
    void IntWithEnum(const char* name, int& field, const char* enumName) {
        BaseClass::StaticMode = true;
        RegisterValueMember<_int>(host, "_int", field, name, ENUM.Get(enumName), mask);
    }
    void ISlider(const char* name, int& field, const CtrlISliderRange& range) {
        BaseClass::StaticMode = true;
        RegisterValueMember<CtrlISlider>(host, "CtrlISlider", field, name, const_cast<CtrlISliderRange*>(&range), mask);
    }
    void FSlider(const char* name, float& field, const CtrlFSliderRange& range) {
        BaseClass::StaticMode = true;
        RegisterValueMember<CtrlFSlider>(host, "CtrlFSlider", field, name, const_cast<CtrlFSliderRange*>(&range), mask);
    }
    template <class T>
    void Object(const char* name, T& member) {
        BaseClass::StaticMode = true;
        RegisterAutoMember(host, member, name, nullptr, mask);
    }

private:
    template <class W, class F>
    void Value(const char* typeName, const char* name, F& field) {
        BaseClass::StaticMode = true;
        RegisterValueMember<W>(host, typeName, field, name, nullptr, mask);
    }

    BaseClass* host;
    unsigned mask;
};

/// Slider ranges that the options and the options dialog share.
inline constexpr CtrlISliderRange kBorderEdgesRange{5, 200};
inline constexpr CtrlFSliderRange kPenSensivityRange{0, 2, 1, 1, 0};
inline constexpr CtrlFSliderRange kCamSpeedRange{0.1f, 5, 1, 1, 0};
