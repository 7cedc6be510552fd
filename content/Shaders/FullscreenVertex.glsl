// For passes over the whole target whose vertex stage gives more than vUv: they call FullscreenVertex() from their own.
#pragma cull Off
#pragma depthTest Always
#pragma depthWrite Off
#include "Common"

#ifdef VERTEX
out vec2 vUv;

void FullscreenVertex() {
    vUv = aUv0.xy;
    gl_Position = ClipPosition();
}
#else
in vec2 vUv;
#endif
