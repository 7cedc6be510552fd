// The fog of war, and the drawing of its mask, in which red is the density and green the height of the ground.
#include "Fullscreen"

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
#ifndef VERTEX
void main() {
    oColor = Zone(_fogOfWarLowFogStrength);
}
#endif

#pragma pass HighZone
#pragma blend Maximum
#ifndef VERTEX
void main() {
    oColor = Zone(1.0);
}
#endif

#pragma pass Apply
#pragma blend Alpha
#ifndef VERTEX
#include "Lighting"
uniform mat4 _InverseViewProjection;
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _fogOfWarGlobalMap;
uniform sampler2D _FogNoise;
uniform sampler2D _rgbNoise;
uniform vec4 _fogOfWarColor;
uniform vec4 _fogOfWarGlobalMapBounds; // x, z, width and depth.
uniform vec2 _fogOfWarGlobalMapHeightBounds;
uniform vec4 _fogOfWarHeights;         // The low fog's bottom and top, and the band in which the high fog thins out.
uniform vec4 _fogOfWarParams;          // The band in which it fades downwards, nothing, and how dark its hollows are.
uniform vec4 _fogOfWarAnimationParams; // The noise's scale, its speed, and how far it lifts the fog.
uniform float _fogOfWarDirectLightStrength;
uniform float _glitterOffsetSpeed;

// Mirrored, so that any picture tiles.
vec3 Tiled(sampler2D picture, vec2 place) {
    return textureLod(picture, abs(fract(place * 0.5) * 2.0 - 1.0), 0.0).rgb;
}

void main() {
    vec4 seen = _InverseViewProjection * vec4(vec3(vUv, texture(_CameraDepthTexture, vUv).r) * 2.0 - 1.0, 1.0);
    vec3 position = seen.xyz / seen.w;
    vec2 mask = textureLod(_fogOfWarGlobalMap, (position.xz - _fogOfWarGlobalMapBounds.xy) / _fogOfWarGlobalMapBounds.zw, 0.0).rg;
    // Where the land is clear the fog would add nothing. Software GL skips the rest of a block of pixels that are all
    // discarded, which is most of the screen over the city.
    if (mask.r <= 0.0)
        discard;

    float height = position.y;
#ifdef _FOG_OF_WAR_USE_CELL_HEIGHT
    height -= mix(_fogOfWarGlobalMapHeightBounds.x, _fogOfWarGlobalMapHeightBounds.y, mask.g);
#endif

    float billow = 1.0;
    float glitter = 0.0;
#ifdef _FOG_OF_WAR_USE_ANIMATION
    billow = Tiled(_FogNoise, position.xz * _fogOfWarAnimationParams.x + _Time * _fogOfWarAnimationParams.yz).r;
    height -= (billow - 0.5) * _fogOfWarAnimationParams.w;
    // Where two drifting copies of the noise differ most. With no noise they are both white.
    float drift = _Time * _glitterOffsetSpeed;
    glitter = 0.3 * smoothstep(0.7, 0.9, Tiled(_rgbNoise, position.xz * 0.1 + drift).r - Tiled(_rgbNoise, position.xz * 0.1 - drift).g);
#endif

    // Low fog thins out above its top over as much again as its depth, so that tall things stand out of it.
    float low = 1.0 - smoothstep(0.0, max(_fogOfWarHeights.y - _fogOfWarHeights.x, 0.01), height - _fogOfWarHeights.y);
    float high = 1.0 - smoothstep(0.0, max(_fogOfWarHeights.w - _fogOfWarHeights.z, 0.01), height - _fogOfWarHeights.z);
    float highShare = clamp((mask.r - _fogOfWarLowFogStrength) / max(1.0 - _fogOfWarLowFogStrength, 0.01), 0.0, 1.0);
    float cover = mask.r * mix(low, high, highShare);
#ifdef _FOG_OF_WAR_USE_DOWN_FALLOFF
    cover *= smoothstep(0.0, max(_fogOfWarParams.y - _fogOfWarParams.x, 0.01), height - _fogOfWarParams.x);
#endif

    vec3 light = _AmbientColor + _SunColor * _fogOfWarDirectLightStrength;
    vec3 color = _fogOfWarColor.rgb * light * (1.0 - _fogOfWarParams.w * (1.0 - billow)) + glitter;
    oColor = vec4(Graded(color), cover * _fogOfWarColor.a);
}
#endif

#pragma pass BlurAcross
#ifndef VERTEX
void main() {
    oColor = Blurred(vec2(1.0, 0.0));
}
#endif

#pragma pass BlurAlong
#ifndef VERTEX
void main() {
    oColor = Blurred(vec2(0.0, 1.0));
}
#endif

#pragma pass Transition
#ifndef VERTEX
uniform sampler2D _fogOfWarPrevious;
uniform sampler2D _fogOfWarCurrent;
uniform float _fogOfWarTransition;

void main() {
    oColor = mix(texture(_fogOfWarPrevious, vUv), texture(_fogOfWarCurrent, vUv), smoothstep(0.0, 1.0, _fogOfWarTransition));
}
#endif
