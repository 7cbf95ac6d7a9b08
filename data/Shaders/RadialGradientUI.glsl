// Colour by distance from a segment, for interface glows and gradient borders: c_CenterColor at
// the segment to c_BoundColor at c_GradRadius, shaped by c_Power. Cave ends fade from the end
// line outward along the segment, flat ends stop square at it; one-sided bands measure from the
// edge through c_HalfFrom and c_HalfTo when c_HalfFlat is set. Positions are screen pixels from
// the bottom-left corner (y up).

// Vertex shader
uniform float g_ViewportWidth;
uniform float g_ViewportHeight;
attribute vec3 Pos;
varying vec2 v_Pos;

void main() {
    gl_Position = vec4(2.0 * Pos.x / g_ViewportWidth - 1.0, 2.0 * Pos.y / g_ViewportHeight - 1.0, 0.0, 1.0);
    v_Pos = Pos.xy;
}

// Fragment shader
uniform vec2 c_SegFrom;
uniform vec2 c_SegTo;
uniform vec4 c_CenterColor;
uniform vec4 c_BoundColor;
uniform float c_SegRadius;
uniform float c_GradRadius;
uniform float c_Power;
uniform float c_CaveFrom;
uniform float c_CaveTo;
uniform float c_FlatFrom;
uniform float c_FlatTo;
uniform float c_HalfFlat;
uniform vec2 c_HalfFrom;
uniform vec2 c_HalfTo;
varying vec2 v_Pos;

float DistanceToLine(vec2 p, vec2 a, vec2 b) {
    vec2 d = b - a;
    float len = max(length(d), 0.0001);
    return abs((p.x - a.x) * d.y - (p.y - a.y) * d.x) / len;
}

void main() {
    vec2 d = c_SegTo - c_SegFrom;
    float len2 = max(dot(d, d), 0.000001);
    float t = dot(v_Pos - c_SegFrom, d) / len2;
    float dist;
#ifdef HORIZONTAL
    float across = abs(v_Pos.y - c_SegFrom.y);
#else
    float across = DistanceToLine(v_Pos, c_SegFrom, c_SegTo);
#endif
    if (t < 0.0) {
        if (c_CaveFrom > 0.5) dist = c_GradRadius - min(length(v_Pos - c_SegFrom), c_GradRadius);
        else if (c_FlatFrom > 0.5) dist = across;
        else dist = length(v_Pos - c_SegFrom);
    } else if (t > 1.0) {
        if (c_CaveTo > 0.5) dist = c_GradRadius - min(length(v_Pos - c_SegTo), c_GradRadius);
        else if (c_FlatTo > 0.5) dist = across;
        else dist = length(v_Pos - c_SegTo);
    } else {
        dist = across;
    }
    if (c_HalfFlat > 0.5) dist = c_SegRadius - min(DistanceToLine(v_Pos, c_HalfFrom, c_HalfTo), c_SegRadius);
    float k = pow(clamp(dist / max(c_GradRadius, 0.0001), 0.0, 1.0), max(c_Power, 0.0001));
    gl_FragColor = mix(c_CenterColor, c_BoundColor, k);
}
