/// This program's own Ptex files: `comms::PtexWriter` stores quad faces (full resolution only) with
/// their adjacency and the mesh metadata; `comms::PtexTexture` reads one back, checking every count,
/// resolution and block size against the file before it allocates or inflates anything.
#pragma once

#include <string>
#include <vector>

namespace comms {

/// Sample types of a Ptex file (the `dataType` of both classes).
enum PtexDataType { PtexUInt8 = 0, PtexUInt16 = 1, PtexHalf = 2, PtexFloat = 3 };
/// Bytes per sample of a type: 1, 2, 2, 4; 0 for an unknown type.
int PtexSampleSize(int type);

/// A metadata entry as stored: key, type (3 int32, 4 float) and its bytes.
struct PtexMeta {
    std::string Key;
    unsigned char Type;
    std::vector<unsigned char> Bytes;
};

/// One face: log2 of its u and v resolution, its four neighbours (-1 none) and their edges packed
/// two bits each (edge 0 lowest), and its flags.
struct PtexFaceInfo {
    unsigned char ResU = 0, ResV = 0;
    unsigned char AdjEdges = 0;
    unsigned char Flags = 0;
    int AdjFaces[4] = {-1, -1, -1, -1};

    int Width() const { return 1 << ResU; }
    int Height() const { return 1 << ResV; }
    int AdjEdge(int edge) const { return (AdjEdges >> (2 * edge)) & 3; }
};

/// Writes a file face by face; nothing reaches the path before `close`, which writes it through
/// a file beside it.
class PtexWriter {
public:
    /// A writer for `faces` faces of `channels` samples of `dataType`; null, with `error` set, for
    /// a mesh type other than quads (1), an unknown type or channel count, or a negative count.
    /// Only the full resolution is stored, whatever `mipmaps` asks.
    static PtexWriter* open(const char* path, int meshType, int dataType, int channels, int alphaChannel, int faces,
                            std::string& error, bool mipmaps);
    /// Stores face `face`: Width x Height texels, u fastest, channels interleaved (`stride` 0: packed
    /// rows, else the bytes between rows). False for a face out of range or a resolution above 2^15.
    bool writeFace(int face, const PtexFaceInfo& info, const void* data, int stride);
    bool writeMeta(const char* key, const int* values, int count);
    bool writeMeta(const char* key, const float* values, int count);
    /// Writes the file; false with `error` when it could not be written (the old file is kept).
    bool close(std::string& error);
    void release() { delete this; }

private:
    PtexWriter() = default;
    std::string Path;
    int DataType = 0, Channels = 0, Alpha = -1;
    std::vector<PtexFaceInfo> Infos;
    std::vector<std::vector<unsigned char> > Zipped;
    std::vector<std::vector<unsigned char> > Constant;
    std::vector<PtexMeta> Metas;
};

/// A whole file read and checked at `open`.
class PtexTexture {
public:
    /// The texture, or null with `error` naming the fault for a file that is missing, cut or damaged.
    /// `premultiply` is accepted for the callers' sake; samples are always returned as stored.
    static PtexTexture* open(const char* path, std::string& error, bool premultiply);
    int numFaces() const { return int(Infos.size()); }
    int numChannels() const { return Channels; }
    int dataType() const { return DataType; }
    int alphaChannel() const { return Alpha; }
    /// The face's record; a face out of range gives a 1 x 1 face without neighbours.
    const PtexFaceInfo& getFaceInfo(int face) const;
    /// Copies the face's texels as `writeFace` took them; nothing for a face out of range.
    void getData(int face, void* buffer, int stride) const;
    /// The 32-bit integers (floats) stored under a key; empty when there is none of that type.
    std::vector<int> metaInts(const char* key) const;
    std::vector<float> metaFloats(const char* key) const;
    void release() { delete this; }

private:
    PtexTexture() = default;
    int DataType = 0, Channels = 0, Alpha = -1;
    std::vector<PtexFaceInfo> Infos;
    std::vector<std::vector<unsigned char> > Texels;
    std::vector<PtexMeta> Metas;
    friend struct PtexFileParse;
};

} // namespace comms
