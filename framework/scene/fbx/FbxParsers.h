/// The two syntaxes of FBX behind `cFbxReader`: each fills the tree or returns false with the
/// reason in `error`, leaving the tree partly filled for the caller to clear.
#pragma once

#include "framework/scene/fbx/cFbxNode.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace comms {

/// The 21 bytes that open a binary file ("Kaydara FBX Binary", two blanks, a zero).
extern const char kFbxBinaryMagic[21];
/// The 16 bytes that close a complete binary file.
extern const uint8_t kFbxFooterMagic[16];

bool ParseFbxBinary(const uint8_t* data, size_t size, cFbxTree* tree, std::string* error);
bool ParseFbxAscii(const uint8_t* data, size_t size, cFbxTree* tree, std::string* error);

} // namespace comms
