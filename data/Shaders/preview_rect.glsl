// The rectangle transform tool's picture: positions in screen pixels from the bottom-left corner;
// the colour picture (s_Sampler0: colour in RGB, specular in alpha) lit through the relief picture
// (s_Sampler1: the encoded normal in RGB, 230 times the opacity in alpha) by the first light
// (LDir, strength LDiffuse), a soft second light along the picture (LDir2) and the ambient light.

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
uniform vec3 LDir;
uniform vec3 LDir2;
uniform float LDiffuse;
uniform float LAmbient;
uniform vec3 VDir;
varying vec2 v_TexCoord;
varying vec4 v_Color;

void main() {
    vec4 colour = texture2D(s_Sampler0, v_TexCoord);
    vec4 relief = texture2D(s_Sampler1, v_TexCoord);
    vec3 n = relief.rgb * 2.0 - 1.0;
    float len = length(n);
    n = len > 0.0 ? n / len : vec3(0.0, 0.0, 1.0);
    vec3 l = length(LDir) > 0.0 ? normalize(LDir) : vec3(0.0, 0.0, 1.0);
    vec3 l2 = normalize(LDir2);
    float diffuse = LAmbient + LDiffuse * max(dot(n, l), 0.0) + 0.25 * max(dot(n, l2), 0.0);
    vec3 h = normalize(l + VDir);
    float specular = colour.a * pow(max(dot(n, h), 0.0), 16.0) * LDiffuse;
    float opacity = clamp(relief.a * (255.0 / 230.0), 0.0, 1.0);
    gl_FragColor = vec4(colour.rgb * diffuse + vec3(specular), opacity) * v_Color;
}
