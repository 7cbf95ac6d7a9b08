// Immediate triangle batches: positions in screen pixels from the bottom-left corner (y up) with
// SCREEN_SPACE, else world positions; the vertex colour times the texture on s_Sampler0.

// Vertex shader
uniform float g_ViewportWidth;
uniform float g_ViewportHeight;
uniform mat4 g_WorldViewProjectionMatrix;
attribute vec3 Pos;
attribute vec4 Color;
attribute vec2 TexCoord0;
varying vec4 v_Color;
varying vec2 v_TexCoord;

void main() {
#ifdef SCREEN_SPACE
    gl_Position = vec4(2.0 * Pos.x / g_ViewportWidth - 1.0, 2.0 * Pos.y / g_ViewportHeight - 1.0, 0.0, 1.0);
#else
    gl_Position = vec4(Pos, 1.0) * g_WorldViewProjectionMatrix;
#endif
    v_Color = Color;
    v_TexCoord = TexCoord0;
}

// Fragment shader
uniform sampler2D s_Sampler0;
varying vec4 v_Color;
varying vec2 v_TexCoord;

void main() {
    gl_FragColor = v_Color * texture2D(s_Sampler0, v_TexCoord);
}
