// Voxel layer surface: the layer colour (CurrColor) lit by the main light (LDir, voxel space,
// towards the light; its length is the light's strength) in LightColor over a soft ambient
// term. With SHADOWS the light is dimmed to ShadowMin where the shadow map (ShadowSampler,
// depth packed in rgb, reached through ShadowTM) holds something nearer to the light.

// Vertex shader
// Matrices come in the program's row-vector convention: a point is the row times the matrix.
uniform mat4 g_WorldViewProjectionMatrix;
uniform mat4 ShadowTM;
attribute vec3 Pos;
attribute vec3 Normal;
varying vec3 v_Normal;
varying vec4 v_Shadow;

void main() {
    gl_Position = vec4(Pos, 1.0) * g_WorldViewProjectionMatrix;
    v_Normal = Normal;
    v_Shadow = vec4(Pos, 1.0) * ShadowTM;
}

// Fragment shader
uniform vec4 CurrColor;
uniform vec4 LightColor;
uniform vec3 LDir;
uniform float ShadowMin;
#ifdef SHADOWS
uniform sampler2D ShadowSampler;
#endif
varying vec3 v_Normal;
varying vec4 v_Shadow;

float Unpack(vec3 c) { return dot(c, vec3(1.0, 1.0 / 255.0, 1.0 / 65025.0)); }

void main() {
    // Surface normals point into the solid.
    vec3 n = -normalize(v_Normal);
    float strength = length(LDir);
    vec3 toLight = strength > 0.0 ? LDir / strength : vec3(0.0, 0.0, 1.0);
    float light = max(dot(n, toLight), 0.0) * strength;
#ifdef SHADOWS
    vec3 s = v_Shadow.xyz / v_Shadow.w;
    float stored = Unpack(texture2D(ShadowSampler, s.xy).rgb);
    if (stored < s.z - 0.002) light *= ShadowMin;
#endif
    vec3 colour = CurrColor.rgb * LightColor.rgb * (0.2 + 0.8 * light);
    gl_FragColor = vec4(colour, 1.0);
}
