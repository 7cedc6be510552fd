// Stretches the reduced picture over the screen. This runs for every pixel, so the low preset takes one sample whatever
// the method.
#include "Fullscreen"

#pragma pass Forward
#ifndef VERTEX
uniform sampler2D _MainTex;
uniform vec4 _MainTexSize; // Width, height and their reciprocals.

vec3 Sample(float u, float v) {
    return textureLod(_MainTex, vec2(u, v), 0.0).rgb;
}

// On software GL two texels read as they are cost less than one filtered sample.
vec3 Between(ivec2 a, ivec2 b, float toB) {
    return mix(texelFetch(_MainTex, a, 0).rgb, texelFetch(_MainTex, b, 0).rgb, toB);
}

// The middle, less its neighbours by their weights: left, right, below and above.
vec3 Sharpened(vec3 centre, vec3 left, vec3 right, vec3 below, vec3 above, vec4 weights) {
    vec3 color = (centre - mat4x3(left, right, below, above) * weights) / (1.0 - dot(weights, vec4(1.0)));
#ifdef UPSCALE_BETTER_FILTERING
    // Sharpening would only show up the steps of an edge, so there the picture is smoothed along the edge instead.
    const vec3 Luma = vec3(0.3, 0.6, 0.1);
    vec2 along = vec2(dot(below - above, Luma), dot(right - left, Luma));
    float contrast = length(along);
    along *= 0.8 * _MainTexSize.zw / max(contrast, 0.001);
    vec3 smoothed = 0.5 * (Sample(vUv.x - along.x, vUv.y - along.y) + Sample(vUv.x + along.x, vUv.y + along.y));
    color = mix(color, smoothed, 0.7 * smoothstep(0.02, 0.1, contrast));
#endif
    return color;
}

// A close fit of the two-lobed kernel.
vec2 Lanczos(vec2 offset) {
    vec2 squared = offset * offset;
    vec2 lobe = 0.4 * squared - 1.0;
    vec2 window = 0.25 * squared - 1.0;
    return (1.5625 * lobe * lobe - 0.5625) * window * window;
}

vec3 Upscaled() {
#if defined(_USE_LOW_QUALITY_PRESET)
    return Sample(vUv.x, vUv.y);
#elif defined(UPSCALE_LANCZOS)
    // Sixteen texels in a sample and eight: filtering blends the middle four, the neighbours across lie on texel
    // centres along one axis, so each blends two, and the corners weigh next to nothing.
    vec2 texel = vUv * _MainTexSize.xy - 0.5;
    vec2 part = fract(texel);
    vec2 second = Lanczos(1.0 - part);
    vec2 inner = Lanczos(part) + second;
    vec2 toNext = second / inner;
    vec4 weights = -vec4(Lanczos(1.0 + part), Lanczos(2.0 - part)).xzyw / inner.xxyy;
    ivec2 last = ivec2(_MainTexSize.xy) - 1;
    ivec2 corner = ivec2(texel - part);
    ivec4 columns = clamp(corner.x + ivec4(-1, 0, 1, 2), 0, last.x);
    ivec4 rows = clamp(corner.y + ivec4(-1, 0, 1, 2), 0, last.y);
    vec3 centre = Sample((texel.x - part.x + 0.5 + toNext.x) * _MainTexSize.z,
                         (texel.y - part.y + 0.5 + toNext.y) * _MainTexSize.w);
    return Sharpened(centre, Between(ivec2(columns.x, rows.y), ivec2(columns.x, rows.z), toNext.y),
                     Between(ivec2(columns.w, rows.y), ivec2(columns.w, rows.z), toNext.y),
                     Between(ivec2(columns.y, rows.x), ivec2(columns.z, rows.x), toNext.x),
                     Between(ivec2(columns.y, rows.w), ivec2(columns.z, rows.w), toNext.x), weights);
#elif defined(UPSCALE_SHARPEN)
    vec2 before = vUv - _MainTexSize.zw;
    vec2 after = vUv + _MainTexSize.zw;
    return Sharpened(Sample(vUv.x, vUv.y), Sample(before.x, vUv.y), Sample(after.x, vUv.y), Sample(vUv.x, before.y),
                     Sample(vUv.x, after.y), vec4(0.1));
#else
    return Sample(vUv.x, vUv.y);
#endif
}

void main() {
    oColor = vec4(Upscaled(), 1.0);
}
#endif
