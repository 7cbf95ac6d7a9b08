// A mesh in its colour (Color) under a chequer of unit cells in model space, lit from the front
// by its normal, so that faces and their sizes read at a glance.

// Vertex shader
// Matrices come in the program's row-vector convention: a point is the row times the matrix.
uniform mat4 g_WorldViewProjectionMatrix;
attribute vec3 Pos;
attribute vec3 Normal;
varying vec3 v_Pos;
varying vec3 v_Normal;

void main() {
    gl_Position = vec4(Pos, 1.0) * g_WorldViewProjectionMatrix;
    v_Pos = Pos;
    v_Normal = Normal;
}

// Fragment shader
uniform vec4 Color;
varying vec3 v_Pos;
varying vec3 v_Normal;

void main() {
    vec3 cell = floor(v_Pos);
    float chequer = mod(cell.x + cell.y + cell.z, 2.0) < 0.5 ? 1.0 : 0.75;
    float light = 0.35 + 0.65 * abs(normalize(v_Normal).z);
    gl_FragColor = vec4(Color.rgb * chequer * light, Color.a);
}
