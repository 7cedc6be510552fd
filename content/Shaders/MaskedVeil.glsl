// A veil over the whole window, with holes: a soft round one around "_Center", whose radius is a share of the window's
// height so that it stays round in any shape of window, and the two of a BlackveilMask. A hole that is not set (a
// radius or a size of 0) cuts nothing.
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
    float edge = 0.012;
    return 1.0 - smoothstep(_Radius - edge, _Radius + edge, length(offset));
}

void main() {
    oColor = CanvasColor();
    float masked = max(Hole(_MaskTex, _MaskPosition.xy, _MaskSize.xy), Hole(_MaskTex2, _MaskPosition2.xy, _MaskSize2.xy));
    oColor.a *= 1.0 - max(RoundHole(), masked);
}
#endif
