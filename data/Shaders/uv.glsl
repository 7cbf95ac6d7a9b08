// Faces of the retopology and UV meshes: the face colour (Color, alpha by layer) times the
// checker on s_Sampler0 tiled TileFactor times, under Transform (a mirrored copy) at opacity Opc,
// drawn ViewBias depth units towards the viewer so that it wins against the surface beneath.
// Points are rows multiplied from the left (p * M), as the renderer lays out every matrix.

// Vertex shader
uniform mat4 g_WorldViewProjectionMatrix;
uniform mat4 Transform;
uniform float TileFactor;
uniform float ViewBias;
attribute vec3 Pos;
attribute vec2 TexCoord;
attribute vec4 Color;
attribute vec4 Specular;
varying vec4 v_Color;
varying vec2 v_TexCoord;
varying float v_Light;

void main() {
#ifdef WORLD_SPACE
    vec4 world = vec4(Pos, 1.0) * Transform;
#else
    vec4 world = vec4(Pos, 1.0);
#endif
    gl_Position = world * g_WorldViewProjectionMatrix;
    gl_Position.z -= ViewBias * 0.0005 * gl_Position.w;
    v_Color = Color;
    v_TexCoord = TexCoord * TileFactor;
    // The packed normal (Specular) keeps a little shape on faces that turn away from +z.
    vec3 n = Specular.xyz * 2.0 - 1.0;
    v_Light = 0.85 + 0.15 * abs(n.z);
}

// Fragment shader
uniform sampler2D s_Sampler0;
uniform float Opc;
varying vec4 v_Color;
varying vec2 v_TexCoord;
varying float v_Light;

void main() {
    vec4 c = v_Color * texture2D(s_Sampler0, v_TexCoord);
    gl_FragColor = vec4(c.rgb * v_Light, c.a * Opc);
}
