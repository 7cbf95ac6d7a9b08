// A texture drawn into an interface rectangle: positions in screen pixels from the bottom-left
// corner (y up). SRC_1D, SRC_2D, SRC_3D or SRC_CUBE names the kind of s_Src; a volume shows its
// middle slice and a cube map the face a view straight ahead meets. With OVERRIDE_ALPHA the
// colour is scaled by c_Alpha and drawn opaque; ALPHA_CHANNEL_AS_COLOR shows the alpha channel
// as grey.

// Vertex shader
uniform float g_ViewportWidth;
uniform float g_ViewportHeight;
attribute vec3 Pos;
attribute vec2 TexCoord;
varying vec2 v_TexCoord;

void main() {
    gl_Position = vec4(2.0 * Pos.x / g_ViewportWidth - 1.0, 2.0 * Pos.y / g_ViewportHeight - 1.0, 0.0, 1.0);
    v_TexCoord = TexCoord;
}

// Fragment shader
#if defined(SRC_1D)
uniform sampler1D s_Src;
#elif defined(SRC_3D)
uniform sampler3D s_Src;
#elif defined(SRC_CUBE)
uniform samplerCube s_Src;
#else
uniform sampler2D s_Src;
#endif
#ifdef OVERRIDE_ALPHA
uniform float c_Alpha;
#endif
varying vec2 v_TexCoord;

vec4 Sample() {
#if defined(SRC_1D)
    return texture1D(s_Src, v_TexCoord.x);
#elif defined(SRC_3D)
    return texture3D(s_Src, vec3(v_TexCoord, 0.5));
#elif defined(SRC_CUBE)
    return textureCube(s_Src, vec3(2.0 * v_TexCoord.x - 1.0, 1.0 - 2.0 * v_TexCoord.y, 1.0));
#else
    return texture2D(s_Src, v_TexCoord);
#endif
}

void main() {
    vec4 t = Sample();
#ifdef ALPHA_CHANNEL_AS_COLOR
    t = vec4(t.aaa, 1.0);
#endif
#ifdef OVERRIDE_ALPHA
    gl_FragColor = vec4(t.rgb * c_Alpha, 1.0);
#else
    gl_FragColor = t;
#endif
}
