// Interface frames: positions in screen pixels from the bottom-left corner (y up); the vertex
// colour times the frame texture (s_Sampler0, first coordinates) times the background
// (s_Sampler1, second coordinates).

// Vertex shader
uniform float g_ViewportWidth;
uniform float g_ViewportHeight;
attribute vec3 Pos;
attribute vec4 Color;
attribute vec2 TexCoord0;
attribute vec2 TexCoord1;
varying vec4 v_Color;
varying vec2 v_Frame;
varying vec2 v_Back;

void main() {
    gl_Position = vec4(2.0 * Pos.x / g_ViewportWidth - 1.0, 2.0 * Pos.y / g_ViewportHeight - 1.0, 0.0, 1.0);
    v_Color = Color;
    v_Frame = TexCoord0;
    v_Back = TexCoord1;
}

// Fragment shader
uniform sampler2D s_Sampler0;
uniform sampler2D s_Sampler1;
varying vec4 v_Color;
varying vec2 v_Frame;
varying vec2 v_Back;

void main() {
    gl_FragColor = v_Color * texture2D(s_Sampler0, v_Frame) * texture2D(s_Sampler1, v_Back);
}
