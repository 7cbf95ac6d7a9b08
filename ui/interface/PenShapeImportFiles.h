/// The file side of adding library items (pen shapes, strips, masks): the source's parts, names
/// in the library folder that never replace an existing file, copies, stamp sets and model
/// renderings.
#pragma once

#include <string>
#include <vector>

/// A source file and the library folder it goes into.
struct ImportSource {
    ImportSource(const char* path, const char* folder);
    /// The extension (with its dot) equals `ext`, ignoring case.
    bool Is(const char* ext) const;
    std::string Path;
    /// The library folder F, ending in a separator, created when missing.
    std::string Folder;
    /// The bare name N and the extension E with its dot.
    std::string Name;
    std::string Ext;
};

/// F + base + tail when neither that file nor base + any of `alsoTails` exists; otherwise base
/// gets "_1", "_2", ... until the names are free.
std::string FreeLibraryName(const std::string& folder, const std::string& base, const std::string& tail,
                            const std::vector<std::string>& alsoTails = {});
/// F + N + E holding a copy of the source (the source itself when it already is that file); a
/// free name is chosen when another file has that name. Empty when the copy failed.
std::string CopyIntoLibrary(const ImportSource& source, const std::vector<std::string>& alsoTails);
/// Unpacks the ABR stamp set into F as N_000.tga, N_001.tga ... (N numbered when such stamps or
/// their patterns N_000.mclp ... exist) and returns their paths in order; none for a set that cannot be unpacked, which is
/// reported by name.
std::vector<std::string> UnpackStamps(const ImportSource& source);
/// Shows the model dialog and renders the accepted model into F + N + "_" + four hex digits of
/// the clock + `ext` (numbered when taken); empty when cancelled or not written.
std::string RenderModelInto(const ImportSource& source, const char* ext);
