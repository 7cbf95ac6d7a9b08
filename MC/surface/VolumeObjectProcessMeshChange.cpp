// The frame's take-over of background meshing. Nothing starts a background job yet (the surface
// write-back on the worker has not landed), so there is never a result to take over or discard.
#include "MC/volume/VolumeObject.h"

void VolumeObject::ProcessMeshChange() {}
