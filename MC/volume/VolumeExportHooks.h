/// `VolumeExportHooks`: the services of higher subsystems that exporting volumes calls: the
/// mesh codecs, the surface export, the pen's measuring scale, the object browser and the file
/// dialog (also used by the raw voxel dialogs). Each is installed by its owner at start-up; with an entry missing the
/// export writes nothing.
#pragma once

#include "framework/core/cMat4.h"

class BinStream;
class DString;
class VolumeObject;

struct VolumeExportHooks {
    // Mesh codecs, in codec order.
    static inline int (*GetCodecsNum)() = nullptr;
    static inline bool (*CodecCanExport)(int codec) = nullptr;
    static inline const char* (*GetCodecExt)(int codec) = nullptr;

    /// `VolumeObject::ToRawMesh(flag, onlyThis, container, m, true, 0)` into a mesh container,
    /// then `comms::cMeshIO::SaveMesh` with the codec of the path's extension; false when there
    /// is no surface or the file could not be written.
    static inline bool (*SaveSurfaceMesh)(VolumeObject& volume, bool flag, bool onlyThis, const comms::cMat4& m,
                                          const char* path) = nullptr;
    /// `VolumeObject::ToSTL(onlyThis, stream, m)`: binary STL of the volume (or of every volume).
    static inline void (*ToSTL)(VolumeObject& volume, bool onlyThis, BinStream& stream, const comms::cMat4& m) = nullptr;
    /// `VolumeObject::ExportGlobalQuads` into a mesh container, saved as `SaveSurfaceMesh` does.
    static inline bool (*SaveGlobalQuads)(VolumeObject& volume, const char* path) = nullptr;

    /// `GeneralPen::MeasureScale`.
    static inline float (*MeasureScale)() = nullptr;
    /// The current folder of the object browser (`ItemsFolder::GetCurrFolder` on `ObjFolder`)
    /// and `ModelsFolder::AddItem`.
    static inline const char* (*ObjectsFolder)() = nullptr;
    static inline void (*AddObjectItem)(const char* path) = nullptr;

    /// `PenInterface::ShowFileDialog`: an open or save dialog with filters (pairs of description
    /// and pattern) and a default extension, started in the folder remembered under `folderKey`
    /// (`initial` the first time), which then remembers the chosen folder; true with a path.
    static inline bool (*ShowFileDialog)(bool save, const char* const* filters, int filterCount, const char* defaultExt,
                                         const char* folderKey, const char* initial, DString& path) = nullptr;
};
