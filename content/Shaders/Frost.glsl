// Frost that grows in from the edges of a ScreenDissolveEffect. _MainTex is a strip of crystals that stand on its foot.
// The second pass works out the sheet's colour into the picture that the sheet keeps (_Kept, whose first texel is the
// target's pixel _KeptOrigin); the first lays that picture over the target, one texel to a pixel.
#pragma queue 3000
#include "CanvasCommon"

#ifdef VERTEX
void main() {
    CanvasVertex();
}
#else
uniform sampler2D _MainTex;
uniform sampler2D _Kept;
uniform vec4 _KeptOrigin;
uniform vec4 _HazeColor;
uniform vec4 _UVRect;
uniform float _Progress;

// In the shorter side of the window. At full progress nothing freezes deeper in than this from an edge, or the square
// root of two times this on a corner's diagonal, where the gap below reaches it; so the sheet draws only what lies
// within it (its "edgeReach"). The strip's crystals end a little short of its top, and the sheet's "edgeDepth" says
// where: its pieces near one edge read the strip once, those near two (CANVAS_BOXES) along both, and those deeper in
// (neither keyword) not at all.
const float StripDepth = 0.25;

float Crystals(float along, float depth) {
    return depth < StripDepth ? textureLod(_MainTex, vec2(along, 0.01 + 0.98 * depth / StripDepth), 0.0).a : 0.0;
}

vec4 SheetColor() {
    vec2 point = mix(_UVRect.xy, _UVRect.zw, vUvAndPoint.xy);
    vec2 depth = min(point - _UVRect.xy, _UVRect.zw - point);
    // Less than either depth, so that the corners freeze first.
    float gap = depth.x * depth.y * inversesqrt(dot(depth, depth) + 1e-6);
    float cover = 1.0 - gap / (StripDepth * _Progress);
    if (cover <= 0.0)
        return vec4(0.0);

    vec2 shift = step(0.5, vUvAndPoint.xy) * 0.37;
#if defined(CANVAS_BOXES)
    float crystals = max(Crystals(point.x + shift.y, depth.y), Crystals(point.y + shift.x, depth.x));
#elif defined(CANVAS_PICTURES)
    // Only the nearer edge's strip can reach a pixel here.
    bool side = depth.x < depth.y;
    float crystals = Crystals(side ? point.y + shift.x : point.x + shift.y, min(depth.x, depth.y));
#else
    float crystals = 0.0;
#endif
    crystals *= smoothstep(0.0, 0.6, cover) * mix(0.55, 0.9, _Progress);
    float haze = cover * cover * _HazeColor.a * mix(0.5, 1.0, _Progress);
    float alpha = crystals + haze * (1.0 - crystals);
    return vec4(mix(_HazeColor.rgb, vec3(1.0), crystals / max(alpha, 1e-4)), alpha);
}
#endif

#pragma pass Forward
#pragma blend Alpha
#pragma cull Off
#pragma depthWrite Off
#ifndef VERTEX
void main() {
    oColor = texelFetch(_Kept, ivec2(gl_FragCoord.xy - _KeptOrigin.xy), 0) * vColor;
}
#endif

#pragma pass Sheet
#pragma blend Off
#pragma cull Off
#pragma depthWrite Off
#ifndef VERTEX
void main() {
    oColor = SheetColor();
}
#endif
