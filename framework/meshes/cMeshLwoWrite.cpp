#include "framework/meshes/cMeshLwo.h"

namespace comms {

// The writer replaces this body; until then nothing is written.
void cMeshLwo::Encode(cMeshConatainer&, cData*) {}

} // namespace comms
