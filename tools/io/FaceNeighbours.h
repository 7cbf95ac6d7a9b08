/// The linking of an imported paint mesh's faces across their shared edges, which the walks of
/// surface points and texels follow from one face into the next.
#pragma once

class PolyMesh;

/// Prepares every face for its first texels and links it with its neighbours: a render target
/// index of -1 becomes -2, the face's texture-space border bits are cleared and its grid becomes
/// 0 x 0; then each of the first four edges of its corner ring names the lowest-numbered other
/// face that has the same edge (by position indices), in the neighbour slot of that edge (edge
/// 0 -> slot 0, edge 1 -> slot 3, edge 2 -> slot 1, edge 3 -> slot 2; -1 where none).
void LinkFaceNeighbours(PolyMesh& mesh);
