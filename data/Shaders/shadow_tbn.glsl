// The paint mesh of a texel store drawn into the shadow map: its depth.

// Vertex shader
uniform mat4 g_WorldViewProjectionMatrix;
attribute vec3 Pos;

void main() {
    gl_Position = vec4(Pos, 1.0) * g_WorldViewProjectionMatrix;
}

// Fragment shader
void main() {
    gl_FragColor = vec4(gl_FragCoord.z, gl_FragCoord.z, gl_FragCoord.z, 1.0);
}
