/// The paint layers read back from the layered files that `LayerFiles.h` writes: colours or
/// speculars from a layered PSD, depths from the channels of an EXR, or the whole set named by a
/// "*.layers_xml" file. Layers are matched by name and missing ones are added. Main thread only.
#pragma once

/// Each returns true when the file was read into the layers; a file that cannot be read is
/// reported by name and changes no layer.
bool LoadLayersFromPSD(const char* path);
bool LoadSpecLayersFromPSD(const char* path);
bool LoadLayersFromEXR(const char* path);
bool LoadLayersFromEXRPSD(const char* path);
