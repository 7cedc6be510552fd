// Panels, pictures and text of the interface.
#pragma queue 3000
#include "CanvasCommon"

#pragma pass Forward
#pragma blend Alpha
#pragma cull Off
#pragma depthWrite Off
#ifdef VERTEX
void main() {
    CanvasVertex();
}
#else
void main() {
    oColor = CanvasColor();
}
#endif
