#include "tools/io/ModelReading.h"

#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/cLog.h"
#include "paint/mesh/PolyMesh.h"

namespace {

// True when every polygon head fits in the stream and every corner names an existing position.
bool SoundStream(const comms::cMeshConatainer& c) {
    const int length = c.Raw.Count();
    for (int at = 0; at < length;) {
        const int corners = c.Raw[at][0];
        if (corners < 0 || corners >= length - at) return false;
        for (int k = 1; k <= corners; ++k) {
            const int p = c.Raw[at + k][0];
            if (p < 0 || p >= c.Positions.Count()) return false;
        }
        at += corners + 1;
    }
    return true;
}

bool NormalsUsable(const comms::cMeshConatainer& c) {
    if (c.Normals.Count() == 0) return false;
    const int length = c.Raw.Count();
    for (int at = 0; at < length; at += c.Raw[at][0] + 1)
        for (int k = 1; k <= c.Raw[at][0]; ++k) {
            const int n = c.Raw[at + k][2];
            if (n < 0 || n >= c.Normals.Count()) return false;
        }
    return true;
}

unsigned short Number16(int value) { return value < 0 || value > 0xFFFF ? 0xFFFF : static_cast<unsigned short>(value); }

} // namespace

void InternalReadObj(PolyMesh& mesh, comms::cMeshConatainer* container, const char*, bool& noTexCoords) {
    if (container == nullptr) return;
    const comms::cMeshConatainer& c = *container;
    if (!SoundStream(c)) {
        comms::cLog::Warning("Can't read the model \"%s\" into the paint mesh: its polygons are damaged.",
                             c.Name.ToCharPtr());
        return;
    }
    const bool ownNormals = NormalsUsable(c);
    for (int i = 0; i < c.Positions.Count(); ++i) {
        mesh.AddVertexPos(c.Positions[i]);
        if (!ownNormals) mesh.AddVertexN(comms::cVec3::Zero);
    }
    if (ownNormals)
        for (int i = 0; i < c.Normals.Count(); ++i) mesh.AddVertexN(c.Normals[i]);

    unsigned face = 0;
    for (int at = 0; at < c.Raw.Count(); at += c.Raw[at][0] + 1) {
        const int corners = c.Raw[at][0];
        if (corners == 0) continue;
        unsigned first = 0;
        for (int k = 0; k < corners; ++k) {
            const comms::cVec<int, 3>& r = c.Raw[at + 1 + k];
            VertexUV corner{};
            corner.PosIndex = r[0];
            corner.NormalIndex = ownNormals ? r[2] : r[0];
            if (r[1] >= 0 && r[1] < c.TexCoords.Count()) {
                corner.u = corner.U0 = c.TexCoords[r[1]].x;
                corner.v = corner.V0 = c.TexCoords[r[1]].y;
            } else {
                noTexCoords = true;
            }
            const unsigned made = mesh.AddVertexUV(&corner);
            if (k == 0) first = made;
            mesh.AddFaceVertex(face, made);
        }
        mesh.AddFaceVertex(face, first);
        OneFace& f = mesh.Faces[int(face)];
        f.MtlIdx = Number16(comms::cMeshConatainer::MaterialOf(c.Raw[at][1]));
        f.ObjIdx = Number16(c.Raw[at][2]);
        mesh.FinalizeFace(face);
        ++face;
    }
    if (!ownNormals) mesh.CalcNormals();
}
