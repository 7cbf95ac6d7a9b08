// Stand-in until the retopology tool's commands land: deleting the current stroke.
#include "retopo/tools/UV_map_Tool.h"
#include "retopo/tools/UVUndo.h"

void DelRetopoStroke() {
    UV_Undo::Drop(false);
    uvtool()->Strokes.DelCurStroke();
}
