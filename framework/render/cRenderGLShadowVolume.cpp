// The OpenGL device's stencil steps of shadow volumes: counting the faces of the volumes into the
// stencil buffer, then restricting drawing to the lit or to the shadowed pixels.
#include "framework/render/cRenderGL.h"

#include "framework/render/cRenderGLState.h"

namespace comms {

using namespace cRenderGLState;

namespace {

// State ids kept between calls; asked for again after the device restarted.
int s_NoColourBlend = -1;
int s_TestOnlyDepth = -1;
int s_StatesGeneration = -1;

void SetFaceOps(GLenum face, GLenum depthFail, GLenum depthPass) {
    if (s_StencilTwoSideATI) {
        glStencilOpSeparateATI(face, GL_KEEP, depthFail, depthPass);
    } else {
        glActiveStencilFaceEXT(face);
        glStencilFunc(GL_ALWAYS, 0, ~0u);
        glStencilOp(GL_KEEP, depthFail, depthPass);
    }
}

void RestrictTo(GLenum function) {
    if (!s_StencilTwoSideATI) glDisable(GL_STENCIL_TEST_TWO_SIDE_EXT);
    glStencilFunc(function, 0, ~0u);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

} // namespace

void cRenderGL::ShadowVolumeStart(cShadowVolumeType::Enum type) {
    glEnable(GL_STENCIL_TEST);
    if (!s_StencilTwoSideATI) glEnable(GL_STENCIL_TEST_TWO_SIDE_EXT);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    if (s_StatesGeneration != s_Generation) {
        s_NoColourBlend = cRender::GetBlendStateID(cBlendFactor::One, cBlendFactor::Zero, cBlendMode::Add, 0);
        s_TestOnlyDepth = cRender::GetDepthStateID(true, false, cDepthFunc::Less);
        s_StatesGeneration = s_Generation;
    }
    // Through the front end, so that its cached states stay true.
    cRender::SetBlendState(s_NoColourBlend);
    cRender::SetDepthState(s_TestOnlyDepth);
    cRender::SetCullMode(cCullMode::None);
    if (s_StencilTwoSideATI) glStencilFuncSeparateATI(GL_ALWAYS, GL_ALWAYS, 0, ~0u);
    // Depth-fail counts the faces behind the scene, depth-pass those in front of it; back faces
    // add, front faces subtract.
    const bool depthFail = type == cShadowVolumeType::Method1;
    SetFaceOps(GL_BACK, depthFail ? GL_INCR_WRAP_EXT : GL_KEEP, depthFail ? GL_KEEP : GL_INCR_WRAP_EXT);
    SetFaceOps(GL_FRONT, depthFail ? GL_DECR_WRAP_EXT : GL_KEEP, depthFail ? GL_KEEP : GL_DECR_WRAP_EXT);
}

void cRenderGL::ShadowVolumeLighting() { RestrictTo(GL_EQUAL); }

void cRenderGL::ShadowVolumeShadow() { RestrictTo(GL_NOTEQUAL); }

void cRenderGL::ShadowVolumeEnd() { glDisable(GL_STENCIL_TEST); }

} // namespace comms
