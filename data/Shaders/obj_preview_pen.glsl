// The material and mask overlay of the paint pen over the view: the material picture
// (s_Sampler0, first coordinates) shown through the mask (s_Sampler1, second coordinates; its
// brightness, inverted when InvMask is set) at the pen's opacity TFactor. Positions in screen
// pixels from the bottom-left corner.

// Vertex shader
uniform float g_ViewportWidth;
uniform float g_ViewportHeight;
attribute vec3 Pos;
attribute vec4 Color;
attribute vec2 TexCoord0;
attribute vec2 TexCoord1;
varying vec4 v_Color;
varying vec2 v_Material;
varying vec2 v_Mask;

void main() {
    gl_Position = vec4(2.0 * Pos.x / g_ViewportWidth - 1.0, 2.0 * Pos.y / g_ViewportHeight - 1.0, 0.0, 1.0);
    v_Color = Color;
    v_Material = TexCoord0;
    v_Mask = TexCoord1;
}

// Fragment shader
uniform sampler2D s_Sampler0;
uniform sampler2D s_Sampler1;
uniform vec4 TFactor;
uniform float InvMask;
varying vec4 v_Color;
varying vec2 v_Material;
varying vec2 v_Mask;

void main() {
    vec4 material = texture2D(s_Sampler0, v_Material);
    vec4 m = texture2D(s_Sampler1, v_Mask);
    float mask = dot(m.rgb, vec3(0.299, 0.587, 0.114)) * m.a;
    if (InvMask > 0.5) mask = 1.0 - mask;
    gl_FragColor = vec4(material.rgb * v_Color.rgb, material.a * mask * TFactor.a * 0.5);
}
