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

// The 4x4 texels round a pixel, each column from the bottom up. On software GL a filtered sample costs about four
// texels read as they are, and every sample that the filters take lies among these sixteen, so they are read once
// and filtered here.
struct Texels {
    mat4x3 columns[4];
};

// From one column and one row before the corner, which is the texel below and left of the pixel.
Texels Around(ivec2 corner) {
    ivec2 last = ivec2(_MainTexSize.xy) - 1;
    ivec4 columns = clamp(corner.x + ivec4(-1, 0, 1, 2), 0, last.x);
    ivec4 rows = clamp(corner.y + ivec4(-1, 0, 1, 2), 0, last.y);
    Texels texels;
    for (int i = 0; i < 4; ++i) {
        texels.columns[i] = mat4x3(texelFetch(_MainTex, ivec2(columns[i], rows.x), 0).rgb,
                                   texelFetch(_MainTex, ivec2(columns[i], rows.y), 0).rgb,
                                   texelFetch(_MainTex, ivec2(columns[i], rows.z), 0).rgb,
                                   texelFetch(_MainTex, ivec2(columns[i], rows.w), 0).rgb);
    }
    return texels;
}

// The texels by weights given column by column.
vec3 Blend(Texels texels, mat4 weights) {
    return texels.columns[0] * weights[0] + texels.columns[1] * weights[1] + texels.columns[2] * weights[2] +
           texels.columns[3] * weights[3];
}

// Bilinear filtering's weights along one side of the texels, for a point in texels from the first one's centre.
vec4 Tent(float at) {
    return max(1.0 - abs(at - vec4(0.0, 1.0, 2.0, 3.0)), 0.0);
}

// What filtering gives at a point of the texels, in texels from the first one's centre.
vec3 Bilinear(Texels texels, vec2 at) {
    return Blend(texels, outerProduct(Tent(at.y), Tent(at.x)));
}

// The middle, less its neighbours by their weights: left, right, below and above. The pixel lies at `at` among the
// texels.
vec3 Sharpened(Texels texels, vec2 at, vec3 centre, vec3 left, vec3 right, vec3 below, vec3 above, vec4 weights) {
    vec3 color = (centre - mat4x3(left, right, below, above) * weights) / (1.0 - dot(weights, vec4(1.0)));
#ifdef UPSCALE_BETTER_FILTERING
    // Sharpening would only show up the steps of an edge, so there the picture is smoothed along the edge instead:
    // the mean of two samples 0.8 texels away on either side, which always lie among the texels.
    const vec3 Luma = vec3(0.3, 0.6, 0.1);
    vec2 along = vec2(dot(below - above, Luma), dot(right - left, Luma));
    float contrast = length(along);
    along *= 0.8 / max(contrast, 0.001);
    vec2 before = at - along;
    vec2 after = at + along;
    mat4 both = outerProduct(Tent(before.y), Tent(before.x)) + outerProduct(Tent(after.y), Tent(after.x));
    color = mix(color, 0.5 * Blend(texels, both), 0.7 * smoothstep(0.02, 0.1, contrast));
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
#elif defined(UPSCALE_LANCZOS) || defined(UPSCALE_SHARPEN)
    vec2 texel = vUv * _MainTexSize.xy - 0.5;
    vec2 part = fract(texel);
    Texels texels = Around(ivec2(texel - part));
    vec2 at = part + 1.0;
#if defined(UPSCALE_LANCZOS)
    // The middle four blended as filtering would, but by the kernel's weights; the neighbours across lie on texel
    // centres along one axis, so each blends two, and the corners weigh next to nothing.
    vec2 second = Lanczos(1.0 - part);
    vec2 inner = Lanczos(part) + second;
    vec2 toNext = second / inner;
    vec4 weights = -vec4(Lanczos(1.0 + part), Lanczos(2.0 - part)).xzyw / inner.xxyy;
    mat4x3 left = texels.columns[0];
    mat4x3 right = texels.columns[3];
    vec3 centre = mix(mix(texels.columns[1][1], texels.columns[2][1], toNext.x),
                      mix(texels.columns[1][2], texels.columns[2][2], toNext.x), toNext.y);
    return Sharpened(texels, at, centre, mix(left[1], left[2], toNext.y), mix(right[1], right[2], toNext.y),
                     mix(texels.columns[1][0], texels.columns[2][0], toNext.x),
                     mix(texels.columns[1][3], texels.columns[2][3], toNext.x), weights);
#else
    return Sharpened(texels, at, Bilinear(texels, at), Bilinear(texels, at - vec2(1.0, 0.0)),
                     Bilinear(texels, at + vec2(1.0, 0.0)), Bilinear(texels, at - vec2(0.0, 1.0)),
                     Bilinear(texels, at + vec2(0.0, 1.0)), vec4(0.1));
#endif
#else
    return Sample(vUv.x, vUv.y);
#endif
}

void main() {
    oColor = vec4(Upscaled(), 1.0);
}
#endif
