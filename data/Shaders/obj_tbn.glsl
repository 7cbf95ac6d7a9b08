// The paint mesh of a texel store: position, texture coordinates and a packed tangent frame per
// vertex; the colour texture (s_Sampler0, alpha the coverage over a mid grey) and the normal
// texture (s_Sampler1: tangent-space x, y, the freeze mask, the specular) lit by one light.
// The view defines are those of "obj_sel".
// Points are rows multiplied from the left (p * M), ShadowTM too, as the renderer lays out every matrix.

// Vertex shader
uniform mat4 g_WorldViewProjectionMatrix;
attribute vec3 Pos;
attribute vec2 TexCoord;
attribute vec4 N;
attribute vec4 T;
attribute vec4 B;
varying vec3 v_N;
varying vec3 v_T;
varying vec3 v_B;
varying vec2 v_TexCoord;
varying vec3 v_Pos;

vec3 Unpack(vec4 c) { return (c.xyz * 255.0 - 128.0) / 127.0; }

void main() {
    gl_Position = vec4(Pos, 1.0) * g_WorldViewProjectionMatrix;
    v_N = Unpack(N);
    v_T = Unpack(T);
    v_B = Unpack(B);
    v_TexCoord = TexCoord;
    v_Pos = Pos;
}

// Fragment shader
uniform sampler2D s_Sampler0;
uniform sampler2D s_Sampler1;
uniform sampler2D s_Sampler2;
uniform sampler2D s_Sampler3;
uniform vec3 LDir;
uniform vec3 VDir;
uniform float LDiffuse;
uniform float LAmbient;
uniform vec4 LightColor;
uniform float FreezeMod;
uniform float FreezeInv;
#ifdef SHADOW
uniform sampler2D s_ShadowSampler;
uniform mat4 ShadowTM;
#endif
varying vec3 v_N;
varying vec3 v_T;
varying vec3 v_B;
varying vec2 v_TexCoord;
varying vec3 v_Pos;

#ifdef SHADOW
// The light-space depth that the shadow map holds packed in rgb.
float StoredDepth(vec2 at) { return dot(texture2D(s_ShadowSampler, at).rgb, vec3(1.0, 1.0 / 255.0, 1.0 / 65025.0)); }
#endif

void main() {
    vec4 paint = texture2D(s_Sampler0, v_TexCoord);
    vec4 extra = texture2D(s_Sampler1, v_TexCoord);
    vec3 colour = mix(vec3(0.5), paint.rgb, paint.a);
    vec2 t = (extra.rg * 255.0 - 128.0) / 127.0;
    vec3 n = normalize(v_N + v_T * t.x + v_B * t.y + vec3(0.0001, 0.0, 0.0));
    float light = LAmbient + LDiffuse * abs(dot(n, normalize(LDir + vec3(0.0, 0.0, 0.0001))));
#ifdef VIEW_COLOR
    light = 1.0;
#endif
#ifdef VIEW_RELIEF
    colour = vec3(0.6);
#endif
#ifdef VIEW_SPECULAR
    colour = vec3(extra.a);
#endif
    vec3 result = colour * light * LightColor.rgb;
#ifdef VIEW_ENV
    vec3 r = reflect(normalize(VDir), n);
    result += 0.25 * texture2D(s_Sampler3, r.xy * 0.5 + 0.5).rgb;
#endif
#ifdef SHADOW
    vec4 s = vec4(v_Pos, 1.0) * ShadowTM;
    if (s.w > 0.0 && StoredDepth(s.xy / s.w) < s.z / s.w - 0.002) result *= 0.6;
#endif
    result = mix(result, texture2D(s_Sampler2, v_TexCoord * 8.0).rgb, clamp(extra.b * FreezeMod * FreezeInv, 0.0, 1.0) * 0.5);
    gl_FragColor = vec4(result, 1.0);
}
