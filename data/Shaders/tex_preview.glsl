// A render target's texture shown in the texture preview: positions in screen pixels from the
// bottom-left corner, the texture (s_Sampler0) over a mid grey by its alpha.

// Vertex shader
uniform float g_ViewportWidth;
uniform float g_ViewportHeight;
attribute vec3 Pos;
attribute vec4 Color;
attribute vec2 TexCoord0;
varying vec2 v_TexCoord;
varying vec4 v_Color;

void main() {
    gl_Position = vec4(2.0 * Pos.x / g_ViewportWidth - 1.0, 2.0 * Pos.y / g_ViewportHeight - 1.0, 0.0, 1.0);
    v_TexCoord = TexCoord0;
    v_Color = Color;
}

// Fragment shader
uniform sampler2D s_Sampler0;
varying vec2 v_TexCoord;
varying vec4 v_Color;

void main() {
    vec4 t = texture2D(s_Sampler0, v_TexCoord);
    gl_FragColor = vec4(mix(vec3(0.5), t.rgb, t.a), 1.0) * v_Color;
}
