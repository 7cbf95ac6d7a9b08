// The model import code's services that the paint layers and the voxel tool's subdivision below it call.
#include "tools/io/ModelIOInstall.h"

#include "paint/mesh/PaintMeshHooks.h"
#include "tools/io/ModelReading.h"
#include "tools/io/TangentSpace.h"
#include "tools/io/VertexPositions.h"
#include "ui/interface/FileCommands.h"

void InstallModelIOHooks() {
    PaintMeshHooks::CreateTangentSpace = CreateTangentSpace;
    PaintMeshHooks::InternalReadObj = InternalReadObj;
    FileCommands::ImportPositions = [] {
        ImportPositions();
        return true;
    };
}
