// Textured screen rectangles of the immediate batches: positions in screen pixels from the
// bottom-left corner (y up), the texture (s_Sampler0) times the vertex colour. The world form
// (WORLD_SPACE) takes world positions, for pictures placed in the scene.

// Vertex shader
uniform float g_ViewportWidth;
uniform float g_ViewportHeight;
#ifdef WORLD_SPACE
uniform mat4 g_WorldViewProjectionMatrix;
#endif
attribute vec3 Pos;
attribute vec4 Color;
attribute vec2 TexCoord0;
varying vec4 v_Color;
varying vec2 v_TexCoord;

void main() {
#ifdef WORLD_SPACE
    gl_Position = vec4(Pos, 1.0) * g_WorldViewProjectionMatrix;
#else
    gl_Position = vec4(2.0 * Pos.x / g_ViewportWidth - 1.0, 2.0 * Pos.y / g_ViewportHeight - 1.0, 0.0, 1.0);
#endif
    v_Color = Color;
    v_TexCoord = TexCoord0;
}

// Fragment shader
uniform sampler2D s_Sampler0;
varying vec4 v_Color;
varying vec2 v_TexCoord;

void main() {
    gl_FragColor = v_Color * texture2D(s_Sampler0, v_TexCoord);
}
