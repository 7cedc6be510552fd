// The fog of war, and the drawing of its mask, in which red is the density and green the height of the ground.
// Every pass draws over the whole target; the fog's own passes on what is the same for all of its pixels as well, from
// its vertex stage, since software GL pays for every line of a pixel's work.
#include "FullscreenVertex"

#ifndef VERTEX
uniform sampler2D _fogOfWarLocalMap;
uniform float _fogOfWarLowFogStrength;

vec4 Zone(float density) {
    vec2 cell = texture(_fogOfWarLocalMap, vUv).rg;
    return vec4(cell.r * density, cell.g, 0.0, 1.0);
}

vec4 Blurred(vec2 direction) {
    vec2 reach = 0.5 * direction * _TargetSize.zw;
    return 0.5 * (texture(_fogOfWarLocalMap, vUv - reach) + texture(_fogOfWarLocalMap, vUv + reach));
}
#endif

#pragma pass LowZone
#pragma blend Maximum
#ifdef VERTEX
void main() {
    FullscreenVertex();
}
#else
void main() {
    oColor = Zone(_fogOfWarLowFogStrength);
}
#endif

#pragma pass HighZone
#pragma blend Maximum
#ifdef VERTEX
void main() {
    FullscreenVertex();
}
#else
void main() {
    oColor = Zone(1.0);
}
#endif

#pragma pass Apply
#pragma blend Alpha
#include "Lighting"
uniform vec4 _fogOfWarColor;
uniform vec4 _fogOfWarHeights;         // The low fog's bottom and top, and the band in which the high fog thins out.
uniform vec4 _fogOfWarParams;          // The band in which it fades downwards, nothing, and how dark its hollows are.
uniform float _fogOfWarDirectLightStrength;
uniform mat4 _InverseViewProjection;
uniform vec4 _fogOfWarGlobalMapBounds; // x, z, width and depth.

#ifdef VERTEX
uniform float _fogOfWarLowFogStrength;
// A pixel's point in the world is (vNear + depth * vFar) divided by its last part, with the mask's coordinates in the
// first two parts and the height in the third: all but the depth's share is interpolated from the screen's corners.
out vec4 vNear;
flat out vec4 vFar;
flat out vec3 vFogColor; // lit; graded too where nothing moves it
// Each band's thinning as a * height + b, so that 1 - smoothstep is one step: the low fog's, the high fog's and the
// downward fade's, and what the high fog adds to the low, from the mask's density.
flat out vec4 vFogSlopes;
flat out vec4 vFogOffsets;

vec4 InMask(vec4 seen) {
    return vec4((seen.xz - _fogOfWarGlobalMapBounds.xy * seen.w) / _fogOfWarGlobalMapBounds.zw, seen.y, seen.w);
}

void main() {
    FullscreenVertex();
    vNear = InMask(_InverseViewProjection * vec4(vUv * 2.0 - 1.0, -1.0, 1.0));
    vFar = InMask(2.0 * _InverseViewProjection[2]);
    vec3 light = _AmbientColor + _SunColor * _fogOfWarDirectLightStrength;
    vFogColor = _fogOfWarColor.rgb * light;
#ifndef _FOG_OF_WAR_USE_ANIMATION
    vFogColor = Graded(vFogColor);
#endif
    vec4 reaches = 1.0 / max(vec4(_fogOfWarHeights.yw - _fogOfWarHeights.xz, _fogOfWarParams.y - _fogOfWarParams.x,
                                  1.0 - _fogOfWarLowFogStrength), 0.01);
    // Thinning upwards from the low fog's top and the high fog's bottom, and thickening upwards from the fade's bottom.
    vFogSlopes = vec4(-reaches.x, -reaches.y, reaches.z, reaches.w);
    vFogOffsets = vec4(1.0 + _fogOfWarHeights.y * reaches.x, 1.0 + _fogOfWarHeights.z * reaches.y,
                       -_fogOfWarParams.x * reaches.z, -_fogOfWarLowFogStrength * reaches.w);
}
#else
in vec4 vNear;
flat in vec4 vFar;
flat in vec3 vFogColor;
flat in vec4 vFogSlopes;
flat in vec4 vFogOffsets;
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _fogOfWarGlobalMap;
uniform sampler2D _FogNoise;
uniform sampler2D _rgbNoise;
uniform vec2 _fogOfWarGlobalMapHeightBounds;
uniform vec4 _fogOfWarAnimationParams; // The noise's scale, its speed, and how far it lifts the fog.
uniform float _glitterOffsetSpeed;

// Mirrored, so that any picture tiles.
vec3 Tiled(sampler2D picture, vec2 place) {
    return textureLod(picture, abs(fract(place * 0.5) * 2.0 - 1.0), 0.0).rgb;
}

void main() {
#ifdef _FOG_OF_WAR_FLAT
    // Over ground under deep fog and below its level, where it is at its full density whatever the depth.
    oColor = vec4(vFogColor, _fogOfWarColor.a);
#else
    vec4 seen = vNear + texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r * vFar;
    float toWorld = 1.0 / seen.w;
    float height = seen.z * toWorld;
#ifdef _FOG_OF_WAR_DEEP
    // Over ground whose texels all hold high fog at its full density, which is what the mask would read.
    vec2 mask = vec2(1.0, 0.0);
#else
    vec2 mask = textureLod(_fogOfWarGlobalMap, seen.xy * toWorld, 0.0).rg;
    // Where the land is clear the fog would add nothing, so nothing is blended there.
    if (mask.r <= 0.0)
        discard;
#endif

#ifdef _FOG_OF_WAR_USE_CELL_HEIGHT
    height -= mix(_fogOfWarGlobalMapHeightBounds.x, _fogOfWarGlobalMapHeightBounds.y, mask.g);
#endif

    float billow = 1.0;
    float glitter = 0.0;
#ifdef _FOG_OF_WAR_USE_ANIMATION
    // The point on the ground, from its place in the mask.
    vec2 place = _fogOfWarGlobalMapBounds.xy + seen.xy * toWorld * _fogOfWarGlobalMapBounds.zw;
    billow = Tiled(_FogNoise, place * _fogOfWarAnimationParams.x + _Time * _fogOfWarAnimationParams.yz).r;
    height -= (billow - 0.5) * _fogOfWarAnimationParams.w;
    // Where two drifting copies of the noise differ most. With no noise they are both white.
    float drift = _Time * _glitterOffsetSpeed;
    glitter = 0.3 * smoothstep(0.7, 0.9, Tiled(_rgbNoise, place * 0.1 + drift).r - Tiled(_rgbNoise, place * 0.1 - drift).g);
#endif

    // Low fog thins out above its top over as much again as its depth, so that tall things stand out of it.
    vec2 thin = smoothstep(0.0, 1.0, height * vFogSlopes.xy + vFogOffsets.xy);
    // What the high fog adds to the low, which is less than all over low fog thicker than 0.99.
    float highShare = clamp(mask.r * vFogSlopes.w + vFogOffsets.w, 0.0, 1.0);
    float cover = mask.r * mix(thin.x, thin.y, highShare);
#ifdef _FOG_OF_WAR_USE_DOWN_FALLOFF
    cover *= smoothstep(0.0, 1.0, height * vFogSlopes.z + vFogOffsets.z);
#endif

#ifdef _FOG_OF_WAR_USE_ANIMATION
    oColor = vec4(Graded(vFogColor * (1.0 - _fogOfWarParams.w * (1.0 - billow)) + glitter), cover * _fogOfWarColor.a);
#else
    oColor = vec4(vFogColor, cover * _fogOfWarColor.a);
#endif
#endif
}
#endif

#pragma pass BlurAcross
#ifdef VERTEX
void main() {
    FullscreenVertex();
}
#else
void main() {
    oColor = Blurred(vec2(1.0, 0.0));
}
#endif

#pragma pass BlurAlong
#ifdef VERTEX
void main() {
    FullscreenVertex();
}
#else
void main() {
    oColor = Blurred(vec2(0.0, 1.0));
}
#endif

#pragma pass Transition
#ifdef VERTEX
void main() {
    FullscreenVertex();
}
#else
uniform sampler2D _fogOfWarPrevious;
uniform sampler2D _fogOfWarCurrent;
uniform float _fogOfWarTransition;

void main() {
    oColor = mix(texture(_fogOfWarPrevious, vUv), texture(_fogOfWarCurrent, vUv), smoothstep(0.0, 1.0, _fogOfWarTransition));
}
#endif
