// A face's surface points drawn into its render target's normal texture: vertices in texture
// coordinates (0 to 1), the packed normal word (alpha the specular).

// Vertex shader
attribute vec2 TexCoord;
attribute vec4 Color;
attribute vec4 Specular;
varying vec4 v_Normal;

void main() {
    // Rows bottom-up, as the meshes read the texture with v turned over.
    gl_Position = vec4(TexCoord.x * 2.0 - 1.0, 1.0 - TexCoord.y * 2.0, 0.0, 1.0);
    v_Normal = Specular;
}

// Fragment shader
varying vec4 v_Normal;

void main() {
    gl_FragColor = v_Normal;
}
