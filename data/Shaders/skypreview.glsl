// The panorama background: the sky sphere around the eye showing its picture (s_Sampler0) by
// its texture coordinates, unlit.

// Vertex shader
uniform mat4 g_WorldViewProjectionMatrix;
attribute vec3 Pos;
attribute vec3 Normal;
attribute vec2 TexCoord;
varying vec2 v_TexCoord;

void main() {
    gl_Position = vec4(Pos, 1.0) * g_WorldViewProjectionMatrix;
    v_TexCoord = TexCoord;
}

// Fragment shader
uniform sampler2D s_Sampler0;
varying vec2 v_TexCoord;

void main() {
    gl_FragColor = texture2D(s_Sampler0, v_TexCoord);
}
