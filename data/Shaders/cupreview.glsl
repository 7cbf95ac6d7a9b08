// The cube-mapped material over the paint mesh: each point's screen position, taken through
// ScrToUV (the material's placement on the screen, a row vector on the left), picks the
// material texel (s_Sampler0), lit by the normal that the vertex colour packs as 127 n + 128 and
// tinted by LightColor; drawn half transparent over the model.
// Points are rows multiplied from the left (p * M), as the renderer lays out every matrix.

// Vertex shader
uniform mat4 g_WorldViewProjectionMatrix;
uniform float g_ViewportWidth;
uniform float g_ViewportHeight;
uniform mat4 ScrToUV;
attribute vec3 Pos;
attribute vec4 Color;
varying vec3 v_Normal;
varying vec2 v_TexCoord;

void main() {
    vec4 p = vec4(Pos, 1.0) * g_WorldViewProjectionMatrix;
    gl_Position = p;
    vec2 screen = (p.xy / max(abs(p.w), 1e-6) * 0.5 + 0.5) * vec2(g_ViewportWidth, g_ViewportHeight);
    v_TexCoord = (vec4(screen, 0.0, 1.0) * ScrToUV).xy;
    v_Normal = Color.rgb * 2.0 - 1.0;
}

// Fragment shader
uniform sampler2D s_Sampler0;
uniform vec4 LightColor;
uniform vec3 LDir;
varying vec3 v_Normal;
varying vec2 v_TexCoord;

void main() {
    vec3 l = dot(LDir, LDir) > 0.0 ? normalize(LDir) : vec3(0.0, 0.0, 1.0);
    float light = 0.4 + 0.6 * abs(dot(normalize(v_Normal), l));
    vec4 t = texture2D(s_Sampler0, v_TexCoord);
    gl_FragColor = vec4(t.rgb * LightColor.rgb * 0.5 * light, 0.5);
}
