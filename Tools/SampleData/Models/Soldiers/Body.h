// A soldier's body in its five pieces, made from a description of his looks.
#pragma once

#include <string_view>

#include "Tools/SampleData/Models/Mesh.h"

namespace sample::models {

enum class Sleeves { full, rolled, torn };
enum class Fingers { fist, claws };

// The meshes lie on the resting skeleton. Those for the head need not be skinned; the others are.
struct Outfit {
    Colour skin = rgb(0xC99772);
    Colour hair = rgb(0x2A221D);
    Colour eye_white = rgb(0xEEEAE2);
    Colour pupil = rgb(0x23201E);
    Coat shirt = white;
    Coat trousers = white;
    Colour gloves = rgb(0x33353A);
    Colour boots = rgb(0x2E2C2B);
    Sleeves sleeves = Sleeves::full;
    Fingers fingers = Fingers::fist;
    float girth = 1;  // of the trunk and the limbs
    Mesh hat;
    Mesh mask;
    Mesh trunk_gear;
    Mesh arm_gear;
    Mesh hand_gear;
    Mesh leg_gear;
    Mesh foot_gear;
};

Mesh head_piece(const Outfit& outfit);
Mesh torso_piece(const Outfit& outfit);  // with the arms, down to the wrists
Mesh hand_piece(const Outfit& outfit);
Mesh legs_piece(const Outfit& outfit);
Mesh foot_piece(const Outfit& outfit);

struct BodyPiece {
    std::string_view name;  // in file and node names
    Mesh (*build)(const Outfit& outfit);
};

inline constexpr BodyPiece body_pieces[] = {
    {"head", head_piece}, {"torso", torso_piece}, {"hand", hand_piece}, {"legs", legs_piece}, {"foot", foot_piece}};

Mesh whole_body(const Outfit& outfit);

// A band around each upper arm, skinned.
Mesh arm_bands(Colour colour);

}  // namespace sample::models
