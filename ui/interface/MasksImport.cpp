// Adding masks from files into the current mask folder: a model rendered to a grey image, the
// stamps of an ABR set, or a copy of a picture.
#include "ui/interface/PenShapeImport.h"

#include "ui/interface/PenShapeImportFiles.h"

#include "paint/brush/GeneralPen.h"

void AddNewMask(const char* path) {
    if (path == nullptr || *path == 0) return;
    const ImportSource source(path, GeneralPen::MskFolder.GetCurrFolder());
    if (source.Is(".OBJ") || source.Is(".LWO")) {
        const std::string image = RenderModelInto(source, ".tga");
        if (!image.empty()) GeneralPen::MskFolder.AddItem(image.c_str());
        return;
    }
    if (source.Is(".ABR")) {
        for (const std::string& stamp : UnpackStamps(source)) GeneralPen::MskFolder.AddItem(stamp.c_str());
        return;
    }
    const std::string copy = CopyIntoLibrary(source, {});
    if (!copy.empty()) GeneralPen::MskFolder.AddItem(copy.c_str());
}
