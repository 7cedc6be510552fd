// What every shader of an interface graphic starts from. It includes this file, sets the render state as Canvas.glsl
// does, calls CanvasVertex() in its vertex stage, and makes what it likes of CanvasColor() in its fragment stage.
#include "Common"

#ifdef VERTEX
#define VARYING out
#else
#define VARYING in
#endif

VARYING vec4 vColor;
VARYING vec4 vUvAndPoint; // Texture coordinates, and the position on the root canvas.
VARYING vec4 vBox;        // The position from the rounded box's centre, and the box's half size.
flat VARYING vec4 vEdge;  // Radius or glyph threshold, softness, stroke, and CanvasShading plus 4 when greyed.

#ifdef VERTEX
void CanvasVertex() {
    vColor = aColor;
    vUvAndPoint = vec4(aUv0.xy, aPosition.xy);
    vBox = aUv1;
    vEdge = aUv2;
    gl_Position = _ViewProjection * vec4(aPosition, 1.0);
}
#else
// The batcher switches these on for what a draw's triangles need: software GL runs every line of a shader for every
// pixel, whether a branch is taken or not, so what a draw leaves out costs none of its pixels.
// CANVAS_PICTURES, CANVAS_GLYPHS, CANVAS_BOXES, CANVAS_GREYED, and CANVAS_CLIPPED for a draw held to a rectangle: its
// test costs an unclipped draw about a sixth of its pixels' price.
uniform sampler2D _CanvasPicture;
uniform sampler2D _CanvasGlyphs;
uniform vec4 _CanvasClip; // Left, bottom, right, top.

float BoxCoverage() {
#ifdef CANVAS_BOXES
    vec2 outside = abs(vBox.xy) - vBox.zw + vEdge.x;
    float gap = length(max(outside, 0.0)) + min(max(outside.x, outside.y), 0.0) - vEdge.x;
    float pixel = max(0.7071 * length(vec4(dFdx(vBox.xy), dFdy(vBox.xy))), 1e-4);
    float coverage = vEdge.y > 0.0 ? smoothstep(-vEdge.y, vEdge.y, -gap) : clamp(0.5 - gap / pixel, 0.0, 1.0);
    if (vEdge.z > 0.0)
        coverage *= clamp(0.5 + (gap + vEdge.z) / pixel, 0.0, 1.0);
    return vBox.z > 0.0 ? coverage : 1.0;
#else
    return 1.0;
#endif
}

vec4 GlyphColor(vec4 color, bool greyed) {
#ifdef CANVAS_GLYPHS
    float field = texture(_CanvasGlyphs, vUvAndPoint.xy).r;
    color.a *= clamp((field - vEdge.x) / max(fwidth(field) + vEdge.y, 1e-4) + 0.5, 0.0, 1.0);
    // White text fades and coloured text stays, so that a price that cannot be paid is still red on its disabled button.
    if (greyed)
        color.rgb = mix(color.rgb, vec3(0.55, 0.6, 0.68), 0.8 * min(color.r, min(color.g, color.b)));
#endif
    return color;
}

vec4 PanelColor(vec4 color, float shading, bool greyed) {
#ifdef CANVAS_PICTURES
    if (shading == 1.0)
        color *= texture(_CanvasPicture, vUvAndPoint.xy);
#endif
    color.a *= BoxCoverage();
    // Panels of any colour sink to much the same slate, against which a faded icon can still be told.
    float luma = dot(color.rgb, vec3(0.3, 0.59, 0.11));
    if (greyed)
        color.rgb = shading == 1.0 ? mix(color.rgb, vec3(luma), 0.6) * 0.85 : min(mix(0.32, luma, 0.15), 2.0 * luma) * vec3(0.58, 0.69, 0.85);
    return color;
}

vec4 CanvasColor() {
#ifdef CANVAS_GREYED
    bool greyed = vEdge.w >= 4.0;
    float shading = greyed ? vEdge.w - 4.0 : vEdge.w;
#else
    const bool greyed = false;
    float shading = vEdge.w;
#endif
    vec4 color = shading == 2.0 ? GlyphColor(vColor, greyed) : PanelColor(vColor, shading, greyed);
#ifdef CANVAS_CLIPPED
    vec2 inside = step(_CanvasClip.xy, vUvAndPoint.zw) * step(vUvAndPoint.zw, _CanvasClip.zw);
    color.a *= inside.x * inside.y;
#endif
    return color;
}
#endif
