// Lays the interface's kept picture, whose colours are already weighed by their cover, over the target, one texel to
// a pixel. The picture is the target's size.
#include "Common"

#pragma pass Forward
#pragma blend Premultiplied
#pragma cull Off
#pragma depthTest Always
#pragma depthWrite Off
#ifdef VERTEX
void main() {
    gl_Position = ClipPosition();
}
#else
uniform sampler2D _MainTex;

void main() {
    oColor = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0);
}
#endif
