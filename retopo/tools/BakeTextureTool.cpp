// The baking tool's menu command and dialog, its persisted settings, the names of the maps it
// writes, and the state shared with a running bake.
#include "retopo/tools/BakeTextureTool.h"

#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "paint/brush/TexturePattern.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Runs the bake from the user's side: it loads the stored settings, shows the dialog, saves the
// accepted choices, reads the target mesh and hands it to the bake proper. The globals defined
// here carry state between this tool and the code that samples or waits during a run. The
// remaining functions are helpers for that run: they build a file name per UV set and fill texel
// buffers with one value.
constexpr const char* kStateFile = "ToolsPresets/BakeTexture.xml";

} // namespace

BakeTextureTool m_BakeTexture;
BakeTextureTool* CurBTool = nullptr;
std::atomic<bool> PauseThread{false};
bool global_bf_hull = false;

BakeTextureTool::BakeTextureTool() = default;
BakeTextureTool::~BakeTextureTool() {
    // Only the tool that is current clears the pointer, so destroying another instance does not
    // disturb a running one.
    if (CurBTool == this) CurBTool = nullptr;
}

void BakeTextureTool::LoadState() { Params.SafeReadFromFile(kStateFile); }

void BakeTextureTool::SaveState() { Params.WriteToFile(kStateFile); }

int BakeTextureTool::PerformTextureBaking(const char* meshFile) {
    LoadState();
    FillTextureSizeEnum();
    // The presets come after `LoadState`, which would otherwise overwrite them. Once the dialog is
    // accepted they are saved along with the other settings.
    if (meshFile != nullptr && meshFile[0] != 0) {
        Params.SmoothMesh = true;
        Params.PreservePositionsWhileSmoothing = true;
        Params.UseCurrentLoPolyMesh = false;
        Params.UseOriginalPositions = false;
        Params.MeshName.Assign(meshFile);
    }
    if (OkCancel.NValues == 0) InitStdButtons();
    // Any result but 1 counts as cancelled and leaves the settings file as it was, though `Params`
    // keeps the edited values.
    if (ShowModalMessageBox(TextManager::GetText("BAKE_TOOL_HINT"), TextManager::GetText("BAKE_TOOL"), OkCancel, 0,
                            &Params, nullptr, nullptr) != 1)
        return 1;
    SaveState();
    OutTexList out = OutTexList::From(Params);
    comms::cMeshConatainer* container = nullptr;
    const char* name = Params.MeshName.GetText();
    // With the current mesh chosen or no name given, `container` stays null, which makes the bake
    // use a copy of the scene mesh.
    if (!Params.UseCurrentLoPolyMesh && name[0] != 0) {
        // A file that cannot be read is refused by name: baking another mesh under the user's
        // map names would pass a failure off as a result.
        container = comms::cMeshIO::LoadMesh(name);
        if (container == nullptr) {
            std::string text = TextManager::GetText("BAKE_MESH_UNREADABLE");
            text += "\n";
            text += name;
            ShowInfoBox(text.c_str(), TextManager::GetText("BAKE_TOOL"));
            return 0;
        }
    }
    // The flag is global and holds the dialog's choice only while the bake runs; it goes back to
    // false before returning. The container is owned here and is freed only after the bake has
    // finished with it.
    global_bf_hull = Params.PreferOuterDetails;
    PerformTextureBaking(container, out);
    global_bf_hull = false;
    delete container;
    return 0;
}

std::string SafeFileNamePart(const char* name) {
    std::string out = name != nullptr ? name : "";
    for (char& c : out) {
        // Without the cast, bytes above 127 would be negative where char is signed, pass the test
        // for control characters and turn into "_".
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || std::strchr("/\\:*?\"<>|", c) != nullptr) c = '_';
    }
    // The length never changes: "a/..b" becomes "a_..b" and then "a___b".
    for (size_t at = out.find(".."); at != std::string::npos; at = out.find("..", at)) out.replace(at, 2, "__");
    return out;
}

void BakeTextureTool::MakeTName(_str& result, const char* name, PolyMesh* mesh, int uvSet, int uvSetCount) {
    if (uvSetCount == 1 || name == nullptr) {
        result.Assign(name != nullptr ? name : "");
        return;
    }
    const std::string path = name;
    const size_t slash = path.find_last_of("/\\");
    const size_t stem = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = path.find_last_of('.');
    // A dot in the folder part is no extension: "v1.2/color" has its dot at 2, before the stem at
    // 5, so the extension is empty.
    if (dot == std::string::npos || dot < stem) dot = path.size();
    std::string setName;
    if (mesh != nullptr && uvSet >= 0 && uvSet < mesh->UVSets.NValues && mesh->UVSets[uvSet] != nullptr)
        setName = SafeFileNamePart(mesh->UVSets[uvSet]->Name.GetText());
    const std::string folder = path.substr(0, stem), base = path.substr(stem, dot - stem), ext = path.substr(dot);
    std::string out;
    // The 2 extra characters are the underscore and the terminating zero that `snprintf` writes;
    // the zero is cut off again below. "maps/color.tga" with the set "Body" gives
    // "maps/color_Body.tga".
    out.resize(folder.size() + base.size() + setName.size() + ext.size() + 2);
    std::snprintf(&out[0], out.size(), "%s%s%s_%s%s", "", folder.c_str(), base.c_str(), setName.c_str(), ext.c_str());
    out.resize(out.size() - 1);
    result.Assign(out.c_str());
}

void setdwords(unsigned* p, int n, unsigned v) {
    for (int i = 0; i < n; ++i) p[i] = v;
}

void setfloats(float* p, int n, float v) {
    for (int i = 0; i < n; ++i) p[i] = v;
}
