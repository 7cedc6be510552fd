// A shadow laid flat on the ground. The stencil counts the layers, for the debug view.
#include "Common"
#include "Shade"

#pragma pass PlaneShadows
#pragma cull Off
#pragma depthWrite Off
#pragma depthOffset -1
#pragma stencil pass=Increment
#ifdef VERTEX
void main() {
    gl_Position = ClipPosition();
}
#else
void main() {
    oColor = Shade();
}
#endif
