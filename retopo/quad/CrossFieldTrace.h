/// The developer hook of the cross field: a traced field line drawn from the pen position when
/// a developer points `CF` at a field.
#pragma once

class CrossField;
namespace comms {
class cMeshConatainer;
}

/// The field `testQu2` traces in; nothing in the program sets it.
extern CrossField* CF;

/// Draws the first five segments of the field line from the pen position (voxel sculpt tool
/// active and `CF` set only).
void testQu2();
/// Has no effect.
void TestMesh(comms::cMeshConatainer* mesh);
