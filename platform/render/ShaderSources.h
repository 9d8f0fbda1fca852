/*
 * Holds the GLSL pairs that draw lit meshes, shadow depth, the sky and coloured lines. The lit and
 * depth vertex shaders read position and model matrix from the same attribute locations, so one
 * vertex layout can feed both. Lit and sky colours are worked out in linear light and encoded with
 * a 1/2.2 power as the last step, while line colours are written as given.
 */
#pragma once

// GLSL of the 3D pass. Only the render service's own sources include this.
namespace rp::shaders {

// Locations 3 to 11 follow the field order of InstanceData: four model columns, three normal
// columns, colour, emission. The normal is not unit length after a scaled transform, so the
// fragment stage normalises it.
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iNormal0;
layout(location = 8) in vec4 iNormal1;
layout(location = 9) in vec4 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iEmission;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
out vec3 vEmission;
out vec4 vLightClip;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal;
    vColor = aColor.rgb * iColor.rgb;
    vEmission = iEmission.rgb;
    vLightClip = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// Points outside the shadow map count as lit, and surfaces turned from the sun skip the lookup.
// The depth bias grows from 0.0006 facing the sun to 0.0025 at grazing angles, where a surface
// would otherwise shadow itself. Fog is linear: with a range of 80 to 450, a point 265 m away is
// half fogged, and an end not beyond the start turns fog off. Negative colour is cut to 0 because
// pow is undefined there.
inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
in vec3 vEmission;
in vec4 vLightClip;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform int uShadows;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

float SunVisibility(float facing) {
    if (uShadows == 0) return 1.0;
    vec3 p = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = mix(0.0025, 0.0006, facing);
    // Four compared taps, each filtered over 2x2 texels by the sampler: soft edges at a third
    // of the cost of a 3x3 kernel, which a software rasteriser feels.
    float lit = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 offset = (vec2(i & 1, i >> 1) - 0.5) * uShadowTexel;
        lit += texture(uShadowMap, vec3(p.xy + offset, p.z - bias));
    }
    return lit * 0.25;
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    float facing = max(dot(n, -uSunDirection), 0.0);
    float sun = facing > 0.0 ? facing * SunVisibility(facing) : 0.0;
    vec3 color = vColor * (ambient + uSunColor * sun) + vEmission;
    float fog = uFogRange.y > uFogRange.x ? clamp((length(vWorld - uEye) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0) : 0.0;
    color = mix(color, uFogColor, fog);
    fragColor = vec4(pow(max(color, vec3(0.0)), vec3(1.0 / 2.2)), 1.0);
}
)";

// The position must be built as vLightClip is in the lit shader, or the depths compared there
// would disagree.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// Empty because the pass needs only depth, which is written without a colour output.
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// One triangle that covers the screen; each pixel works out its view direction.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel on the far plane and subtracts the eye to get its view ray. Below the
// horizon the ground colour is complete at dir.y -0.25, about 14 degrees down. The 900 power makes
// a tight sun disc, the 12 power a wide glow.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    vec3 color = dir.y >= 0.0 ? mix(uHorizon, uZenith, pow(dir.y, 0.6))
                              : mix(uHorizon, uGround, clamp(-dir.y * 4.0, 0.0, 1.0));
    float toSun = max(dot(dir, -uSunDirection), 0.0);
    color += uSunColor * (pow(toSun, 900.0) * 4.0 + pow(toSun, 12.0) * 0.25);
    fragColor = vec4(pow(color, vec3(1.0 / 2.2)), 1.0);
}
)";

// Line ends are already in world space, so there is no model matrix.
inline constexpr const char* kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Alpha is dropped, so lines are written opaque.
inline constexpr const char* kLineFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, 1.0); }
)";

}  // namespace rp::shaders
