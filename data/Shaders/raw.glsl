// A mesh in one flat colour (Color), for wires over a shaded surface.

// Vertex shader
// Matrices come in the program's row-vector convention: a point is the row times the matrix.
uniform mat4 g_WorldViewProjectionMatrix;
attribute vec3 Pos;

void main() {
    gl_Position = vec4(Pos, 1.0) * g_WorldViewProjectionMatrix;
}

// Fragment shader
uniform vec4 Color;

void main() {
    gl_FragColor = Color;
}
