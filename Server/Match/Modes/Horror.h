// What the two horror modes share: the humans are blue and the undead red, claws turn the one into the other, and both
// may use the items that their accounts hold.
#pragma once

#include "Server/Match/Modes/ModeRules.h"
#include "Server/Match/Modes/UndeadSkills.h"

namespace brns {

class Horror : public ModeRules {
public:
    explicit Horror(const ModeContext& context) : ModeRules(context), skills_(context) {}

    void prepare_mode_round() override { everyone_human(); }
    void reset_mode_round(RoundReset) override { everyone_human(); }
    void round_time_up() override;
    void on_mode_kill(const Death& death) override;
    float base_damage(const Soldier& attacker, const Blow& blow) const override;
    bool is_revealed(const Soldier& viewer, const Soldier& target) const override;
    void describe(brn::proto::ModeState& state) const override;
    void use_undead_skill(Soldier& undead, const brn::proto::UseUndeadSkill& use) override;
    void use_horror_item(Soldier& soldier, brn::HorrorItemType item) override;

protected:
    // An undead has killed a human who had no Rebirth.
    virtual void infect(Soldier& killer, Soldier& victim) = 0;
    virtual float claw_damage(const Soldier& undead) const = 0;

    void turn_undead(Soldier& soldier, brn::ModeRole role, brn::Undead kind);
    static void arm_with_claws(brn::proto::SpawnRecord& spawn);
    static void heal(Soldier& soldier, int amount);
    // Of one side, those who live or are about to again.
    int still_in_the_round(brn::Side side) const;

private:
    void everyone_human();
    bool consume_horror_item(Soldier& soldier, brn::HorrorItemType item);

    UndeadSkills skills_;
};

}  // namespace brns
