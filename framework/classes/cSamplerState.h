/// `comms::cSamplerState`: reflected texture sampling settings (filter and three address modes)
/// that the class explorer edits and that turn into the renderer's sampler-state id.
#pragma once

#include "framework/classes/cClassGlue.h"

namespace comms {

class cSamplerState : public cClass {
public:
    /// The renderer's filter numbering: 0 "Nearest" ... 5 "Trilinear Aniso".
    int Filter = 0;
    /// Address modes, the renderer's numbering: 0 "Wrap", 1 "Clamp".
    int s = 0;
    int t = 0;
    int r = 0;

    /// Refills the two enumerations; the members keep their values.
    void CustomCtor() override;
    /// The renderer's id for this combination; -1 without a renderer.
    int GetSamplerStateID() const;
    /// " (filter, s, t, r)" by name, for the class explorer; sets `*done`.
    cStr ToString(bool* done) override;
    using cClass::ToString;

    /// The display names of a filter and an address mode; "" outside the numbering.
    static const char* FilterName(int filter);
    static const char* AddressModeName(int mode);

    COMMS_CLASS(cSamplerState) { RegisterMemberTable(); }

private:
    void RegisterMemberTable();
};

} // namespace comms
