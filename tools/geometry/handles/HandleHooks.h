/// `HandleHooks`: what the on-screen handles need from the pen and paint-mesh layers above them
/// (the visible grid step that snapping moves by, the standard shader variables); installed at
/// start-up by those layers, null until then.
#pragma once

namespace HandleHooks {
/// The step of the visible grid, in world units, that snapped handle drags move by.
extern float (*VisibleGrid)();
/// Sets the standard variables of a shader (colours, light, shadow) before a handle is drawn.
extern void (*SetShaderDefaults)(int shader, float lightScale);
} // namespace HandleHooks
