/// The checks a mesh container passes before it is converted into a paint mesh: which polygons
/// the conversion keeps, and whether the stream and its indices can be trusted at all.
#pragma once

#include <string>

namespace comms {
class cMeshConatainer;
}

/// Repeated positions do not make a polygon unusable while this is set (the retopology tool
/// sets it around one of its merges); false by default.
extern bool AcceptWrong;

/// Whether the conversion keeps the polygon whose head record is at `at` of a sound stream:
/// at least three corners, and no position named twice unless `AcceptWrong`.
bool PolygonAccepted(const comms::cMeshConatainer& container, int at);

/// Empty when every head record's corner count fits the stream, every position index names a
/// position, every texture-coordinate and normal index is -1 or names one of its list, and
/// every value is finite; otherwise what is wrong, for a message naming the file.
std::string ContainerDamage(const comms::cMeshConatainer& container);

/// The number of polygons of a sound container that the conversion keeps.
int AcceptedPolygonCount(const comms::cMeshConatainer& container);
