// The measure tool's members, its frame step and the length format.
#include "paint/tools/MeasureTool.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/Enumerators.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/render/DrawFrame.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/tools/PenToolHooks.h"
#include "ui/tools/OptionsState.h"

#include <cmath>
#include <cstdio>

// Turns the surface point under the cursor into model coordinates each frame and measures from
// where the button went down to where it is now. The unit choice becomes one factor in
// GeneralPen::MeasureScale, which both the measured length and the printed texts are multiplied
// by. PrintUnit returns pointers into the four text buffers of this global object, so texts needed
// at the same time must use different slots.
MeasureTool m_MeasureTool;

const float MeasureTool::Measures[kUnits] = {1.0f, 1000.0f, 100.0f, 0.001f, 3.28083f, 39.36996f, 1.09361f, 0.0006213712f};
const char* const MeasureTool::MeasNames[kUnits] = {"m", "mm", "cm", "km", "ft", "in", "yd", "mi"};

namespace {

bool ValidUnit(int i) { return i >= 0 && i < MeasureTool::kUnits; }

// Formats by size: the smaller the value, the more decimals.
struct Format {
    float Below;
    const char* Text;
};
// Searched from the top and the first limit above the value wins, so the limits must stay
// ascending. 12.5 passes the limit 10 and stops at 100, printing 12.50; from 1000 on nothing
// matches.
constexpr Format kFormats[] = {{0.00001f, "%f"},  {0.0001f, "%.07f"}, {0.001f, "%.06f"}, {0.01f, "%.05f"},
                               {1.0f, "%.04f"},   {10.0f, "%.03f"},   {100.0f, "%.02f"}, {1000.0f, "%.01f"}};

} // namespace

void MeasureTool::FillMetrics() {
    Enumerator* e = ENUM.Get("METRICS");
    // A filled enumerator is left alone, so a repeated call adds no duplicate names.
    if (e == nullptr || e->GetAmount() != 0) return;
    for (const char* name : {"METERS", "MILLIMETERS", "CENTIMETERS", "KILOMETERS", "FOOTS", "INCHES", "YARDS", "MILES"})
        e->Add(name);
}

void MeasureTool::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    FillMetrics();
    RegisterEnumMember<_index>(this, "_index", SrcValues, "SrcValues", "METRICS", 0xFFFFFFFF);
    RegisterEnumMember<_index>(this, "_index", DstValues, "DstValues", "METRICS", 0xFFFFFFFF);
    // MeasureScale is a static of GeneralPen and not a field of this object, hence the switch
    // before its registration. Likewise Length is registered after ReadOnlyMode is set.
    BaseClass::StaticMode = true;
    RegisterValueMember<_float>(this, "_float", GeneralPen::MeasureScale, "GeneralPen::MeasureScale", nullptr, 0xFFFFFFFF);
    BaseClass::ReadOnlyMode = true;
    RegisterValueMember<_float>(this, "_float", Length, "Length", nullptr, 0xFFFFFFFF);
}

IconInfo MeasureTool::GetIconInfo() {
    IconInfo icon;
    icon.Index = 20;
    return icon;
}

void MeasureTool::CreateInterface(BaseWidget* parent) { PenToolRows::AddClassPanel(parent, "MEASURE_TOOL", this); }

void MeasureTool::UpdateFactor() {
    // The remembered units start at 0 like the chosen ones, so a MeasureScale set elsewhere stays
    // untouched until a unit is changed.
    if (SrcValues == LastSrc && DstValues == LastDst) return;
    if (!ValidUnit(SrcValues) || !ValidUnit(DstValues)) return;
    // From centimetres to millimetres this is 1000 / 100 = 10. An index out of range returns above
    // without being remembered, so the old factor stays in force.
    GeneralPen::MeasureScale = Measures[DstValues] / Measures[SrcValues];
    LastSrc = SrcValues;
    LastDst = DstValues;
}

void MeasureTool::Process() {
    UpdateFactor();
    const MeshPick& pick = PMS.LastPick;
    // Written as a negated comparison so that a NaN scale is rejected too, along with zero and
    // negative ones, before the division.
    if (!pick.Hit || !(PMS.Scale > 0)) return;
    const comms::cVec3 at = pick.Pos / PMS.Scale;
    if (!GeneralPen::LMB) {
        // The start follows the cursor while the button is up, so a press fixes it at the last
        // hovered point. Length keeps its last result meanwhile.
        StartPoint = at;
        return;
    }
    EndPoint = at;
    DrawThickLine(StartPoint * PMS.Scale, EndPoint * PMS.Scale, 0xFFFF0000u, 0xFFFF0000u, 2);
    Length = (EndPoint - StartPoint).Length() * GeneralPen::MeasureScale;
}

const char* GetMeasureName() {
    return ValidUnit(m_MeasureTool.DstValues) ? MeasureTool::MeasNames[m_MeasureTool.DstValues] : "";
}

const char* PrintUnit(float value, int slot) {
    // The double modulo keeps negative slots in range: -1 uses buffer 3, and 5 uses buffer 1.
    char* text = m_MeasureTool.Texts[(slot % 4 + 4) % 4];
    const float v = value * GeneralPen::MeasureScale;
    const char* format = nullptr;
    for (const Format& f : kFormats)
        if (std::fabs(v) < f.Below) {
            format = f.Text;
            break;
        }
    // Large values print as their integer part; "%.0f" of the truncated value is that integer
    // without the overflow of a conversion to int.
    const int n = format != nullptr ? std::snprintf(text, 32, format, double(v))
                                    : std::snprintf(text, 32, "%.0f", double(std::trunc(v)));
    // snprintf returns the length it wanted, which may exceed the buffer. The test keeps the
    // remaining size positive, and a suffix that does not fit is cut off.
    if (n >= 0 && n < 32) std::snprintf(text + n, size_t(32 - n), "%s", GetMeasureName());
    return text;
}

bool PointPositionText(char* out, int size) {
    const MeshPick& pick = PMS.LastPick;
    if (out == nullptr || size <= 0 || !AppOptionsFrameState::ShowCurrentPointPos || !pick.Hit || !(PMS.Scale > 0))
        return false;
    const comms::cVec3 p = pick.Pos / PMS.Scale;
    // Each value gets its own slot because all the pointers are read together in the final
    // snprintf; a shared slot would show the last value twice.
    const char* x = PrintUnit(p.x, 0);
    const char* y = PrintUnit(p.y, 1);
    const char* z = PrintUnit(p.z, 2);
    if (GeneralPen::PenPressureType == 4 || GeneralPen::PenPressureType == 5) {
        // In model units like the coordinates: the length is scaled to the shown unit once, by
        // the format.
        const float length = (pick.Pos - SurfaceModificator::PrevPos).Length() / PMS.Scale;
        std::snprintf(out, size_t(size), "L=%s X=%s Y=%s Z=%s", PrintUnit(length, 3), x, y, z);
    } else {
        std::snprintf(out, size_t(size), "X=%s Y=%s Z=%s", x, y, z);
    }
    return true;
}
