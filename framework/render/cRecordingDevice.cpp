// The recording render device of the tests.
#include "framework/render/cRecordingDevice.h"

#include <cstring>

namespace comms {

namespace {

// Answers the render interface from plain vectors and appends calls to one log through `Record`,
// so the log keeps the order in which they arrived. Handing out an id means pushing onto a vector
// and returning the index; freeing a texture or shader only marks its entry, so earlier ids keep
// their meaning. Vertex formats come first, since building a shader needs a valid format id, and
// the shader set last then decides how many bytes a draw from memory copies. Blend, depth and
// sampler states share one lookup, and the constant setters share another helper that updates both
// log and constant table.
bool SameNoCase(const std::string& a, const char* b) { return cStr::CompareNoCase(a.c_str(), b) == 0; }

// Turns null into an empty text, because a `std::string` cannot be built from a null pointer.
std::string Text(const char* s) { return s ? s : ""; }

// Copies the caller's memory, so the record stays valid after the caller reuses it. Null data or a
// count of zero or less gives an empty vector. The count is 64-bit so that callers can pass a
// product of count and size without overflow.
std::vector<unsigned char> Bytes(const void* data, long long count) {
    if (data == nullptr || count <= 0) return {};
    const unsigned char* p = static_cast<const unsigned char*>(data);
    return std::vector<unsigned char>(p, p + count);
}

} // namespace

// Matches the name exactly, including case, and `name` must not be null. The pointers lead into
// `Calls`, so a further recorded call or `ClearCalls` can leave them dangling; read them before
// driving the device again.
std::vector<const cRecordingDevice::Call*> cRecordingDevice::CallsNamed(const char* name) const {
    std::vector<const Call*> found;
    for (const Call& c : Calls) {
        if (c.Name == name) found.push_back(&c);
    }
    return found;
}

const cRecordingDevice::Call* cRecordingDevice::LastCall(const char* name) const {
    // Walks from the newest call backwards, so the first match is the latest one.
    for (auto it = Calls.rbegin(); it != Calls.rend(); ++it) {
        if (it->Name == name) return &*it;
    }
    return nullptr;
}

// Looks only at the range of the id, so a freed shader still gives its name.
std::string cRecordingDevice::ShaderName(int shader) const {
    return shader >= 0 && shader < static_cast<int>(Shaders.size()) ? Shaders[shader].Name : std::string();
}

// Searches without registering anything, unlike `GetShaderConstID`, so a test can ask whether a
// constant was ever requested. The result points into `Constants` and may dangle once a new
// constant is added.
const cRecordingDevice::Constant* cRecordingDevice::FindConstant(int shader, const char* name) const {
    for (const Constant& c : Constants) {
        if (c.Shader == shader && c.Name == name) return &c;
    }
    return nullptr;
}

// Every log entry is made here. The returned reference lets the caller add texts, bytes or an
// image afterwards, but it is good only until the next `Record`, which may reallocate `Calls`.
cRecordingDevice::Call& cRecordingDevice::Record(int slot, const char* name, std::initializer_list<double> args) {
    Call c;
    c.Slot = slot;
    c.Name = name;
    c.Args = args;
    Calls.push_back(std::move(c));
    return Calls.back();
}

const cRecordingDevice::Texture* cRecordingDevice::FindTexture(int texture) const {
    // The range tests must come before the `Freed` test, which indexes the vector. Freed textures
    // count as absent, so the getters built on this answer as they do for a bad id.
    if (texture < 0 || texture >= static_cast<int>(Textures.size()) || Textures[texture].Freed) return nullptr;
    return &Textures[texture];
}

// Finds an equal description by linear search or appends it, and the index is the id. With an
// empty table, A gets 0, a different B gets 1, and A asked again gets 0. Entries are not removed,
// so ids stay stable.
int cRecordingDevice::StateId(std::vector<std::vector<double>>& table, std::vector<double> description) {
    for (size_t i = 0; i < table.size(); i++) {
        if (table[i] == description) return static_cast<int>(i);
    }
    table.push_back(std::move(description));
    return static_cast<int>(table.size()) - 1;
}

int cRecordingDevice::GetType() { return Type; }

bool cRecordingDevice::Init(void*, int option) {
    // The casts here and below are needed because a braced list of doubles rejects a narrowing
    // conversion from a non-constant int.
    Record(1, "Init", {static_cast<double>(option)});
    return InitResult;
}

void cRecordingDevice::Free() { Record(2, "Free"); }

// The edges are logged in the order left, top, right, bottom, which tests rely on when they index
// `Args`.
void cRecordingDevice::SetViewport(const cRect& r) { Record(3, "SetViewport", {r.left, r.top, r.right, r.bottom}); }

void cRecordingDevice::SetClipRect(const cRect& r) { Record(4, "SetClipRect", {r.left, r.top, r.right, r.bottom}); }

cStr cRecordingDevice::GetVendor() {
    Record(5, "GetVendor");
    return cStr("Recording device");
}

int cRecordingDevice::GetMRTCount() {
    Record(6, "GetMRTCount");
    return 4;
}

bool cRecordingDevice::SupportsFormat(cFormat::Enum format) {
    Record(7, "SupportsFormat", {static_cast<double>(format)});
    return true;
}

bool cRecordingDevice::SupportsNonPowerOfTwo() {
    Record(8, "SupportsNonPowerOfTwo");
    return true;
}

bool cRecordingDevice::ScreenShot(cImage* image) {
    // Only the pointer is kept, and the image is not written; the false result tells the caller
    // that no picture was taken.
    Record(9, "ScreenShot").Image = image;
    return false;
}

bool cRecordingDevice::GetDeviceRecentReset() {
    Record(10, "GetDeviceRecentReset");
    return false;
}

// Returns a live texture with the same name, ignoring case, and the same sampler state, or else
// registers a new one. The request is logged first, so failed lookups show up too. The same name
// with two sampler states gives two ids.
int cRecordingDevice::GetTextureID(const char* name, int samplerState) {
    Record(11, "GetTextureID", {static_cast<double>(samplerState)}).Texts.push_back(Text(name));
    const std::string n = Text(name);
    for (size_t i = 0; i < Textures.size(); i++) {
        const Texture& t = Textures[i];
        if (!t.Freed && SameNoCase(t.Name, n.c_str()) && t.SamplerState == samplerState) return static_cast<int>(i);
    }
    // This check comes after the search, so adding a name to `MissingTextures` does not hide a
    // texture that is already live. Here the name is compared with its case, unlike in the search
    // above.
    if (n.empty() || MissingTextures.count(n)) return -1;
    Texture t;
    t.Name = n;
    t.SamplerState = samplerState;
    t.Width = LoadedTextureWidth;
    t.Height = LoadedTextureHeight;
    Textures.push_back(t);
    return static_cast<int>(Textures.size()) - 1;
}

int cRecordingDevice::AddTexture(const cImage& image, int samplerState) {
    // Stores the address of the caller's image, not a copy, so it may be followed only while that
    // image exists.
    Record(12, "AddTexture", {static_cast<double>(samplerState)}).Image = &image;
    Texture t;
    t.SamplerState = samplerState;
    Textures.push_back(t);
    return static_cast<int>(Textures.size()) - 1;
}

void cRecordingDevice::FreeTexture(int texture) {
    Record(13, "FreeTexture", {static_cast<double>(texture)});
    // Marks the entry rather than erasing it, as erasing would shift the ids of all later
    // textures. A bad or already freed id is logged and otherwise ignored.
    if (FindTexture(texture)) Textures[texture].Freed = true;
}

const cStr* cRecordingDevice::GetTextureFilePn(int texture) {
    Record(14, "GetTextureFilePn", {static_cast<double>(texture)});
    const Texture* t = FindTexture(texture);
    if (t == nullptr) return nullptr;
    // The result lives in one shared member, so the next successful call overwrites the text
    // behind a pointer returned earlier.
    m_FilePn = t->Name.c_str();
    return &m_FilePn;
}

int cRecordingDevice::GetTextureWidth(int texture) {
    Record(15, "GetTextureWidth", {static_cast<double>(texture)});
    const Texture* t = FindTexture(texture);
    return t ? t->Width : 0;
}

int cRecordingDevice::GetTextureHeight(int texture) {
    Record(16, "GetTextureHeight", {static_cast<double>(texture)});
    const Texture* t = FindTexture(texture);
    return t ? t->Height : 0;
}

int cRecordingDevice::GetTextureDepth(int texture) {
    Record(17, "GetTextureDepth", {static_cast<double>(texture)});
    // A live texture counts as one layer deep; 0 signals a bad or freed id.
    return FindTexture(texture) ? 1 : 0;
}

cFormat::Enum cRecordingDevice::GetTextureFormat(int texture) {
    Record(18, "GetTextureFormat", {static_cast<double>(texture)});
    const Texture* t = FindTexture(texture);
    return t ? t->Format : cFormat::None;
}

int cRecordingDevice::GetTextureMipMapCount(int texture) {
    Record(19, "GetTextureMipMapCount", {static_cast<double>(texture)});
    return FindTexture(texture) ? 1 : 0;
}

bool cRecordingDevice::GetTextureRenderTargetUsage(int texture) {
    Record(20, "GetTextureRenderTargetUsage", {static_cast<double>(texture)});
    const Texture* t = FindTexture(texture);
    return t && t->RenderTarget;
}

// Shared by `GetShaderID` and `AddShader`, and logs nothing itself. It returns -1 without adding
// an entry when the name is null or empty, the vertex format id is unknown, or the source fails to
// load.
int cRecordingDevice::BuildShader(const char* name, int vertexFormat, const char* defines) {
    if (name == nullptr || name[0] == '\0' || vertexFormat < 0 ||
        vertexFormat >= static_cast<int>(VertexFormats.size())) {
        return -1;
    }
    Shader s;
    s.Name = name;
    s.VertexFormat = vertexFormat;
    s.Defines = Text(defines);
    // By default no file is touched and the shader texts stay empty, so tests can use shader names
    // that have no source.
    if (ReadShaderSources) {
        cStr vertex, fragment;
        if (!LoadShader(cStr::Format("Shaders/%s.glsl", name).ToCharPtr(), &vertex, &fragment, &s.VertexLine,
                        &s.FragmentLine)) {
            return -1;
        }
        s.VertexText = vertex.ToCharPtr();
        s.FragmentText = fragment.ToCharPtr();
    }
    // The entry is added only after loading succeeded, so a failed build uses up no id.
    Shaders.push_back(s);
    return static_cast<int>(Shaders.size()) - 1;
}

// Reuses a live shader before building one. Vertex formats are compared by id, so two ids for
// identical formats lead to two shaders.
int cRecordingDevice::GetShaderID(const char* name, int vertexFormat, const char* defines) {
    Call& c = Record(21, "GetShaderID", {static_cast<double>(vertexFormat)});
    c.Texts = {Text(name), Text(defines)};
    for (size_t i = 0; i < Shaders.size(); i++) {
        const Shader& s = Shaders[i];
        // The null test must precede `SameNoCase`, which hands the pointer on. Names ignore case,
        // but defines must match exactly, with null defines equal to empty ones.
        if (!s.Freed && name && SameNoCase(s.Name, name) && s.VertexFormat == vertexFormat && s.Defines == Text(defines)) {
            return static_cast<int>(i);
        }
    }
    return BuildShader(name, vertexFormat, defines);
}

// Builds a new entry without searching, so adding the same shader twice gives two ids, whereas
// `GetShaderID` would return the first.
int cRecordingDevice::AddShader(const char* name, int vertexFormat, const char* defines) {
    Call& c = Record(22, "AddShader", {static_cast<double>(vertexFormat)});
    c.Texts = {Text(name), Text(defines)};
    return BuildShader(name, vertexFormat, defines);
}

// Constant ids run across all shaders, so an id alone identifies both shader and name. If shader 0
// asks for "a" it may get 0, and shader 1 asking for "a" then gets 1. This is why the setters take
// no shader.
int cRecordingDevice::GetShaderConstID(int shader, const char* name) {
    Record(23, "GetShaderConstID", {static_cast<double>(shader)}).Texts.push_back(Text(name));
    if (shader < 0 || shader >= static_cast<int>(Shaders.size()) || name == nullptr) return -1;
    for (size_t i = 0; i < Constants.size(); i++) {
        if (Constants[i].Shader == shader && Constants[i].Name == name) return static_cast<int>(i);
    }
    Constant c;
    c.Shader = shader;
    c.Name = name;
    Constants.push_back(c);
    return static_cast<int>(Constants.size()) - 1;
}

void cRecordingDevice::SetShader(int shader) {
    Record(24, "SetShader", {static_cast<double>(shader)});
    // Stored unchecked, so -1 can be used to select no shader; `CurrentVertexSize` checks the
    // range when it reads the value.
    m_CurrentShader = shader;
}

// Follows the current shader to its vertex format to learn the stride of vertices drawn from
// memory. It gives 0 when no valid shader is set, and does not log, as it is internal.
int cRecordingDevice::CurrentVertexSize() const {
    if (m_CurrentShader < 0 || m_CurrentShader >= static_cast<int>(Shaders.size())) return 0;
    const int format = Shaders[m_CurrentShader].VertexFormat;
    return format >= 0 && format < static_cast<int>(VertexFormats.size()) ? VertexFormats[format].GetVertexSize() : 0;
}

void cRecordingDevice::FreeShader(int shader) {
    Record(25, "FreeShader", {static_cast<double>(shader)});
    if (shader >= 0 && shader < static_cast<int>(Shaders.size())) Shaders[shader].Freed = true;
}

void cRecordingDevice::ReloadShaders() { Record(26, "ReloadShaders"); }

// Accepts up to 16 elements, each of which must be valid. Formats are not compared with earlier
// ones, so adding the same format twice gives two ids.
int cRecordingDevice::AddVertexFormat(const cVertex::Format& format) {
    Record(27, "AddVertexFormat", {static_cast<double>(format.Count())});
    if (format.Count() > 16) return -1;
    for (int i = 0; i < format.Count(); i++) {
        if (!format[i].IsValid()) return -1;
    }
    VertexFormats.push_back(format);
    return static_cast<int>(VertexFormats.size()) - 1;
}

int cRecordingDevice::GetVertexSize(int vertexFormat) {
    Record(28, "GetVertexSize", {static_cast<double>(vertexFormat)});
    if (vertexFormat < 0 || vertexFormat >= static_cast<int>(VertexFormats.size())) return 0;
    return VertexFormats[vertexFormat].GetVertexSize();
}

int cRecordingDevice::AddVertexBuffer(const void* data, int byteCount) {
    Call& c = Record(29, "AddVertexBuffer", {static_cast<double>(byteCount)});
    // Null data or a size of zero still creates a buffer with a valid id, only without bytes.
    VertexBuffers.push_back(Bytes(data, byteCount));
    c.Buffer = static_cast<int>(VertexBuffers.size()) - 1;
    return c.Buffer;
}

int cRecordingDevice::AddIndexBuffer(const void* data, int indexCount, int indexSize) {
    Call& c = Record(30, "AddIndexBuffer", {static_cast<double>(indexCount), static_cast<double>(indexSize)});
    // Indices are 2 or 4 bytes wide. Returning here leaves `Buffer` at -1 in the log, which is how
    // `BufferBytes` recognises a refused buffer.
    if (indexSize != 2 && indexSize != 4) return -1;
    // Widening before the multiplication avoids int overflow: 600,000,000 indices of 4 bytes make
    // 2,400,000,000, more than a 32-bit int holds.
    IndexBuffers.push_back(Bytes(data, static_cast<long long>(indexCount) * indexSize));
    c.Buffer = static_cast<int>(IndexBuffers.size()) - 1;
    return c.Buffer;
}

const std::vector<unsigned char>& cRecordingDevice::BufferBytes(const Call& call) const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::vector<unsigned char> none;
    // The call name selects the table, because vertex and index buffers are numbered separately
    // and id 0 can exist in both. The returned reference may dangle after another buffer of that
    // kind is added.
    const std::vector<std::vector<unsigned char>>* buffers = call.Name == "AddVertexBuffer"  ? &VertexBuffers
                                                             : call.Name == "AddIndexBuffer" ? &IndexBuffers
                                                                                             : nullptr;
    if (buffers == nullptr || call.Buffer < 0 || call.Buffer >= static_cast<int>(buffers->size())) return none;
    return (*buffers)[static_cast<size_t>(call.Buffer)];
}

// Only logged: the bytes stay in `VertexBuffers`, so tests can still inspect them and later ids do
// not move.
void cRecordingDevice::FreeVertexBuffer(int buffer) { Record(31, "FreeVertexBuffer", {static_cast<double>(buffer)}); }

void cRecordingDevice::FreeIndexBuffer(int buffer) { Record(32, "FreeIndexBuffer", {static_cast<double>(buffer)}); }

void cRecordingDevice::SetVertexBuffer(int buffer, long long offset) {
    Record(33, "SetVertexBuffer", {static_cast<double>(buffer), static_cast<double>(offset)});
}

void cRecordingDevice::SetIndexBuffer(int buffer) { Record(34, "SetIndexBuffer", {static_cast<double>(buffer)}); }

void cRecordingDevice::DrawArrays(cTopology::Enum topology, int firstVertex, int vertexCount) {
    Record(35, "DrawArrays", {static_cast<double>(topology), static_cast<double>(firstVertex),
                              static_cast<double>(vertexCount)});
}

// Logged under its own name so that tests can tell it from a draw out of a bound buffer.
void cRecordingDevice::DrawArrays(cTopology::Enum topology, const void* vertices, int vertexCount) {
    Call& c = Record(36, "DrawArraysFromMemory", {static_cast<double>(topology), static_cast<double>(vertexCount)});
    // `SetShader` must come before the draw, since the stride is taken from the current shader.
    // With a 20-byte format, 3 vertices copy 60 bytes; with no valid shader the size is 0 and
    // nothing is copied.
    c.Vertices = Bytes(vertices, static_cast<long long>(vertexCount) * CurrentVertexSize());
}

void cRecordingDevice::DrawIndexed(cTopology::Enum topology, int firstIndex, int indexCount) {
    Record(37, "DrawIndexed", {static_cast<double>(topology), static_cast<double>(firstIndex),
                               static_cast<double>(indexCount)});
}

void cRecordingDevice::DrawIndexed(cTopology::Enum topology, const void* vertices, int vertexCount,
                                   const void* indices, int indexCount, int indexSize) {
    Call& c = Record(38, "DrawIndexedFromMemory", {static_cast<double>(topology), static_cast<double>(vertexCount),
                                                   static_cast<double>(indexCount), static_cast<double>(indexSize)});
    c.Vertices = Bytes(vertices, static_cast<long long>(vertexCount) * CurrentVertexSize());
    // The index bytes depend only on the arguments, so they are copied even when no shader is set:
    // 6 indices of 2 bytes give 12 bytes.
    c.Indices = Bytes(indices, static_cast<long long>(indexCount) * indexSize);
}

void cRecordingDevice::SetWireframe(bool on) { Record(39, "SetWireframe", {on ? 1.0 : 0.0}); }

int cRecordingDevice::GetSamplerStateID(cFilter::Enum filter, cAddressMode::Enum u, cAddressMode::Enum v,
                                        cAddressMode::Enum w) {
    std::vector<double> d = {static_cast<double>(filter), static_cast<double>(u), static_cast<double>(v),
                             static_cast<double>(w)};
    // The description serves both as the logged arguments and as the lookup key, so what a test
    // reads is exactly what decided the id.
    Record(40, "GetSamplerStateID").Args = d;
    return StateId(m_SamplerStates, d);
}

void cRecordingDevice::SetSamplerState(int texture, int samplerState) {
    Record(41, "SetSamplerState", {static_cast<double>(texture), static_cast<double>(samplerState)});
    // Changes the state that `GetTextureID` compares, so asking for the texture with its former
    // state afterwards no longer matches this entry.
    if (FindTexture(texture)) Textures[texture].SamplerState = samplerState;
}

int cRecordingDevice::GetSamplerID(int shader, const char* name) const {
    // A const operation of the interface, so it is not recorded.
    if (shader < 0 || shader >= static_cast<int>(Shaders.size()) || name == nullptr) return -1;
    // Like constants, sampler ids run across all shaders and are created on first request.
    // `Samplers` is mutable so that this const method can add to it.
    for (size_t i = 0; i < Samplers.size(); i++) {
        if (Samplers[i].first == shader && Samplers[i].second == name) return static_cast<int>(i);
    }
    Samplers.emplace_back(shader, name);
    return static_cast<int>(Samplers.size()) - 1;
}

void cRecordingDevice::SetTexture(int shaderSampler, int texture) {
    Record(43, "SetTexture", {static_cast<double>(shaderSampler), static_cast<double>(texture)});
}

// All `SetShaderConst` overloads end here and are logged under one name; the slot tells which
// overload was called. `values` must hold `count` floats, and a count of zero or less reads none.
void cRecordingDevice::SetConstant(int slot, int constant, const float* values, int count) {
    Call& c = Record(slot, "SetShaderConst", {static_cast<double>(constant)});
    for (int i = 0; i < count; i++) c.Args.push_back(values[i]);
    if (constant >= 0 && constant < static_cast<int>(Constants.size())) {
        // Skips the first argument, which is the constant id. Setting constant 7 to (1, 2) logs
        // {7, 1, 2} and stores {1, 2}. An unknown id is logged but changes no constant.
        Constants[constant].Values.assign(c.Args.begin() + 1, c.Args.end());
    }
}

void cRecordingDevice::SetShaderConst(int constant, int value) {
    // The value passes through float, so integers beyond 16,777,216 may be rounded: 16,777,217 is
    // stored as 16,777,216.
    const float v = static_cast<float>(value);
    SetConstant(44, constant, &v, 1);
}
void cRecordingDevice::SetShaderConst(int constant, float value) { SetConstant(45, constant, &value, 1); }
// Passing the address of `x` relies on the components lying next to each other in memory, as do
// the other vector overloads.
void cRecordingDevice::SetShaderConst(int constant, const cVec2& v) { SetConstant(46, constant, &v.x, 2); }
void cRecordingDevice::SetShaderConst(int constant, const cVec3& v) { SetConstant(47, constant, &v.x, 3); }
void cRecordingDevice::SetShaderConst(int constant, const cVec4& v) { SetConstant(48, constant, &v.x, 4); }
void cRecordingDevice::SetShaderConst(int constant, const cMat3& v) { SetConstant(49, constant, v.m, 9); }
void cRecordingDevice::SetShaderConst(int constant, const cMat4& v) { SetConstant(50, constant, v.m, 16); }
void cRecordingDevice::SetShaderConst(int constant, const float* v, int count) { SetConstant(51, constant, v, count); }
void cRecordingDevice::SetShaderConst(int constant, const cVec2* v, int count) {
    // The count is given in vectors but passed on in floats, so 3 vectors become 6 values. The
    // test for null avoids forming a member address from a null pointer.
    SetConstant(52, constant, v ? &v->x : nullptr, 2 * count);
}
void cRecordingDevice::SetShaderConst(int constant, const cVec3* v, int count) {
    SetConstant(53, constant, v ? &v->x : nullptr, 3 * count);
}
void cRecordingDevice::SetShaderConst(int constant, const cVec4* v, int count) {
    SetConstant(54, constant, v ? &v->x : nullptr, 4 * count);
}

void cRecordingDevice::SetShaderAutoConstants() { Record(55, "SetShaderAutoConstants"); }

int cRecordingDevice::GetBlendStateID(cBlendFactor::Enum source, cBlendFactor::Enum destination, cBlendMode::Enum mode,
                                      unsigned int writeMask) {
    std::vector<double> d = {static_cast<double>(source), static_cast<double>(destination), static_cast<double>(mode),
                             static_cast<double>(writeMask)};
    Record(56, "GetBlendStateID").Args = d;
    return StateId(m_BlendStates, d);
}

void cRecordingDevice::SetBlendState(int blendState) { Record(57, "SetBlendState", {static_cast<double>(blendState)}); }

int cRecordingDevice::GetDepthStateID(bool test, bool write, cDepthFunc::Enum function) {
    // Flags are turned into 1 or 0 so that the whole description fits the shared table of doubles.
    std::vector<double> d = {test ? 1.0 : 0.0, write ? 1.0 : 0.0, static_cast<double>(function)};
    Record(58, "GetDepthStateID").Args = d;
    return StateId(m_DepthStates, d);
}

void cRecordingDevice::SetDepthState(int depthState) { Record(59, "SetDepthState", {static_cast<double>(depthState)}); }

void cRecordingDevice::SetCullMode(cCullMode::Enum mode) { Record(60, "SetCullMode", {static_cast<double>(mode)}); }

void cRecordingDevice::Clear(bool colour, bool depth, const cColor& c, float depthValue) {
    // Seven values are logged: the two flags, the four colour components, then the depth.
    Record(61, "Clear", {colour ? 1.0 : 0.0, depth ? 1.0 : 0.0, c.r, c.g, c.b, c.a, depthValue});
}

void cRecordingDevice::BeginFrame() { Record(62, "BeginFrame"); }

void cRecordingDevice::EndFrame() { Record(63, "EndFrame"); }

int cRecordingDevice::AddRenderTarget(int width, int height, cFormat::Enum format, int samplerState, bool cube,
                                      int sixth) {
    Record(64, "AddRenderTarget", {static_cast<double>(width), static_cast<double>(height), static_cast<double>(format),
                                   static_cast<double>(samplerState), cube ? 1.0 : 0.0, static_cast<double>(sixth)});
    // Refused sizes are logged but use up no texture id.
    if (width <= 0 || height <= 0) return -1;
    Texture t;
    t.Width = width;
    t.Height = height;
    t.Format = format;
    t.SamplerState = samplerState;
    t.RenderTarget = true;
    Textures.push_back(t);
    return static_cast<int>(Textures.size()) - 1;
}

// The depth buffer becomes a texture entry of its own, with its own id, and takes size, sampler
// state and render target flag from the given texture.
int cRecordingDevice::AddRenderDepth(int texture, cFormat::Enum format) {
    Record(65, "AddRenderDepth", {static_cast<double>(texture), static_cast<double>(format)});
    const Texture* target = FindTexture(texture);
    if (target == nullptr) return -1;
    // Copies before `push_back`, which may reallocate `Textures` and leave `target` dangling.
    Texture t = *target;
    t.Name.clear();
    t.Format = format;
    Textures.push_back(t);
    return static_cast<int>(Textures.size()) - 1;
}

void cRecordingDevice::SetRenderTargets(const int* targets, int count, int depthBuffer, const int* cubeFaces) {
    Call& c = Record(66, "SetRenderTargets", {static_cast<double>(count), static_cast<double>(depthBuffer)});
    // A null array adds nothing. With count 2, depth buffer 5, targets {3, 4} and no faces the log
    // holds {2, 5, 3, 4}; faces, when given, follow the targets.
    for (int i = 0; targets && i < count; i++) c.Args.push_back(targets[i]);
    for (int i = 0; cubeFaces && i < count; i++) c.Args.push_back(cubeFaces[i]);
}

void cRecordingDevice::SetRenderTargetSize(int texture, int width, int height) {
    Record(67, "SetRenderTargetSize", {static_cast<double>(texture), static_cast<double>(width),
                                       static_cast<double>(height)});
    // Applies to any live texture, whether or not it is a render target, and later width and
    // height queries return the new values.
    if (FindTexture(texture)) {
        Textures[texture].Width = width;
        Textures[texture].Height = height;
    }
}

bool cRecordingDevice::SaveRenderTarget(int texture, cImage* image) {
    // The false result reports that nothing was saved; the image is only noted by address and not
    // filled.
    Record(68, "SaveRenderTarget", {static_cast<double>(texture)}).Image = image;
    return false;
}

void cRecordingDevice::ShadowVolumeStart(cShadowVolumeType::Enum type) {
    Record(69, "ShadowVolumeStart", {static_cast<double>(type)});
}
void cRecordingDevice::ShadowVolumeLighting() { Record(70, "ShadowVolumeLighting"); }
void cRecordingDevice::ShadowVolumeShadow() { Record(71, "ShadowVolumeShadow"); }
void cRecordingDevice::ShadowVolumeEnd() { Record(72, "ShadowVolumeEnd"); }

} // namespace comms
