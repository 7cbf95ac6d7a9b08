// Shadow-map casters: each vertex through ShadowTM (voxel space to the light's clip space), the
// light-space depth packed into rgb as the layer shaders unpack it. The map is read with its rows
// counted from the top, so y is turned over here.

// Vertex shader
// Matrices come in the program's row-vector convention: a point is the row times the matrix.
uniform mat4 ShadowTM;
attribute vec3 Pos;
attribute vec3 Normal;
varying float v_Depth;

void main() {
    vec4 p = vec4(Pos, 1.0) * ShadowTM;
    v_Depth = p.z / p.w;
    gl_Position = vec4(p.x / p.w, -p.y / p.w, 2.0 * v_Depth - 1.0, 1.0);
}

// Fragment shader
varying float v_Depth;

vec3 Pack(float d) {
    vec3 c = fract(clamp(d, 0.0, 0.9999) * vec3(1.0, 255.0, 65025.0));
    c.xy -= c.yz / 255.0;
    return c;
}

void main() {
    gl_FragColor = vec4(Pack(v_Depth), 1.0);
}
