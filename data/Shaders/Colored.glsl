// World-space wires and solids in the vertex colour.

// Vertex shader
uniform mat4 g_WorldViewProjectionMatrix;
attribute vec3 Pos;
attribute vec4 Color;
varying vec4 v_Color;

void main() {
    gl_Position = vec4(Pos, 1.0) * g_WorldViewProjectionMatrix;
    v_Color = Color;
}

// Fragment shader
varying vec4 v_Color;

void main() {
    gl_FragColor = v_Color;
}
