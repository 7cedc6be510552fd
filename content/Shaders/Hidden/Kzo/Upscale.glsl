// Stretches the reduced picture over the screen. This runs for every pixel, so the low preset takes one sample whatever
// the method, and so do the pixels that the pass knows to read plain texels alone (`UPSCALE_PLAIN`).
//
// On software GL every line costs every pixel, a texel read as it is costs about as much as a dozen lines and a
// filtered sample several texels, so the filters read the twelve texels round a pixel once, work out one weight for
// each and blend them in one sum. The four corners of the 4x4 texels, which only the smoothing along edges would
// reach, stand in as the mean of their two neighbours; their weights go to those.
#include "FullscreenVertex"

#pragma pass Forward
uniform vec4 _MainTexSize; // Width, height and their reciprocals.

#ifdef VERTEX
out vec2 vTexel;

void main() {
    FullscreenVertex();
    // Where the pixel lies in texels from the first texel's centre, which is linear across the screen.
    vTexel = aUv0.xy * _MainTexSize.xy - 0.5;
}
#else
in vec2 vTexel;
uniform sampler2D _MainTex;

vec3 Sample(float u, float v) {
    return textureLod(_MainTex, vec2(u, v), 0.0).rgb;
}

// Bilinear filtering's weights along one side of the 4x4 texels, for a point in texels from the first one's centre
// that lies between the first and the last.
vec4 Tent(float at) {
    return max(vec4(1.0 - at, 1.0 - abs(at - 1.0), 1.0 - abs(at - 2.0), at - 2.0), 0.0);
}

vec3 Upscaled() {
#if defined(_USE_LOW_QUALITY_PRESET) || defined(UPSCALE_PLAIN) || !(defined(UPSCALE_LANCZOS) || defined(UPSCALE_SHARPEN))
    return Sample(vUv.x, vUv.y);
#else
    // Held a hair inside the last texel, so that the middle four always lie in the picture and only the outer ones
    // need holding to its border.
    vec2 texel = clamp(vTexel, vec2(0.0), _MainTexSize.xy - 1.001);
    vec2 part = fract(texel);
    ivec2 corner = ivec2(texel);
    ivec2 last = ivec2(_MainTexSize.xy) - 1;
    ivec4 columns = ivec4(max(corner.x - 1, 0), corner.x, corner.x + 1, min(corner.x + 2, last.x));
    ivec4 rows = ivec4(max(corner.y - 1, 0), corner.y, corner.y + 1, min(corner.y + 2, last.y));
    // The middle four from the bottom left, and the pairs across each side (left, right, below, above): the first
    // of each pair is the one nearer the bottom left.
    mat4x3 middle = mat4x3(
        texelFetch(_MainTex, ivec2(columns.y, rows.y), 0).rgb, texelFetch(_MainTex, ivec2(columns.z, rows.y), 0).rgb,
        texelFetch(_MainTex, ivec2(columns.y, rows.z), 0).rgb, texelFetch(_MainTex, ivec2(columns.z, rows.z), 0).rgb);
    mat4x3 first = mat4x3(
        texelFetch(_MainTex, ivec2(columns.x, rows.y), 0).rgb, texelFetch(_MainTex, ivec2(columns.w, rows.y), 0).rgb,
        texelFetch(_MainTex, ivec2(columns.y, rows.x), 0).rgb, texelFetch(_MainTex, ivec2(columns.y, rows.w), 0).rgb);
    mat4x3 second = mat4x3(
        texelFetch(_MainTex, ivec2(columns.x, rows.z), 0).rgb, texelFetch(_MainTex, ivec2(columns.w, rows.z), 0).rgb,
        texelFetch(_MainTex, ivec2(columns.z, rows.x), 0).rgb, texelFetch(_MainTex, ivec2(columns.z, rows.w), 0).rgb);
#if defined(UPSCALE_LANCZOS)
    // A two-lobed kernel: the middle four blended as filtering would but by the kernel's share of the nearer texel
    // (`toNext`), less each pair across, mixed by the same share, by the kernel's negative lobe there (`across`). Both
    // are close fits, within 0.0007 and 0.0015, of the kernel's weights over the inner lobe's sum; the pairs' weights
    // share the factor part * (1 - part) of their axis.
    vec2 offset = part - 0.5;
    vec2 toNext = 0.5 + offset * (1.0695279 - 0.27227562 * offset * offset);
    vec2 spread = part - part * part;
    vec4 beyond = vec4(1.0 - part.x, part.x, 1.0 - part.y, part.y);
    vec4 across = spread.xxyy * (-0.058500205 + beyond * (0.67390283 + 0.23570889 * beyond));
    vec4 middleWeights = vec4(1.0 - toNext.x, toNext.x, 1.0 - toNext.x, toNext.x) * vec4(1.0 - toNext.yy, toNext.yy);
    // What the weights sum to, by which the blend is divided.
    float kept = 1.0 - (across.x + across.y) - (across.z + across.w);
#else
    // Filtering less a tenth of each filtered sample a texel away on either side: those take the pairs across by
    // the filter's own weights, and the middle four once more.
    vec2 toNext = part;
    vec4 across = 0.1 * vec4(1.0 - part.x, part.x, 1.0 - part.y, part.y);
    vec4 bilinear =
        vec4((1.0 - part.x) * (1.0 - part.y), part.x * (1.0 - part.y), (1.0 - part.x) * part.y, part.x * part.y);
    vec4 middleWeights = bilinear - 0.1 * (bilinear.yxwz + bilinear.zwxy);
    float kept = 0.6;
#endif
    vec4 alongSides = vec4(toNext.yy, toNext.xx);
#ifdef UPSCALE_BETTER_FILTERING
    // Sharpening would only show up the steps of an edge, so there the picture is smoothed along the edge instead:
    // the mean of two filtered samples 0.8 texels away on either side, which lie among the 4x4 texels, up to 0.7 of
    // the pixel where the edge is strong. The edge's direction is the difference of luma across the pairs of each
    // side, mixed as the filter mixes them.
    const vec3 Luma = vec3(0.3, 0.6, 0.1);
    vec2 along = vec2(mix(dot(Luma, first[2] - first[3]), dot(Luma, second[2] - second[3]), toNext.x),
                      mix(dot(Luma, first[1] - first[0]), dot(Luma, second[1] - second[0]), toNext.y));
    float squared = max(dot(along, along), 1e-6);
    float inverse = inversesqrt(squared);
    float smoothing = 0.7 * smoothstep(0.02, 0.1, squared * inverse);
    float norm = (1.0 - smoothing) / kept;
#else
    float norm = 1.0 / kept;
#endif
    middleWeights *= norm;
    vec4 firstWeights = norm * (across * alongSides - across);
    vec4 secondWeights = -norm * across * alongSides;
#ifdef UPSCALE_BETTER_FILTERING
    // Each sample's weights over the twelve, the smoothing's share of the pixel taken into those of the filter.
    float sampleShare = 0.5 * smoothing;
    // The mean is the same with the two samples swapped, so the one taken after the pixel is taken to its right:
    // along x, it then reaches no further left than the middle, and the one before it no further right.
    along *= (along.x < 0.0 ? -0.8 : 0.8) * inverse;
    // The samples' filtering weights across the columns, from the first, each times half the smoothing; the one
    // after the pixel lies from the middle's first column to 0.8 beyond its second, the one before from 0.8 short
    // of its first to its second.
    float toAfter = sampleShare * (part.x + along.x) - sampleShare;
    float toBefore = sampleShare * (part.x - along.x);
    vec3 afterColumns = vec3(max(-toAfter, 0.0), sampleShare - abs(toAfter), max(toAfter, 0.0));
    vec3 beforeColumns = vec3(max(-toBefore, 0.0), sampleShare - abs(toBefore), max(toBefore, 0.0));
    // Along y either may reach beyond the middle on either side, but only one way: of the sample after the pixel and
    // the one before, `below` and `above` are what falls on the row beyond the middle, `lower` and `upper` the weights
    // of its two rows.
    vec2 sampleRows = part.y + vec2(along.y, -along.y);
    vec2 below = max(-sampleRows, 0.0);
    vec2 above = max(sampleRows - 1.0, 0.0);
    vec2 upper = clamp(sampleRows, 0.0, 1.0) - above;
    vec2 lower = 1.0 - upper - above - below;
    // A corner's weight goes half to each of its two neighbours: the column beyond takes half of the row beyond on
    // its side, and the row beyond half of the column beyond.
    vec2 lowerWithCorner = lower + 0.5 * below;
    vec2 upperWithCorner = upper + 0.5 * above;
    float firstColumnWithCorner = beforeColumns.y + 0.5 * beforeColumns.x;
    float secondColumnWithCorner = afterColumns.y + 0.5 * afterColumns.z;
    middleWeights += afterColumns.xyxy * vec4(lower.xx, upper.xx) + beforeColumns.yzyz * vec4(lower.yy, upper.yy);
    firstWeights += vec4(beforeColumns.x * lowerWithCorner.y, afterColumns.z * lowerWithCorner.x,
                         afterColumns.x * below.x + firstColumnWithCorner * below.y,
                         afterColumns.x * above.x + firstColumnWithCorner * above.y);
    secondWeights += vec4(beforeColumns.x * upperWithCorner.y, afterColumns.z * upperWithCorner.x,
                          secondColumnWithCorner * below.x + beforeColumns.z * below.y,
                          secondColumnWithCorner * above.x + beforeColumns.z * above.y);
#endif
    return middle * middleWeights + first * firstWeights + second * secondWeights;
#endif
}

void main() {
    oColor = vec4(Upscaled(), 1.0);
}
#endif
