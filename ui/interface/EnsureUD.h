/// `EnsureUD`: the remembered folder texts of the file commands start as "UserData\", which
/// stands for the user folder's data folder until it is first made a real path.
#pragma once

#include <cstddef>

/// When `path` (a buffer of `size` bytes) holds exactly "UserData\", replaces it in place by the
/// path of the user folder's "UserData/"; any other text stays as it is.
void EnsureUD(char* path, std::size_t size);
