// The picture laid along a curve: the picture (s_Sampler0) times the strip colour, faded towards
// the strip's two sides by Falloff (0: no fade), v running across the picture from 0 to 1.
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
uniform float Falloff;
varying vec4 v_Color;
varying vec2 v_TexCoord;

void main() {
    float across = 2.0 * fract(v_TexCoord.y) - 1.0;
    float fade = Falloff > 0.0 ? pow(max(1.0 - across * across, 0.0), Falloff) : 1.0;
    vec4 picture = texture2D(s_Sampler0, v_TexCoord);
    gl_FragColor = vec4(picture.rgb * v_Color.rgb, picture.a * v_Color.a * fade);
}
