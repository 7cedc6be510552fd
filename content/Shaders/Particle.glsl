// Round particles. With EMISSIVE they add their own light; without it they take the hour's.
#pragma queue 3000
#pragma default _TintColor 1 1 1 1
#pragma default _Softness 0.3
#include "Common"

#pragma pass Forward
#pragma blend Premultiplied
#pragma cull Off
#pragma depthWrite Off
#ifdef VERTEX
#include "Lighting"
uniform vec4 _TintColor;
out vec4 vColor;
out vec2 vOffset;

void main() {
    vec4 color = aColor * _TintColor;
#ifdef EMISSIVE
    vColor = vec4(color.rgb, 0.3) * color.a;
#else
    vec3 position = (ObjectToWorld() * vec4(aPosition, 1.0)).xyz;
    vColor = vec4(Graded(color.rgb * (0.2 + LightAt(position, vec3(0.0, 1.0, 0.0)).rgb)), 1.0) * color.a;
#endif
    vOffset = aUv0.xy * 2.0 - 1.0;
    gl_Position = ClipPosition();
}
#else
uniform float _Softness; // The share of the radius over which a particle fades out.
in vec4 vColor;
in vec2 vOffset;

void main() {
    oColor = vColor * smoothstep(0.0, _Softness, 1.0 - length(vOffset));
}
#endif
