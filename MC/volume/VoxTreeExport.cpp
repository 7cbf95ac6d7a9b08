// Exporting volumes as meshes from the layer menu: the whole scene or the current volume in any
// mesh format that can be written, binary STL written directly, and pattern objects for the
// object browser.
#include "ClassEngine/reflection/DString.h"
#include "ClassEngine/reflection/FileWriteBinStream.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/ParallelVOB.h"
#include "MC/volume/VolumeExportHooks.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cTimer.h"
#include "ui/widgets/MessageBoxes.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

// Writes volumes to mesh files chosen by the user, or to generated pattern files for the object
// browser. ExportObject and ExportScene both go through ExportVox, which asks for a path, builds
// the export matrix and picks one of three writers by mode, extension and the user's answer.
// ExportPatternForMerge skips the dialog and that matrix. The writers are optional hooks that
// start from the current volume, so the right volume must be current beforehand, and a missing
// hook ends the export quietly.
bool IfSTL(const char* path) {
    if (path == nullptr) return false;
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(".stl") != std::string::npos;
}

namespace {

// The export matrix: m, then the paint mesh's units (measure scale over scene scale, then its shift).
comms::cMat4 ExportMatrix(const comms::cMat4& m) {
    // These defaults hold when the SceneScale hook is not set, leaving only the measure scale to
    // act.
    float scale = 1, cellSize = 1;
    comms::cVec3 shift = comms::cVec3::Zero;
    if (LayerTreeHooks::SceneScale != nullptr) LayerTreeHooks::SceneScale(scale, shift, cellSize);
    const float measure = VolumeExportHooks::MeasureScale != nullptr ? VolumeExportHooks::MeasureScale() : 1;
    // A zero scene scale would divide by zero, so the measure scale is then used alone: measure 10
    // gives 5 with scale 2, and 10 with scale 0.
    const float s = scale != 0 ? measure / scale : measure;
    return m * comms::cMat4().Scaling(s) * comms::cMat4().Translation(shift);
}

bool ChooseExportFile(const char* folder, DString& path) {
    if (VolumeExportHooks::ShowFileDialog == nullptr) return false;
    std::vector<std::string> texts;
    const int codecs = VolumeExportHooks::GetCodecsNum != nullptr ? VolumeExportHooks::GetCodecsNum() : 0;
    for (int i = 0; i < codecs; ++i) {
        if (VolumeExportHooks::CodecCanExport == nullptr || !VolumeExportHooks::CodecCanExport(i)) continue;
        const char* ext = VolumeExportHooks::GetCodecExt != nullptr ? VolumeExportHooks::GetCodecExt(i) : nullptr;
        if (ext == nullptr) continue;
        // Each format adds two texts, a label and a pattern, such as "obj files" and "*.obj". The
        // dialog call below relies on this pairing.
        texts.push_back(std::string(ext) + " files");
        texts.push_back(std::string("*.") + ext);
    }
    std::vector<const char*> filters;
    // Pointers are taken only once `texts` is complete, since a growing vector could move its
    // strings and leave them dangling.
    for (const std::string& t : texts) filters.push_back(t.c_str());
    // The folder is part of the key, so exports that start in different folders use different
    // dialog keys.
    const std::string key = std::string("ExpObj") + folder;
    // The count is in label and pattern pairs, so 6 strings make 3 filters.
    return VolumeExportHooks::ShowFileDialog(true, filters.data(), static_cast<int>(filters.size() / 2), "obj", key.c_str(),
                                            folder, path);
}

} // namespace

// Mode 2 saves global quads and ignores the matrix, mode 1 limits the export to the current
// volume, and mode 0 covers the scene.
void ExportVox(int mode, const comms::cMat4& m, const char* folder) {
    EnsureFinishedPVB();
    DString chosen;
    if (!ChooseExportFile(folder != nullptr ? folder : "", chosen)) return;
    const char* path = chosen.GetText();
    if (mode == 2) {
        if (CurVObj != nullptr && VolumeExportHooks::SaveGlobalQuads != nullptr) VolumeExportHooks::SaveGlobalQuads(*CurVObj, path);
        return;
    }
    const comms::cMat4 e = ExportMatrix(m);
    const bool onlyThis = mode == 1;
    // The question comes up only for STL paths. A refusal writes binary STL directly, while
    // consent goes on to the general mesh writer below.
    if (IfSTL(path) && !Ask("SIMPLIFY_MESH_QUEST", " ")) {
        if (VolumeExportHooks::ToSTL == nullptr || CurVObj == nullptr) return;
        FileWriteBinStream stream(path);
        if (!stream.Valid()) return;
        VolumeExportHooks::ToSTL(*CurVObj, onlyThis, stream, e);
        stream.WriteToFile(path);
        return;
    }
    if (CurVObj == nullptr || VolumeExportHooks::SaveSurfaceMesh == nullptr) return;
    const bool flag = std::string(path).find(".stl") == std::string::npos;
    VolumeExportHooks::SaveSurfaceMesh(*CurVObj, flag, onlyThis, e, path);
}

void VoxTreeBranch::ExportObject() {
    EnsureFinishedPVB();
    // ExportVox reads the current volume and not a layer, so this layer has to be made current
    // first; it stays so afterwards.
    VolumeObject::SetCur(this);
    const std::string folder = GetSafeUserFolder("UserData/");
    ExportVox(1, comms::cMat4::Identity, folder.c_str());
}

void VoxTreeBranch::ExportScene() {
    const std::string folder = GetSafeUserFolder("UserData/");
    ExportVox(0, comms::cMat4::Identity, folder.c_str());
}

// The time is padded to eight hex digits, so 255 gives "zvox_obj_000000FF.obj". At 21 characters
// plus the terminator the name fits the buffer for any value.
std::string PatternFileName(unsigned int ms) {
    char name[32];
    std::snprintf(name, sizeof name, "zvox_obj_%08X.obj", ms);
    return name;
}

void VoxTreeBranch::ExportPatternForMerge() {
    EnsureFinishedPVB();
    if (CurVObj == nullptr || VolumeExportHooks::SaveSurfaceMesh == nullptr) return;
    const char* folder = VolumeExportHooks::ObjectsFolder != nullptr ? VolumeExportHooks::ObjectsFolder() : "";
    // Folder and name are joined without a separator, so the folder text has to end with one.
    const std::string path = std::string(folder != nullptr ? folder : "") +
                             PatternFileName(static_cast<unsigned int>(comms::cTimer::GetTimeMs()));
    // The browser item is added only after a successful save, so it does not point to a file that
    // was never written.
    if (!VolumeExportHooks::SaveSurfaceMesh(*CurVObj, true, true, comms::cMat4::Identity, path.c_str())) return;
    if (VolumeExportHooks::AddObjectItem != nullptr) VolumeExportHooks::AddObjectItem(path.c_str());
}
