// One icon cut from an icon sheet: positions in screen pixels from the bottom-left corner (y up),
// the cell's texels blended by their alpha times c_Alpha. A disabled icon (c_Disabled 1) turns a
// faded grey of its own brightness; a hot one (c_Hot 1) is brightened.

// Vertex shader
uniform float g_ViewportWidth;
uniform float g_ViewportHeight;
attribute vec3 Pos;
attribute vec2 TexCoord;
varying vec2 v_TexCoord;

void main() {
    gl_Position = vec4(2.0 * Pos.x / g_ViewportWidth - 1.0, 2.0 * Pos.y / g_ViewportHeight - 1.0, 0.0, 1.0);
    v_TexCoord = TexCoord;
}

// Fragment shader
uniform sampler2D s_Decal;
uniform float c_Disabled;
uniform float c_Hot;
uniform float c_Alpha;
varying vec2 v_TexCoord;

void main() {
    vec4 t = texture2D(s_Decal, v_TexCoord);
    float grey = dot(t.rgb, vec3(0.299, 0.587, 0.114));
    vec3 colour = mix(t.rgb, vec3(0.5 + 0.4 * grey), c_Disabled);
    colour = mix(colour, min(colour * 1.15 + 0.05, vec3(1.0)), c_Hot);
    float alpha = t.a * c_Alpha * mix(1.0, 0.5, c_Disabled);
    gl_FragColor = vec4(colour, alpha);
}
