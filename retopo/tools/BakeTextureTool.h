/// `BakeTextureTool`: the texture baking tool. One menu command opens the baking dialog and bakes
/// the scene (paint mesh and voxel volume) onto the UV layout of a target mesh, writing colour,
/// specular, normal and displacement maps; the same tool projects the scene onto another paint
/// mesh's layers. The shared state of a running bake (`CurBTool`, `PauseThread`, `global_bf_hull`).
#pragma once

#include "retopo/tools/BakeParams.h"
#include "ui/tools/BasicTool.h"

#include <atomic>
#include <memory>
#include <vector>

class PolyMesh;
class TexturePattern;
namespace comms {
class cMeshConatainer;
}

/// How a bake ended.
enum class BakeOutcome {
    Done,        // every UV set baked and its maps written
    NoTarget,    // no target faces: nothing written
    Broken,      // the user broke it: the current UV set's maps are not written
    NoMemory,    // the buffers could not be had: nothing written
    BadMeshFile  // the target mesh file could not be read: nothing written
};

class BakeTextureTool : public BasicTool {
public:
    BakeTextureTool();
    ~BakeTextureTool() override;

    BakeParams Params;
    /// The textures loaded for render targets that show an external image (owned).
    std::vector<std::unique_ptr<TexturePattern>> LoadedPatterns;
    /// Per render target of the source mesh: its loaded pattern, or null.
    std::vector<TexturePattern*> TargetPatterns;
    /// Projections write normals (not depth) into the destination layers.
    bool ProjectNormals = false;

    const char* GetHint() override { return "BAKE_TOOL_HINT"; }
    const char* GetMessage() override { return "BAKE_TOOL"; }
    int GetMenuCategory() override { return 2; }
    bool CheckIfInToolPanel() override { return false; }
    int GetNumCommands() override { return 1; }
    void PerformCommand(int) override { PerformTextureBaking(static_cast<const char*>(nullptr)); }
    const char* GetCommandMessage(int) override { return "BAKE_TOOL"; }
    const char* GetCommandHint(int) override { return "*BAKE_TOOL_HINT"; }

    /// The dialog's settings from / to "ToolsPresets/BakeTexture.xml".
    void LoadState();
    void SaveState();
    /// The dialog entry point; with a mesh file (the retopology tool's temporary mesh) the target
    /// and smoothing members are preset first. Nonzero when the dialog was cancelled.
    int PerformTextureBaking(const char* meshFile);
    /// The bake proper onto the mesh of `mesh`, or onto a copy of the scene mesh when null.
    BakeOutcome PerformTextureBaking(comms::cMeshConatainer* mesh, OutTexList& out);

    /// The file name of one map for UV set `uvSet`: `name` itself for a single set, else
    /// "folder/base_<set name>.ext" with the set's name made safe for a file name.
    static void MakeTName(_str& result, const char* name, PolyMesh* mesh, int uvSet, int uvSetCount);

    /// Loads the external textures of the mesh's render targets; `ClearTPRTS` frees them.
    void PrepareTPRTS(PolyMesh* mesh);
    void ClearTPRTS();
    /// The pattern of render target `rt` of the source mesh, or null.
    TexturePattern* PatternOf(int rt) const;
    /// Projects `src` (and the voxel volumes) onto the paint layers of `dst`.
    void ProjectMeshOnOtherMesh(PolyMesh* src, PolyMesh* dst);
};

/// Part of a UV set's name that may stand in a file name: separators, "..", control and
/// reserved characters become "_"; an empty result stays empty.
std::string SafeFileNamePart(const char* name);

void setdwords(unsigned* p, int n, unsigned v);
void setfloats(float* p, int n, float v);

extern BakeTextureTool m_BakeTexture;
/// The tool whose bake or projection runs; its patterns are read by the samplers.
extern BakeTextureTool* CurBTool;
/// Set while the break question is shown: the bake's workers wait between faces.
extern std::atomic<bool> PauseThread;
/// Prefer the outer surface among several hits of a texel's ray (the dialog's choice).
extern bool global_bf_hull;
