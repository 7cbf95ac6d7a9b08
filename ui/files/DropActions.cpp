/*
 * Routes the last dropped file into a library: packages are unpacked, other files become a strip
 * or pen shape, and pictures become masks.
 */
#include "ui/files/DropActions.h"

#include "paint/brush/ItemsFolder.h"
#include "ui/files/DropMenuFileKinds.h"
#include "ui/files/FileProblems.h"
#include "ui/interface/MaterialFolders.h"
#include "ui/interface/PenLibraryScheme.h"
#include "ui/interface/PenShapeImport.h"
#include "ui/widgets/Widgets.h"

#include <string>

bool DropPen(long long type) {
    // The handlers may drop files of their own; this copy stays the file dropped here.
    const std::string path = Widgets::LastDroppedFile.GetText();
    if (DetectDropPenPack()) {
        ItemsFolder& library = LibraryFolderOrMasks(type);
        if (!UnpackPackage(path.c_str(), library.GetRootPath())) {
            ReportFileProblem("PENPACK_NOT_ADDED", path.c_str());
            // Still true: the drop has been dealt with by the message, and the library is not read
            // again.
            return true;
        }
        // The folder is read before the current one is selected again, so the selection works on
        // the new listing.
        library.ReadFolderInfo();
        library.SetCurrentFolder(library.CurrentFolder);
    } else if (type != 0) {
        AddNewPenStrip(path.c_str());
    } else {
        AddNewPenShape(path.c_str(), true);
    }
    return true;
}

bool DropMask() {
    if (!DetectDropPicture()) return false;
    AddNewMask(Widgets::LastDroppedFile.GetText());
    return true;
}
