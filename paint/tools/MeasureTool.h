/// `MeasureTool`: measures the straight distance between two points of the paint mesh (press on
/// the first, drag to the second) in a chosen length unit, and `PrintUnit`, the length format
/// that the viewport's coordinate read-out shares. Installed as "MeasureTool"; main thread only.
#pragma once

#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/cVec3.h"
#include "ui/tools/BasicTool.h"

class MeasureTool : public BasicTool {
public:
    MeasureTool() = default;

    /// Units per metre and the suffix printed after a value, in the order of "METRICS".
    static constexpr int kUnits = 8;
    static const float Measures[kUnits];
    static const char* const MeasNames[kUnits];
    /// Fills the enumerator "METRICS" once ("METERS" ... "MILES").
    static void FillMetrics();

    REFLECTION_NAME(MeasureTool)
    REFLECTION_STORAGE(MeasureTool)
    void RegisterMembers() override;

    float GetPriory() override { return 17; }
    bool IsActive() override { return Active; }
    void Activate() override { Active = true; }
    void DeActivate() override { Active = false; }
    /// The unit factor, then the measurement while the pick hits the paint mesh.
    void Process() override;
    const char* GetHint() override { return "MEASURE_TOOL_HINT"; }
    const char* GetMessage() override { return "MEASURE_TOOL"; }
    const char* GetWorkHint() override { return "MEASURE_TOOL_WORK_HINT"; }
    IconInfo GetIconInfo() override;
    bool RequiresStrips() override { return false; }
    bool RequiresMtl() override { return false; }
    bool RequiresChannel(int) override { return false; }
    void CreateInterface(BaseWidget* parent) override;

    /// Registered as "SrcValues" and "DstValues": indices into "METRICS".
    int SrcValues = 0;
    int DstValues = 0;
    /// The last measured length in shown units ("Length", read-only).
    float Length = 0;
    /// The measured points in model units.
    comms::cVec3 StartPoint = comms::cVec3::Zero;
    comms::cVec3 EndPoint = comms::cVec3::Zero;
    /// The texts of `PrintUnit`, one per slot.
    char Texts[4][32] = {};

private:
    /// `GeneralPen::MeasureScale` from the units, when they changed since the last frame.
    void UpdateFactor();

    bool Active = false;
    int LastSrc = 0;
    int LastDst = 0;
};

extern MeasureTool m_MeasureTool;

/// The suffix of the shown unit ("DstValues"); the empty text for an index out of range.
const char* GetMeasureName();
/// `value` times `GeneralPen::MeasureScale` with 0 to 7 decimals by its size, followed by the
/// unit's suffix. The text stays valid until the same slot (modulo 4) is used again.
const char* PrintUnit(float value, int slot);
/// The statistics line's cursor read-out: "X=... Y=... Z=..." of the point under the cursor in
/// model units, with "L=..." first while a line stroke (pressure types 4 and 5) is drawn.
/// False when the cursor is not over the paint mesh or the read-out is off.
bool PointPositionText(char* out, int size);
