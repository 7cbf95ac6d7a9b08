/// The bring-back commands of the File menu: the edited model goes back to the application that
/// sent it, through the file it named (`PolyMesh::ExchangePath`), by the room it is edited in.
#pragma once

#include "framework/core/cStr.h"

void SaveChangedFiles();
void SaveChangedVoxelFiles();
void SaveRetopoFiles();
/// The result files of an export, with the exported path in "Exchange/export.txt".
void PostExport(comms::cStr& text);

/// What the bring-back commands reach of the exports and the exchange files, which sit above the
/// interface; the file commands install them at start-up.
struct ExchangeReturnHooks {
    /// `PerformUnifiedExport(PMS, path, 0)`: 0 when the model file was written.
    static inline int (*ExportPaintMesh)(const char* path) = nullptr;
    /// `PostExport2(text, noticePath)`: the result files and the notice file.
    static inline void (*PostExport2)(comms::cStr& text, comms::cStr& noticePath) = nullptr;
};
