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
out vec4 vColor;

void main() {
    mat4 toWorld = ObjectToWorld();
    vec4 position = toWorld * vec4(aPosition, 1.0);
    vec3 normal = normalize(mat3(toWorld) * aNormal);
    float fog = FogAt(position.xyz);

    vec3 paint = aColor.rgb * _BaseColor.rgb;
    vec4 light = LightAt(position.xyz, normal);
    vec3 color = paint * light.rgb;
    float glow = step(0.001, dot(aUv1.rgb, vec3(1.0))) * mix(aUv1.w, 1.0, _DayNightWeight) * _Glow;
    color = mix(Fogged(color, fog), aUv1.rgb, glow * (1.0 - 0.5 * fog));
    vColor = vec4(mix(Graded(color), _Highlight.rgb, _Highlight.a), 1.0);
#if defined(_MESH_SHADOWS_VOLUME) || defined(_MESH_SHADOWS_PLANE)
    // How much sun a shadow can take away: see "Shade".
    vColor.a = dot(paint, vec3(0.45, 0.4, 0.15)) * light.a * (1.0 - fog) * (1.0 - glow) * (1.0 - _Highlight.a);
#endif
    gl_Position = _ViewProjection * position;
}
#else
in vec4 vColor;

void main() {
    oColor = vColor;
}
#endif
