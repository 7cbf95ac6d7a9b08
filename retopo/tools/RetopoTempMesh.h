/// The temporary model files through which the retopology mesh reaches the scene and the placed
/// pieces: unique names in the user folder's "Temp/", written by the mesh codecs and removed
/// (with their side files) when done.
#pragma once

#include <string>

namespace comms {
class cMeshConatainer;
}

/// Writes `mesh` to a new file "Temp/<stem>-<process>-<n>.obj" of the user folder; its path, or
/// "" (with a warning naming the file) when it could not be written.
std::string WriteTempMesh(comms::cMeshConatainer& mesh, const char* stem);
/// Removes the temporary file and the material file the OBJ codec wrote beside it.
void RemoveTempMesh(const std::string& path);
