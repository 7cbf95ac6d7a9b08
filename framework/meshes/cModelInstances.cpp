// The core's model templates built over `comms::cModel`: collision triangles taken from a model
// and the iso-surface extractor that writes into one.
#include "framework/core/cCollisionMesh.h"
#include "framework/core/cIsoSurface.h"
#include "framework/meshes/cModel.h"

namespace comms {

template void cCollisionMesh::AddModel<cModel>(const cModel& model, const cMat4& m, int tag);
template class cIsoSurface<cModel>;

} // namespace comms
