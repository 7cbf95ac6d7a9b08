/// Render meshes made once from a polygon mesh container, drawn every frame by the room's
/// previews and debug views.
#pragma once

class StaticMesh;
namespace comms {
class cMeshConatainer;
}

/// A new flat-shaded render mesh of the container's polygons, owned by the caller: one vertex per
/// polygon corner with the polygon's normal, u = 1 on polygons of objects named "..._negative...",
/// polygons fanned, shader "mpreview"; of a stream longer than 2,800,000 records only every k-th
/// polygon is kept. Null when no polygon of three or more corners exists; a polygon naming a
/// position the container lacks is left out.
StaticMesh* CreateStaticFromRawMesh2(comms::cMeshConatainer* mesh);
