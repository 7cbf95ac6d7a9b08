// The program frees a volume's mesh cells through the hook the surface installs at start-up;
// the surface tests install the same hook, so volumes they drop take their meshes with them.
#include "MC/surface/MCMeshInCell.h"
#include "MC/volume/VolumeHooks.h"

#include <gtest/gtest.h>

namespace {

class MeshCellFreeing : public ::testing::Environment {
public:
    void SetUp() override { VolumeHooks::FreeMeshCell = [](MCMeshInCell* entry) { delete entry; }; }
};

[[maybe_unused]] ::testing::Environment* const kFreeing = ::testing::AddGlobalTestEnvironment(new MeshCellFreeing);

} // namespace
