// The UV layout of the UV preview window: positions are UV points of the unit square, placed in
// projection space at RectLT + uv * RectRB (the window's corner (0, 0) and the size of the unit
// square, both in projection units); the vertex colour at opacity Opacity.

// Vertex shader
uniform vec4 RectLT;
uniform vec4 RectRB;
attribute vec3 Pos;
attribute vec4 Color;
varying vec4 v_Color;

void main() {
    gl_Position = vec4(RectLT.xy + Pos.xy * RectRB.xy, 0.0, 1.0);
    v_Color = Color;
}

// Fragment shader
uniform float Opacity;
varying vec4 v_Color;

void main() {
    gl_FragColor = vec4(v_Color.rgb, v_Color.a * Opacity);
}
