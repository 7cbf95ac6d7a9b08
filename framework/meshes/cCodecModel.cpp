/*
 * Stores a `cModel` in a compact binary form and reads it back: a short header, the joints, the
 * meshes with 16-bit indices and either static or skinned vertices, and the bounds at the end.
 * Encoding first checks that names, counts and indices fit their fields, then writes into a memory
 * file and copies that to the destination. Decoding goes through the same fields in the same
 * order, testing counts against the bytes that remain before it sizes the mesh lists. The read and
 * write helpers come in pairs, and a change of order or width in one must be made in the other.
 * Positions and texture coordinates keep full floats, while normals, tangents, orientations and
 * weights are rounded to 16 bits.
 */
#include "framework/meshes/cCodecModel.h"

#include "framework/images/FileFields.h"
#include "framework/platform/cFile.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace comms {

namespace {

// 12 bytes of position, 8 of texture coordinates and 18 for normal, tangent and bitangent at 2
// bytes a component. `ReadVertices` bounds its count with this, so it must follow any change to
// the record.
constexpr int kStaticVertexBytes = 38;
// The 38 bytes above plus four 1-byte joint indices and four 2-byte weights.
constexpr int kSkinnedVertexBytes = 50;
// Indices are stored in 16 bits, so 65535 is the last vertex they can name.
constexpr int kMaxVertices = 65536;
// Name lengths and the joint and mesh counts are written as signed 16-bit values.
constexpr int kMaxShort = 32767;

// A unit component in steps of 1/32767, truncated toward zero; values past -1 .. 1 are held at
// the ends instead of wrapping into the opposite sign.
int16_t StoreUnit(float c) {
    const float scaled = c * 32767.0f;
    // The negated comparison also catches NaN, which becomes 0. -1 and anything below give -32767,
    // so -32768 is never written; 0.5 gives 16383.
    if (!(scaled > -32767.0f)) return std::isnan(scaled) ? 0 : -32767;
    if (scaled > 32767.0f) return 32767;
    return static_cast<int16_t>(scaled);
}

// The float travels as its 32-bit pattern, so its value comes back bit for bit.
bool ReadFloat(const cFile& file, float* out) {
    uint32_t bits;
    if (!ReadLE(file, &bits)) return false;
    std::memcpy(out, &bits, 4);
    return true;
}

bool WriteFloat(cFile* file, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return WriteLE(file, bits);
}

bool ReadUnit(const cFile& file, float* out) {
    int16_t s;
    if (!ReadLE(file, &s)) return false;
    *out = static_cast<float>(s) / 32767.0f;
    return true;
}

bool WriteUnit(cFile* file, float value) { return WriteLE(file, StoreUnit(value)); }

// Vectors component by component, through one of the scalar fields above.
template <class Vec, class Field> bool ReadVec(const cFile& file, Vec* v, Field field) {
    // The component count comes from the size, 12 bytes giving 3, so `Vec` may hold nothing but
    // floats.
    for (int k = 0; k < static_cast<int>(sizeof(Vec) / sizeof(float)); ++k) {
        if (!field(file, &(*v)[k])) return false;
    }
    return true;
}

template <class Vec, class Field> bool WriteVec(cFile* file, const Vec& v, Field field) {
    for (int k = 0; k < static_cast<int>(sizeof(Vec) / sizeof(float)); ++k) {
        if (!field(file, v[k])) return false;
    }
    return true;
}

bool Storable(const cStr& name) {
    // A longer name would lose its length in the cast to short in `WriteName`; a name with a zero
    // byte inside is refused too.
    return name.Length() <= kMaxShort && std::memchr(name.ToCharPtr(), 0, static_cast<size_t>(name.Length())) == nullptr;
}

bool WriteName(cFile* file, const cStr& name) {
    return file->WriteShort(static_cast<short>(name.Length())) && file->WriteBytes(name.ToCharPtr(), name.Length());
}

// Reads the part every vertex record starts with into a Bump-shaped vertex.
template <class V> bool ReadVertex(const cFile& file, V* v) {
    // The order of the fields is the file layout and must match `WriteVertex`.
    return ReadVec(file, &v->Pos, ReadFloat) && ReadVec(file, &v->TexCoord, ReadFloat) && ReadVec(file, &v->Normal, ReadUnit) &&
           ReadVec(file, &v->Tangent, ReadUnit) && ReadVec(file, &v->BiTangent, ReadUnit);
}

template <class V> bool WriteVertex(cFile* file, const V& v) {
    return WriteVec(file, v.Pos, WriteFloat) && WriteVec(file, v.TexCoord, WriteFloat) && WriteVec(file, v.Normal, WriteUnit) &&
           WriteVec(file, v.Tangent, WriteUnit) && WriteVec(file, v.BiTangent, WriteUnit);
}

bool ReadSkin(const cFile& file, cVertex::Anim* v) {
    for (int k = 0; k < 4; ++k) {
        uint8_t index;
        if (!ReadLE(file, &index)) return false;
        v->Indices[k] = index;
    }
    return ReadVec(file, &v->Weights, ReadUnit);
}

bool WriteSkin(cFile* file, const cVertex::Anim& v) {
    for (int k = 0; k < 4; ++k) {
        // Goes through int because the joint index is kept as a float. `MeshStorable` has made
        // sure that it truncates to 0 .. 255.
        if (!WriteLE(file, static_cast<uint8_t>(static_cast<int>(v.Indices[k])))) return false;
    }
    return WriteVec(file, v.Weights, WriteUnit);
}

template <class V> bool ReadVertices(const cFile& file, cList<V>* vertices, int count, int bytes) {
    // Dividing the remaining bytes avoids the overflow that count * bytes could cause, and stops a
    // huge count before it allocates: 1000 bytes left allow at most 26 static vertices.
    if (count < 0 || count > Remaining(file) / bytes || !vertices->SetCount(count)) return false;
    for (int i = 0; i < count; ++i) {
        if (!ReadVertex(file, &(*vertices)[i])) return false;
        // Skinned records carry their joint indices and weights right after the common part.
        if constexpr (std::is_same<V, cVertex::Anim>::value) {
            if (!ReadSkin(file, &(*vertices)[i])) return false;
        }
    }
    return true;
}

bool ReadMesh(const cFile& file, bool isStatic, cModel::Mesh* mesh) {
    int32_t indexCount, vertexCount;
    // Each index takes two bytes, so with 100 bytes left a count above 50 is refused before the
    // list is sized.
    if (!ReadName(file, &mesh->Name) || !ReadName(file, &mesh->MaterialName) || !ReadLE(file, &indexCount) ||
        indexCount < 0 || indexCount % 3 != 0 || indexCount > Remaining(file) / 2 ||
        !mesh->Indices.SetCount(indexCount)) {
        // Meshes are triangle lists: a count that leaves part of a triangle is a damaged file.
        return false;
    }
    for (int i = 0; i < indexCount; ++i) {
        uint16_t index;
        if (!ReadLE(file, &index)) return false;
        mesh->Indices[i] = index;
    }
    if (!ReadLE(file, &vertexCount)) return false;
    const bool read = isStatic ? ReadVertices(file, &mesh->StaticVertices, vertexCount, kStaticVertexBytes)
                               : ReadVertices(file, &mesh->AnimVertices, vertexCount, kSkinnedVertexBytes);
    if (!read) return false;
    // Every operation on the model trusts its indices, so none may name a vertex that is not there.
    for (int i = 0; i < indexCount; ++i) {
        // The vertex count follows the indices in the file, so this check has to wait until here.
        // Indices come from unsigned 16-bit values and cannot be negative.
        if (mesh->Indices[i] >= vertexCount) return false;
    }
    return true;
}

// `vertices` is the list of `mesh` that will be written; its type decides whether joint indices
// are checked as well.
template <class V> bool MeshStorable(const cModel::Mesh& mesh, const cList<V>& vertices) {
    if (!Storable(mesh.Name) || !Storable(mesh.MaterialName) || vertices.Count() > kMaxVertices ||
        mesh.Indices.Count() % 3 != 0) {
        return false;
    }
    for (int i = 0; i < mesh.Indices.Count(); ++i) {
        if (mesh.Indices[i] < 0 || mesh.Indices[i] >= vertices.Count()) return false;
    }
    if constexpr (std::is_same<V, cVertex::Anim>::value) {
        for (int i = 0; i < vertices.Count(); ++i) {
            for (int k = 0; k < 4; ++k) {
                // Accepts what truncates to a byte, so -0.5 passes as 0 and 255.9 as 255. The
                // negated form also refuses NaN.
                if (!(vertices[i].Indices[k] > -1.0f && vertices[i].Indices[k] < 256.0f)) return false;
            }
        }
    }
    return true;
}

// Must pass before `WriteModel`, which narrows counts and indices with plain casts and would store
// wrong values without notice.
bool ModelStorable(const cModel& model) {
    if (model.Joints.Count() > kMaxShort || model.Meshes.Count() > kMaxShort) return false;
    for (int j = 0; j < model.Joints.Count(); ++j) {
        if (!Storable(model.Joints[j].Name)) return false;
    }
    for (int m = 0; m < model.Meshes.Count(); ++m) {
        const cModel::Mesh& mesh = model.Meshes[m];
        // Only the list chosen by `IsStatic` is checked, and only that one is written; the other
        // is ignored.
        if (!(model.IsStatic ? MeshStorable(mesh, mesh.StaticVertices) : MeshStorable(mesh, mesh.AnimVertices))) {
            return false;
        }
    }
    return true;
}

template <class V> bool WriteMeshVertices(cFile* file, const cList<V>& vertices) {
    // The count takes 32 bits because the permitted 65536 does not fit in 16.
    if (!WriteLE(file, static_cast<int32_t>(vertices.Count()))) return false;
    for (int i = 0; i < vertices.Count(); ++i) {
        if (!WriteVertex(file, vertices[i])) return false;
        if constexpr (std::is_same<V, cVertex::Anim>::value) {
            if (!WriteSkin(file, vertices[i])) return false;
        }
    }
    return true;
}

bool WriteModel(const cModel& model, cFile* file) {
    // The decoder expects these two letters as 0x6D63, followed by the zero byte.
    if (!file->WriteBytes("cm", 2) || !WriteLE(file, static_cast<uint8_t>(0)) ||
        !file->WriteShort(static_cast<short>(model.Joints.Count()))) {
        return false;
    }
    for (int j = 0; j < model.Joints.Count(); ++j) {
        const cModel::Joint& joint = model.Joints[j];
        // q and -q are the same rotation; the reader rebuilds a w that is not negative.
        const float sign = joint.Orient.w < 0 ? -1.0f : 1.0f;
        // w is not stored. (0.6, 0, 0, -0.8) is written as (-0.6, 0, 0), from which the reader
        // gets w = 0.8.
        const cVec3 orient(joint.Orient.x * sign, joint.Orient.y * sign, joint.Orient.z * sign);
        if (!WriteName(file, joint.Name) || !file->WriteShort(static_cast<short>(joint.Parent)) ||
            !WriteVec(file, joint.Position, WriteFloat) || !WriteVec(file, orient, WriteUnit)) {
            return false;
        }
    }
    if (!file->WriteShort(static_cast<short>(model.Meshes.Count())) ||
        !WriteLE(file, static_cast<uint8_t>(model.IsStatic ? 1 : 0))) {
        return false;
    }
    for (int m = 0; m < model.Meshes.Count(); ++m) {
        const cModel::Mesh& mesh = model.Meshes[m];
        if (!WriteName(file, mesh.Name) || !WriteName(file, mesh.MaterialName) ||
            !WriteLE(file, static_cast<int32_t>(mesh.Indices.Count()))) {
            return false;
        }
        for (int i = 0; i < mesh.Indices.Count(); ++i) {
            if (!WriteLE(file, static_cast<uint16_t>(mesh.Indices[i]))) return false;
        }
        if (!(model.IsStatic ? WriteMeshVertices(file, mesh.StaticVertices) : WriteMeshVertices(file, mesh.AnimVertices))) {
            return false;
        }
    }
    // The bounds close the file, so a model without joints and meshes still takes 32 bytes: 8 of
    // header and counts and 24 of bounds.
    return WriteVec(file, model.Bounds.minimum, WriteFloat) && WriteVec(file, model.Bounds.maximum, WriteFloat);
}

} // namespace

// Fills the model as it reads, so a false result can leave it half built; `cCodecModel::Decode`
// clears it in that case.
bool cCodecModelDecode(const cFile& file, cModel* model) {
    uint16_t magic;
    uint8_t zero, flag;
    int16_t jointCount, meshCount;
    if (!ReadLE(file, &magic) || magic != 0x6D63 || !ReadLE(file, &zero) || zero != 0 || !ReadLE(file, &jointCount) ||
        jointCount < 0 || !model->Joints.SetCount(jointCount)) {
        return false;
    }
    for (int j = 0; j < jointCount; ++j) {
        cModel::Joint& joint = model->Joints[j];
        int16_t parent;
        cVec3 q;
        // A parent may come later in the list than its child; only the range is checked, with -1
        // for none.
        if (!ReadName(file, &joint.Name) || !ReadLE(file, &parent) || parent < -1 || parent >= jointCount ||
            !ReadVec(file, &joint.Position, ReadFloat) || !ReadVec(file, &q, ReadUnit)) {
            return false;
        }
        joint.Parent = parent;
        // Rounding, or a damaged file, can push the squared length past 1. With x and y both at 1,
        // r is -1 and is held at 0, so the square root never sees a negative value.
        const float r = 1.0f - q.LengthSq();
        joint.Orient = cQuat(q.x, q.y, q.z, std::sqrt(r < 0 ? 0 : r > 1 ? 1 : r));
    }
    if (!ReadLE(file, &meshCount) || meshCount < 0 || !ReadLE(file, &flag) || flag > 1 ||
        !model->Meshes.SetCount(meshCount)) {
        return false;
    }
    // Set before the meshes are read, because it decides which vertex layout `ReadMesh` expects.
    model->IsStatic = flag == 1;
    for (int m = 0; m < meshCount; ++m) {
        if (!ReadMesh(file, model->IsStatic, &model->Meshes[m])) return false;
    }
    return ReadVec(file, &model->Bounds.minimum, ReadFloat) && ReadVec(file, &model->Bounds.maximum, ReadFloat);
}

// Clearing up front drops what the model held before, and clearing after a failure keeps callers
// from seeing a partly read one.
bool cCodecModel::Decode(const cFile& file, cModel* model) {
    model->Clear();
    if (cCodecModelDecode(file, model)) return true;
    model->Clear();
    return false;
}

bool cCodecModel::Encode(const cModel& model, cFile* file) {
    if (!ModelStorable(model)) return false;
    // Built apart first, so that a write that runs out of room leaves the file as it was.
    cFile bytes;
    // The destination is touched only once the whole model has been written to memory.
    return WriteModel(model, &bytes) && file->WriteBytes(bytes.Data, bytes.Count);
}

} // namespace comms
