/// `comms::cCodecObj`, the file service's OBJ model codec: reads OBJ text through a raw mesh
/// into one static mesh per material and writes a model as OBJ groups with their materials.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec.h"
#include "framework/meshes/cModel.h"
#include "framework/platform/cIO.h"

namespace comms {

class cFile;
class cRawMesh;

class cCodecObj : public cIO::ModelCodec {
public:
    bool Encodes() const override { return true; }
    /// False, with a warning quoting the bad line and the model left empty, on a damaged file.
    bool Decode(const cFile& file, cModel* model) override;
    bool Encode(const cModel& model, cFile* file) override;
};

/// The line being read and its tokens, shared by every read (one at a time, on the main thread).
extern cStr s_Buffer;
extern cList<cStr> s_Tokens;

/// Reads the next line into `s_Buffer` (without its comment) and its tokens into `s_Tokens`:
/// -1 at the end of the data, 1 when the line has a token, 0 otherwise.
int cCodecObj_LoadLine(const cFile& file);
/// The position, texture-coordinate and normal numbers of a face corner as written (0 where
/// a part is missing or empty).
cVec<int, 3> cCodecObj_GetIndices(const cStr& corner);
/// Appends the polygon of the current "f" line; false, with a warning, on a corner 0 or on a
/// position number that names no position read so far.
bool cCodecObj_AddFace(cRawMesh& mesh, int material);
/// Parses the whole text into the raw mesh; false, with a warning, on a malformed line.
bool cCodecObj_Decode(const cFile& file, cRawMesh* mesh);

} // namespace comms
