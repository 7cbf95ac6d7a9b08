// Interface rectangles and screen pictures: the vertex colour times the texture (s_Texture; the
// widget painter binds a white one for plain fills). Positions are pixels: with SCREEN_SPACE from
// the bottom-left corner (y up, as the immediate batches give them), else from the top-left
// corner of the viewport (y down, as the widget painter gives them).

// Vertex shader
uniform float g_ViewportWidth;
uniform float g_ViewportHeight;
attribute vec3 Pos;
attribute vec4 Color;
attribute vec2 TexCoord0;
varying vec4 v_Color;
varying vec2 v_TexCoord;

void main() {
#ifdef SCREEN_SPACE
    float y = 2.0 * Pos.y / g_ViewportHeight - 1.0;
#else
    float y = 1.0 - 2.0 * Pos.y / g_ViewportHeight;
#endif
    gl_Position = vec4(2.0 * Pos.x / g_ViewportWidth - 1.0, y, 0.0, 1.0);
    v_Color = Color;
    v_TexCoord = TexCoord0;
}

// Fragment shader
uniform sampler2D s_Texture;
varying vec4 v_Color;
varying vec2 v_TexCoord;

void main() {
    gl_FragColor = v_Color * texture2D(s_Texture, v_TexCoord);
}
