/// Point-cloud readers: a stream of 3D points from a file, one per `ReadPoint`, with a progress
/// percentage. One mesh-based reader answers for each extension of the mesh codec registry;
/// `ObjCloud` reads the vertex lines of OBJ text directly.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "ClassEngine/reflection/FILE_ReadBinStream.h"
#include "framework/core/cVec3.h"

namespace comms {
class cMeshConatainer;
}

class BasicCloud {
public:
    BasicCloud();
    /// Empties and closes the stream.
    virtual ~BasicCloud();
    BasicCloud(const BasicCloud&) = delete;
    BasicCloud& operator=(const BasicCloud&) = delete;

    /// Opens the stream on the file; true when it opened.
    virtual bool Open(const char* path);
    /// The next point; false when there is none.
    virtual bool ReadPoint(comms::cVec3& point);
    virtual void Close();
    /// Percent of the input read so far (0 for an empty input).
    virtual int GetProgress();
    virtual const char* GetExt();

    /// Adds a reader made with new; the registry deletes it when the program ends.
    static void RegCloudReader(BasicCloud* reader);
    /// Once: one mesh-based reader per codec of the mesh codec registry, in its order.
    static void InitCloudCodecs();
    static int GetNumCodecs();
    static const char* GetCodecExt(int i);
    /// The first reader whose extension equals `ext` in any case, or null.
    static BasicCloud* GetCloudReader(const char* ext);
    /// The reader for the path's extension, opened on the path (also when that failed), or null
    /// when no reader answers for the extension.
    static BasicCloud* GetReader(const char* path);
    /// Asks for a file with one filter of every reader's extension, starting in the folder
    /// remembered as "CLOUDDIR"; null when cancelled.
    static BasicCloud* GetReaderFromDialog();

    /// The registered readers; they live for the rest of the run.
    static inline comms::cList<BasicCloud*> Codecs;

protected:
    FILE_ReadBinStream Stream{nullptr};
};

class ObjCloud : public BasicCloud {
public:
    /// The next "v x y z" line; other lines are skipped.
    bool ReadPoint(comms::cVec3& point) override;
    const char* GetExt() override { return "obj"; }
};

class MeshBasedCloud : public BasicCloud {
public:
    explicit MeshBasedCloud(const char* ext);
    ~MeshBasedCloud() override { Close(); }

    /// Loads the mesh through the mesh codec registry; true when one was loaded.
    bool Open(const char* path) override;
    /// The next position of the mesh.
    bool ReadPoint(comms::cVec3& point) override;
    void Close() override;
    int GetProgress() override;
    const char* GetExt() override { return Ext; }

    char Ext[8] = {};
    comms::cMeshConatainer* Mesh = nullptr;
    int NextPoint = 0;
};

/// One text line of the stream into `line` (room for `max` characters and a zero). Line breaks
/// before the first character are skipped; the first after one ends the line (true); a line of
/// `max` characters ends at the next one, which is dropped (true). A zero byte or the end of the
/// data ends reading (false) with what was read in `line`.
bool ReadLine(BinStream* stream, char* line, int max);
