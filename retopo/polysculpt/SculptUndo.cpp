// The sculpt pool's undo step: the first position and selection degree of every vertex changed
// since the last step, written as one "VERT" record (or, with no move, one "VSEL" record).
#include "retopo/polysculpt/SculptPool.h"

#include "paint/modificator/SurfaceModificator.h"
#include "retopo/polysculpt/SculptMeshWalk.h"

void SculptPool::AddVeretexToUndo(int vertex) {
    PolyMesh& m = PMS;
    if (vertex < 0 || vertex >= m.Verts.NValues) return;
    if (UndoPos.get(vertex, 0, false) == nullptr) UndoPos.add(vertex, VertexPosition(m, vertex));
    if (vertex < VertMarks.NValues) VertMarks[vertex] = 1;
}

void SculptPool::AddSelToUndo(int vertex) {
    if (vertex < 0 || vertex >= SelDegree.NValues) return;
    if (UndoSel.get(vertex, 0, false) == nullptr) UndoSel.add(vertex, SelDegree[vertex]);
}

void SculptPool::TryUndo() {
    SurfaceModificator::Backup.reset();
    if (!HashEmpty(UndoFaces)) {
        hash_context ctx;
        UndoFaces.start_scan(ctx);
        while (const unsigned* f = UndoFaces.next(ctx)) PMS.InvalidateFaceGeometry(*f, true, true);
        UndoFaces.reset();
    }
    if (!HashEmpty(UndoPos)) {
        // A step that both moved vertices and changed the selection keeps only the moves.
        VertUndo::Drop(UndoPos);
        UndoPos.reset();
        UndoSel.reset();
    } else if (!HashEmpty(UndoSel)) {
        VertSelUndo::Drop(UndoSel);
        UndoSel.reset();
    }
}
