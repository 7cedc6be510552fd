// Shades the pixels whose count the volumes have moved from 63.
#include "Fullscreen"
#include "Shade"

#pragma pass Forward
#pragma stencil compare=NotEqual reference=63 readMask=127
#ifndef VERTEX
void main() {
    oColor = Shade();
}
#endif
