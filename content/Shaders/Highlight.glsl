// The flash of an upgraded object: a copy of it in one colour, drawn over it and faded by _Alpha.
#pragma queue 3000
#pragma default _BaseColor 1 1 1 1
#pragma default _Alpha 1
#include "Common"

#pragma pass Forward
#pragma blend Alpha
#pragma depthWrite Off
#pragma depthOffset -1
#ifdef VERTEX
void main() {
    gl_Position = ClipPosition();
}
#else
uniform vec4 _BaseColor;
uniform float _Alpha;

void main() {
    oColor = vec4(_BaseColor.rgb, _BaseColor.a * _Alpha);
}
#endif
