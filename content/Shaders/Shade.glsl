// Shadows take away the sun's light and no other. A lit surface leaves in the target's alpha how much sun it shows, and
// the Shade blend subtracts that much of this colour. So lamps, windows and fog stay as bright as they were.
#pragma blend Shade

#ifndef VERTEX
uniform vec3 _SunColor;
uniform mat4 _ColorGrade;
uniform vec4 _MeshShadowColor; // The share of the sunlight that is left.

vec4 Shade() {
    return vec4(mat3(_ColorGrade) * (_SunColor * (1.0 - _MeshShadowColor.rgb)), 1.0);
}
#endif
