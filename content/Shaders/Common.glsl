// What the engine gives to every shader. A shader pays only for what it uses.

uniform mat4 _View;
uniform mat4 _Projection;
uniform mat4 _ViewProjection;
uniform vec3 _CameraPosition;
uniform vec4 _TargetSize; // Width, height and their reciprocals.
uniform float _Time;      // Scaled seconds.

#ifdef VERTEX
in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
in vec4 aUv0;
in vec4 aUv1;
in vec4 aUv2;
in vec4 aUv3;

#ifdef SKINNED
in vec4 aBoneWeights;
in vec4 aBoneIndices;
uniform mat4 _Bones[MAX_BONES];

mat4 ObjectToWorld() {
    ivec4 bones = ivec4(aBoneIndices);
    mat4 matrix = _Bones[bones.x] * aBoneWeights.x;
    if (aBoneWeights.x < 1.0)
        matrix += _Bones[bones.y] * aBoneWeights.y + _Bones[bones.z] * aBoneWeights.z + _Bones[bones.w] * aBoneWeights.w;
    return matrix;
}
#else
uniform mat4 _ObjectToWorld;

mat4 ObjectToWorld() {
    return _ObjectToWorld;
}
#endif

vec4 ClipPosition() {
    return _ViewProjection * (ObjectToWorld() * vec4(aPosition, 1.0));
}
#else
out vec4 oColor;
#endif
