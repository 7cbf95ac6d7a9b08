// Model previews: the mesh lit from LDir (the world direction towards the light) over a soft
// ambient term; the first texture coordinate is 1 on the negative (subtracting) parts, which
// show red, the rest light grey.
// Points are rows multiplied from the left (p * M), as the renderer lays out every matrix.

// Vertex shader
uniform mat4 g_WorldViewProjectionMatrix;
attribute vec3 Pos;
attribute vec3 Normal;
attribute vec2 TexCoord;
varying vec3 v_Normal;
varying float v_Negative;

void main() {
    gl_Position = vec4(Pos, 1.0) * g_WorldViewProjectionMatrix;
    v_Normal = Normal;
    v_Negative = TexCoord.x;
}

// Fragment shader
uniform vec3 LDir;
varying vec3 v_Normal;
varying float v_Negative;

void main() {
    vec3 l = dot(LDir, LDir) > 0.0 ? normalize(LDir) : vec3(0.0, 0.0, 1.0);
    vec3 n = normalize(v_Normal);
    float light = 0.3 + 0.7 * abs(dot(n, l));
    vec3 base = mix(vec3(0.82, 0.82, 0.8), vec3(0.85, 0.25, 0.2), step(0.5, v_Negative));
    gl_FragColor = vec4(base * light, 1.0);
}
