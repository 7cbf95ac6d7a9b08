/*
 * Turns the curve's mode into the pair of callbacks that receive the stroke's points, and sets the
 * freeze inversion for the freeze mode until the stroke ends.
 */
#include "tools/curves/CurveStrokeSetup.h"

#include "framework/platform/KeyState.h"
#include "paint/brush/GeneralPen.h"
#include "tools/curves/CurveToolHooks.h"

CurveStrokeCallbacks ChooseStrokeCallbacks() {
    using H = CurveToolHooks;
    switch (CurveTool::WhatToDo) {
    case 1: return {H::EraserModifyPoint, H::EraserModifyPointPL};
    case 2:
        // Ctrl is sampled once, when the callbacks are chosen.
        if (H::SetInvFreeze != nullptr) H::SetInvFreeze(_CTRL());
        return {H::FreezeModifyPoint, H::FreezeModifyPointPL};
    // The plane modes replace only the vertex callback; texels get the ordinary pen.
    case 3: return {CurveTool::ModifyPointPlane, GeneralPen::ModifyPointPL};
    case 4: return {CurveTool::ModifyPointAbsolute, GeneralPen::ModifyPointPL};
    default: return {GeneralPen::ModifyPoint, GeneralPen::ModifyPointPL};
    }
}

void EndStrokeCallbacks() {
    if (CurveToolHooks::SetInvFreeze != nullptr) CurveToolHooks::SetInvFreeze(false);
}
