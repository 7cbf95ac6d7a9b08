/// `FileCommands`: the handlers of the File menu's scene, model, package and exchange commands.
/// The file commands sit above the interface and fill the slots at start-up; the menu binds each
/// line to its slot when the bar is built, and a line whose slot is empty does nothing but log.
#pragma once

#include <string>
#include <vector>

class ColorPickStruct;

struct FileCommands {
    /// Each returns true when it handled the click (the usual widget-callback answer).
    static inline bool (*ClearScene)() = nullptr;
    static inline bool (*OpenMesh)() = nullptr;
    /// Opens the file named by the clicked line (`BaseWidget::CurrentWidget`): a recent-file line
    /// of the File menu, whose hint holds the file's full path.
    static inline bool (*OpenElement)() = nullptr;
    static inline bool (*FastSaveMesh)() = nullptr;
    static inline bool (*SaveMesh)() = nullptr;
    static inline bool (*SaveMeshIncrementally)() = nullptr;
    /// 0 open, 1 merge, 2 open for Ptex, 3 merge into a Ptex scene.
    static inline bool (*OpenObj)(long long mode) = nullptr;
    /// 0 import, 1 merge.
    static inline bool (*OpenDPObj)(long long mode) = nullptr;
    /// 0 import as reference, 1 merge.
    static inline bool (*OpenRefObj)(long long mode) = nullptr;
    static inline bool (*ApplyHPMesh)() = nullptr;
    static inline bool (*ImportImagePlane)() = nullptr;
    static inline bool (*ImportSLMap)() = nullptr;
    static inline bool (*Autoretopo)() = nullptr;
    /// Reads the positions of a per-pixel painted scene from a file.
    static inline bool (*ImportPositions)() = nullptr;
    static inline bool (*SaveLoPolyObj)(long long mode) = nullptr;
    /// 2 subdivided once (x4), 1 twice (x16), 0 three times (x64).
    static inline bool (*SaveHiPolyMesh)(long long level) = nullptr;
    static inline bool (*InstallExtPackage)() = nullptr;
    static inline bool (*CreateExtPackage)() = nullptr;
    /// Export the current model for exchange application `k` of `AppLinks`, by page: voxels,
    /// retopology, the others.
    static inline bool (*SaveChangedVoxelFilesEx)(long long k) = nullptr;
    static inline bool (*SaveRetopoFilesEx)(long long k) = nullptr;
    static inline bool (*SaveChangedFilesEx)(long long k) = nullptr;
    /// Reads the exchange applications of the user folder into `AppLinks` again.
    static inline bool (*ListAppLinks)() = nullptr;
    /// The Help menu's take-over of an older installation's user content.
    static inline bool (*MigrationMaster)() = nullptr;
    // Layer files of the Layers menu: a layer with a normal map, colour, specular and depth
    // imported into layers; the current layer, all layers, the specular and the current
    // layer's depth exported.
    static inline bool (*LoadLoPolyTang)() = nullptr;
    static inline bool (*LoadLayers)() = nullptr;
    static inline bool (*LoadSpecular)() = nullptr;
    static inline bool (*LoadLayerDispMap)() = nullptr;
    static inline bool (*SaveLayer)() = nullptr;
    static inline bool (*SaveAllLayers)() = nullptr;
    static inline bool (*SaveSpecl)() = nullptr;
    static inline bool (*SaveCurLayerDispMap)() = nullptr;
    // The texture map exports of the Textures menu that the Layers menu does not hold: colour,
    // normals, tangent-space normals of the imported and the current faces, all layers' depth
    // and vector displacement (its menu argument is not used), every layer's specular and depth,
    // the whole layer stack, and the Ptex colour and position channels.
    static inline bool (*SaveTex)() = nullptr;
    static inline bool (*SaveNmap)() = nullptr;
    static inline bool (*SaveLoPolyTang)() = nullptr;
    static inline bool (*SaveMidPolyTang)() = nullptr;
    static inline bool (*SaveLayersDispMap)() = nullptr;
    static inline bool (*SaveLayersVDispMap)(long long) = nullptr;
    static inline bool (*SaveAllLayersSpec)() = nullptr;
    static inline bool (*SaveAllLayersExr)() = nullptr;
    static inline bool (*SaveAllLayersExrPsd)() = nullptr;
    static inline bool (*SavePtexColor)() = nullptr;
    static inline bool (*SavePtexAbsPos)() = nullptr;
    // The imports of the Textures menu's import submenu and the exports it holds beside those
    // above: colour and specular images, layer colours and speculars from PSD, depths from EXR,
    // the whole layer set, a vector displacement map (its menu argument is not used), the base
    // surface's tangent-space normals and the other Ptex channels.
    static inline bool (*LoadTexture)() = nullptr;
    static inline bool (*LoadLayersSpec)() = nullptr;
    static inline bool (*LoadLayersExr)() = nullptr;
    static inline bool (*LoadLayersExrPsd)() = nullptr;
    static inline bool (*LoadLayerVDispMap)(long long) = nullptr;
    static inline bool (*SaveLoPolyTangLayer0)() = nullptr;
    static inline bool (*SavePtexSpecular)() = nullptr;
    static inline bool (*SavePtexDisp)() = nullptr;
    static inline bool (*SavePtexVDisp)() = nullptr;
    static inline bool (*LoadPtexColor)() = nullptr;
    static inline bool (*LoadPtexSpecular)() = nullptr;
    static inline bool (*LoadPtexDisp)() = nullptr;
    static inline bool (*LoadPtexVDisp)() = nullptr;
    static inline bool (*LoadPtexAbsPos)() = nullptr;
    /// The picture last dropped on the window (`Widgets::LastDroppedFile`) as a new layer
    /// named after the file, after the UV set question; true.
    static inline bool (*OnDropTextureLayer)() = nullptr;
    // Edit and View menu commands
    /// The Window menu's page layout and workspace commands (0 to 5), and the Edit menu's: 31
    /// loads a "*.hotkeys" file, 21 saves the hotkeys to one.
    static inline bool (*WindowCmd)(long long code) = nullptr;
    /// The subdivision settings of the scene mesh.
    static inline bool (*SetupSubpatches)() = nullptr;
    /// The menu of actions for the file just dropped on the window, and the chosen action run.
    static inline bool (*OnDropRef)() = nullptr;
    /// A presets file chosen by the user added to the presets.
    static inline bool (*ReStorePresets)() = nullptr;
    // Materials and models library commands
    /// A new material from files the user chooses; material `index` deleted or its properties
    /// edited; the files dropped on the materials grid added as materials.
    static inline bool (*AddNewMtl)() = nullptr;
    static inline bool (*DeleteMtl)(long long index) = nullptr;
    static inline bool (*EditMaterialProperties)(long long index) = nullptr;
    static inline bool (*OnDropMtl)() = nullptr;
    /// Item `index` of the models (kind 4) or curves (5) library renamed under a name asked.
    static inline bool (*RenameSetItem)(long long index, long long kind) = nullptr;
    // The UV layout in and out, and the paint map export, of the Textures menu.
    static inline bool (*OpenUV)() = nullptr;
    static inline bool (*SaveUV)() = nullptr;
    static inline bool (*ExportPaintMap)() = nullptr;
    /// The presets window's pen presets saved to a file the user chooses.
    static inline bool (*StorePresets)() = nullptr;
    /// The colour picker's "Paste": the clipboard's image into the picker state given.
    static inline bool (*PastePickImage)(ColorPickStruct* pick) = nullptr;
    /// Tells the user which file a command of the interface could not handle: the text of
    /// `textId`, the path on the next line; the file commands' one reporter, so it is logged too.
    static inline void (*ReportFileProblem)(const char* textId, const char* path) = nullptr;
};

/// An application that exchanges models with this program through a sub-folder of the user
/// folder's "Exchange" folder: its name and what its files there say.
struct AppLink {
    /// The sub-folder's own name, shown in the menu.
    std::string Name;
    /// run.txt and params.txt: the program that starts the application and its parameters.
    std::string RunCommand;
    std::string RunParams;
    /// The sub-folder's "export.txt", where the exported file's path goes.
    std::string ExportNoticePath;
    /// The sub-folder, ending in a separator.
    std::string Folder;
    /// extension.txt: the model format to hand over, "obj" by default.
    std::string Extension = "obj";
    /// process.txt, or the run command without its folder and extension.
    std::string ProcessName;
    /// need_full_tex_path.txt exists: texture references keep their full paths.
    bool NeedFullTexPath = false;
};
/// The exchange applications found, in the order `FileCommands::ListAppLinks` read them.
inline std::vector<AppLink> AppLinks;
