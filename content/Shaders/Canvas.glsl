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
    // Nothing to blend: the margins of pictures and soft shadows, clipped parts. Software GL skips a block of pixels
    // that are all discarded.
    if (oColor.a <= 0.0)
        discard;
}
#endif
