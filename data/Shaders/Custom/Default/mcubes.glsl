// The fallback voxel layer surface, used when a layer's own shader does not build: the layer
// colour (CurrColor) with plain two-sided diffuse light from LDir, nothing else asked of the
// driver.

// Vertex shader
// Matrices come in the program's row-vector convention: a point is the row times the matrix.
uniform mat4 g_WorldViewProjectionMatrix;
attribute vec3 Pos;
attribute vec3 Normal;
varying vec3 v_Normal;

void main() {
    gl_Position = vec4(Pos, 1.0) * g_WorldViewProjectionMatrix;
    v_Normal = Normal;
}

// Fragment shader
uniform vec4 CurrColor;
uniform vec3 LDir;
varying vec3 v_Normal;

void main() {
    float light = abs(dot(normalize(v_Normal), normalize(LDir + vec3(0.0, 0.0, 1e-6))));
    gl_FragColor = vec4(CurrColor.rgb * (0.3 + 0.7 * light), 1.0);
}
