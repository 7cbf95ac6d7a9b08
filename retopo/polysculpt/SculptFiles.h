/// The two stored-selection files of the polygon sculpt tool, as bytes: the vertex-selection file
/// ("vsel": tag "VSEL", the vertex count, one float degree per vertex) and the handler file
/// ("roi": tag "HAND", the vertex count, the handler count, a vertex and a world radius per
/// handler), little-endian, each tag's first character in the word's most significant byte.
/// The parsers treat the bytes as hostile; the file helpers write through a temporary file.
#pragma once

#include <string>
#include <vector>

/// One handler of a handler file.
struct StoredHandler {
    int Vertex;
    float WorldRadius;
};

std::vector<unsigned char> EncodeVertexSelection(const float* degrees, unsigned count);
/// False with `why` set, `degrees` untouched, unless the tag is right, the stored vertex count is
/// `meshVertices`, every degree is present and a finite number.
bool ParseVertexSelection(const unsigned char* data, size_t size, unsigned meshVertices, std::vector<float>& degrees,
                          std::string& why);

std::vector<unsigned char> EncodeHandlers(unsigned meshVertices, const std::vector<StoredHandler>& handlers);
/// False with `why` set, `handlers` untouched, unless the tag is right, the stored vertex count
/// is `meshVertices`, the handler count fits in the bytes and every vertex is on the mesh with a
/// finite radius above 0.
bool ParseHandlers(const unsigned char* data, size_t size, unsigned meshVertices,
                   std::vector<StoredHandler>& handlers, std::string& why);

/// Writes the bytes to a temporary file beside `path` and renames it over; false (reported)
/// when that fails, the old file then kept.
bool WriteSculptFile(const char* path, const std::vector<unsigned char>& bytes);
/// The whole file; false with `why` set when it cannot be read.
bool ReadSculptFile(const char* path, std::vector<unsigned char>& bytes, std::string& why);
