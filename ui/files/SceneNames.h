/// The scene's file name as the save commands keep it in `LastMeshName`, the scene file dialog
/// and the numbering of incremental saves.
#pragma once

#include <string>

/// The next numbered name: the extension is dropped; a stem ending in "_" and exactly three
/// digits counts on ("a_001" gives "a_002.hrb", "a_999" gives "a_1000.hrb"), any other stem
/// gets "_001" ("a_1000" gives "a_1000_001.hrb"). Empty when the name has no stem.
std::string IncrementedSceneName(const std::string& name);

/// Copies `path` into `LastMeshName`. A path longer than the 511 characters it holds is
/// refused with a message naming it, and `LastMeshName` stays as it was.
bool StoreMeshName(const std::string& path);

/// The scene file dialog ("*.hrb", folder `tempsm` remembered under "SAVEMESH"), as a save or
/// an open dialog; true with the chosen path.
bool ChooseSceneFile(bool save, std::string& path);
