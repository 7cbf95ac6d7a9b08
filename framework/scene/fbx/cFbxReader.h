/// Reading FBX files, binary (6100 to 7500) and ASCII, into a node tree. Input is hostile: every
/// size is checked against the file, nesting is bounded, and a damaged file yields no tree.
#pragma once

#include "framework/scene/fbx/cFbxNode.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace comms {

class cFbxReader {
public:
    enum Result { Ok = 0, CantOpen, Damaged };

    /// Reads the file into `tree`. On failure the tree is left empty and `error` (when given)
    /// says what was wrong; nothing is logged.
    static Result Read(const char* path, cFbxTree* tree, std::string* error);
    /// The same for bytes in memory.
    static Result ReadMemory(const uint8_t* data, size_t size, cFbxTree* tree, std::string* error);
    /// `Read` that logs one warning on failure: "Unable to open file \"<path>\"" or "Unable to
    /// import file \"<path>\"", the log's line end, then the reason. True when the tree was read.
    static bool Load(const char* path, cFbxTree* tree);

    /// Deepest nesting of nodes accepted; deeper files are refused as damaged.
    static constexpr int MaxDepth = 256;
};

} // namespace comms
