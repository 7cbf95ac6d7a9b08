/// The primitive shape's undo steps for a test: kept in the test's folder (its current folder
/// while the steps exist), with the shape's undo maker as the only one, and no question asked.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "MC/primitives/VoxPrimUndo.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "framework/core/CoreHooks.h"
#include "framework/platform/Main.h"
#include "ui/tools/UndoHooks.h"

namespace primundo {

/// Enters `folder` and starts an empty history of shape steps.
inline void Start(const std::string& folder) {
    ASSERT_FALSE(folder.empty());
    ASSERT_EQ(chdir(folder.c_str()), 0);
    if (cMain_WorkPath.IsEmpty()) cMain_WorkPath = folder.c_str();
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
    UndoHooks::FreeMegabytes = [] { return 100000; };
    for (int i = 0; i < UndoMaster::Makers.NValues; ++i) delete UndoMaster::Makers[i];
    UndoMaster::Makers.Clear();
    UndoMaster::RegisterUndoMaker(new VoxPrimUndo);
    UndoMaster::RemoveAllFromDisk();
}

/// Frees the current shape and the steps, and leaves the folder.
inline void Stop() {
    delete VoxelSculptToolState::PrimParam;
    VoxelSculptToolState::PrimParam = nullptr;
    UndoMaster::RemoveAllFromDisk();
    UndoHooks::FreeMegabytes = nullptr;
    comms::cCoreHooks::MessageBox = nullptr;
    if (chdir("/tmp") != 0) ADD_FAILURE() << "left the test folder";
}

} // namespace primundo
