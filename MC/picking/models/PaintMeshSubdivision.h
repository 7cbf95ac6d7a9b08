/// The subdivision of a model through the paint mesh: the container read into a paint mesh,
/// smoothed there level by level and read back into a new container.
#pragma once

namespace comms {
class cMeshConatainer;
}

/// `levels` Catmull-Clark levels of `mesh` (0 or less: only the round trip): a new container
/// owned by the caller with one position per paint-mesh vertex, its normals, one polygon per
/// face (faces without corners dropped), no texture coordinates, the source's surface names on
/// default surfaces and its object names with identity transforms. Null without the paint
/// mesh's model reading.
comms::cMeshConatainer* SubdivideThroughPaintMesh(comms::cMeshConatainer& mesh, int levels);
