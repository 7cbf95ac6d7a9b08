/// `QuickStore`: the extracted surface of one volume exactly as its cells hold it (no welding,
/// no decimation, no transform) saved to a mesh file of the format its extension names. A
/// diagnostic export; failures are those of the mesh codecs.
#pragma once

class VolumeObject;

void QuickStore(VolumeObject* volume, const char* fileName);
