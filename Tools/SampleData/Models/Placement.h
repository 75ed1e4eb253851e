// Putting things somewhere and moving them over time. Everything is designed in centimetres with x to the right, y up
// and z forward, be it a soldier, a gun or the player's view.
#pragma once

#include <initializer_list>

#include "Data/Models/Rotations.h"
#include "Tools/SampleData/Kit/Colour.h"

namespace sample::models {

using eng::Mat4;
using eng::Vec3;

// Degrees; roll is applied first and yaw last.
struct Turn {
    float yaw = 0;    // the nose to the right
    float pitch = 0;  // the nose up
    float roll = 0;   // the top to the right
};

Mat4 place(Vec3 position, Turn turn = {});
Mat4 turned(Turn turn);
Mat4 turned_about(Vec3 pivot, Turn turn);

// `from` shifted, and turned about its own origin.
Mat4 nudged(const Mat4& from, Vec3 shift, Turn turn = {});

// The same place for the other hand or foot.
Mat4 mirrored(const Mat4& placement);

// These two want matrices without scale or shear.
qv::Quat rotation_of(const Mat4& placement);
Mat4 mix(const Mat4& from, const Mat4& to, float share);

inline Turn mix(Turn from, Turn to, float share) {
    return {sample::mix(from.yaw, to.yaw, share), sample::mix(from.pitch, to.pitch, share),
            sample::mix(from.roll, to.roll, share)};
}

inline Vec3 mix(Vec3 from, Vec3 to, float share) {
    return eng::lerp(from, to, share);
}

using sample::mix;

template <class Value>
struct Keyframe {
    float time = 0;
    Value value;
};

// Eases from each key to the next, and holds before the first and after the last.
template <class Value>
Value keyed(float time, std::initializer_list<Keyframe<Value>> keys) {
    const Keyframe<Value>* before = keys.begin();
    for (const Keyframe<Value>& key : keys) {
        if (key.time > time) {
            return &key == before ? key.value : mix(before->value, key.value, smoothstep(before->time, key.time, time));
        }
        before = &key;
    }
    return before->value;
}

// One period of a sine as `phase` goes from 0 to 1.
float wave(float phase);

// Rises to 1 at `peak` and dies away until 1: the shape of a recoil.
float jolt(float phase, float peak);

}  // namespace sample::models
