// The hooks through which the frame step and the undo code reach the stroke core.
#include "paint/modificator/StrokeCoreInstall.h"

#include "paint/brush/points/PaintPointHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/SurfaceModificator.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/PaintUndoState.h"
#include "ui/tools/UndoHooks.h"

// Connects the frame step, both undo paths and the point routines to the stroke core through
// function pointers, so those callers need no direct call into it.
void InstallStrokeCoreHooks() {
    using SM = SurfaceModificator;
    FrameStepHooks::SurfaceModificatorSet = [](float radius) { SM::Set(&PMS, radius); };
    FrameStepHooks::KillBackup = SM::KillBackup;
    UndoHooks::KillStrokeBackup = SM::KillBackup;
    // Clears the vertex backup alone; KillBackup also resets cell flags and hands over the face
    // history.
    ToolUndoHooks::ClearVertexBackup = [] { SM::Backup.reset(); };
    PaintPointHooks::StrokeStartValue = [](int face, int column, int row) -> const OneLayerPoint* {
        PolyMesh& m = SM::M != nullptr ? *SM::M : PMS;
        if (face < 0 || face >= m.Faces.NValues) return nullptr;
        const OneFace& f = m.Faces[face];
        if (column < 0 || row < 0 || column >= f.TexW || row >= f.TexH) return nullptr;
        const OneLayerPoint* start = m.GetFaceHistory(unsigned(face), nullptr);
        // Points lie row by row: column 3 of row 2 in a face 16 wide is entry 35.
        return start != nullptr ? start + column + row * f.TexW : nullptr;
    };
}
