// The paint mesh of a texel store drawn into the shadow map: each vertex through ShadowTM (the
// light's clip space), the light-space depth packed into rgb as the shadow look-ups unpack it.
// Points are rows multiplied from the left (p * M), as the renderer lays out every matrix. The map
// is read with its rows counted from the top, so y is turned over here.

// Vertex shader
uniform mat4 ShadowTM;
attribute vec3 Pos;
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
