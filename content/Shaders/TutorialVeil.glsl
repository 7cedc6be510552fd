// A tutorial's veil: dark all over but for a soft round hole, whose size is a share of the window's height so that it
// stays round in any shape of window.
#pragma queue 3000
#include "CanvasCommon"

VARYING vec2 vWindow;

#pragma pass Forward
#pragma blend Alpha
#pragma cull Off
#pragma depthWrite Off
#ifdef VERTEX
void main() {
    CanvasVertex();
    vWindow = gl_Position.xy / gl_Position.w * 0.5 + 0.5;
}
#else
uniform vec4 _Center; // From (0, 0) at the window's bottom left to (1, 1).
uniform float _Radius;

void main() {
    oColor = CanvasColor();
    vec2 offset = (vWindow - _Center.xy) * _TargetSize.xy * _TargetSize.w;
    float edge = 0.012;
    oColor.a *= smoothstep(_Radius - edge, _Radius + edge, length(offset));
}
#endif
