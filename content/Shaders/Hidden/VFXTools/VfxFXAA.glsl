// Softens the steps of a finished picture: where the brightness jumps, it blurs along the edge and not across it.
#include "Common"

#pragma pass Forward
#pragma cull Off
#pragma depthTest Always
#pragma depthWrite Off
#ifdef VERTEX
out vec2 vUv;

void main() {
    vUv = aPosition.xy * 0.5 + 0.5;
    gl_Position = vec4(aPosition, 1.0);
}
#else
uniform sampler2D _FxaaSource;
in vec2 vUv;

vec4 At(vec2 pixels) {
    return texture(_FxaaSource, vUv + pixels * _TargetSize.zw);
}

float Brightness(vec2 pixels) {
    return dot(At(pixels).rgb, vec3(0.3, 0.59, 0.11));
}

void main() {
    float rising = Brightness(vec2(0.5, 0.5)) - Brightness(vec2(-0.5, -0.5));
    float falling = Brightness(vec2(0.5, -0.5)) - Brightness(vec2(-0.5, 0.5));
    vec2 along = vec2(falling - rising, rising + falling);
    oColor = At(vec2(0.0));
    if (length(along) > 0.06) {
        along = normalize(along);
        oColor = (At(along * 0.5) + At(along * -0.5) + At(along * 1.5) + At(along * -1.5)) * 0.25;
    }
}
#endif
