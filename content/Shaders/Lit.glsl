// Models: colours from the vertices, lit, fogged and graded there too.
// aUv1 is the glow: its colour, and in w how much of it shows by day.
#pragma default _BaseColor 1 1 1 1
#pragma default _Glow 1
#pragma default _Highlight 0 0 0 0
#include "Common"

#pragma pass Forward
#ifdef VERTEX
#include "Lighting"
uniform vec4 _BaseColor;
uniform float _Glow;     // 0 puts out fires and windows.
uniform vec4 _Highlight; // Laid over the result, by its alpha.
out vec3 vColor;

void main() {
    mat4 toWorld = ObjectToWorld();
    vec4 position = toWorld * vec4(aPosition, 1.0);
    vec3 normal = normalize(mat3(toWorld) * aNormal);
    float fog = FogAt(position.xyz);

    vec3 color = aColor.rgb * _BaseColor.rgb * LightAt(position.xyz, normal);
    float glow = step(0.001, dot(aUv1.rgb, vec3(1.0))) * mix(aUv1.w, 1.0, _DayNightWeight) * _Glow;
    color = mix(Fogged(color, fog), aUv1.rgb, glow * (1.0 - 0.5 * fog));
    vColor = mix(Graded(color), _Highlight.rgb, _Highlight.a);
    gl_Position = _ViewProjection * position;
}
#else
in vec3 vColor;

void main() {
    oColor = vec4(vColor, 1.0);
}
#endif
