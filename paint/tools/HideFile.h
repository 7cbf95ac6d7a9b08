/// The ".hide" file of the cut face tool: the tag "HIDE", the face count N and one byte per
/// face, its visible flag. A file is checked whole (its length against N, N against the mesh)
/// before any face changes.
///
///     std::vector<unsigned char> flags;
///     std::string why;
///     if (ParseHideFile(bytes.data(), bytes.size(), PMS.Faces.NValues, flags, why)) ApplyHideFlags(flags);
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class BinStream;
class PolyMesh;

/// Bytes of a file for `faces` faces.
constexpr long long HideFileSize(long long faces) { return 8 + faces; }
/// Writes the mesh's visible flags in the file's layout.
void WriteHideFile(const PolyMesh& mesh, BinStream& out);
/// Reads a whole file made for a mesh of `faces` faces into one flag (0 or 1) per face; false
/// with `why` set for bytes that are not such a file.
bool ParseHideFile(const unsigned char* data, size_t size, int faces, std::vector<unsigned char>& flags,
                   std::string& why);
/// Gives every face of the scene mesh its flag (which must be one per face); the faces that
/// change are invalidated and the render meshes rebuilt.
void ApplyHideFlags(const std::vector<unsigned char>& flags);
