/// `CurveNavy`: the curve tool's navigation acceptor. The tool panel's navigation control moves,
/// turns and scales the curve's points through it; it keeps no transform of its own.
#pragma once

#include "ui/tools/NavyAcceptor.h"

class CurveTool;

class CurveNavy : public NavyAcceptor {
public:
    explicit CurveNavy(CurveTool* tool) : Tool(tool) {}
    /// Turns the curve about its centre so that its first point turns by angle x 32 degrees
    /// (about the view axis on the model, the Z axis in the UV layout).
    void tex_rotate(float x, float y, float angle) override;
    /// Moves the curve by a drag of (dx, dy) window pixels.
    void tex_translate(float dx, float dy) override;
    /// Scales the curve about its centre by sx.
    void tex_scale(float x, float y, float sx, float sy) override;

    CurveTool* Tool;
};
