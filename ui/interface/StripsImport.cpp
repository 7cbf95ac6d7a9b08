// Adding strips from files into the current strip folder, after the pen shape import.
#include "ui/interface/PenShapeImport.h"

#include "ui/interface/PenShapeImportShapes.h"

#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"

#include <new>

// Imports into the current strip folder and then makes the last strip of the list the current one.
// When the import fails, the current strip stays active.
void AddNewPenStrip(const char* path) {
    if (path == nullptr || *path == 0) return;
    const ImportSource source(path, GeneralPen::SFolder.GetCurrFolder());
    ShapeImport import;
    import.Make = [] { return new (std::nothrow) StripPen; };
    import.Append = [](PatternPen* strip) {
        // The list owns a strip once Add accepts it; a negative result means it did not, so the
        // strip is freed here.
        if (GeneralPen::Strips.Add(strip) < 0) delete strip;
    };
    if (!ImportShapes(source, import)) return;
    // Must run while the pointer still names the old strip.
    if (GeneralPen::CurrentStripPtr != nullptr) GeneralPen::CurrentStripPtr->DeActivate();
    const int last = GeneralPen::Strips.NValues - 1;
    if (last < 0) return;
    GeneralPen::CurrentStrip = last;
    GeneralPen::CurrentStripPtr = GeneralPen::Strips[last];
    if (GeneralPen::CurrentStripPtr != nullptr) GeneralPen::CurrentStripPtr->Activate();
}
