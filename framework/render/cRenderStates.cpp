// The render front end's cached states, matrices, viewer, stacks and automatic constant names.
#include "framework/render/cRender.h"

#include "framework/render/cViewer.h"

#include <cmath>

namespace comms {

// The static fields below mirror what was last handed to s_Instance, so a setter can skip a device
// call when nothing changes. Code that calls s_Instance directly with another state makes the
// mirror stale, and a later setter call may then be skipped wrongly.
cViewer* cRender::s_Viewer = nullptr;
int cRender::s_CurDepthStateID = -1;
int cRender::s_CurBlendStateID = -1;
cCullMode::Enum cRender::s_CurCullMode = cCullMode::None;
bool cRender::s_Wireframe = false;
cRect cRender::s_CurClipRect = cRect::Empty;
cMat4 cRender::s_WorldMatrix = cMat4::Identity;
cMat4 cRender::s_WorldMatrixInverse = cMat4::Identity;
// Starts true because the identity matrix is its own inverse, so the first read needs no
// computation. The same holds for the normal matrix flag.
bool cRender::s_WorldMatrixInverseIsValid = true;
cMat3 cRender::s_NormalMatrix = cMat3::Identity;
bool cRender::s_NormalMatrixIsValid = true;
cMat4 cRender::s_TextureMatrix[4] = {cMat4::Identity, cMat4::Identity, cMat4::Identity, cMat4::Identity};
cList<cRect> cRender::s_ClipRectsStack;
cList<cMat4> cRender::s_WorldMatricesStack;
cList<int> cRender::s_DepthStatesStack;
cList<int> cRender::s_BlendStatesStack;
cList<cCullMode::Enum> cRender::s_CullModesStack;
cList<cRender::RenderTargets> cRender::s_RenderTargetsStack;

namespace {

// Indexed directly by the AutoConst value, so the order of the names must follow the enumeration.
// Inserting a constant there means inserting its name at the same place here.
const char* const kAutoConstNames[cRender::AutoConst::Count] = {
    "g_ViewportWidth", "g_ViewportHeight", "g_ViewportInvWidth", "g_ViewportInvHeight", "g_WorldMatrix",
    "g_WorldMatrixInverse", "g_ViewerPos", "g_WorldViewMatrix", "g_ViewProjectionMatrix",
    "g_WorldViewProjectionMatrix", "g_ProjectionMatrix", "g_ScreenMatrix", "g_ScreenMatrixInverse",
    "g_NormalMatrix", "g_NormalViewMatrix", "g_TimeSec", "g_FrameTimeSec", "g_TextureMatrix0",
    "g_TextureMatrix1", "g_TextureMatrix2", "g_TextureMatrix3"};

// Removes the top of a stack and restores it through the setter; nothing on an empty stack.
template <class T, class Set>
void Pop(cList<T>& stack, Set set) {
    if (stack.Count() == 0) return;
    // Copied out before the setter runs, so the value handed over does not refer to an element of
    // the list. Going through the setter keeps the cached state and the device in step.
    const T top = stack[stack.Count() - 1];
    set(top);
    stack.RemoveAt(stack.Count() - 1);
}

// Binds the entry on top of the target stack again, or no targets with depth buffer -1 when the
// stack is empty. It does not touch the viewer or the clip rectangle; PopRenderTarget restores
// those.
void BindTop() {
    const cList<cRender::RenderTargets>& stack = cRender::s_RenderTargetsStack;
    if (stack.Count() == 0) {
        cRender::s_Instance->SetRenderTargets(nullptr, 0, -1, nullptr);
        return;
    }
    const cRender::RenderTargets& top = stack[stack.Count() - 1];
    // An empty list has no element 0 to point at, so null is passed instead. CubeFaces is empty
    // when the push was given no faces.
    cRender::s_Instance->SetRenderTargets(top.Targets.Count() ? &top.Targets[0] : nullptr, top.Targets.Count(),
                                          top.DepthBuffer, top.CubeFaces.Count() ? &top.CubeFaces[0] : nullptr);
}

} // namespace

const char* cRender::AutoConst::ToString(int index) {
    return index >= 0 && index < Count ? kAutoConstNames[index] : nullptr;
}

// The inverse of ToString by linear search; null and unknown names both give -1.
int cRender::AutoConst::FromString(const char* name) {
    if (name == nullptr) return -1;
    for (int i = 0; i < Count; i++) {
        if (cStr::Compare(name, kAutoConstNames[i]) == 0) return i;
    }
    return -1;
}

// The device is called just when the ID differs from the cached one. The other state setters work
// the same way, which makes repeated calls from the drawing helpers cheap.
void cRender::SetDepthState(int id) {
    if (id == s_CurDepthStateID) return;
    s_Instance->SetDepthState(id);
    s_CurDepthStateID = id;
}

void cRender::SetBlendState(int id) {
    if (id == s_CurBlendStateID) return;
    s_Instance->SetBlendState(id);
    s_CurBlendStateID = id;
}

void cRender::SetCullMode(cCullMode::Enum mode) {
    if (mode == s_CurCullMode) return;
    s_Instance->SetCullMode(mode);
    s_CurCullMode = mode;
}

void cRender::SetWireframe(bool on) {
    if (on == s_Wireframe) return;
    s_Instance->SetWireframe(on);
    s_Wireframe = on;
}

// Two empty rectangles count as equal whatever their coordinates. Otherwise each of the four edges
// may differ by up to cMath::Epsilon before the rectangle is sent again, so rounding noise causes
// no device call.
void cRender::SetClipRect(const cRect& rect) {
    if (s_CurClipRect.IsEmpty() && rect.IsEmpty()) return;
    const cRect& c = s_CurClipRect;
    if (std::fabs(rect.left - c.left) <= cMath::Epsilon && std::fabs(rect.top - c.top) <= cMath::Epsilon &&
        std::fabs(rect.right - c.right) <= cMath::Epsilon && std::fabs(rect.bottom - c.bottom) <= cMath::Epsilon) {
        return;
    }
    s_CurClipRect = rect;
    s_Instance->SetClipRect(rect);
}

// Calls the instance directly instead of the cached setters, because those would skip a value that
// the cache already holds, and the device may be in another state by then. The viewer and the push
// and pop stacks are left as they are.
void cRender::ResetStates() {
    s_CurDepthStateID = -1;
    s_Instance->SetDepthState(-1);
    s_CurBlendStateID = -1;
    s_Instance->SetBlendState(-1);
    s_CurCullMode = cCullMode::None;
    s_Instance->SetCullMode(cCullMode::None);
    s_WorldMatrix = cMat4::Identity;
    s_WorldMatrixInverse = cMat4::Identity;
    s_WorldMatrixInverseIsValid = true;
    s_NormalMatrix = cMat3::Identity;
    s_NormalMatrixIsValid = true;
    for (cMat4& m : s_TextureMatrix) m = cMat4::Identity;
    s_Wireframe = false;
    s_Instance->SetWireframe(false);
    s_CurClipRect = cRect::Empty;
    s_Instance->SetClipRect(cRect::Empty);
}

// Inverse and normal matrix are marked stale here and computed at their next read, so a matrix
// that is replaced before anyone asks costs no inversion. The flags are cleared before the
// instance is told, so a getter called from there sees the new matrix.
void cRender::SetWorldMatrix(const cMat4& m) {
    s_WorldMatrix = m;
    s_WorldMatrixInverseIsValid = false;
    s_NormalMatrixIsValid = false;
    s_Instance->SetShaderAutoConstants();
}

const cMat4& cRender::GetWorldMatrixInverse() {
    if (!s_WorldMatrixInverseIsValid) {
        // A matrix that cannot be inverted yields identity. The flag is set in that case too, so
        // the failed inversion is not tried again until the next SetWorldMatrix.
        if (!cMat4::Invert(s_WorldMatrix, &s_WorldMatrixInverse)) s_WorldMatrixInverse = cMat4::Identity;
        s_WorldMatrixInverseIsValid = true;
    }
    return s_WorldMatrixInverse;
}

const cMat3& cRender::GetNormalMatrix() {
    if (!s_NormalMatrixIsValid) {
        s_NormalMatrix = s_WorldMatrix.ToNormalMatrix();
        s_NormalMatrixIsValid = true;
    }
    return s_NormalMatrix;
}

// An index outside 0 to 3 is ignored here, while GetTextureMatrix answers such an index with
// matrix 0.
void cRender::SetTextureMatrix(const cMat4& m, int index) {
    if (index < 0 || index > 3) return;
    s_TextureMatrix[index] = m;
    s_Instance->SetShaderAutoConstants();
}

const cMat4& cRender::GetTextureMatrix(int index) { return s_TextureMatrix[index >= 0 && index <= 3 ? index : 0]; }

// Null is accepted: the viewport then stays as it was, but the automatic constants are still
// refreshed. Call it again after changing the current viewer's viewport, as the render target
// methods do, to pass the change on.
void cRender::SetViewer(cViewer* viewer) {
    s_Viewer = viewer;
    if (viewer) s_Instance->SetViewport(viewer->Viewport);
    s_Instance->SetShaderAutoConstants();
}

// A push saves the cached value and leaves the current state alone. A pop on an empty stack does
// nothing.
void cRender::PushClipRect() { s_ClipRectsStack.Add(s_CurClipRect); }
void cRender::PopClipRect() { Pop(s_ClipRectsStack, [](const cRect& r) { SetClipRect(r); }); }
void cRender::PushWorldMatrix() { s_WorldMatricesStack.Add(s_WorldMatrix); }
// Restoring goes through SetWorldMatrix, so the inverse and normal matrix become stale and are
// computed again even if they were valid at the push.
void cRender::PopWorldMatrix() { Pop(s_WorldMatricesStack, [](const cMat4& m) { SetWorldMatrix(m); }); }
void cRender::PushDepthState() { s_DepthStatesStack.Add(s_CurDepthStateID); }
void cRender::PopDepthState() { Pop(s_DepthStatesStack, [](int id) { SetDepthState(id); }); }
void cRender::PushBlendState() { s_BlendStatesStack.Add(s_CurBlendStateID); }
void cRender::PopBlendState() { Pop(s_BlendStatesStack, [](int id) { SetBlendState(id); }); }
void cRender::PushCullMode() { s_CullModesStack.Add(s_CurCullMode); }
void cRender::PopCullMode() { Pop(s_CullModesStack, [](cCullMode::Enum m) { SetCullMode(m); }); }

// Binds new targets and saves viewer state and clip rectangle, to be undone by PopRenderTarget in
// matching order. A call with null targets or a count below 1 pushes nothing, so it must not be
// paired with a pop. cubeFaces, when given, must hold count entries.
void cRender::PushRenderTarget(const int* targets, int count, int depthBuffer, const int* cubeFaces, bool keepAspect) {
    if (targets == nullptr || count < 1) return;
    RenderTargets entry;
    entry.Targets.AddRange(targets, count);
    entry.DepthBuffer = depthBuffer;
    if (cubeFaces) entry.CubeFaces.AddRange(cubeFaces, count);
    if (s_RenderTargetsStack.Add(entry) < 0) return;
    s_Instance->SetRenderTargets(targets, count, depthBuffer, cubeFaces);
    if (s_Viewer) {
        s_Viewer->PushState();
        if (keepAspect) {
            // The aspect is taken while the old viewport is still in place; after the switch below
            // it could follow the shape of the target instead.
            s_Viewer->FixedAspect = s_Viewer->Aspect;
            s_Viewer->Update();
        }
        // The viewport covers the first target in full, so targets[0] sets the size for the whole
        // set.
        s_Viewer->Viewport = cRect(0, 0, static_cast<float>(GetTextureWidth(targets[0])),
                                   static_cast<float>(GetTextureHeight(targets[0])));
        s_Viewer->Update();
    }
    SetViewer(s_Viewer);
    PushClipRect();
    SetClipRect(cRect::Empty);
}

// Rebinds the targets below first, then restores the viewer, whose viewport SetViewer sends to the
// device, and last the clip rectangle. The viewer should be the same one as at the push, since
// PushState and PopState both go to whatever s_Viewer holds.
void cRender::PopRenderTarget() {
    if (s_RenderTargetsStack.Count() == 0) return;
    s_RenderTargetsStack.RemoveAt(s_RenderTargetsStack.Count() - 1);
    BindTop();
    if (s_Viewer) s_Viewer->PopState();
    SetViewer(s_Viewer);
    PopClipRect();
}

} // namespace comms
