// Scene depth of the voxel layers under an orthographic viewer, for shaders that sample it
// of each fragment packed into rgb (alpha 1); a cleared texel reads as the far plane.

// Vertex shader
uniform mat4 g_WorldViewProjectionMatrix;
attribute vec3 Pos;
attribute vec3 Normal;

void main() {
    gl_Position = g_WorldViewProjectionMatrix * vec4(Pos, 1.0);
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
