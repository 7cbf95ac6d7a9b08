/// `comms::cMeshPly`: the mesh codec of PLY files: reads positions and polygons of ASCII and
/// binary (little- or big-endian) files, writes binary little-endian files.
#pragma once

#include "framework/meshes/cMeshCodec.h"

namespace comms {

class cMeshPly : public cMeshCodec {
public:
    static constexpr int MaxLine = 255;

    cMeshConatainer* Decode(cData& data) override;
    void Encode(cMeshConatainer& mesh, cData* data) override;

    /// One line into `line` (at most `max` characters and a zero); false when the data or a
    /// zero byte ended it.
    static bool ReadLine(cData* data, char* line, int max);
    /// Past the word at p and the blanks after it.
    static char* nextsp(char* p);
    static void swaplbe(unsigned int& value);
    template <class T> static void swap(T& a, T& b) {
        T t = a;
        a = b;
        b = t;
    }
};

} // namespace comms
