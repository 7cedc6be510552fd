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

// The middle, less its neighbours by their weights: left, right, below and above.
vec3 Sharpened(vec2 middle, vec2 before, vec2 after, vec4 weights) {
    vec3 centre = Sample(middle.x, middle.y);
    vec3 left = Sample(before.x, middle.y);
    vec3 right = Sample(after.x, middle.y);
    vec3 below = Sample(middle.x, before.y);
    vec3 above = Sample(middle.x, after.y);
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
    // Five samples for sixteen: filtering blends the middle four texels, and the corners weigh next to nothing.
    vec2 texel = vUv * _MainTexSize.xy - 0.5;
    vec2 part = fract(texel);
    vec2 first = texel - part + 0.5;
    vec2 second = Lanczos(1.0 - part);
    vec2 inner = Lanczos(part) + second;
    vec2 before = -Lanczos(1.0 + part) / inner;
    vec2 after = -Lanczos(2.0 - part) / inner;
    return Sharpened((first + second / inner) * _MainTexSize.zw, (first - 1.0) * _MainTexSize.zw,
                     (first + 2.0) * _MainTexSize.zw, vec4(before.x, after.x, before.y, after.y));
#elif defined(UPSCALE_SHARPEN)
    return Sharpened(vUv, vUv - _MainTexSize.zw, vUv + _MainTexSize.zw, vec4(0.1));
#else
    return Sample(vUv.x, vUv.y);
#endif
}

void main() {
    oColor = vec4(Upscaled(), 1.0);
}
#endif
