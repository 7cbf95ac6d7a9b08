/*
 * Turns OBJ text into a static model and writes a model back as OBJ text. Reading goes line by
 * line: each load replaces the shared buffer and tokens, and the helpers for numbers, materials,
 * faces and warnings read these directly, so they must run before the next load. Face corners are
 * resolved against the positions, texture coordinates and normals read so far, so the order of
 * lines matters. The filled raw mesh then gets normals if it has none, then tangents, and is split
 * into one mesh per material. Writing emits one attribute at a time over all meshes, then the
 * faces with numbers that run through the whole file.
 */
#include "framework/scene/cCodecObj.h"

#include "framework/platform/cFile.h"
#include "framework/platform/cLog.h"
#include "framework/scene/cRawMesh.h"

#include <cstring>

namespace comms {

cStr s_Buffer;
cList<cStr> s_Tokens;

namespace {

// Returns false so that a parser can warn and leave in one statement. The quoted text is the line
// loaded last, already cut at its comment sign.
bool Fail(const char* message) {
    cLog::Warning("cCodecObj: %s: \"%s\".", message, s_Buffer.ToCharPtr());
    return false;
}

// The token index is not checked here; the decoder compares the token count with what the keyword
// needs before calling.
float Number(int token) {
    float value = 0;
    cStr::ToFloat(s_Tokens[token].ToCharPtr(), &value);
    return value;
}

// A texture-coordinate or normal number as an index: from 1 up, or back from the end; 0 (also
// for a missing part) is the first element.
int ListIndex(int number, int count) { return number >= 1 ? number - 1 : number < 0 ? number + count : 0; }

// Reads the name from the current "usemtl" line and keeps only what follows the last colon:
// "a:b:Skin" selects "Skin". The index left in `*material` goes into the head of each face that
// follows.
void SelectMaterial(cRawMesh& mesh, bool anyFace, int* material) {
    const char* token = s_Tokens[1].ToCharPtr();
    const char* colon = std::strrchr(token, ':');
    const cStr name(colon ? colon + 1 : token);
    if (!anyFace) {
        // No face refers to a material yet, so the list can start over. This drops the preset
        // "default" and any earlier selection, which would otherwise become pieces without
        // triangles.
        mesh.Materials.SetCount(0);
        mesh.Materials.Add(name);
        *material = 0;
        return;
    }
    *material = mesh.Materials.IndexOf(name);
    // Stored heads hold indices into this list, so from the first face on it may only grow. A name
    // seen before gets its old index, which puts separate groups of one material into the same
    // piece.
    if (*material < 0) *material = mesh.Materials.Add(name);
}

// A name with the characters that would end or split the token on reading replaced by "_".
cStr Sanitized(const cStr& name, const char* characters) {
    cStr text = name;
    text.ReplaceAny(characters, '_', 0, text.Length());
    return text;
}

// The vertex list the writer takes from a mesh: the static or posed one, else the bind pose.
template <class F> void ForVertices(const cModel::Mesh& mesh, F f) {
    if (mesh.StaticVertices.Count() > 0) {
        for (int i = 0; i < mesh.StaticVertices.Count(); ++i) f(mesh.StaticVertices[i]);
    } else {
        for (int i = 0; i < mesh.AnimVertices.Count(); ++i) f(mesh.AnimVertices[i]);
    }
}

// Must choose the list by the same test as `ForVertices`: the writer advances its face numbers by
// this count, and a different choice would shift the faces of the later meshes.
int VertexCount(const cModel::Mesh& mesh) {
    return mesh.StaticVertices.Count() > 0 ? mesh.StaticVertices.Count() : mesh.AnimVertices.Count();
}

} // namespace

int cCodecObj_LoadLine(const cFile& file) {
    s_Buffer = "";
    if (!file.ReadString(&s_Buffer, "\r\n")) {
        // Clears the tokens of the previous line, so none of them outlive the end of the data.
        s_Tokens.SetCount(0);
        return -1;
    }
    // The sign cuts the line wherever it stands, even inside a name, so the writer replaces it in
    // material names.
    const char* comment = std::strchr(s_Buffer.ToCharPtr(), '#');
    if (comment) s_Buffer.Copy(s_Buffer.ToCharPtr(), 0, static_cast<int>(comment - s_Buffer.ToCharPtr()));
    cStr::Split(s_Buffer.ToCharPtr(), &s_Tokens, " \t");
    return s_Tokens.Count() > 0 ? 1 : 0;
}

// Splits at the first slash and the one after it: "7/2/5" gives 7, 2, 5, "7//5" gives 7, 0, 5 and
// "7" gives 7, 0, 0. The signs are kept, as only the caller knows the list lengths that negative
// numbers count back from.
cVec<int, 3> cCodecObj_GetIndices(const cStr& corner) {
    cVec<int, 3> numbers(0, 0, 0);
    const char* text = corner.ToCharPtr();
    const char* first = std::strchr(text, '/');
    const char* last = std::strrchr(text, '/');
    cStr part;
    part.Copy(text, 0, first ? static_cast<int>(first - text) : corner.Length());
    cStr::ToInt(part.ToCharPtr(), &numbers[0]);
    if (first) {
        const char* next = std::strchr(first + 1, '/');
        part.Copy(first + 1, 0, next ? static_cast<int>(next - first - 1) : static_cast<int>(std::strlen(first + 1)));
        cStr::ToInt(part.ToCharPtr(), &numbers[1]);
        // With a single slash both pointers are equal and the third number stays 0, so "7/2" is
        // not read as having normal 2.
        if (last != first) cStr::ToInt(last + 1, &numbers[2]);
    }
    return numbers;
}

// Writes the head before its corners are checked. After a failure the head announces more corners
// than follow, so the caller has to drop the mesh, as the decoder does.
bool cCodecObj_AddFace(cRawMesh& mesh, int material) {
    const int corners = s_Tokens.Count() - 1;
    mesh.Raw.Add(cVec<int, 3>(corners, material, 0));
    for (int c = 1; c <= corners; ++c) {
        const cVec<int, 3> n = cCodecObj_GetIndices(s_Tokens[c]);
        if (n[0] == 0) return Fail("Zero indices not allowed");
        // With 8 positions read, 1 becomes 0 and -1 becomes 7; -9 becomes -1 and is refused below.
        const int position = n[0] >= 1 ? n[0] - 1 : n[0] + mesh.Positions.Count();
        // The split trusts its position indices, so a corner must name a position already read.
        if (position < 0 || position >= mesh.Positions.Count()) return Fail("Position index out of range");
        // The texture-coordinate and normal indices are stored without a range check, since the
        // tangent and split steps test them before use. A file without these lists therefore still
        // loads.
        mesh.Raw.Add(cVec<int, 3>(position, ListIndex(n[1], mesh.TexCoords.Count()),
                                      ListIndex(n[2], mesh.Normals.Count())));
    }
    return true;
}

bool cCodecObj_Decode(const cFile& file, cRawMesh* mesh) {
    // Index 0 must have a name for faces that come before any "usemtl" line.
    mesh->Materials.Add(cStr("default"));
    int material = 0;
    bool anyFace = false;
    for (int state = cCodecObj_LoadLine(file); state >= 0; state = cCodecObj_LoadLine(file)) {
        // Blank lines and lines with only a comment have no first token to look at.
        if (state == 0) continue;
        const cStr& key = s_Tokens[0];
        const int count = s_Tokens.Count();
        if (key == "v") {
            if (count < 4) return Fail("Too few position coordinates");
            mesh->Positions.Add(cVec3(Number(1), Number(2), Number(3)));
        } else if (key == "vt") {
            if (count < 3) return Fail("Too few texture coordinates");
            mesh->TexCoords.Add(cVec2(Number(1), Number(2)));
        } else if (key == "vn") {
            if (count < 4) return Fail("Too few normal coordinates");
            mesh->Normals.Add(cVec3(Number(1), Number(2), Number(3)));
        } else if (key == "f") {
            if (count < 4) return Fail("Too few face indices");
            if (!cCodecObj_AddFace(*mesh, material)) return false;
            // From here on material indices are in use, so `SelectMaterial` no longer restarts the
            // list.
            anyFace = true;
        } else if (key == "usemtl" && count >= 2) {
            SelectMaterial(*mesh, anyFace, &material);
        }
    }
    return true;
}

bool cCodecObj::Decode(const cFile& file, cModel* model) {
    model->Clear();
    cRawMesh mesh;
    if (!cCodecObj_Decode(file, &mesh)) return false;
    // Done only when the file brought no normals at all. It makes one smooth normal per position
    // and rewrites the normal index of each corner.
    if (mesh.Normals.Count() == 0) mesh.CalcNormals(false);
    // Needs the final normals, because there is one tangent frame per normal, under the same
    // index.
    mesh.CalcTangents();
    cList<cRawSplit<cVertex::Bump>> pieces;
    mesh.Split(&pieces);
    if (!model->Meshes.SetCount(pieces.Count())) return false;
    for (int i = 0; i < pieces.Count(); ++i) {
        cModel::Mesh& target = model->Meshes[i];
        target.MaterialName = pieces[i].Name;
        // A failed copy empties the model, so the caller does not get one with only some of its
        // meshes filled.
        if (!target.StaticVertices.Copy(pieces[i].Vertices) || !target.Indices.Copy(pieces[i].Indices)) {
            model->Clear();
            return false;
        }
    }
    model->IsStatic = true;
    model->UpdateBounds();
    return true;
}

// `written` guards each write, so after the first failure nothing more is written and the result
// is false.
bool cCodecObj::Encode(const cModel& model, cFile* file) {
    int total = 0;
    for (int m = 0; m < model.Meshes.Count(); ++m) total += VertexCount(model.Meshes[m]);
    bool written = file->WriteString("# Wavefront Obj file\r\n") &&
                   file->WriteString(cStr::Format("# %d vertices\r\n# Position\r\n", total).ToCharPtr());
    // All three passes visit the vertices in the same order, so one number names the position,
    // texture coordinate and normal of a vertex. The faces rely on this when they repeat it as
    // a/a/a.
    const auto each = [&](auto line) {
        for (int m = 0; m < model.Meshes.Count(); ++m) {
            ForVertices(model.Meshes[m], [&](const auto& v) { written = written && file->WriteString(line(v).ToCharPtr()); });
        }
    };
    each([](const auto& v) { return cStr::Format("v %f %f %f\r\n", v.Pos.x, v.Pos.y, v.Pos.z); });
    written = written && file->WriteString("# TexCoord\r\n");
    each([](const auto& v) { return cStr::Format("vt %f %f\r\n", v.TexCoord.x, v.TexCoord.y); });
    written = written && file->WriteString("# Normal\r\n");
    each([](const auto& v) { return cStr::Format("vn %f %f %f\r\n", v.Normal.x, v.Normal.y, v.Normal.z); });
    written = written && file->WriteString(cStr::Format("\r\n# %d tris\r\n", model.GetTriangleCount()).ToCharPtr());
    int base = 0;
    for (int m = 0; m < model.Meshes.Count() && written; ++m) {
        const cModel::Mesh& mesh = model.Meshes[m];
        // The material goes with its group, so that reading the file back keeps one mesh per
        // material; blanks, colons and comment signs would cut the name short on reading.
        written = file->WriteString(cStr::Format("g %s\r\nusemtl %s\r\n", Sanitized(mesh.MaterialName, " /").ToCharPtr(),
                                                 Sanitized(mesh.MaterialName, " \t:#").ToCharPtr())
                                        .ToCharPtr());
        for (int k = 0; k + 2 < mesh.Indices.Count() && written; k += 3) {
            // OBJ counts from 1 and through the whole file: after a first mesh of 4 vertices,
            // index 0 of the second is written as 4 + 0 + 1 = 5.
            const int a = base + mesh.Indices[k] + 1, b = base + mesh.Indices[k + 1] + 1, c = base + mesh.Indices[k + 2] + 1;
            written = file->WriteString(
                cStr::Format("f %d/%d/%d %d/%d/%d %d/%d/%d\r\n", a, a, a, b, b, b, c, c, c).ToCharPtr());
        }
        base += VertexCount(mesh);
    }
    return written;
}

} // namespace comms
