/// The text files of the OBJ writers (model and material file), written through a temporary
/// file beside the target that replaces it only when complete.
#pragma once

#include <cstdio>
#include <functional>

/// Opens a temporary file beside `path`, lets `write` fill it and moves it over `path` when
/// `write` returned true and every byte reached the file. Otherwise the old file stays, nothing
/// is left behind and the failure is shown with the path under the text of `caption`.
bool WriteObjText(const char* path, const char* caption, const std::function<bool(std::FILE* file)>& write);
