/// Writing a node tree as binary FBX: records of the tree's version (64-bit from 7500 on), large
/// arrays zlib-compressed, and the footer that marks a complete file.
#pragma once

#include "framework/scene/fbx/cFbxNode.h"

#include <cstdint>
#include <vector>

namespace comms {

class cFbxWriter {
public:
    /// The whole file as bytes.
    static std::vector<uint8_t> ToBytes(const cFbxTree& tree);
    /// Writes the file through a temporary file beside `path` that replaces it only when
    /// complete; false, with one warning naming `path`, when any step fails (the old file stays).
    static bool Write(const char* path, const cFbxTree& tree);
};

} // namespace comms
