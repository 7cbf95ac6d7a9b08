/// `comms::cMeshObj`: the mesh codec of Wavefront OBJ files with their MTL material library,
/// and one extra OBJ per morph target on writing. The reader keeps its line state in the codec
/// object, so one object decodes one file at a time.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec.h"
#include "framework/core/cVec3.h"
#include "framework/meshes/cMeshCodec.h"

#include <vector>

namespace comms {


class cMeshObj : public cMeshCodec {
public:
    static constexpr int ReadBufferSize = 1024;
    /// Words of one line kept at most for statements other than faces, and a word's length.
    static constexpr int MaxTokens = 256;
    static constexpr int MaxTokenLength = 126;

    cMeshConatainer* Decode(cData& data) override;
    void Encode(cMeshConatainer& mesh, cData* data) override;

    /// Reads statements to the end of the data; false (with a warning) on a damaged file.
    bool DecodeObj(cData& data, cMeshConatainer& mesh);
    /// The next logical line split into words: -1 at the end of the data, 1 with words, 0 without.
    int LoadLine(cData& data);
    /// One physical line (continued after a trailing backslash) into `Line`; false at the end.
    bool ReadString(cData& data);
    /// The position, texture-coordinate and normal numbers of one corner word (0 where missing).
    static cVec<int, 3> GetIndices(const char* token, bool present[3]);
    /// Appends the polygon of the current "f" line; false on a zero position number.
    bool AddFace(cMeshConatainer& mesh, int material, int object);

    char ReadBuffer[ReadBufferSize];
    int ReadPos = 0;
    int ReadEnd = 0;
    /// The current logical line; it grows with the longest line met and keeps its storage.
    std::vector<char> Line;
    /// The words of the current line: pointers into `Line`.
    std::vector<char*> Tokens;
    int TokenCount = 0;

private:
    bool NextByte(cData& data, char* c);
    // The words of the current line joined by blanks, for messages.
    cStr JoinedLine() const;
    void EncodeObj(cMeshConatainer& mesh, cData& data, const cList<cVec3>* offsets);
};

/// Fills the four map slots (diffuse, specular, bump or displacement, "map_bump") of the named
/// material from the MTL library beside the OBJ file. Slots without an entry stay as they are;
/// values are cut to the slot size. The bool argument has no effect; the result is false.
bool GetTextureFromMtl(const char* objPath, const char* mtlName, const char* material, char (&maps)[4][260], bool);

} // namespace comms
