// The nine skills of the undead.
#pragma once

#include "Server/Match/Modes/ModeRules.h"

namespace brns {

class UndeadSkills : ModeContext {
public:
    explicit UndeadSkills(const ModeContext& context) : ModeContext(context) {}

    // Does nothing unless his class has the skill and it is ready.
    void use_undead_skill(Soldier& undead, const brn::proto::UseUndeadSkill& use);

private:
    struct SkillAim {
        Soldier& undead;
        eng::Vec3 eye;
        eng::Vec3 direction;  // of unit length
    };

    // Where a skill struck, and whom.
    struct Outcome {
        eng::Vec3 point;
        uint32_t target = 0;
    };

    std::optional<Outcome> perform(brn::Skill skill, const SkillAim& aim);
    void self_bomb(Soldier& undead);
    void black_fog(const Soldier& undead);
    Outcome drill(const SkillAim& aim);
    Outcome throw_rock(const SkillAim& aim);
    std::optional<Outcome> snatch(const SkillAim& aim);
    Soldier* target(const SkillAim& aim, float range, float cone_degrees);
    void announce(const Soldier& undead, brn::Skill skill, const Outcome& outcome);
};

}  // namespace brns
