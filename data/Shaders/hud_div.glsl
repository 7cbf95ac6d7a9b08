// The average of the accumulated rays over the background: the accumulation (s_Sampler0) with
// its colour times MulFactor and its alpha times MulFactorAlpha, drawn premultiplied.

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
uniform float MulFactor;
uniform float MulFactorAlpha;
varying vec2 v_TexCoord;

void main() {
    vec4 sum = texture2D(s_Sampler0, v_TexCoord);
    gl_FragColor = vec4(sum.rgb * MulFactor, clamp(sum.a * MulFactorAlpha, 0.0, 1.0));
}
