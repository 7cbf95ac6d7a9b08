// The pen cursor's disc: the material (s_Sampler0, first coordinates) shaded by the pen
// shape's weight (alpha of s_Sampler1), looked up at the pen-alpha coordinates that the vertex
// colour carries in red and green; Gamma sharpens the weight and Falloff fades it toward the rim.
// Positions in screen pixels from the bottom-left corner with SCREEN_SPACE, else world positions.

// Vertex shader
uniform float g_ViewportWidth;
uniform float g_ViewportHeight;
uniform mat4 g_WorldViewProjectionMatrix;
attribute vec3 Pos;
attribute vec4 Color;
attribute vec2 TexCoord0;
varying vec4 v_Color;
varying vec2 v_TexCoord;

void main() {
#ifdef SCREEN_SPACE
    gl_Position = vec4(2.0 * Pos.x / g_ViewportWidth - 1.0, 2.0 * Pos.y / g_ViewportHeight - 1.0, 0.0, 1.0);
#else
    gl_Position = vec4(Pos, 1.0) * g_WorldViewProjectionMatrix;
#endif
    v_Color = Color;
    v_TexCoord = TexCoord0;
}

// Fragment shader
uniform sampler2D s_Sampler0;
uniform sampler2D s_Sampler1;
uniform float Gamma;
uniform float Falloff;
varying vec4 v_Color;
varying vec2 v_TexCoord;

void main() {
    vec2 pen = v_Color.rg;
    vec2 centred = pen * 2.0 - 1.0;
    float r2 = dot(centred, centred);
    float w = pow(max(texture2D(s_Sampler1, pen).a, 0.0), max(Gamma, 0.01));
    w *= pow(max(1.0 - r2, 0.0), 16.0 * Falloff);
    vec4 m = texture2D(s_Sampler0, v_TexCoord);
    gl_FragColor = vec4(m.rgb * w, v_Color.a);
}
