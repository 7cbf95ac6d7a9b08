// The floor grid's lines in the vertex colour, pushed back in depth by u_DepthPush (normalised
// depth) so that a surface lying in the floor's plane wins over them; x and y stay as drawn.

// Vertex shader
uniform mat4 g_WorldViewProjectionMatrix;
uniform float u_DepthPush;
attribute vec3 Pos;
attribute vec4 Color;
varying vec4 v_Color;

void main() {
    gl_Position = vec4(Pos, 1.0) * g_WorldViewProjectionMatrix;
    gl_Position.z += u_DepthPush * gl_Position.w;
    v_Color = Color;
}

// Fragment shader
varying vec4 v_Color;

void main() {
    gl_FragColor = v_Color;
}
