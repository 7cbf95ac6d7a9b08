// The stamp stroke mode: while the button is held, each frame takes the previous stamp back and
// lays it again, so one stamp follows the pen instead of a trail.
#include "paint/tools/StdPenTool.h"

#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/StrokePass.h"
#include "paint/modificator/SurfaceModificator.h"
#include "ui/widgets/Widgets.h"

bool PenPress6 = false;

void ProcessStampMode() {
    if (!Widgets::lPressed) PenPress6 = false;
}

void OnStampModeDraw() {
    if (GeneralPen::PenPressureType != 6) return;
    if (PenPress6) {
        DrawMod.RestoreBackup();
        // Twice, so that the previous and the current pen position both stand on the current
        // point: the stamp is laid as a spot, not as a segment from the last frame.
        SurfaceModificator::Set(&PMS, SurfaceModificator::Radius);
        SurfaceModificator::Set(&PMS, SurfaceModificator::Radius);
    }
    PenPress6 = true;
}
