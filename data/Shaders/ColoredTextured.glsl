// World-space billboards: the texture sample (s_Sampler) times the vertex colour.
// Points are rows multiplied from the left (p * M), as the renderer lays out every matrix.

// Vertex shader
uniform mat4 g_WorldViewProjectionMatrix;
attribute vec3 Pos;
attribute vec4 Color;
attribute vec2 TexCoord;
varying vec4 v_Color;
varying vec2 v_TexCoord;

void main() {
    gl_Position = vec4(Pos, 1.0) * g_WorldViewProjectionMatrix;
    v_Color = Color;
    v_TexCoord = TexCoord;
}

// Fragment shader
uniform sampler2D s_Sampler;
varying vec4 v_Color;
varying vec2 v_TexCoord;

void main() {
    gl_FragColor = texture2D(s_Sampler, v_TexCoord) * v_Color;
}
