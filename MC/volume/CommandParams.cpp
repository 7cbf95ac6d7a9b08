/*
 * Registers the fields of the volume command dialogs for reflection and keeps the resample
 * dialog's count and scale in step. Each `RegisterMembers` hands its own static flag to
 * `BeginMemberRegistration` and stops when that declines. Option lists are filled before the
 * members that refer to them.
 */
#include "MC/volume/CommandParams.h"

#include "ClassEngine/reflection/CtrlSliders.h"

#include <cmath>
#include <cstring>

namespace {

// Fills a list only while it is empty, so the import and export dialogs can both ask for "BITNESS"
// without doubling it. Each item's value is the amount before it is added, hence 0, 1, 2 in order.
void FillEnum(const char* name, std::initializer_list<const char*> items) {
    Enumerator* e = ENUM.Get(name);
    if (e == nullptr || e->GetAmount() != 0) return;
    for (const char* item : items) e->Add(item, static_cast<unsigned>(e->GetAmount()));
}

void FillBitness() { FillEnum("BITNESS", {"#8-bit", "#16-bit", "#32-bit float"}); }

} // namespace

void ResampleParams::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    FillEnum("ResmQuality", {"rsLinear", "rsRough", "rsGood", "rsSmooth"});
    ReadOnlyMode = true;
    REG_MEMBER_EX(_int, InitialPolycount, "!InitialPolycount", nullptr, 0xFFFFFFFF);
    REG_MEMBER(_int, RequiredPolycount);
    // Static, because registration receives its address.
    static CtrlFSliderRange scale{0.25f, 4, 0, 0, 0};
    REG_MEMBER_EX(CtrlFSlider, ResamplingScale, "ResamplingScale", &scale, 0xFFFFFFFF);
    StaticMode = true;
    REG_ENUM(_index, ResamplingQuality, "ResmQuality");
}

bool ResampleParams::OnChangeMember(BaseClass*, void*, void*, const char* memberName) {
    if (memberName == nullptr) return false;
    if (std::strcmp(memberName, "ResamplingScale") == 0) {
        if (ResamplingScale <= 0) ResamplingScale = 0.01f;
        // The count grows with the square of the scale and is truncated: 1000 at scale 1.5 gives
        // 2250.
        RequiredPolycount = static_cast<int>(InitialPolycount * ResamplingScale * ResamplingScale);
        return true;
    }
    // The inverse of the branch above: asking for 4000 from 1000 gives ratio 4 and scale 2.
    if (std::strcmp(memberName, "RequiredPolycount") == 0) {
        // Single precision, as the count follows the scale; no count to compare with leaves it.
        const float ratio = InitialPolycount != 0 ? static_cast<float>(RequiredPolycount) / static_cast<float>(InitialPolycount) : 0;
        // A required count of zero or a negative ratio keeps the previous scale.
        if (ratio > 0) ResamplingScale = std::sqrt(ratio);
        return true;
    }
    return false;
}

void ImportVoxParams::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    FillBitness();
    REG_ENUM(_index, Bits, "BITNESS");
    REG_MEMBER(_int, SizeX);
    REG_MEMBER(_int, SizeY);
    REG_MEMBER(_int, SizeZ);
    REG_MEMBER(_int, HeaderSize);
    static CtrlFSliderRange slice{0, 100, 0, 0, 0};
    REG_MEMBER_EX(CtrlFSlider, SlicePosition, "SlicePosition", &slice, 0xFFFFFFFF);
}

void ExportVoxParams::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    FillBitness();
    REG_ENUM(_index, Bits, "BITNESS");
}

// One object of each for the whole run, starting at the header's 2 and 4.
ExtrudeParams ExtrudP;
HullParams HullP;

void ExtrudeParams::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    static CtrlFSliderRange extrusion{0, 10, 2, 1, 0};
    REG_MEMBER_EX(CtrlFSlider, Extrusion, "Extrusion", &extrusion, 0xFFFFFFFF);
}

void HullParams::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    static CtrlFSliderRange thickness{0, 10, 4, 1, 0};
    REG_MEMBER_EX(CtrlFSlider, EdgeThickness, "EdgeThickness", &thickness, 0xFFFFFFFF);
}
