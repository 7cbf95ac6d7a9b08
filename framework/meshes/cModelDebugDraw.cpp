// The debug drawing of `comms::cModel`: its tangent space as coloured lines and its skeleton.
#include "framework/core/cColor.h"
#include "framework/meshes/cModel.h"
#include "framework/render/cRender.h"

namespace comms {

namespace {

// Shared by all models: the grown line buffer and the ids looked up once.
cList<cVertex::PositionColored> s_TangentLines;
// -1 means not looked up yet; a lookup that gives -1 is repeated on the next draw.
int s_ColoredShader = -1;
int s_JointFont = -1;

// The direction is taken by value, so normalizing it leaves the vertex alone and each line gets
// the same length whatever the vector's size.
void AddLine(const cVec3& from, cVec3 direction, float length, unsigned int colour) {
    direction.Normalize();
    s_TangentLines.Add(cVertex::PositionColored{from, colour});
    s_TangentLines.Add(cVertex::PositionColored{from + direction * length, colour});
}

} // namespace

// Reads StaticVertices only, so a skinned model shows nothing until SetAnim or GoToBindPose has
// filled them.
void cModel::DrawTangentSpace(bool normals, bool tangents, float length) const {
    if (!normals && !tangents) return;
    // The buffer is shared between models, so lines of the previous call must go first.
    s_TangentLines.SetCount(0);
    const unsigned int blue = cRender::ToColorWord(cColor::Blue), red = cRender::ToColorWord(cColor::Red),
                       green = cRender::ToColorWord(cColor::Green);
    for (int m = 0; m < Meshes.Count(); ++m) {
        const cList<cVertex::Bump>& v = Meshes[m].StaticVertices;
        for (int i = 0; i < v.Count(); ++i) {
            if (normals) AddLine(v[i].Pos, v[i].Normal, length, blue);
            if (tangents) {
                AddLine(v[i].Pos, v[i].Tangent, length, red);
                AddLine(v[i].Pos, v[i].BiTangent, length, green);
            }
        }
    }
    if (s_TangentLines.Count() == 0) return;
    if (s_ColoredShader == -1) {
        s_ColoredShader = cRender::GetShaderID("Colored", cVertex::PositionColored::FormatID, nullptr);
    }
    cRender::SetShader(s_ColoredShader);
    cRender::DrawArrays(cTopology::LineList, &s_TangentLines[0], s_TangentLines.Count());
}

// Joints holds the bind pose, so the skeleton drawn does not follow an animation.
void cModel::DrawJoints(bool names) const {
    for (int j = 0; j < Joints.Count(); ++j) {
        const int parent = Joints[j].Parent;
        // Roots have parent -1 and start no line; the same test stops an index past the list.
        if (parent >= 0 && parent < Joints.Count()) {
            cRender::DrawLine(Joints[parent].Position, Joints[j].Position, cColor::White);
        }
    }
    if (!names) return;
    if (s_JointFont == -1) s_JointFont = cRender::GetFontID("Calibri 11");
    const cMat4 world = cRender::GetWorldMatrix();
    // Names are placed at points already moved to world space, so the world matrix must be
    // identity or it would apply twice. It is put back at the end for the caller's later draws.
    cRender::SetWorldMatrix(cMat4::Identity);
    for (int j = 0; j < Joints.Count(); ++j) {
        cVec3 p = Joints[j].Position;
        p.TransformCoordinate(world);
        cRender::DrawString(s_JointFont, Joints[j].Name.ToCharPtr(), p, 5, &cColor::Blue);
    }
    cRender::SetWorldMatrix(world);
}

} // namespace comms
