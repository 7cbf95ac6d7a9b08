// Wires of the retopology mesh (its wire buffer and the immediate lines): the vertex colour under
// Transform, drawn ViewBias depth units towards the viewer so that lines on faces stay in front.
// Points are rows multiplied from the left (p * M), as the renderer lays out every matrix.

// Vertex shader
uniform mat4 g_WorldViewProjectionMatrix;
uniform mat4 Transform;
uniform float ViewBias;
attribute vec3 Pos;
attribute vec4 Color;
varying vec4 v_Color;

void main() {
#ifdef WORLD_SPACE
    vec4 world = vec4(Pos, 1.0) * Transform;
#else
    vec4 world = vec4(Pos, 1.0);
#endif
    gl_Position = world * g_WorldViewProjectionMatrix;
    gl_Position.z -= ViewBias * 0.001 * gl_Position.w;
    v_Color = Color;
}

// Fragment shader
varying vec4 v_Color;

void main() {
    gl_FragColor = v_Color;
}
