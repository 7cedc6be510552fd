// Copies the depth as it is stored: 0 at the near plane and 1 at the far one.
#include "Fullscreen"

#pragma pass Forward
#ifndef VERTEX
uniform sampler2D _CameraDepthAttachment;

void main() {
    oColor = vec4(texelFetch(_CameraDepthAttachment, ivec2(gl_FragCoord.xy), 0).r);
}
#endif
