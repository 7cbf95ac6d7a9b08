/*
 * Parses md5mesh text line by line into joints, vertices and weights, then builds a skinned
 * `cModel` from them. `cCodecMd5Model::Decode` starts `cCodecMd5_Model::Load`, which looks at the
 * first token of each line and hands joint and mesh blocks to their own loaders; they all advance
 * the same file position. Each count line must precede the entries it sizes, because entries are
 * stored by index into lists that already have their length. References between lists are checked
 * once the whole text is read, and only then are the weights resolved into positions. Decoding
 * finishes with the change of axes and scale and the choice of four influences per vertex.
 */
#include "framework/meshes/cCodecMd5.h"

#include "framework/core/cMat3.h"
#include "framework/core/cMath.h"
#include "framework/platform/cFile.h"

#include <cmath>

namespace comms {

// Skips lines that split into nothing, so after a true result token 0 exists and callers read it
// without a check. The file is const, yet its read position moves on with each call.
bool cCodecMd5_NextLine(const cFile& file, const char* delimiters, cList<cStr>* tokens) {
    cStr line;
    while (file.ReadString(&line, "\r\n")) {
        cStr::Split(line.ToCharPtr(), tokens, delimiters);
        if (tokens->Count() > 0) return true;
        line = "";
    }
    tokens->SetCount(0);
    return false;
}

bool cCodecMd5_Int(const cList<cStr>& tokens, int i, int* value) {
    // The bound is tested first, so a line with too few tokens fails here instead of being read
    // past its end.
    return i < tokens.Count() && cStr::ToInt(tokens[i].ToCharPtr(), value);
}

bool cCodecMd5_Float(const cList<cStr>& tokens, int i, float* value) {
    return i < tokens.Count() && cStr::ToFloat(tokens[i].ToCharPtr(), value);
}

bool cCodecMd5_Count(const cFile& file, const cList<cStr>& tokens, int i, int* value) {
    return cCodecMd5_Int(tokens, i, value) && *value >= 0 && *value <= file.Count;
}

cQuat cCodecMd5_Complete(float x, float y, float z) {
    // For (0.6, 0, 0) r is 0.64 and w is -0.8. Components whose squares add up to more than 1 make
    // r negative; they get w = 0 instead of the NaN a square root would give, and are not
    // rescaled.
    const float r = 1.0f - x * x - y * y - z * z;
    return cQuat(x, y, z, r >= cMath::Epsilon ? -std::sqrt(r) : 0.0f);
}

// The source z becomes y, and the source y becomes -z: (2, 4, 6) turns into (1, 3, -2).
cVec3 cCodecMd5_ConvertPosition(const cVec3& p) { return cVec3(0.5f * p.x, 0.5f * p.z, -0.5f * p.y); }

cQuat cCodecMd5_ConvertOrient(const cQuat& o) {
    // The rotation by -90 degrees about x, applied after o.
    const float h = std::sqrt(0.5f);
    // A quaternion holds half the angle: sin(-45°) = -h goes to x and cos(-45°) = h to w.
    return o * cQuat(-h, 0, 0, h);
}

namespace {

// The index of token 1 when it lies in 0 .. count - 1.
bool Index(const cList<cStr>& tokens, int count, int* index) {
    return cCodecMd5_Int(tokens, 1, index) && *index >= 0 && *index < count;
}

// A failure can leave the first values of `out` already written, so callers must give up on the
// whole line.
bool Floats(const cList<cStr>& tokens, int first, float* out, int n) {
    for (int i = 0; i < n; ++i) {
        if (!cCodecMd5_Float(tokens, first + i, &out[i])) return false;
    }
    return true;
}

} // namespace

// Unknown keywords are skipped, while a known one with missing or unparsable values fails the
// mesh. Entries that arrive before their count line fail as well, since their list is still empty.
// Vertex, weight and joint references are stored as read; `Fits` checks them later.
bool cCodecMd5_Mesh::Load(const cFile& file) {
    cList<cStr> t;
    while (cCodecMd5_NextLine(file, cCodecMd5_Quotes, &t)) {
        const cStr& key = t[0];
        int c = 0, n = 0;
        if (key == "}") return true;
        if (key == "shader") {
            if (t.Count() < 2) return false;
            Shader = t[1];
        } else if (key == "numverts") {
            // `Points` gets the same length as `Verts` because both are addressed by the same
            // vertex number.
            if (!cCodecMd5_Count(file, t, 1, &n) || !Verts.SetCount(n) || !Points.SetCount(n)) return false;
        } else if (key == "vert") {
            float uv[2];
            // The delimiters drop the parentheses, so `vert 0 ( 0.5 0.25 ) 3 2` gives six tokens:
            // texture coordinates at 2 and 3, first weight at 4, weight count at 5.
            if (t.Count() < 6 || !Index(t, Verts.Count(), &c) || !Floats(t, 2, uv, 2) ||
                !cCodecMd5_Int(t, 4, &Verts[c].FirstWeight) || !cCodecMd5_Int(t, 5, &Verts[c].WeightCount)) {
                return false;
            }
            // v is flipped: 0.25 in the file becomes 0.75.
            Points[c].TexCoord = cVec2(uv[0], 1.0f - uv[1]);
        } else if (key == "numtris") {
            // Three slots per triangle: `tri 2 5 6 7` fills slots 6, 7 and 8 with 5, 7 and 6.
            if (!cCodecMd5_Count(file, t, 1, &n) || !Tris.SetCount(3 * n)) return false;
        } else if (key == "tri") {
            // The winding is reversed for the framework's front faces.
            if (t.Count() < 5 || !cCodecMd5_Int(t, 1, &c) || c < 0 || c >= Tris.Count() / 3 ||
                !cCodecMd5_Int(t, 2, &Tris[3 * c]) || !cCodecMd5_Int(t, 3, &Tris[3 * c + 2]) ||
                !cCodecMd5_Int(t, 4, &Tris[3 * c + 1])) {
                return false;
            }
        } else if (key == "numweights") {
            if (!cCodecMd5_Count(file, t, 1, &n) || !Weights.SetCount(n)) return false;
        } else if (key == "weight") {
            if (t.Count() < 7 || !Index(t, Weights.Count(), &c)) return false;
            Weight& w = Weights[c];
            // The three floats go straight into x, y and z, which relies on `cVec3` keeping them
            // next to each other.
            if (!cCodecMd5_Int(t, 2, &w.Joint) || !cCodecMd5_Float(t, 3, &w.Bias) || !Floats(t, 4, &w.Position.x, 3)) {
                return false;
            }
        }
    }
    // The text ended before the closing "}", so the mesh is incomplete.
    return false;
}

bool cCodecMd5_Mesh::Fits(int jointCount) const {
    for (int i = 0; i < Tris.Count(); ++i) {
        if (Tris[i] < 0 || Tris[i] >= Verts.Count()) return false;
    }
    for (int v = 0; v < Verts.Count(); ++v) {
        const Vert& vert = Verts[v];
        // Written as a subtraction because first + count could overflow with values from the file.
        // With 10 weights and a count of 3 the first may be at most 7; a count of 11 gives -1,
        // which no valid first can meet.
        if (vert.FirstWeight < 0 || vert.WeightCount < 0 || vert.FirstWeight > Weights.Count() - vert.WeightCount) {
            return false;
        }
    }
    for (int w = 0; w < Weights.Count(); ++w) {
        if (Weights[w].Joint < 0 || Weights[w].Joint >= jointCount) return false;
    }
    return true;
}

// Indexes weights and joints without checks, so `Fits` must have passed. Each weight's offset is
// rotated by its joint, moved to the joint's position and scaled by its bias: two weights of bias
// 0.5 that land at x = 2 and x = 4 give x = 3. A vertex without weights stays at the origin.
void cCodecMd5_Mesh::CalcPoints(const cList<cCodecMd5_Joint>& joints) {
    for (int v = 0; v < Verts.Count(); ++v) {
        cVec3 p(0, 0, 0);
        for (int w = Verts[v].FirstWeight; w < Verts[v].FirstWeight + Verts[v].WeightCount; ++w) {
            const cCodecMd5_Joint& joint = joints[Weights[w].Joint];
            p += Weights[w].Bias * (joint.Position + Weights[w].Position * joint.Orient.ToMat3());
        }
        Points[v].Position = p;
    }
}

bool cCodecMd5_Model::LoadJoints(const cFile& file) {
    const int count = Joints.Count();
    return cCodecMd5_LoadBlock(file, cCodecMd5_Quotes, count, [&](const cList<cStr>& t, int k) {
        cCodecMd5_Joint& joint = Joints[k];
        float v[6];
        // `"hip" -1 ( 1 2 3 ) ( 0.6 0 0 )` splits into eight tokens: name, parent, position and
        // the x, y, z of the orientation. A parent of -1 marks a root.
        if (t.Count() < 8 || !cCodecMd5_Int(t, 1, &joint.Parent) || joint.Parent < -1 || joint.Parent >= count ||
            !Floats(t, 2, v, 6)) {
            return false;
        }
        joint.Name = t[0];
        // The list already has its full length, so a parent listed further down can be pointed to
        // before its own line is read. The pointer holds only while the list keeps its storage.
        joint.ParentJoint = joint.Parent >= 0 ? &Joints[joint.Parent] : nullptr;
        joint.Position = cVec3(v[0], v[1], v[2]);
        joint.Orient = cCodecMd5_Complete(v[3], v[4], v[5]);
        return true;
    });
}

bool cCodecMd5_Model::Load(const cFile& file) {
    cList<cStr> t;
    int meshesRead = 0, n = 0;
    bool jointCount = false, joints = false, meshCount = false;
    // Only blanks separate tokens at this level; keywords that match nothing are passed over.
    while (cCodecMd5_NextLine(file, cCodecMd5_Blanks, &t)) {
        const cStr& key = t[0];
        if (key == "numJoints") {
            if (!cCodecMd5_Count(file, t, 1, &n) || !Joints.SetCount(n)) return false;
            jointCount = true;
        } else if (key == "joints") {
            if (!LoadJoints(file)) return false;
            joints = true;
        } else if (key == "numMeshes") {
            if (!cCodecMd5_Count(file, t, 1, &n) || !Meshes.SetCount(n)) return false;
            meshCount = true;
        } else if (key == "mesh") {
            // More mesh blocks than declared, or one before `numMeshes`, fail here because no slot
            // is left for them.
            if (meshesRead >= Meshes.Count() || !Meshes[meshesRead++].Load(file)) return false;
        }
    }
    // A file that ends before its skeleton or one of its declared meshes has been cut short.
    if (!jointCount || !joints || !meshCount || meshesRead < Meshes.Count()) return false;
    // Counts may be declared again after their blocks, so the indices are checked at the end.
    for (int j = 0; j < Joints.Count(); ++j) {
        // Only the upper end needs checking, as `LoadJoints` has already refused parents below -1.
        if (Joints[j].Parent >= Joints.Count()) return false;
    }
    for (int m = 0; m < Meshes.Count(); ++m) {
        if (!Meshes[m].Fits(Joints.Count())) return false;
    }
    CalcPoints();
    return true;
}

void cCodecMd5_Model::CalcPoints() {
    for (int m = 0; m < Meshes.Count(); ++m) Meshes[m].CalcPoints(Joints);
}

int cCodecMd5_JointValue::Compare(const cCodecMd5_JointValue* a, const cCodecMd5_JointValue* b) {
    return a->Weight > b->Weight ? -1 : a->Weight < b->Weight ? 1 : 0;
}

bool cCodecMd5Model::Decode(const cFile& file, cModel* model) {
    model->Clear();
    cCodecMd5_Model md5;
    if (!md5.Load(file) || !model->Joints.SetCount(md5.Joints.Count()) || !model->Meshes.SetCount(md5.Meshes.Count())) {
        model->Clear();
        return false;
    }
    for (int j = 0; j < md5.Joints.Count(); ++j) {
        cModel::Joint& joint = model->Joints[j];
        joint.Name = md5.Joints[j].Name;
        joint.Parent = md5.Joints[j].Parent;
        joint.Position = cCodecMd5_ConvertPosition(md5.Joints[j].Position);
        joint.Orient = cCodecMd5_ConvertOrient(md5.Joints[j].Orient);
    }
    cList<cCodecMd5_JointValue> influences;
    for (int m = 0; m < md5.Meshes.Count(); ++m) {
        const cCodecMd5_Mesh& source = md5.Meshes[m];
        cModel::Mesh& mesh = model->Meshes[m];
        mesh.MaterialName = source.Shader;
        if (!mesh.Indices.Copy(source.Tris) || !mesh.AnimVertices.SetCount(source.Verts.Count())) {
            model->Clear();
            return false;
        }
        for (int v = 0; v < source.Verts.Count(); ++v) {
            cVertex::Anim& vertex = mesh.AnimVertices[v];
            // Reset first, because a vertex with fewer than four influences leaves its remaining
            // slots untouched below.
            vertex = cVertex::Anim{};
            vertex.Pos = cCodecMd5_ConvertPosition(source.Points[v].Position);
            vertex.TexCoord = source.Points[v].TexCoord;
            influences.SetCount(0);
            for (int w = 0; w < source.Verts[v].WeightCount; ++w) {
                const cCodecMd5_Mesh::Weight& weight = source.Weights[source.Verts[v].FirstWeight + w];
                cCodecMd5_JointValue value;
                value.Joint = weight.Joint;
                value.Weight = weight.Bias;
                influences.Add(value);
            }
            influences.Sort(cCodecMd5_JointValue::Compare);
            // Sorted by falling weight, the first four are the strongest. With 0.4, 0.3, 0.1, 0.1,
            // 0.1 the fifth is dropped and the first becomes 1 - 0.5 = 0.5.
            for (int k = 0; k < 4 && k < influences.Count(); ++k) {
                vertex.Indices[k] = static_cast<float>(influences[k].Joint);
                vertex.Weights[k] = influences[k].Weight;
            }
            // Only four influences are kept: the strongest takes the share of the dropped ones.
            if (influences.Count() > 4) vertex.Weights[0] = 1.0f - (vertex.Weights[1] + vertex.Weights[2] + vertex.Weights[3]);
        }
    }
    // Clearing left the model static, but the vertices were put into `AnimVertices`. The source
    // records hold no normals or tangents, so these are computed from the finished mesh.
    model->IsStatic = false;
    model->CalcNormals();
    model->CalcTangents();
    model->UpdateBounds();
    return true;
}

} // namespace comms
