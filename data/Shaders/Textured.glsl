// World-space billboards of one colour: the texture sample (s_Sampler) times c_Modulator.
// Points are rows multiplied from the left (p * M), as the renderer lays out every matrix.

// Vertex shader
uniform mat4 g_WorldViewProjectionMatrix;
attribute vec3 Pos;
attribute vec2 TexCoord;
varying vec2 v_TexCoord;

void main() {
    gl_Position = vec4(Pos, 1.0) * g_WorldViewProjectionMatrix;
    v_TexCoord = TexCoord;
}

// Fragment shader
uniform sampler2D s_Sampler;
uniform vec4 c_Modulator;
varying vec2 v_TexCoord;

void main() {
    gl_FragColor = texture2D(s_Sampler, v_TexCoord) * c_Modulator;
}
