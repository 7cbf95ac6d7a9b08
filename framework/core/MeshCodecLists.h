/// File-dialog filters built from the registry of mesh codecs. The registry belongs to the mesh
/// layer, built above the core; it installs `cMeshCodecRegistry::Installed` so these helpers can
/// read it. Without a registry there are no codecs.
#pragma once

/// The view of the mesh codec registry that the lists need.
class cMeshCodecRegistry {
public:
    /// Initialises the registry if needed and returns its number of codecs.
    virtual int Count() = 0;
    virtual const char* Ext(int i) = 0;
    virtual bool CanEncode(int i) = 0;
    virtual bool CanDecode(int i) = 0;
    static inline cMeshCodecRegistry* Installed = nullptr;

protected:
    ~cMeshCodecRegistry() = default;
};

/// The number of registered codecs (0 without a registry).
int GetCodecsNum();
/// The extension text of codec i (no dot), or "" when there is no such codec.
const char* GetCodecExt(int i);
bool CodecCanExport(int i);
bool CodecCanImport(int i);
/// Appends before + extension + after for every codec that can read to `text`, a buffer of
/// `size` bytes, then removes the last character it appended (the trailing separator). A piece
/// that would not fit is left out whole; when nothing was appended `text` stays as it was.
void AddCodecsStringImport(char* text, int size, const char* before, const char* after);
/// The same for the codecs that can write.
void AddCodecsStringExport(char* text, int size, const char* before, const char* after);
