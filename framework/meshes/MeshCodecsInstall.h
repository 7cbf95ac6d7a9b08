/// The start-up wiring of the mesh codecs: the codec listing of the core's file-dialog filters
/// and of the volume export, and the release of the voxel tool's merge meshes.
#pragma once

namespace comms {

/// Installs the registry's hooks; calling it again changes nothing.
void InstallMeshCodecs();

} // namespace comms
