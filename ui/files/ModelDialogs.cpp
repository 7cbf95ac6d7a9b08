/*
 * Turns a filter kind into one dialog filter and runs the open dialog with it. The codec lists are
 * fetched anew on each call, and the dialog's result is returned unchanged.
 */
#include "ui/files/ModelDialogs.h"

#include "framework/platform/FileDialogs.h"
#include "ui/files/CommandFolders.h"

bool ChooseModelFile(ModelFilter filter, char* folder, std::size_t size, std::string& path) {
    OpenFileDialog dialog;
    const std::string names = ImportNameList();
    const std::string patterns = ImportPatternList();
    switch (filter) {
    case ModelFilter::Import:
        dialog.AddFilter(names.c_str(), patterns.c_str());
        break;
    case ModelFilter::ImportOrScene:
        // Names are joined with a comma but patterns with a semicolon, so the scene entry is
        // appended differently to each.
        dialog.AddFilter((names + ",hrb files").c_str(), (patterns + ";*.hrb").c_str());
        break;
    case ModelFilter::Reference:
        dialog.AddFilter((names + " files").c_str(), patterns.c_str());
        break;
    case ModelFilter::Listed:
        dialog.SetDefaultExtension("obj");
        dialog.AddFilter(names.c_str(), names.c_str());
        break;
    }
    dialog.SetDefaultExtension("obj");
    return ShowCommandDialog(dialog, "OPENOBJ", folder, size, path);
}
