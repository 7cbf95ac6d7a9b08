// Scene depth of the voxel layers under an orthographic viewer, for shaders that sample it
// of each fragment packed into rgb (alpha 1); a cleared texel reads as the far plane.

// Vertex shader
// Matrices come in the program's row-vector convention: a point is the row times the matrix.
uniform mat4 g_WorldViewProjectionMatrix;
attribute vec3 Pos;
attribute vec3 Normal;

void main() {
    gl_Position = vec4(Pos, 1.0) * g_WorldViewProjectionMatrix;
}

// Fragment shader
vec3 Pack(float d) {
    vec3 c = fract(d * vec3(1.0, 255.0, 65025.0));
    c.xy -= c.yz / 255.0;
    return c;
}

void main() {
    gl_FragColor = vec4(Pack(gl_FragCoord.z), 1.0);
}
