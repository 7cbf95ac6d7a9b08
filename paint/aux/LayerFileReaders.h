/// The paint layers read back from the layered files that `LayerFiles.h` writes: colours or
/// speculars from a layered PSD, depths from the channels of an EXR, or the whole set named by a
/// "*.layers_xml" file. Layers are matched by name and missing ones are added. Main thread only.
#pragma once

#include <string>

// Each file is read whole before any layer changes: a file that cannot be read, or a PSD without
// layers, is reported with "LAYER_FILE_NOT_READ" and its path and changes nothing. A file that
// is read drops one undo step (the faces, then the layer list) before it is applied.
// Each returns true when the file was read into the layers.

/// Every PSD layer but "Wireframe" into the colour of the paint layer of its name (the last one
/// of that name; a new top layer when none), with the PSD layer's blend mode, or the normal-map
/// blend for a name holding "normalmap".
bool LoadLayersFromPSD(const char* path);
/// The same into the specular; blend modes stay.
bool LoadSpecLayersFromPSD(const char* path);
/// Every EXR channel but "Wireframe" into the depth of the paint layer of its name.
bool LoadLayersFromEXR(const char* path);
/// The layer list of the path, then the colour PSD, specular PSD and depth EXR of the same base
/// name beside it (one that is missing is skipped), then the list once more so that its blend
/// modes, opacities and names win.
bool LoadLayersFromEXRPSD(const char* path);

/// True when the text is one that `PolyMesh::StoreLayersInfo` could have written: a decimal
/// current layer, a newline and XML that parses. Nothing is changed.
bool CheckLayersInfo(const std::string& text);

/// The blend operation of normal-map layers.
constexpr int kNormalMapBlend = 26;
