/// `comms::cMeshStl`: the mesh codec of STL files. Reading welds coincident corners into shared
/// positions (ASCII or binary files); writing gives binary STL, or ASCII STL for a mesh without
/// polygons.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec.h"
#include "framework/meshes/cMeshCodec.h"

namespace comms {

class cMeshStl : public cMeshCodec {
public:
    cMeshConatainer* Decode(cData& data) override;
    void Encode(cMeshConatainer& mesh, cData* data) override;

    bool DecodeStl(cData& data, cMeshConatainer& mesh);
    /// One text line (at most 80 bytes) split into `Tokens`: -1 at the end, 1 with words, 0 without.
    int LoadLine(cData& data);
    /// The next binary facet into `FacetBuffer`; false when none is left.
    bool LoadByte(cData& data);
    static bool AddFace(cMeshConatainer& mesh, int material, int object, cList<unsigned int>& corners);
    /// The number of polygons when none has more than three corners, else 0.
    static int IsMeshTriangular(const cMeshConatainer& mesh);
    /// Binary STL of the triangles in `triangles` (a polygon stream of the mesh's positions);
    /// `facets` is their number.
    static void ExportBinar(const cMeshConatainer& mesh, const cList<cVec<int, 3>>& triangles, cData* data,
                            unsigned long facets);
    static void ExportASCII(const cMeshConatainer& mesh, const cList<cVec<int, 3>>& polygons, cData* data);
    /// Copies the polygons of source into target, welding positions on a 0.01 grid and leaving
    /// out repeated corners and broken polygons.
    static bool FindMeshError(cMeshConatainer& source, cMeshConatainer& target);

    cStr LineText;
    cList<cStr> Tokens;
    float FacetBuffer[12] = {};
    unsigned int FacetsLeft = 0;

private:
    // The first bytes of the file, read before the mode is known, served before the stream.
    unsigned char Head[84] = {};
    int HeadFill = 0;
    int HeadPos = 0;
    bool NextByte(cData& data, char* c);
};

} // namespace comms
