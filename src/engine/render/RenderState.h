#pragma once

#include "base/Describe.h"

#include <cstdint>

namespace ember::inline engine {

// Materials give these as numbers ("_StencilComp"), so the values are fixed.
enum class CompareFunction { Never = 1, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class StencilOperation { Keep, Zero, Replace, Increment, Decrement, Invert, IncrementWrap, DecrementWrap };
// Shade subtracts the colour times the target's alpha, and zeroes that alpha, so no pixel is shaded twice.
enum class BlendMode { Off, Alpha, Premultiplied, Additive, Multiply, Maximum, Shade };
enum class CullMode { Off, Front, Back };
DESCRIBE_ENUM(CompareFunction, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always);
DESCRIBE_ENUM(StencilOperation, Keep, Zero, Replace, Increment, Decrement, Invert, IncrementWrap, DecrementWrap);
DESCRIBE_ENUM(BlendMode, Off, Alpha, Premultiplied, Additive, Multiply, Maximum, Shade);
DESCRIBE_ENUM(CullMode, Off, Front, Back);

struct StencilState {
    struct Face {
        StencilOperation pass = StencilOperation::Keep;
        StencilOperation fail = StencilOperation::Keep;
        StencilOperation depthFail = StencilOperation::Keep;

        bool operator==(const Face&) const = default;
    };

    bool enabled = false;
    CompareFunction compare = CompareFunction::Always;
    std::uint8_t reference = 0;
    std::uint8_t readMask = 255;
    std::uint8_t writeMask = 255;
    Face front;
    Face back;

    bool operator==(const StencilState&) const = default;
};

struct RenderState {
    BlendMode blend = BlendMode::Off;
    CullMode cull = CullMode::Back;
    CompareFunction depthTest = CompareFunction::LessEqual;
    bool depthWrite = true;
    bool colorWrite = true;
    float depthOffset = 0; // Negative pulls towards the camera.
    StencilState stencil;

    bool operator==(const RenderState&) const = default;
};

// Lower queues are drawn first. Up to LastOpaque a queue is drawn front to back, after it back to front.
namespace RenderQueue {
constexpr int Opaque = 2000;
constexpr int LastOpaque = 2500;
constexpr int Transparent = 3000;
} // namespace RenderQueue

} // namespace ember::inline engine
