// The paint mesh with its colour texture (s_Sampler0; alpha is the paint coverage over a mid
// grey) and normal texture (s_Sampler1), lit by one light. VIEW_ALL shades fully, VIEW_ENV
// adds the environment map (s_Sampler3), VIEW_COLOR shows the colour unlit, VIEW_RELIEF the
// lit grey relief, VIEW_SPECULAR the specular; SHADOW darkens by the shadow map.
// Points are rows multiplied from the left (p * M), ShadowTM too, as the renderer lays out every matrix.

// Vertex shader
uniform mat4 g_WorldViewProjectionMatrix;
attribute vec3 Pos;
attribute vec3 Normal;
attribute vec2 TexCoord;
varying vec3 v_Normal;
varying vec2 v_TexCoord;
varying vec3 v_Pos;

void main() {
    gl_Position = vec4(Pos, 1.0) * g_WorldViewProjectionMatrix;
    v_Normal = Normal;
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
uniform float ScaleX;
uniform float ScaleY;
uniform float ShiftT;
#ifdef SHADOW
uniform sampler2D s_ShadowSampler;
uniform mat4 ShadowTM;
#endif
varying vec3 v_Normal;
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
    vec3 n = normalize(v_Normal + vec3(0.0001, 0.0, 0.0));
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
    float frozen = extra.b * FreezeMod;
    vec4 hatch = texture2D(s_Sampler2, vec2(gl_FragCoord.x / max(ScaleX, 1.0) / 40.0 + ShiftT, gl_FragCoord.y / max(ScaleY, 1.0) / 40.0));
    result = mix(result, hatch.rgb, clamp(frozen * FreezeInv, 0.0, 1.0) * 0.5);
    gl_FragColor = vec4(result, 1.0);
}
