/// The bring-back commands of the File menu: the edited model goes back to the application that
/// sent it, through the file it named (`PolyMesh::ExchangePath`), by the room it is edited in,
/// and answer files in the user folder's "Exchange/" tell that application what was written.
/// Also the small file helpers that the file commands share.
#pragma once

#include "framework/core/cStr.h"

#include <string>
#include <vector>

namespace comms {
class cMeshConatainer;
}

/// The paint mesh, the current volume's surface and the retopology mesh into the exchange path.
/// A model that could not be written leaves no answer files; the failure is in the log.
void SaveChangedFiles();
void SaveChangedVoxelFiles();
void SaveRetopoFiles();
/// Answer files of the exported model file `path` in "Exchange/": "textures.txt", then
/// "last_saved_hrb_file.txt" when a scene was saved, then "export.txt" with the path.
void PostExport(comms::cStr& path);

/// Writes the answer files: `usedTextures` one path a line into "Exchange/textures.txt", then
/// empties it; `lastScene`, when not empty, into "Exchange/last_saved_hrb_file.txt"; `text`
/// into `noticePath`, which is written only when the other two were. Each file goes through a
/// temporary file beside it; false when one could not be written (the log names it).
bool WriteExchangeAnswers(std::vector<std::string>& usedTextures, const comms::cStr& lastScene,
                          const comms::cStr& text, const char* noticePath);

/// Renames after making both paths absolute; the result is not reported.
void __rename(const char* from, const char* to);
/// True when `text` equals one entry of `list`, which ends with an empty string.
bool CheckInList(const char* text, const char** list);

/// What the bring-back commands reach of the exports and records above the interface; the file
/// commands install them at start-up.
struct ExchangeReturnHooks {
    /// `PerformUnifiedExport(PMS, path, 0)`: 0 when the model file was written.
    static inline int (*ExportPaintMesh)(const char* path) = nullptr;
    /// The retopology tool's mesh as a model named `name`, placed with the tool's offset
    /// (`ClusteredMesh::ToMesh`); false when there is no such mesh.
    static inline bool (*RetopoToMesh)(comms::cMeshConatainer* container, const char* name) = nullptr;
    /// The texture files the last export wrote, and the last native scene file saved.
    static inline std::vector<std::string>* UsedTextures = nullptr;
    static inline const comms::cStr* LastSavedHRBFile = nullptr;
    /// `ExchangePathAllowed`: whether a write to the path, resolved link by link, stays inside the
    /// user folder. Asked again at bring-back, since a link may have been planted since the request
    /// and a scene file brings a return path of its own.
    static inline bool (*PathAllowed)(const std::string& path) = nullptr;
};
