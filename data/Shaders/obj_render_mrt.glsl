// A face's surface points drawn into both textures of its render target at once: the colour
// word into the first target, the packed normal word into the second.

// Vertex shader
attribute vec2 TexCoord;
attribute vec4 Color;
attribute vec4 Specular;
varying vec4 v_Color;
varying vec4 v_Normal;

void main() {
    // Rows bottom-up, as the meshes read the texture with v turned over.
    gl_Position = vec4(TexCoord.x * 2.0 - 1.0, 1.0 - TexCoord.y * 2.0, 0.0, 1.0);
    v_Color = Color;
    v_Normal = Specular;
}

// Fragment shader
varying vec4 v_Color;
varying vec4 v_Normal;

void main() {
    gl_FragData[0] = v_Color;
    gl_FragData[1] = v_Normal;
}
