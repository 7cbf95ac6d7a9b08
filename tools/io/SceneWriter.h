/// The writer of the native scene file: the paint mesh's blocks, then the save chunks of every
/// installed tool, into a file beside the target that replaces it only once complete.
#pragma once

#include "framework/core/cStr.h"

class BinStream;
class PolyMesh;

/// The absolute path of the last scene file written; empty at start.
extern comms::cStr LastSavedHRBFile;

/// `PolyMesh::SaveMesh`: writes `mesh` and the tools' chunks to `path`. True when the finished
/// file stands at the target; on failure the old file stays, the user has been told (with the
/// path), no recent-file entry is made and the scene stays marked as changed.
bool SaveMesh(PolyMesh& mesh, const char* path);

/// The file alone: writes `mesh` and the tools' chunks to `path` as `SaveMesh` does, but records
/// nothing (no last saved path, no recent-file entry, no saved mark), as a backup must. True when
/// the finished file stands at the target, whose absolute path then goes to `written` (if given).
bool WriteSceneFile(PolyMesh& mesh, const char* path, comms::cStr* written = nullptr);

/// The paint-mesh blocks and the tools' chunks, in file order, into any stream.
void WriteSceneBlocks(PolyMesh& mesh, BinStream& out);
