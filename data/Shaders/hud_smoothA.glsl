// One ray added into the render accumulation: the texture (s_Sampler0) times MulF, positions in
// screen pixels from the bottom-left corner (y up), alpha kept.

// Vertex shader
uniform float g_ViewportWidth;
uniform float g_ViewportHeight;
attribute vec3 Pos;
attribute vec4 Color;
attribute vec2 TexCoord0;
varying vec2 v_TexCoord;

void main() {
    gl_Position = vec4(2.0 * Pos.x / g_ViewportWidth - 1.0, 2.0 * Pos.y / g_ViewportHeight - 1.0, 0.0, 1.0);
    v_TexCoord = TexCoord0;
}

// Fragment shader
uniform sampler2D s_Sampler0;
uniform float MulF;
varying vec2 v_TexCoord;

void main() {
    gl_FragColor = texture2D(s_Sampler0, v_TexCoord) * MulF;
}
