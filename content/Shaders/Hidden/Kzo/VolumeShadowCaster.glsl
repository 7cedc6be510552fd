// Counts in the stencil how many volumes the eye's ray enters and leaves before it meets the surface.
#include "Common"

#pragma pass VolumeShadows
#pragma cull Off
#pragma depthTest Less
#pragma depthWrite Off
#pragma colorWrite Off
#pragma stencil compare=_StencilComp reference=_StencilRef readMask=_StencilReadMask writeMask=_StencilWriteMask
#pragma stencil pass=IncrementWrap/DecrementWrap
#ifdef VERTEX
void main() {
    gl_Position = ClipPosition();
}
#else
void main() {
    oColor = vec4(0.0);
}
#endif
