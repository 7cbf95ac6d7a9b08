#include "framework/meshes/cMeshLwo.h"

#include "framework/meshes/cMeshConatainer.h"

namespace comms {

cMeshConatainer* cMeshLwo::Decode(cData&) { return new cMeshConatainer; }

} // namespace comms
