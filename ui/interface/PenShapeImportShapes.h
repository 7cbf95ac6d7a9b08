/// The shapes an import makes: a pattern shape or strip loaded from a file, and the branches
/// that turn one source file into such shapes. Shared by the pen shape and strip imports.
#pragma once

#include "ui/interface/PenShapeImportFiles.h"

#include <functional>

class PatternPen;

/// Which shape class an import makes.
using MakeShape = std::function<PatternPen*()>;
/// Where the shapes of one import go, and whether a failed load ends it.
struct ShapeImport {
    /// Appends a loaded shape to its list.
    std::function<void(PatternPen*)> Append;
    MakeShape Make;
    /// Models accepted besides ".OBJ" and ".LWO" (".FBX" for pen shapes).
    bool AcceptFbx = false;
};
/// Runs the branch of the source's extension; false when a copied image or a rendered model
/// could not be loaded (the import then ends with nothing added).
bool ImportShapes(const ImportSource& source, const ShapeImport& import);
