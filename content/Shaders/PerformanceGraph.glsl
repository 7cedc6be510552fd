// Sixteen bars of frame rate, green at the wanted rate and red far below it, on an image with any sprite.
#pragma queue 3000
#include "CanvasCommon"

#pragma pass Forward
#pragma blend Alpha
#pragma cull Off
#pragma depthWrite Off
#ifdef VERTEX
void main() {
    CanvasVertex();
}
#else
uniform mat4 _PerfGraph;
uniform float _PerfGraphMax;

void main() {
    vec2 uv = vUvAndPoint.xy;
    int bar = clamp(int(uv.x * 16.0), 0, 15);
    float height = _PerfGraph[bar / 4][bar % 4];
    vec3 color = mix(vec3(0.94, 0.4, 0.35), vec3(0.44, 0.81, 0.55), smoothstep(0.4, 0.95, height / _PerfGraphMax));
    oColor = vec4(color, vColor.a * step(uv.y, height) * step(fract(uv.x * 16.0), 0.8));
}
#endif
