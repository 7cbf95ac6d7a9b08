#include "framework/classes/cSamplerState.h"

#include "framework/classes/_cIndex.h"
#include "framework/classes/cClassHooks.h"
#include "framework/classes/cEnums.h"

#include <iterator>

namespace comms {

namespace {

constexpr const char* kFilters[] = {"Nearest", "Linear", "Bilinear", "Trilinear", "Bilinear Aniso", "Trilinear Aniso"};
constexpr const char* kAddressModes[] = {"Wrap", "Clamp"};

template <int N>
cEnum* Refilled(const char* name, const char* const (&names)[N]) {
    cEnum* values = cEnums::Get(name);
    if (values == nullptr) return nullptr;
    values->Clear();
    for (const char* entry : names) values->Add(entry);
    return values;
}

// Found by name (filled when new) for registration.
template <int N>
cEnum* Filled(const char* name, const char* const (&names)[N]) {
    cEnum* values = cEnums::Get(name);
    return values != nullptr && values->Values.Count() == 0 ? Refilled(name, names) : values;
}

} // namespace

const char* cSamplerState::FilterName(int filter) {
    return filter >= 0 && filter < static_cast<int>(std::size(kFilters)) ? kFilters[filter] : "";
}

const char* cSamplerState::AddressModeName(int mode) {
    return mode >= 0 && mode < static_cast<int>(std::size(kAddressModes)) ? kAddressModes[mode] : "";
}

void cSamplerState::RegisterMemberTable() {
    // Each member record owns its own member type.
    const auto index = [this](int* member, const char* name, cEnum* values) {
        RegisterOneMember(new _cIndex, member, name, values, GetClassName(), false, 0xFFFFFFFFu);
    };
    index(&Filter, "Filter", Filled("cSamplerState_Filter", kFilters));
    cEnum* modes = Filled("cSamplerState_AddressMode", kAddressModes);
    index(&s, "s", modes);
    index(&t, "t", modes);
    index(&r, "r", modes);
}

void cSamplerState::CustomCtor() {
    Refilled("cSamplerState_Filter", kFilters);
    Refilled("cSamplerState_AddressMode", kAddressModes);
}

int cSamplerState::GetSamplerStateID() const { return cClassHooks::SamplerState(Filter, s, t, r); }

cStr cSamplerState::ToString(bool* done) {
    if (done != nullptr) *done = true;
    return cStr::Format(" (%s, %s, %s, %s)", FilterName(Filter), AddressModeName(s), AddressModeName(t),
                        AddressModeName(r));
}

} // namespace comms
