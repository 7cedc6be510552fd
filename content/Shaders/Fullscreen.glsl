// For passes over the whole target: the vertex stage, which gives vUv.
#pragma cull Off
#pragma depthTest Always
#pragma depthWrite Off
#include "Common"

#ifdef VERTEX
out vec2 vUv;

void main() {
    vUv = aUv0.xy;
    gl_Position = ClipPosition();
}
#else
in vec2 vUv;
#endif
