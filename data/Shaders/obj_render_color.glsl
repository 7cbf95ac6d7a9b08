// A face's surface points drawn into its render target's colour texture: vertices in texture
// coordinates (0 to 1), the colour word (alpha the opacity).

// Vertex shader
attribute vec2 TexCoord;
attribute vec4 Color;
attribute vec4 Specular;
varying vec4 v_Color;

void main() {
    // Rows bottom-up, as the meshes read the texture with v turned over.
    gl_Position = vec4(TexCoord.x * 2.0 - 1.0, 1.0 - TexCoord.y * 2.0, 0.0, 1.0);
    v_Color = Color;
}

// Fragment shader
varying vec4 v_Color;

void main() {
    gl_FragColor = v_Color;
}
