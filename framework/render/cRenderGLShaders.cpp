// The OpenGL device's shader table: GLSL programs compiled from the shader files for one vertex
// format and one defines text, their uniforms sorted into samplers, automatic constants and
// named constants, and the upload of constant values.
#include "framework/render/cRenderGL.h"

#include "framework/platform/cLog.h"
#include "framework/platform/cTimer.h"
#include "framework/render/cRenderGLState.h"
#include "framework/render/cViewer.h"

#include <cstring>

namespace comms {

using namespace cRenderGLState;

namespace {

// Lets the shader files use these two names of the other shading language.
const char* const kPrelude = "#define saturate(x) clamp(x, 0.0, 1.0)\n#define lerp mix\n";

// Writes an object's compile or link log: a warning on failure, a message when it says more than
// a character on success.
void LoadLog(GLhandleARB object, bool success) {
    GLint length = 0;
    glGetObjectParameterivARB(object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
    if (length <= 0) return;
    cList<char> text;
    if (!text.SetCount(length + 1)) return;
    glGetInfoLogARB(object, length + 1, nullptr, &text[0]);
    text[length] = '\0';
    if (!success) cLog::Warning("%s", &text[0]);
    else if (std::strlen(&text[0]) > 1) cLog::Message("%s", &text[0]);
}

// Compiles one stage and attaches it on success; an empty stage counts as compiled.
bool CompileStage(GLenum type, const char* message, const cStr& text, int line, const cStr& defines,
                  GLhandleARB program, GLhandleARB* object) {
    if (text.IsEmpty()) return true;
    cLog::Message("%s", message);
    *object = glCreateShaderObjectARB(type);
    // In this shading language version the line after "#line n" is line n + 1.
    const cStr lineDirective = cStr::Format("#line %d\n", line - 1);
    const GLcharARB* strings[4] = {kPrelude, defines.ToCharPtr(), lineDirective.ToCharPtr(), text.ToCharPtr()};
    glShaderSourceARB(*object, 4, strings, nullptr);
    glCompileShaderARB(*object);
    GLint compiled = 0;
    glGetObjectParameterivARB(*object, GL_OBJECT_COMPILE_STATUS_ARB, &compiled);
    if (compiled) glAttachObjectARB(program, *object);
    LoadLog(*object, compiled != 0);
    return compiled != 0;
}

bool IsSamplerType(GLenum type) { return type >= GL_SAMPLER_1D_ARB && type <= GL_SAMPLER_2D_RECT_SHADOW_ARB; }

// Sorts the active uniforms of a linked program; the program is current for the moment.
void ReadUniforms(cRenderGL_SHADER* r) {
    const GLhandleARB previous = IsValidId(s_Shaders, s_CurShaderID) ? s_Shaders[s_CurShaderID].Program : 0;
    glUseProgramObjectARB(r->Program);
    GLint count = 0, maxLength = 0;
    glGetObjectParameterivARB(r->Program, GL_OBJECT_ACTIVE_UNIFORMS_ARB, &count);
    glGetObjectParameterivARB(r->Program, GL_OBJECT_ACTIVE_UNIFORM_MAX_LENGTH_ARB, &maxLength);
    cList<char> buffer;
    if (buffer.SetCount(maxLength + 1)) {
        for (int i = 0; i < count; i++) {
            GLsizei length = 0;
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniformARB(r->Program, i, maxLength + 1, &length, &size, &type, &buffer[0]);
            // An array is known by its plain name and set from its first element on.
            if (length >= 3 && std::strncmp(&buffer[length - 3], "[0]", 3) == 0) length -= 3;
            cStr name;
            name.Copy(&buffer[0], 0, length);
            const GLint location = glGetUniformLocationARB(r->Program, name.ToCharPtr());
            const int automatic = cRender::AutoConst::FromString(name.ToCharPtr());
            if (IsSamplerType(type)) {
                glUniform1iARB(location, r->Samplers.Count());
                cRenderGL_SAMPLER s;
                s.Name = name;
                s.Unit = r->Samplers.Count();
                r->Samplers.Add(s);
            } else if (automatic >= 0) {
                cRenderGL_AUTO_CONST a;
                a.Id = automatic;
                a.Location = location;
                r->AutoConstants.Add(a);
            } else {
                cRenderGL_CONST c;
                c.Name = name;
                c.Location = location;
                r->Constants.Add(c);
            }
        }
    }
    glUseProgramObjectARB(previous);
}

// Builds a record from the shader file; false when the file cannot be read or the program does
// not compile and link. The GL objects made so far stay in the record for the caller to delete.
bool CreateShader(cRenderGL_SHADER* r, const char* name, int vertexFormat, const char* defines) {
    if (name == nullptr || name[0] == '\0' || !IsValidId(s_VertexFormats, vertexFormat)) return false;
    const cStr file = cStr::Format("Shaders/%s.glsl", name);
    cStr vertexText, fragmentText;
    int vertexLine = 1, fragmentLine = 1;
    if (!cRender::Stub::LoadShader(file.ToCharPtr(), &vertexText, &fragmentText, &vertexLine, &fragmentLine)) {
        return false;
    }
    r->Name = name;
    r->VertexFormat = vertexFormat;
    r->Defines = defines ? defines : "";
    r->File = file;
    r->Program = glCreateProgramObjectARB();
    if (!r->Defines.IsEmpty()) cLog::Message("%s", r->Defines.ToCharPtr());
    // Both stages are compiled even when the first fails, so that both logs are reported.
    const bool vertexOk = CompileStage(GL_VERTEX_SHADER_ARB, "Compiling VS...", vertexText, vertexLine, r->Defines,
                                       r->Program, &r->VertexShader);
    const bool fragmentOk = CompileStage(GL_FRAGMENT_SHADER_ARB, "Compiling FS...", fragmentText, fragmentLine,
                                         r->Defines, r->Program, &r->FragmentShader);
    if (!vertexOk || !fragmentOk) return false;
    // Attribute i of the vertex layout feeds the shader input of the same name.
    const cVertex::Format& attributes = s_VertexFormats[vertexFormat].Attributes;
    for (int i = 0; i < attributes.Count(); i++) {
        if (!attributes[i].Name.IsEmpty()) glBindAttribLocationARB(r->Program, i, attributes[i].Name.ToCharPtr());
    }
    cLog::Message("Linking program...");
    glLinkProgramARB(r->Program);
    GLint linked = 0;
    glGetObjectParameterivARB(r->Program, GL_OBJECT_LINK_STATUS_ARB, &linked);
    LoadLog(r->Program, linked != 0);
    if (!linked) return false;
    ReadUniforms(r);
    return true;
}

void DeleteObjects(cRenderGL_SHADER* r) {
    for (GLhandleARB* object : {&r->Program, &r->VertexShader, &r->FragmentShader}) {
        if (*object) glDeleteObjectARB(*object);
        *object = 0;
    }
}

const cRenderGL_SHADER* CurrentShader() {
    return IsValidId(s_Shaders, s_CurShaderID) ? &s_Shaders[s_CurShaderID] : nullptr;
}

// The uniform location of a constant of the current shader, or -1.
GLint Location(int constant) {
    const cRenderGL_SHADER* s = CurrentShader();
    return s && constant >= 0 && constant < s->Constants.Count() ? s->Constants[constant].Location : -1;
}

void UploadMatrix(GLint location, const cMat4& m) { glUniformMatrix4fvARB(location, 1, GL_TRUE, m.m); }

void UploadAutoConstant(int id, GLint location) {
    const cViewer* viewer = cRender::s_Viewer;
    const bool viewerBased = id <= cRender::AutoConst::ViewportInvHeight ||
                             (id >= cRender::AutoConst::ViewerPos && id <= cRender::AutoConst::ScreenMatrixInverse) ||
                             id == cRender::AutoConst::NormalViewMatrix;
    if (viewerBased && viewer == nullptr) return;
    const float width = viewer ? viewer->Viewport.right - viewer->Viewport.left : 0;
    const float height = viewer ? viewer->Viewport.bottom - viewer->Viewport.top : 0;
    using A = cRender::AutoConst;
    switch (id) {
    case A::ViewportWidth: glUniform1fARB(location, width); break;
    case A::ViewportHeight: glUniform1fARB(location, height); break;
    case A::ViewportInvWidth: glUniform1fARB(location, 1.0f / width); break;
    case A::ViewportInvHeight: glUniform1fARB(location, 1.0f / height); break;
    case A::WorldMatrix: UploadMatrix(location, cRender::GetWorldMatrix()); break;
    case A::WorldMatrixInverse: UploadMatrix(location, cRender::GetWorldMatrixInverse()); break;
    case A::ViewerPos: {
        // An orthographic viewer has its eye far away behind the scene.
        const cVec3 p = viewer->Ortho ? viewer->Forward * -100000000.0f : viewer->Pos;
        glUniform3fvARB(location, 1, &p.x);
        break;
    }
    case A::WorldViewMatrix: UploadMatrix(location, cRender::GetWorldMatrix() * viewer->View); break;
    case A::ViewProjectionMatrix: UploadMatrix(location, viewer->ViewProj); break;
    case A::WorldViewProjectionMatrix: UploadMatrix(location, cRender::GetWorldMatrix() * viewer->ViewProj); break;
    case A::ProjectionMatrix: UploadMatrix(location, viewer->Proj); break;
    case A::ScreenMatrix: UploadMatrix(location, viewer->NdcToScreen); break;
    case A::ScreenMatrixInverse: UploadMatrix(location, viewer->ScreenToNdc); break;
    case A::NormalMatrix: glUniformMatrix3fvARB(location, 1, GL_TRUE, cRender::GetNormalMatrix().m); break;
    case A::NormalViewMatrix: {
        const cMat3 m = cRender::GetNormalMatrix() * viewer->View.ToMat3();
        glUniformMatrix3fvARB(location, 1, GL_TRUE, m.m);
        break;
    }
    case A::TimeSec: glUniform1fARB(location, cTimer::GetTimeSec()); break;
    case A::FrameTimeSec: glUniform1fARB(location, cTimer::GetFrameTimeSec()); break;
    case A::TextureMatrix0:
    case A::TextureMatrix1:
    case A::TextureMatrix2:
    case A::TextureMatrix3: UploadMatrix(location, cRender::GetTextureMatrix(id - A::TextureMatrix0)); break;
    }
}

} // namespace

namespace cRenderGLState {

void FreeShaders() {
    // The program's modules keep the ids of the shaders they asked for (in statics, for the whole
    // run); a device made again in the same process builds each kept shader anew under its id.
    for (int i = 0; i < s_Shaders.Count(); i++) {
        if (i == s_CurShaderID) glUseProgramObjectARB(0);
        DeleteObjects(&s_Shaders[i]);
        if (s_ShadersFreeID.IndexOf(i) >= 0) continue;
        cRenderGL_SHADER kept;
        kept.Name = s_Shaders[i].Name;
        kept.VertexFormat = s_Shaders[i].VertexFormat;
        kept.Defines = s_Shaders[i].Defines;
        kept.Unbuilt = true;
        s_Shaders[i] = kept;
    }
    s_CurShaderID = -1;
}

} // namespace cRenderGLState

namespace {

// Builds a shader that a freed device kept; one that no longer builds keeps its id unused.
void BuildKeptShader(int shader) {
    if (!IsValidId(s_Shaders, shader) || !s_Shaders[shader].Unbuilt) return;
    cRenderGL_SHADER& s = s_Shaders[shader];
    const cStr name = s.Name, defines = s.Defines;
    const int vertexFormat = s.VertexFormat;
    s = cRenderGL_SHADER();
    if (!CreateShader(&s, name.ToCharPtr(), vertexFormat, defines.ToCharPtr())) DeleteObjects(&s);
    s.Name = name;
    s.VertexFormat = vertexFormat;
    s.Defines = defines;
}

} // namespace

int cRenderGL::GetShaderID(const char* name, int vertexFormat, const char* defines) {
    if (name == nullptr || name[0] == '\0' || !IsValidId(s_VertexFormats, vertexFormat)) return -1;
    const char* d = defines ? defines : "";
    for (int i = 0; i < s_Shaders.Count(); i++) {
        const cRenderGL_SHADER& s = s_Shaders[i];
        if (s.VertexFormat == vertexFormat && cStr::CompareNoCase(s.Name.ToCharPtr(), name) == 0 &&
            cStr::Compare(s.Defines.ToCharPtr(), d) == 0) {
            BuildKeptShader(i);
            return i;
        }
    }
    return AddShader(name, vertexFormat, defines);
}

int cRenderGL::AddShader(const char* name, int vertexFormat, const char* defines) {
    if (s_LogNewShader) s_LogNewShader(name ? name : "", vertexFormat, defines ? defines : "");
    cRenderGL_SHADER r;
    if (!CreateShader(&r, name, vertexFormat, defines)) {
        DeleteObjects(&r);
        return -1;
    }
    const int id = StoreRecord(s_Shaders, s_ShadersFreeID, r);
    if (id < 0) DeleteObjects(&r);
    return id;
}

int cRenderGL::GetShaderConstID(int shader, const char* name) {
    if (name == nullptr || name[0] == '\0' || !IsValidId(s_Shaders, shader)) return -1;
    BuildKeptShader(shader);
    const cList<cRenderGL_CONST>& list = s_Shaders[shader].Constants;
    for (int i = 0; i < list.Count(); i++) {
        if (cStr::Compare(list[i].Name.ToCharPtr(), name) == 0) return i;
    }
    return -1;
}

int cRenderGL::GetSamplerID(int shader, const char* name) const {
    if (name == nullptr || name[0] == '\0' || !IsValidId(s_Shaders, shader)) return -1;
    BuildKeptShader(shader);
    const cList<cRenderGL_SAMPLER>& list = s_Shaders[shader].Samplers;
    for (int i = 0; i < list.Count(); i++) {
        if (cStr::Compare(list[i].Name.ToCharPtr(), name) == 0) return i;
    }
    return -1;
}

void cRenderGL::SetShader(int shader) {
    if (shader == s_CurShaderID) return;
    if (!IsValidId(s_Shaders, shader) || s_ShadersFreeID.IndexOf(shader) >= 0) {
        glUseProgramObjectARB(0);
        s_CurShaderID = -1;
        return;
    }
    BuildKeptShader(shader);
    const cRenderGL_SHADER& s = s_Shaders[shader];
    SelectVertexFormat(s.VertexFormat);
    // A file with only one of the two stages makes a shader that is never used.
    if (s.Program && s.VertexShader && s.FragmentShader) {
        glUseProgramObjectARB(s.Program);
        s_CurShaderID = shader;
        SetShaderAutoConstants();
    } else {
        glUseProgramObjectARB(0);
        s_CurShaderID = -1;
    }
}

void cRenderGL::FreeShader(int shader) {
    if (!IsValidId(s_Shaders, shader)) return;
    if (shader == s_CurShaderID) {
        glUseProgramObjectARB(0);
        s_CurShaderID = -1;
    }
    DeleteObjects(&s_Shaders[shader]);
    s_Shaders[shader] = cRenderGL_SHADER();
    ReleaseId(s_ShadersFreeID, shader);
}

void cRenderGL::ReloadShaders() {
    SetShader(-1);
    for (int i = 0; i < s_Shaders.Count(); i++) DeleteObjects(&s_Shaders[i]);
    for (int i = 0; i < s_Shaders.Count(); i++) {
        if (s_ShadersFreeID.IndexOf(i) >= 0) continue;
        const cStr name = s_Shaders[i].Name;
        const int vertexFormat = s_Shaders[i].VertexFormat;
        const cStr defines = s_Shaders[i].Defines;
        s_Shaders[i] = cRenderGL_SHADER();
        // A shader that no longer builds keeps its id and is never made current.
        if (!CreateShader(&s_Shaders[i], name.ToCharPtr(), vertexFormat, defines.ToCharPtr())) {
            DeleteObjects(&s_Shaders[i]);
        }
    }
}

void cRenderGL::SetTexture(int shaderSampler, int texture) {
    const cRenderGL_SHADER* s = CurrentShader();
    if (s == nullptr || shaderSampler < 0 || shaderSampler >= s->Samplers.Count()) return;
    ReloadKeptTexture(texture);
    if (!IsValidId(s_Textures, texture) || s_Textures[texture].Target == 0) return;
    const cRenderGL_TEXTURE& t = s_Textures[texture];
    glActiveTextureARB(GL_TEXTURE0_ARB + s->Samplers[shaderSampler].Unit);
    glEnable(t.Target);
    glBindTexture(t.Target, t.Name);
}

void cRenderGL::SetShaderConst(int c, int v) {
    const GLint at = Location(c);
    if (at >= 0) glUniform1iARB(at, v);
}
void cRenderGL::SetShaderConst(int c, float v) {
    const GLint at = Location(c);
    if (at >= 0) glUniform1fARB(at, v);
}
void cRenderGL::SetShaderConst(int c, const cVec2& v) {
    const GLint at = Location(c);
    if (at >= 0) glUniform2fvARB(at, 1, &v.x);
}
void cRenderGL::SetShaderConst(int c, const cVec3& v) {
    const GLint at = Location(c);
    if (at >= 0) glUniform3fvARB(at, 1, &v.x);
}
void cRenderGL::SetShaderConst(int c, const cVec4& v) {
    const GLint at = Location(c);
    if (at >= 0) glUniform4fvARB(at, 1, &v.x);
}
void cRenderGL::SetShaderConst(int c, const cMat3& v) {
    const GLint at = Location(c);
    if (at >= 0) glUniformMatrix3fvARB(at, 1, GL_TRUE, v.m);
}
void cRenderGL::SetShaderConst(int c, const cMat4& v) {
    const GLint at = Location(c);
    if (at >= 0) glUniformMatrix4fvARB(at, 1, GL_TRUE, v.m);
}
void cRenderGL::SetShaderConst(int c, const float* v, int n) {
    const GLint at = Location(c);
    if (at >= 0 && v && n > 0) glUniform1fvARB(at, n, v);
}
void cRenderGL::SetShaderConst(int c, const cVec2* v, int n) {
    const GLint at = Location(c);
    if (at >= 0 && v && n > 0) glUniform2fvARB(at, n, &v->x);
}
void cRenderGL::SetShaderConst(int c, const cVec3* v, int n) {
    const GLint at = Location(c);
    if (at >= 0 && v && n > 0) glUniform3fvARB(at, n, &v->x);
}
void cRenderGL::SetShaderConst(int c, const cVec4* v, int n) {
    const GLint at = Location(c);
    if (at >= 0 && v && n > 0) glUniform4fvARB(at, n, &v->x);
}

void cRenderGL::SetShaderAutoConstants() {
    const cRenderGL_SHADER* s = CurrentShader();
    if (s == nullptr) return;
    for (int i = 0; i < s->AutoConstants.Count(); i++) UploadAutoConstant(s->AutoConstants[i].Id, s->AutoConstants[i].Location);
}

} // namespace comms
