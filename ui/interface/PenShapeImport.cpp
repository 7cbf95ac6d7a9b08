// Adding pen shapes from files: the add button's dialog and the import into the current pen
// folder, with the branches that pen shapes and strips share.
#include "ui/interface/PenShapeImport.h"

#include "ui/interface/PenShapeImportShapes.h"

#include "ui/interface/PenInterface.h"
#include "ui/interface/PenLibraryScheme.h"

#include "framework/platform/FileDialogs.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/Trajectory.h"
#include "ui/options/AppOptions.h"

#include <cstdio>
#include <new>

namespace {

// A new shape of the import's class holding the pattern of `file`; null when it cannot be read.
PatternPen* LoadShape(const ShapeImport& import, const std::string& file) {
    // Make may return null when memory runs out. On success the caller owns the shape; a shape
    // that fails to load is deleted here.
    PatternPen* shape = import.Make();
    if (shape == nullptr) return nullptr;
    if (shape->Pattern.CreateFromBitmap(file.c_str(), false)) return shape;
    delete shape;
    return nullptr;
}

void SelectLastShape() {
    // The old shape is switched off while CurrentShapePtr still leads to it; after the pointer
    // moves it could not be reached this way.
    if (BasicPenShape* current = CurrentPenShape()) current->DeActivate();
    GeneralPen::SelectedShapes.Clear();
    const int last = GeneralPen::RadialShapes.NValues - 1;
    if (last < 0) return;
    GeneralPen::CurrentShape = last;
    GeneralPen::CurrentShapePtr = GeneralPen::RadialShapes[last];
    if (BasicPenShape* current = CurrentPenShape()) current->Activate();
}

} // namespace

// A true result does not mean that something was added: a cancelled model, an unreadable PSD and
// an empty stamp set also answer true. Each loaded shape is handed to Append, which from then on
// owns it.
bool ImportShapes(const ImportSource& source, const ShapeImport& import) {
    if (source.Is(".PSD")) {
        PatternPen* shape = import.Make();
        if (shape == nullptr) return true;
        // The PSD itself is not copied; the pattern gets a free .mclp name in the library folder,
        // set before the reading starts.
        shape->Pattern.FileName.Assign(FreeLibraryName(source.Folder, source.Name, ".mclp").c_str());
        // A PSD of a layout the reader does not know gives no shape rather than an empty one.
        if (shape->Pattern.ReadFromPSD(source.Path.c_str()) && shape->Pattern.HasTexels())
            import.Append(shape);
        else
            delete shape;
        return true;
    }
    if (source.Is(".OBJ") || source.Is(".LWO") || (import.AcceptFbx && source.Is(".FBX"))) {
        const std::string pattern = RenderModelInto(source, ".mclp");
        // An empty name means the dialog was cancelled or nothing was written, which does not
        // count as a failed load.
        if (pattern.empty()) return true;
        PatternPen* shape = LoadShape(import, pattern);
        if (shape == nullptr) return false;
        import.Append(shape);
        return true;
    }
    if (source.Is(".ABR")) {
        // A stamp that cannot be loaded is passed over and the rest of the set still goes in.
        for (const std::string& stamp : UnpackStamps(source))
            if (PatternPen* shape = LoadShape(import, stamp)) import.Append(shape);
        return true;
    }
    // The pattern saved beside the copy must not replace one of the library either.
    const std::string copy = CopyIntoLibrary(source, {".mclp"});
    // For soft.tga beside an existing soft.mclp the copy is soft_1.tga, so the pattern's name is
    // free too. A failed copy gives an empty name and ends as a failed load.
    PatternPen* shape = copy.empty() ? nullptr : LoadShape(import, copy);
    if (shape == nullptr) return false;
    import.Append(shape);
    return true;
}

BasicPenShape* AddNewPenShape(const char* path, bool select) {
    if (path == nullptr || *path == 0) return nullptr;
    const ImportSource source(path, GeneralPen::PFolder.GetCurrFolder());
    // The folder is remembered before the import, so it is kept even when the import fails.
    RememberPenShapeFolder(path);
    ntot = 0;
    BasicPenShape* last = nullptr;
    ShapeImport import;
    import.AcceptFbx = true;
    import.Make = [] { return new (std::nothrow) PatternPen; };
    import.Append = [&](PatternPen* shape) {
        // A negative result means the list did not take the shape, which nobody else would then
        // delete.
        if (GeneralPen::RadialShapes.Add(shape) < 0) {
            delete shape;
            return;
        }
        shape->GetPreviewTextureBW();
        if (!select) shape->DeActivate();
        last = shape;
    };
    // False comes only from branches that load a single shape, so nothing has been added at this
    // point.
    if (!ImportShapes(source, import)) return nullptr;
    if (select) SelectLastShape();
    return last;
}

// The masks only choose what the dialog shows; ImportShapes picks its branch by extension and
// treats whatever is no PSD, model or stamp set as a file to copy.
const LibraryFileFilter kPenShapeFiles{"tga,bmp,jpg,abr,obj,lwo,psd,mclp,tif(16bit) - files",
                                       "*.tga;*.bmp;*.png;*.jpg;*.abr;*.obj;*.lwo;*.psd;*.mclp;*.tif"};

void RememberPenShapeFolder(const char* path) {
    const std::string file = path != nullptr ? path : "";
    const size_t cut = file.find_last_of("/\\");
    // The separator is kept: "pens/soft.tga" stores "pens/", and a bare file name stores an empty
    // folder.
    AppOpt.MemFolderState("PENSHAPEDIR", cut == std::string::npos ? "" : file.substr(0, cut + 1).c_str());
}

// The caller's buffer must hold 512 bytes, the size passed on to the dialog.
bool AskPenShapeFile(char* path, const LibraryFileFilter& filter) {
    const std::string remembered = AppOpt.RememFolderState("PENSHAPEDIR", PenShapeDir);
    std::snprintf(PenShapeDir, sizeof PenShapeDir, "%s", remembered.c_str());
    OpenFileDialog dialog;
    dialog.AddFilter(filter.Description, filter.Masks);
    dialog.SetDefaultExtension("tga");
    // The buffer goes in holding the start folder and comes back holding the chosen file.
    std::snprintf(path, 512, "%s", PenShapeDir);
    return PenInterface::instance()->ShowFileDialog(dialog, path, 512, true);
}

bool PenInterface::AddPenShape() {
    char path[512];
    // The path is read only after a true answer. The shape added becomes the current one.
    if (AskPenShapeFile(path, kPenShapeFiles)) AddNewPenShape(path, true);
    return false;
}
