// Markers, decals and highlights: the texture times the vertex colour times _BaseColor, blended over the world.
#pragma queue 3000
#pragma default _BaseColor 1 1 1 1
#include "Common"

#pragma pass Forward
#pragma blend Alpha
#pragma cull Off
#pragma depthWrite Off
#pragma depthOffset -1
#ifdef VERTEX
uniform vec4 _BaseColor;
out vec4 vColor;
out vec2 vUv;

void main() {
    vColor = aColor * _BaseColor;
    vUv = aUv0.xy;
    gl_Position = ClipPosition();
}
#else
uniform sampler2D _MainTex;
in vec4 vColor;
in vec2 vUv;

void main() {
    oColor = texture(_MainTex, vUv) * vColor;
}
#endif
