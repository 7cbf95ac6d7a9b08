/// The reports of materials that no model uses and of texture files that no material uses,
/// over the collection (`g_Materials`; a missing collection counts as empty). The texts are
/// built here; `cMaterials_ListUnused...` gather the files and log through the program's file
/// and log services.
#pragma once

#include "framework/classes/cMaterials.h"

namespace comms {

/// The model library reads the material names of a model file's meshes; null until installed.
struct cMaterialsReportHooks {
    static inline bool (*ModelMaterialNames)(const char* path, cList<cStr>* names) = nullptr;
};

/// 60 "-", then the sections of reserved and unused materials, named library "/" material;
/// names in `usedNames` ("_" and "\" read as "/", letter case ignored) are left out.
cStr cMaterials_UnusedMaterialsReport(const cMaterials* materials, const cList<cStr>& usedNames,
                                      const char* lineEnd);
/// The same over the texture files `candidates`; those some material names are left out.
cStr cMaterials_UnusedTexturesReport(const cMaterials* materials, const cList<cStr>& candidates,
                                     const char* lineEnd);

/// Collects the material names of the models under "Models" and logs the report.
template <class IO, class Log>
void cMaterials_ListUnusedMaterials() {
    cList<cStr> models, names;
    IO::SearchFilesRecursive("Models", &models, "cModel");
    for (int i = 0; i < models.Count(); ++i) {
        if (cMaterialsReportHooks::ModelMaterialNames != nullptr) {
            cMaterialsReportHooks::ModelMaterialNames(models[i].ToCharPtr(), &names);
        }
    }
    Log::Message("%s", cMaterials_UnusedMaterialsReport(g_Materials, names, Log::EndLn.ToCharPtr()).ToCharPtr());
    Log::Show();
}

/// Collects the files under "Textures" and logs the report.
template <class IO, class Log>
void cMaterials_ListUnusedTextures() {
    cList<cStr> files;
    IO::SearchFilesRecursive("Textures", &files);
    Log::Message("%s", cMaterials_UnusedTexturesReport(g_Materials, files, Log::EndLn.ToCharPtr()).ToCharPtr());
    Log::Show();
}

} // namespace comms
