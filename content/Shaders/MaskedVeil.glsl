// A veil over the whole window, with holes: a soft one around "_Center", and the two of a BlackveilMask. The first is
// the box of half-size "_Extent" grown by "_Radius" on every side, so round at its corners, and a disc round a box of
// no size; both are shares of the window's height, so that it keeps its shape in any window. A hole that is not set
// (a radius or a size of 0) cuts nothing.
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
uniform vec4 _Extent;
uniform sampler2D _MaskTex;
uniform sampler2D _MaskTex2;
uniform vec4 _MaskPosition;
uniform vec4 _MaskPosition2;
uniform vec4 _MaskSize;
uniform vec4 _MaskSize2;

float Hole(sampler2D mask, vec2 middle, vec2 size) {
    if (size.x <= 0.0 || size.y <= 0.0)
        return 0.0;
    vec2 uv = (vWindow - middle) / size + 0.5;
    return uv == clamp(uv, 0.0, 1.0) ? textureLod(mask, uv, 0.0).a : 0.0;
}

float RoundHole() {
    if (_Radius <= 0.0)
        return 0.0;
    vec2 offset = (vWindow - _Center.xy) * _TargetSize.xy * _TargetSize.w;
    vec2 beyond = max(abs(offset) - _Extent.xy, 0.0);
    float edge = 0.012;
    return 1.0 - smoothstep(_Radius - edge, _Radius + edge, length(beyond));
}

void main() {
    oColor = CanvasColor();
    float masked = max(Hole(_MaskTex, _MaskPosition.xy, _MaskSize.xy), Hole(_MaskTex2, _MaskPosition2.xy, _MaskSize2.xy));
    oColor.a *= 1.0 - max(RoundHole(), masked);
}
#endif
