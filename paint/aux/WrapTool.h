/// `WrapTool`: the paint-room command "WRAP_TOOL" that shifts the whole paint of a mesh made of an
/// N x N grid of equal square quads by whole faces along u and v, wrapping at the edges, so that a
/// texture can be made to tile; the shift is undone through the record "OFST" (`Offset_Undo`).
#pragma once

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/UndoMaster.h"

/// The shift the dialog asks for, kept for the run.
class uv_shift : public BaseClass {
public:
    static inline float u_shift = 0.5f;
    static inline float v_shift = 0.5f;
    static inline bool inv_shift = false;

    REFLECTED_CLASS(uv_shift) {
        static const CtrlFSliderRange range{0, 1, 0.5f, 1, 0};
        BaseClass::StaticMode = true;
        REG_MEMBER_EX(CtrlFSlider, u_shift, "u_shift", const_cast<CtrlFSliderRange*>(&range), 0xFFFFFFFF);
        BaseClass::StaticMode = true;
        REG_MEMBER_EX(CtrlFSlider, v_shift, "v_shift", const_cast<CtrlFSliderRange*>(&range), 0xFFFFFFFF);
        BaseClass::StaticMode = true;
        REG_MEMBER(_bool, inv_shift);
    }
};

class WrapTool : public BasicTool {
public:
    bool CheckIfInToolPanel() override { return false; }
    int GetNumCommands() override { return 1; }
    void PerformCommand(int) override { PerformShift(0, 0, true); }
    int GetMenuItemCategoty(int) override { return 2; }
    const char* GetCommandMessage(int) override { return "WRAP_TOOL"; }
    const char* GetCommandHint(int) override { return "WRAP_TOOL_HINT"; }

    /// Moves the paint by u and v (fractions of the texture, whole faces); `interactive` asks for
    /// the shift and records it for undo. A mesh that is not a square grid of equal square quads
    /// gets the "NO_SQUARE" message and nothing changes.
    void PerformShift(float u, float v, bool interactive);
};

class Offset_Undo : public BasicUndoMaker {
public:
    unsigned int GetMagic() override { return UndoMaster::Tag("OFST"); }
    /// Shifts back by the recorded amounts, recording the opposite shift for redo.
    void Undo(BinStream& stream) override;
    static void Drop(float u, float v);
};

extern WrapTool m_WrapTool;

/// True when (a - b) squared exceeds 1e-10.
bool diffuv(float a, float b);
