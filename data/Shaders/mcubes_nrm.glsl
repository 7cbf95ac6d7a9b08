// The voxel surfaces' normals shown on the screen: positions in screen pixels from the
// bottom-left corner; the normal buffer (s_Sampler0, encoded as 0.5 + 0.5 n) made unit again and
// shown in its encoded colours, where nothing was drawn (zero alpha) the picture stays clear.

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
    vec4 stored = texture2D(s_Sampler0, v_TexCoord);
    vec3 n = stored.rgb * 2.0 - 1.0;
    float len = length(n);
    n = len > 0.0 ? n / len : vec3(0.0, 0.0, 1.0);
    gl_FragColor = vec4(n * 0.5 + 0.5, stored.a) * v_Color;
}
