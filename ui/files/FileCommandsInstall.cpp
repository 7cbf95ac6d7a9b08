/*
 * Connects the file commands to the callback slots declared by the menus, widgets, tools and mesh
 * code, so that those layers can start a save, an import or a dialog without depending on this
 * one. The entry at the end runs six grouped installers and then fills the remaining slots itself.
 * Small function templates and captureless lambdas adapt a command to the slot's signature, mostly
 * by turning a command without a useful answer into one that reports the click as handled. Apart
 * from one registration call, the installers only store pointers and callables; the commands run
 * later, when a slot is called.
 */
#include "ui/files/FileCommandsInstall.h"

#include "MC/tool/VoxelCurveHooks.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VolumeExportHooks.h"
#include "framework/core/CoreHooks.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/tools/CutFace.h"
#include "paint/tools/FreezeTool.h"
#include "tools/io/ImportQuestionHooks.h"
#include "tools/io/ModelImports.h"
#include "tools/io/SceneWriter.h"
#include "tools/io/UnifiedExport.h"
#include "ui/files/AppExchange.h"
#include "ui/files/AskAboutUV.h"
#include "ui/files/CrashSave.h"
#include "ui/files/DropActions.h"
#include "ui/files/DropMenu.h"
#include "ui/files/ExtensionPackages.h"
#include "ui/files/ExchangeFolder.h"
#include "ui/files/ExchangeRequest.h"
#include "ui/files/FileDialogBridges.h"
#include "ui/files/FileProblems.h"
#include "ui/files/InterfaceColorSet.h"
#include "ui/files/MaterialCommands.h"
#include "ui/files/ModelImportCommands.h"
#include "ui/files/PaletteFiles.h"
#include "ui/files/PenLibraryFiles.h"
#include "ui/files/PickImagePaste.h"
#include "ui/files/PictureLayers.h"
#include "ui/files/SceneOpen.h"
#include "ui/files/StartThumbnails.h"
#include "ui/interface/ExchangeReturn.h"
#include "ui/interface/FileCommands.h"
#include "ui/interface/PaletteCommands.h"
#include "ui/interface/PenLibraryCommands.h"
#include "ui/interface/PenInterface.h"
#include "ui/interface/StartCommands.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/FrameStep.h"
#include "ui/tools/SceneFileHooks.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/FileDialogHooks.h"
#include "ui/widgets/WidgetHooks.h"

namespace {

using UI = PenInterface;

// A recent-file line and the welcome window's link carry the file's path as their hint.
bool OpenClickedElement() {
    // The widget is read at the moment of the click, so one handler serves all the lines that open
    // a recent file. With no current widget the path passed on is empty.
    const BaseWidget* widget = BaseWidget::CurrentWidget;
    OpenRecentElement(widget != nullptr ? widget->Hint.GetText() : "");
    return true;
}

// The menu's slots answer whether they handled the click; every file command does.
template <void (*Command)()>
bool Handled() {
    // The command is a template argument, so each instantiation is a separate plain function
    // without state that a slot can hold. The answer is true whatever the command did, including
    // when the user backed out of it.
    Command();
    return true;
}
// For commands that take an int while the slot passes a long long. The cast narrows, so only modes
// within the range of int arrive unchanged.
template <void (*Command)(int)>
bool HandledMode(long long mode) {
    Command(int(mode));
    return true;
}

// Commands that are void and take nothing go through Handled, and the three that take a mode go
// through HandledMode. The lambdas cover commands that do not fit either template or whose answer
// has to be converted.
void InstallMenuCommands() {
    FileCommands::ClearScene = Handled<UI::ClearScene>;
    FileCommands::OpenMesh = Handled<UI::OpenMesh>;
    FileCommands::OpenElement = OpenClickedElement;
    FileCommands::FastSaveMesh = Handled<UI::FastSaveMesh>;
    // Handled accepts only a void function without parameters. A lambda calls the command as an
    // ordinary expression, so default arguments and an ignored return value are no obstacle.
    FileCommands::SaveMesh = [] {
        UI::SaveMesh();
        return true;
    };
    FileCommands::SaveMeshIncrementally = Handled<UI::SaveMeshIncrementally>;
    FileCommands::OpenObj = HandledMode<UI::OpenObj>;
    FileCommands::OpenDPObj = HandledMode<UI::OpenDPObj>;
    FileCommands::OpenRefObj = HandledMode<UI::OpenRefObj>;
    FileCommands::ApplyHPMesh = Handled<UI::ApplyHPMesh>;
    // The integer answer becomes the slot's bool. ImportImagePlane returns 1 both after a
    // cancelled question and after a built plane, so the menu sees true in both cases.
    FileCommands::ImportImagePlane = [] { return UI::ImportImagePlane() != 0; };
    FileCommands::ImportSLMap = [] { return UI::ImportSLMap() != 0; };
    FileCommands::Autoretopo = Handled<Autoretopo>;
    StartCommands::SelectThumbnail = SelectStartThumbnail;
}

// These slots belong to code that cannot reach the interface itself: saving in a crash, reading
// models by path, asking the import questions and naming the last mesh.
void InstallSceneServices() {
    comms::cCoreHooks::CrashSave = SaveMeshOnCrash;
    SceneFileHooks::SaveMesh = UI::SaveMesh;
    // The lambda fixes the target to the scene mesh PMS and fills in the trailing arguments, so
    // the caller supplies only the path and whether it came from the recent list.
    SceneFileHooks::ReadObj = [](const char* path, bool fromRecent) { ReadObj(PMS, path, fromRecent, nullptr, false); };
    // Here the path is the third argument and the second is null, unlike ReadObj, where the path
    // follows the mesh directly.
    SceneFileHooks::ImportRefMesh = [](const char* path) { ImportRefMesh(PMS, nullptr, path); };
    SceneFileHooks::ImportDPMesh = [](const char* path) { ImportDPMesh(PMS, nullptr, path); };
    ImportQuestionHooks::AskAboutUV = AskAboutUV;
    ImportQuestionHooks::AskAboutUV_PTEX = AskAboutUV_PTEX;
    PaintMeshHooks::LastMeshName = LastMeshName;
    VoxelCurveHooks::LoadObjectDialog = UI::LoadObjectDialog;
}

// Each asking layer has its own slot signature, so each gets its own bridge function instead of
// one shared handler. The bridges are in FileDialogBridges.cpp.
void InstallDialogs() {
    FileDialogHooks::ShowFileDialog = ShowRequestedDialog;
    WidgetMemberHooks::ShowFileDialog = ShowMemberDialog;
    VolumeExportHooks::ShowFileDialog = ShowVolumeDialog;
    LayerTreeHooks::FileDialog = ShowLayerTreeDialog;
}

// The library panels hand over any shape; only pattern shapes have a pattern to exchange.
template <bool (*Command)(PatternPen*)>
bool PatternCommand(BasicPenShape* shape) {
    // The cast gives null for a null shape as well as for a shape of another class, so Command
    // runs only with a real PatternPen. Unlike Handled, this passes on the command's own answer,
    // and false for a shape that does not qualify.
    auto* pen = dynamic_cast<PatternPen*>(shape);
    return pen != nullptr && Command(pen);
}

// Like HandledMode, but the index keeps its full long long width.
template <void (*Command)(long long)>
bool HandledIndex(long long index) {
    Command(index);
    return true;
}

// Sets up both directions of the exchange with other programs: the commands that send files out,
// and what the returning side needs to export the paint mesh and check a path.
void InstallExchange() {
    FrameStepHooks::ProcessExternalFiles = ProcessExternalFiles;
    FileCommands::ListAppLinks = Handled<ListAppLinks>;
    FileCommands::SaveChangedFilesEx = HandledIndex<SaveChangedFilesEx>;
    FileCommands::SaveChangedVoxelFilesEx = HandledIndex<SaveChangedVoxelFilesEx>;
    FileCommands::SaveRetopoFilesEx = HandledIndex<SaveRetopoFilesEx>;
    // Binds the scene mesh, passed here by pointer, and a fixed last argument of 0. The export's
    // result goes back to the caller.
    ExchangeReturnHooks::ExportPaintMesh = [](const char* path) { return PerformUnifiedExport(&PMS, path, 0); };
    // This slot and the next hold addresses, not copies, so later changes to what they point at
    // are seen without installing again.
    ExchangeReturnHooks::UsedTextures = &UsedTextures;
    ExchangeReturnHooks::LastSavedHRBFile = &LastSavedHRBFile;
    ExchangeReturnHooks::PathAllowed = ExchangePathAllowed;
    FileCommands::SaveHiPolyMesh = [](long long level) {
        UI::SaveHiPolyMesh(level);
        return true;
    };
}

// The texture file lines of the Layers and Textures menus.
void InstallTextureCommands() {
    FileCommands::LoadLoPolyTang = Handled<UI::LoadLoPolyTang>;
    FileCommands::SaveLayer = Handled<UI::SaveLayer>;
    FileCommands::SaveAllLayers = Handled<UI::SaveAllLayers>;
    FileCommands::SaveSpecl = Handled<UI::SaveSpecl>;
    FileCommands::SaveCurLayerDispMap = [] {
        UI::SaveCurLayerDispMap();
        return true;
    };
    FileCommands::SaveTex = Handled<UI::SaveTex>;
    FileCommands::SaveNmap = Handled<UI::SaveNmap>;
    FileCommands::SaveLoPolyTang = Handled<UI::SaveLoPolyTang>;
    FileCommands::SaveMidPolyTang = Handled<UI::SaveMidPolyTang>;
    FileCommands::SaveLayersDispMap = [] {
        UI::SaveLayersDispMap();
        return true;
    };
    // The slot's argument is passed on unchanged, but the answer is true whatever the save did.
    FileCommands::SaveLayersVDispMap = [](long long argument) {
        UI::SaveLayersVDispMap(argument);
        return true;
    };
    FileCommands::SaveAllLayersSpec = Handled<UI::SaveAllLayersSpec>;
    FileCommands::SaveAllLayersExr = Handled<UI::SaveAllLayersExr>;
    FileCommands::SaveAllLayersExrPsd = Handled<UI::SaveAllLayersExrPsd>;
    FileCommands::SavePtexColor = Handled<UI::SavePtexColor>;
    FileCommands::SavePtexAbsPos = Handled<UI::SavePtexAbsPos>;
    FileCommands::OpenUV = Handled<UI::OpenUV>;
    FileCommands::SaveUV = Handled<UI::SaveUV>;
    FileCommands::ExportPaintMap = Handled<UI::ExportPaintMap>;
}

// The texture, layer and map imports, the remaining exports, and the library panels' pattern
// exchange with files and the external image editor.
void InstallTextureImports() {
    FileCommands::LoadTexture = Handled<UI::LoadTexture>;
    FileCommands::LoadLayers = Handled<UI::LoadLayers>;
    FileCommands::LoadSpecular = Handled<UI::LoadSpecular>;
    FileCommands::LoadLayersSpec = Handled<UI::LoadLayersSpec>;
    FileCommands::LoadLayersExr = Handled<UI::LoadLayersExr>;
    FileCommands::LoadLayersExrPsd = Handled<UI::LoadLayersExrPsd>;
    // This command and the next return their own answer instead of a fixed true, so a load that
    // answers false is reported to the menu as not handled.
    FileCommands::LoadLayerDispMap = [] { return UI::LoadLayerDispMap(); };
    FileCommands::LoadLayerVDispMap = [](long long argument) { return UI::LoadLayerVDispMap(argument); };
    FileCommands::SaveLoPolyTangLayer0 = Handled<UI::SaveLoPolyTangLayer0>;
    FileCommands::SavePtexSpecular = Handled<UI::SavePtexSpecular>;
    FileCommands::SavePtexDisp = Handled<UI::SavePtexDisp>;
    FileCommands::SavePtexVDisp = Handled<UI::SavePtexVDisp>;
    FileCommands::LoadPtexColor = Handled<UI::LoadPtexColor>;
    FileCommands::LoadPtexSpecular = Handled<UI::LoadPtexSpecular>;
    FileCommands::LoadPtexDisp = Handled<UI::LoadPtexDisp>;
    FileCommands::LoadPtexVDisp = Handled<UI::LoadPtexVDisp>;
    FileCommands::LoadPtexAbsPos = Handled<UI::LoadPtexAbsPos>;
    FileCommands::OnDropTextureLayer = DropTextureLayer;
    // The library slots pass a BasicPenShape, so the four pattern commands go through
    // PatternCommand, which filters out other shapes.
    LibraryCommands::SavePenToPSD = PatternCommand<UI::SavePenToPSD>;
    LibraryCommands::LoadPenFromPSD = PatternCommand<UI::LoadPenFromPSD>;
    LibraryCommands::ConnectPenToPS = PatternCommand<UI::ConnectPenToPS>;
    LibraryCommands::ConnectPenToPSTIF = PatternCommand<UI::ConnectPenToPSTIF>;
    // This call does its work at once, while the lines above only store handlers for later.
    RegisterInterfaceColorSets();
}

} // namespace

// No slot is filled by two of the groups, so their order does not decide which handler wins.
// Calling this again stores the same handlers, but also repeats the color set registration.
void InstallFileCommandHooks() {
    InstallMenuCommands();
    InstallSceneServices();
    InstallDialogs();
    InstallExchange();
    InstallTextureCommands();
    InstallTextureImports();
    // The freeze and cut tools have separate slots for the same two pickers, so a changed picker
    // has to be set in both places.
    FreezeToolHooks::SelectSomeObject = UI::SelectSomeObject;
    FreezeToolHooks::SelectSomeMaterial = UI::SelectSomeMaterial;
    CutFaceHooks::SelectSomeObject = UI::SelectSomeObject;
    CutFaceHooks::SelectSomeMaterial = UI::SelectSomeMaterial;
    FileCommands::SetupSubpatches = UI::SetupSubpatches;
    FileCommands::WindowCmd = UI::WindowCmd;
    FileCommands::SaveLoPolyObj = HandledIndex<UI::SaveLoPolyObj>;
    FileCommands::InstallExtPackage = Handled<InstallExtPackage>;
    FileCommands::CreateExtPackage = Handled<CreateExtPackage>;
    LibraryCommands::AddExistPenFolder = AddExistPenFolder;
    FileCommands::OnDropRef = OfferDroppedFile;
    FileCommands::ReStorePresets = RestorePresetsFile;
    FileCommands::MigrationMaster = Handled<UI::MigrationMaster>;
    FileCommands::StorePresets = StorePresetsFile;
    FileCommands::OnDropMtl = AddDroppedMaterial;
    FileCommands::RenameSetItem = RenameLibraryItem;
    LibraryCommands::CreatePackage = CreatePenPackage;
    LibraryCommands::OnDropPen = DropPen;
    LibraryCommands::OnDropMask = DropMask;
    FileCommands::AddNewMtl = Handled<AddNewMaterial>;
    // The lambda passes the index on and adds the true that the slot expects, as the delete
    // command below also does.
    FileCommands::EditMaterialProperties = [](long long index) {
        EditMaterialTextures(index);
        return true;
    };
    FileCommands::DeleteMtl = [](long long index) {
        DeleteMaterial(index);
        return true;
    };
    // A member function needs an object, so the lambda fetches the interface on each call.
    // Installing the hook therefore does not touch the interface instance.
    FrameStepHooks::EnableChannelInterface = [](int channel, bool enable) {
        UI::instance()->EnableChannelInterface(channel, enable);
    };
    PaletteCommands::LoadPalette = LoadPaletteFile;
    PaletteCommands::SavePalette = SavePaletteFile;
    FileCommands::PastePickImage = PasteClipboardImage;
    // The name is overloaded: FileProblems.h, included above, declares the C string form that logs
    // and shows a message, and FileProblemBox.h one that takes a std::string. The slot's type has
    // to match the first.
    FileCommands::ReportFileProblem = ReportFileProblem;
}
