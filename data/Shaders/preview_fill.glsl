// The fill and layer previews: the captured colour (s_Sampler0) lit by the captured normal
// (s_Sampler1) from the viewer's side, positions in screen pixels from the bottom-left corner.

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
uniform sampler2D s_Sampler1;
varying vec2 v_TexCoord;
varying vec4 v_Color;

void main() {
    vec4 c = texture2D(s_Sampler0, v_TexCoord);
    vec4 n = texture2D(s_Sampler1, v_TexCoord);
    float light = 0.35 + 0.65 * clamp(abs(n.z * 2.0 - 1.0), 0.0, 1.0);
    gl_FragColor = vec4(c.rgb * light, n.a) * v_Color;
}
