/*
 * Builds two text reports of what the program could do without, one for materials and one for
 * texture files. Each gathers the names in use, drops the matching entries, and sorts the rest
 * into reserved ones, which are to be kept although nothing uses them, and unused ones. An entry
 * that is both reserved and in use appears in neither list.
 */
#include "framework/classes/cMaterialsReports.h"

namespace comms {

namespace {

// Brings a used name to the "library/material" form the report compares with, so "Stone_Wall"
// becomes "Stone/Wall".
cStr Slashed(const cStr& name) {
    cStr text = name;
    text.ReplaceAny("_\\", '/', 0, text.Length());
    return text;
}

struct Sections {
    cList<cStr> Reserved;
    cList<cStr> Unused;
};

void AppendList(cStr* report, const cList<cStr>& items, const char* lineEnd) {
    // The line end goes before each item, so the report does not finish with an empty line.
    for (int i = 0; i < items.Count(); ++i) report->AppendFormat("%s%s", lineEnd, items[i].ToCharPtr());
}

cStr Report(const Sections& sections, const char* kind, const char* lineEnd) {
    cStr report;
    report.Append('-', 60);
    // Both headings are written even when their count is 0.
    report.AppendFormat("%sReserved %s (%d):", lineEnd, kind, sections.Reserved.Count());
    AppendList(&report, sections.Reserved, lineEnd);
    report.AppendFormat("%s%sUnused %s (%d):", lineEnd, lineEnd, kind, sections.Unused.Count());
    AppendList(&report, sections.Unused, lineEnd);
    return report;
}

bool InFolder(const cStr& file, const char* folder) {
    const cStr path = file.GetFilePath();
    const cStr wanted(folder);
    // The whole folder part has to match, so a file in a deeper subfolder does not count.
    return cStr::EqualsPath(&path, &wanted);
}

bool ReservedTexture(const cStr& file) {
    // The first entry is the default warp map of the cartoon kind, kept even when no such material
    // exists at the moment.
    for (const char* reserved : {"Textures/DiffuseWarp.dds", "Textures/White_d.dds", "Textures/Blue_n.dds",
                                 "Textures/WindowsStandard/ToolBar.bmp"}) {
        const cStr name(reserved);
        if (cStr::EqualsPath(&file, &name)) return true;
    }
    return InFolder(file, "Textures/Water/") || InFolder(file, "Textures/Particles/");
}

} // namespace

cStr cMaterials_UnusedMaterialsReport(const cMaterials* materials, const cList<cStr>& usedNames,
                                      const char* lineEnd) {
    cList<cStr> used;
    for (int i = 0; i < usedNames.Count(); ++i) used.Add(Slashed(usedNames[i]));
    Sections sections;
    if (materials != nullptr) {
        materials->ForEach([&](const cMaterialsLibrary& library, const cMaterial& material) {
            const cStr name = cStr::Format("%s/%s", library.Name.ToCharPtr(), material.MaterialName.ToCharPtr());
            for (int i = 0; i < used.Count(); ++i) {
                // Leaves just the visitor, and ForEach moves on to the next material.
                if (cStr::EqualsNoCase(&used[i], &name)) return;
            }
            if (cStr::CompareNoCase(name.ToCharPtr(), "Import/Uv") == 0) sections.Reserved.Add(name);
            else sections.Unused.Add(name);
        });
    }
    return Report(sections, "materials", lineEnd);
}

cStr cMaterials_UnusedTexturesReport(const cMaterials* materials, const cList<cStr>& candidates,
                                     const char* lineEnd) {
    cList<cStr> used;
    if (materials != nullptr) {
        // Files shared by several materials are listed more than once, which does not affect the
        // search below. Without a collection the list stays empty and every candidate is reported.
        materials->ForEach([&](cMaterialsLibrary&, cMaterial& material) { material.ListTextureFiles(&used); });
    }
    Sections sections;
    for (int c = 0; c < candidates.Count(); ++c) {
        bool isUsed = false;
        // Compared as paths rather than plain text; the loop stops at the first match.
        for (int u = 0; u < used.Count() && !isUsed; ++u) isUsed = cStr::EqualsPath(&candidates[c], &used[u]);
        if (isUsed) continue;
        if (ReservedTexture(candidates[c])) sections.Reserved.Add(candidates[c]);
        else sections.Unused.Add(candidates[c]);
    }
    return Report(sections, "textures", lineEnd);
}

} // namespace comms
