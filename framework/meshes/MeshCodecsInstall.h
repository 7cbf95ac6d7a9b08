/// The start-up wiring of the mesh codecs: the codec listing of the core's file-dialog filters
/// and of the volume export, the release of the voxel tool's merge meshes, the native and md5
/// model codecs of the file service and the material names of model files.
#pragma once

namespace comms {

/// Installs the registry's hooks; calling it again changes nothing.
void InstallMeshCodecs();

} // namespace comms
