/// `MergeQueueElement`: one piece of a merge of several models into a volume, a model and the
/// matrix that places it (`VolumeObject::MergeModelsSymm`).
#pragma once

#include "framework/core/cMat4.h"

namespace comms {
class cMeshConatainer;
}

struct MergeQueueElement {
    comms::cMeshConatainer* Mesh = nullptr;
    comms::cMat4 Matrix = comms::cMat4::Identity;
};
