// A graphic of the interface, drained of its colour as _EffectAmount goes from 0 to 1.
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
uniform float _EffectAmount;

void main() {
    vec4 color = CanvasColor();
    oColor = vec4(mix(color.rgb, vec3(dot(color.rgb, vec3(0.3, 0.59, 0.11))), _EffectAmount), color.a);
}
#endif
