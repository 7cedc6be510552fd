// Paints the stencil over the picture.
#include "Fullscreen"
#pragma blend Alpha

#pragma pass OnePlane
#pragma stencil compare=Equal reference=64
#ifndef VERTEX
void main() {
    oColor = vec4(0.0, 1.0, 0.0, 0.5);
}
#endif

#pragma pass TwoPlanes
#pragma stencil compare=Equal reference=65
#ifndef VERTEX
void main() {
    oColor = vec4(1.0, 1.0, 0.0, 0.5);
}
#endif

#pragma pass ManyPlanes
#pragma stencil compare=Less reference=65
#ifndef VERTEX
void main() {
    oColor = vec4(1.0, 0.0, 0.0, 0.5);
}
#endif

#pragma pass Indoors
#pragma stencil compare=Equal reference=128 readMask=128
#ifndef VERTEX
void main() {
    oColor = vec4(0.0, 0.3, 1.0, 0.5);
}
#endif

#pragma pass InVolume
#pragma stencil compare=NotEqual reference=63 readMask=127
#ifndef VERTEX
void main() {
    oColor = vec4(1.0, 0.0, 0.0, 0.5);
}
#endif
