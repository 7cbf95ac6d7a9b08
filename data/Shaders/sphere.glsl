// Sphere markers: a unit sphere placed and scaled by Sphere (centre, radius), lit from LDir (the
// world direction towards the light) over a soft ambient term, in Color.

// Vertex shader
uniform mat4 g_WorldViewProjectionMatrix;
uniform vec4 Sphere;
attribute vec3 Pos;
attribute vec3 Normal;
attribute vec2 TexCoord;
varying vec3 v_Normal;

void main() {
    gl_Position = vec4(Sphere.xyz + Pos * Sphere.w, 1.0) * g_WorldViewProjectionMatrix;
    v_Normal = Normal;
}

// Fragment shader
uniform vec4 Color;
uniform vec3 LDir;
varying vec3 v_Normal;

void main() {
    float light = 0.35 + 0.65 * max(dot(normalize(v_Normal), LDir), 0.0);
    gl_FragColor = vec4(Color.rgb * light, Color.a);
}
