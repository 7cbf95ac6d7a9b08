/// The open dialogs of the model commands: their filters, all built from the mesh codecs that
/// can import, default extension "obj", start folder remembered under "OPENOBJ".
#pragma once

#include <cstddef>
#include <string>

/// The filter of a model dialog: the extension list as name and patterns (`Import`), the same
/// with scene files added (`ImportOrScene`, a merge), the name followed by " files"
/// (`Reference`), or the name list as its own patterns (`Listed`).
enum class ModelFilter { Import, ImportOrScene, Reference, Listed };

/// Shows the model open dialog in `folder` (the command's own buffer of `size` bytes); true with
/// the chosen path.
bool ChooseModelFile(ModelFilter filter, char* folder, std::size_t size, std::string& path);
