// The scene paint mesh as the program wires it at start-up: every hook it answers is installed.
#include "app/Startup.h"

#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/WholeVolumeHooks.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/PaintUndoState.h"
#include "ui/tools/ToolHooks.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Runs the start-up wiring once, then compares hook pointers from four hook groups with null; none
// is called, so a pass shows that something is assigned, not that it works.
TEST(PaintMeshStartup, StartupInstallsTheSceneMeshHooks) {
    // Must come before the table, whose entries are evaluated as it is built: a hook assigned
    // later would still read as missing.
    InstallStartupHooks();
    using U = PaintMeshUndoHooks;
    using F = FrameStepHooks;
    // Keeping the comparison's result instead of the pointer lets hooks of any signature share one
    // array; a hook not listed here goes unchecked.
    const std::pair<const char*, bool> hooks[] = {
        {"FaceCount", U::FaceCount != nullptr},
        {"Face", U::Face != nullptr},
        {"Vertex", U::Vertex != nullptr},
        {"Corner", U::Corner != nullptr},
        {"FaceCorners", U::FaceCorners != nullptr},
        {"ResizeFace", U::ResizeFace != nullptr},
        {"InvalidateFaceGeometry", U::InvalidateFaceGeometry != nullptr},
        {"InitClassList", F::InitClassList != nullptr},
        {"ClearScene", F::ClearScene != nullptr},
        {"HasFaces", F::HasFaces != nullptr},
        {"SceneHasVertices", F::SceneHasVertices != nullptr},
        {"CurrentLayer", F::CurrentLayer != nullptr},
        {"FaceState2", F::FaceState2 != nullptr},
        {"SetActiveAABB", F::SetActiveAABB != nullptr},
        {"GetActiveAABB", F::GetActiveAABB != nullptr},
        {"SceneMeshBox", ToolRegistryHooks::SceneMeshBox != nullptr},
        {"SceneScale", LayerTreeHooks::SceneScale != nullptr},
        {"HidePaintMesh", WholeVolumeHooks::HidePaintMesh != nullptr},
        {"RestorePaintMesh", WholeVolumeHooks::RestorePaintMesh != nullptr},
    };
    // EXPECT lets the loop go on after a failure, so one run names each missing hook.
    for (const auto& [name, installed] : hooks) EXPECT_TRUE(installed) << name;
}

} // namespace
