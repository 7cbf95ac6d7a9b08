// Screen shapes under a texture laid over a rectangle: positions in screen pixels from the
// bottom-left corner (y up); LT and RB are the rectangle's top-left and bottom-right corners in
// normalised device coordinates, and the texture (s_Sampler0) spread over it scales the vertex
// colour, so the shapes take the texture's outline and edges wherever their triangles lie.

// Vertex shader
uniform float g_ViewportWidth;
uniform float g_ViewportHeight;
uniform vec4 LT;
uniform vec4 RB;
attribute vec3 Pos;
attribute vec4 Color;
attribute vec2 TexCoord0;
varying vec4 v_Color;
varying vec2 v_TexCoord;

void main() {
    vec2 p = vec2(2.0 * Pos.x / g_ViewportWidth - 1.0, 2.0 * Pos.y / g_ViewportHeight - 1.0);
    gl_Position = vec4(p, 0.0, 1.0);
    v_Color = Color;
    // Texture rows run from the picture's bottom up.
    v_TexCoord = (p - vec2(LT.x, RB.y)) / (RB.xy - LT.xy) * vec2(1.0, -1.0);
}

// Fragment shader
uniform sampler2D s_Sampler0;
varying vec4 v_Color;
varying vec2 v_TexCoord;

void main() {
    gl_FragColor = v_Color * texture2D(s_Sampler0, v_TexCoord);
}
