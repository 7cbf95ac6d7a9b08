/// Conversions between a volume's surface and the triangle-mesh library's `BasicMesh`, whose
/// coordinates are 256 times the volume's.
#pragma once

class BasicMesh;
class VolumeObject;
namespace comms {
class cMat4;
class cMeshConatainer;
}

/// Adds one vertex per shared surface vertex of the volume (its global id, the position through m
/// times 256) and every cell triangle; `flip` exchanges the second and third corner.
void VO2BM(VolumeObject* volume, const comms::cMat4& m, BasicMesh& out, bool flip);
/// Appends one object (no name, identity) with one default surface: the vertices divided by 256
/// and every triangle as a three-corner polygon; `flip` exchanges the second and third corner.
void BM2MC(BasicMesh& in, comms::cMeshConatainer& out, bool flip);
