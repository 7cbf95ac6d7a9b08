// A checkered interface fill: positions in screen pixels from the bottom-left corner (y up); the
// pixel whose offset from c_Orig sums to an even number takes c_Color0, its neighbours c_Color1,
// so the pattern stays put under its origin while the rectangle moves.

// Vertex shader
uniform float g_ViewportWidth;
uniform float g_ViewportHeight;
attribute vec3 Pos;

void main() {
    gl_Position = vec4(2.0 * Pos.x / g_ViewportWidth - 1.0, 2.0 * Pos.y / g_ViewportHeight - 1.0, 0.0, 1.0);
}

// Fragment shader
uniform vec2 c_Orig;
uniform vec4 c_Color0;
uniform vec4 c_Color1;

void main() {
    vec2 cell = floor(gl_FragCoord.xy) - c_Orig;
    gl_FragColor = mod(cell.x + cell.y, 2.0) < 0.5 ? c_Color0 : c_Color1;
}
