// The world's light and air. Call these for each vertex: software GL pays dearly for work on each pixel.

uniform vec3 _SunDirection; // Towards the sun.
uniform vec3 _SunColor;
uniform vec3 _AmbientColor;
uniform mat4 _LampPositions; // A lamp in each column: its place, and 1 / range squared.
uniform mat4 _LampColors;
uniform vec3 _FogColor;
uniform vec4 _FogShape; // The point on the ground that the camera looks at (x, z), the start, and 1 / the depth.
uniform vec2 _FogAmount; // Everywhere, and in the distance.
uniform mat4 _ColorGrade;
uniform float _DayNightWeight; // 0 by day, 1 at night.

float Diffuse(float facing) {
#if defined(_USE_HALF_LAMBERT)
    return pow(facing * 0.5 + 0.5, 2.0);
#elif defined(_USE_FLAT_LAMBERT)
    return 0.7;
#elif defined(_USE_CARTOON_LIGHTING)
    return 0.4 * step(0.05, facing) + 0.4 * step(0.5, facing);
#elif defined(_USE_SMOOTH_CARTOON_LIGHTING)
    return 0.8 * smoothstep(0.0, 0.6, facing);
#else
    return max(facing, 0.0);
#endif
}

vec3 LampLight(vec3 position, vec3 normal) {
    vec4 reach;
    for (int i = 0; i < 4; ++i) {
        vec3 toLamp = _LampPositions[i].xyz - position;
        float squared = dot(toLamp, toLamp) + 0.01;
        float fade = max(1.0 - squared * _LampPositions[i].w, 0.0);
        reach[i] = fade * fade * fade * (0.6 + 0.4 * dot(normal, toLamp) * inversesqrt(squared));
    }
    return (_LampColors * reach).rgb;
}

// The colour of the light, and in alpha how much of the sun's is in it.
vec4 LightAt(vec3 position, vec3 normal) {
    // Snow throws much light onto walls. A little more comes along x than along z, so that faces out of the sun
    // still differ from each other.
    float sky = 1.0 + 0.25 * min(normal.y, 0.0) + 0.07 * (abs(normal.x) - abs(normal.z));
    float sun = Diffuse(dot(normal, _SunDirection));
    vec4 light = vec4(_AmbientColor * sky + _SunColor * sun, sun);

    // A lamp takes the place of the blue around it. Added to it, it would turn the snow pink.
    vec3 lamp = LampLight(position, normal) * mix(0.12, 1.0, _DayNightWeight);
    return light * (1.0 - 0.65 * min(1.3 * lamp.r, 1.0)) + vec4(lamp, 0.0);
}

// The light on level ground, for what has no normal of its own.
vec3 OpenAirLight() {
    return _AmbientColor + _SunColor * Diffuse(_SunDirection.y);
}

float FogAt(vec3 position) {
    float far = smoothstep(0.0, 1.0, (distance(position.xz, _FogShape.xy) - _FogShape.z) * _FogShape.w);
    return mix(_FogAmount.x, 1.0, far * _FogAmount.y);
}

vec3 Fogged(vec3 color, float fog) {
    return mix(color, _FogColor * OpenAirLight(), fog);
}

vec3 Graded(vec3 color) {
    return clamp((_ColorGrade * vec4(color, 1.0)).rgb, 0.0, 1.0);
}
