// Grabbing the cloth with the mouse: the pick of the cloth under the cursor and the start of a drag.
#include "MC/picking/VoxelPickHooks.h"
#include "MC/sculpt/ClothSim.h"
#include "MC/sculpt/VoxelSculptToolState.h"

// Hitting the cloth's own polygons is not built yet: the cloth is never hit.
bool VoxelSculptToolState::PickCloth(comms::cVec3&, comms::cVec3&, comms::cMeshConatainer*) { return false; }

void VoxelSculptToolState::OnStartDragCloth() {
    const bool picked = VoxelPickHooks::Picked != nullptr && *VoxelPickHooks::Picked;
    if (!picked || VoxelPickHooks::PickPoint == nullptr || mccs.mesh == nullptr) return;
    mccs.grabbing = true;
    mccs.grabList.Clear();
    mccs.grabPoint = *VoxelPickHooks::PickPoint;
    // The vertices under the pen are weighted by the pen shape, which is not reachable yet: none
    // are grabbed.
}
