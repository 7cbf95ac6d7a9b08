/*
 * Connects the curve and text tools to the tool framework and to the undo record. Two functions
 * register the global tool objects under their names. The third fills the `ToolUndoHooks` entries:
 * one finds the active curve tool, and the other two copy its points out to parallel arrays and
 * back, index by index.
 */
#include "tools/curves/CurveToolInstall.h"

#include "tools/curves/CurveTool.h"
#include "tools/curves/TextTool.h"
#include "ui/tools/PaintUndoState.h"

#include <cstring>

void InstallCurveTool() { BasicTool::InstallTool(&m_CurveTool, "CurveTool"); }

void InstallTextTool() { BasicTool::InstallTool(&m_TextTool, "TextTool"); }

namespace {

// Radii and depths travel in the record as raw words, so an undo brings back every bit.
unsigned Bits(float v) {
    unsigned u = 0;
    std::memcpy(&u, &v, 4);
    return u;
}

float FromBits(unsigned u) {
    float v = 0;
    std::memcpy(&v, &u, 4);
    return v;
}

} // namespace

void InstallCurveToolUndoHooks() {
    // The void pointer holds a `CurveTool*`, the type the other two hooks cast it back to. It is
    // null when the active tool is of another type.
    ToolUndoHooks::ActiveCurveTool = []() -> void* { return dynamic_cast<CurveTool*>(BasicTool::ActiveTool()); };
    ToolUndoHooks::GetCurvePoints = [](void* tool) {
        const CurveTool& c = *static_cast<CurveTool*>(tool);
        CurvePointArrays a;
        for (int i = 0; i < c.Points.Count(); ++i) {
            a.Positions.push_back(c.Points[i]);
            a.Second.push_back(c.Normals[i]);
            a.PickRadius.push_back(Bits(c.Radii[i]));
            a.Second32.push_back(Bits(c.Depths[i]));
            a.Bytes.push_back(c.Hardness[i]);
        }
        return a;
    };
    ToolUndoHooks::SetCurvePoints = [](void* tool, const CurvePointArrays& a) {
        CurveTool& c = *static_cast<CurveTool*>(tool);
        // The old points go before the lengths are compared, so a record with unequal arrays
        // leaves the curve empty and the spline is not rebuilt.
        c.ClearAllPoints();
        const size_t n = a.Positions.size();
        if (a.Second.size() != n || a.PickRadius.size() != n || a.Second32.size() != n || a.Bytes.size() != n)
            return;
        for (size_t i = 0; i < n; ++i)
            c.InsertPoint(c.Points.Count(), a.Positions[i], a.Second[i], FromBits(a.PickRadius[i]),
                          FromBits(a.Second32[i]), a.Bytes[i]);
        c.CreateSpline();
    };
}
