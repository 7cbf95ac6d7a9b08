// A render target's colour (s_Sampler0) lit by its normal map (s_Sampler1) from the viewer,
// with the specular value (normal map alpha) as a highlight; positions in screen pixels.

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
    vec4 nm = texture2D(s_Sampler1, v_TexCoord);
    vec3 n = normalize(nm.rgb * 2.0 - 1.0);
    float light = clamp(n.z, 0.0, 1.0);
    vec3 base = mix(vec3(0.5), c.rgb, c.a) * light + vec3(nm.a * pow(light, 16.0));
    gl_FragColor = vec4(base, 1.0) * v_Color;
}
