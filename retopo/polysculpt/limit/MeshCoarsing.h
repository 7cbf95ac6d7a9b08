/// The coarsening of a polygon mesh held in a mesh container, used by the unified export.
#pragma once

namespace comms {
class cMeshConatainer;
}

/// Coarsens the container's polygon mesh in place.
void PerformCoarsing(comms::cMeshConatainer& mesh);
