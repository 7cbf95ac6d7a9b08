/// Checks of a cross-field remesh before its quads reach the scene: whether the integer-grid
/// parametrisation kept its area and its scale, and whether the quad mesh is closed where the
/// surface it covers is closed. The commands refuse a result that fails one, naming the reason.
#pragma once

class CrossField;
namespace comms {
class cMeshConatainer;
}

/// The text id of the reason to refuse the solved parametrisation of cf for `target` unit
/// cells, or null when it is sound: "CROSSFIELD_COLLAPSED" when its area is (about) zero or
/// folded onto itself, or when it holds far more or fewer cells than asked for (an earlier pass
/// whose area collapsed leaves its scale so).
const char* ParametrisationFault(CrossField& cf, int target);
/// Edges used by exactly one polygon of the container (corner position indices, either order).
int OpenEdgeCount(const comms::cMeshConatainer& mesh);
/// Whether an edge of the field's triangle mesh has a triangle on one side only.
bool HasOpenEdge(CrossField& cf);
