// How the twelve forces and the six kinds of undead look.
#pragma once

#include <string>

#include "Tools/SampleData/Models/Soldiers/Body.h"

namespace sample::models {

struct Character {
    std::string key;   // names the folder
    std::string word;  // names the files
    Outfit outfit;
};

std::vector<Character> force_characters();
std::vector<Character> undead_characters();

}  // namespace sample::models
