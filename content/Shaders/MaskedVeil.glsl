// A veil over the whole window, with the two holes of a BlackveilMask.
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
uniform sampler2D _MaskTex;
uniform sampler2D _MaskTex2;
uniform vec4 _MaskPosition;
uniform vec4 _MaskPosition2;
uniform vec4 _MaskSize;
uniform vec4 _MaskSize2;

float Hole(sampler2D mask, vec2 middle, vec2 size) {
    vec2 uv = (vWindow - middle) / max(size, 1e-6) + 0.5;
    return uv == clamp(uv, 0.0, 1.0) ? textureLod(mask, uv, 0.0).a : 0.0;
}

void main() {
    oColor = CanvasColor();
    oColor.a *= 1.0 - max(Hole(_MaskTex, _MaskPosition.xy, _MaskSize.xy), Hole(_MaskTex2, _MaskPosition2.xy, _MaskSize2.xy));
}
#endif
