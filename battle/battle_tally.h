#pragma once
// What each hero of the team did, counted by the fighters and bullets as it
// happens: damage dealt, healing done (the amounts dealt, as the numbers over
// the field show them), damage taken and kills, for the running attempt and
// since the battle opened; and what the battle paid since it opened. Fixed
// arrays, so that counting in a fight makes nothing new.
#include <array>
#include <cstddef>

#include "config/base_data.h"

namespace NsBattle {

struct HeroTally {
    double dealt = 0;
    double healed = 0;
    double taken = 0;
    int kills = 0;
};

class BattleTally {
  public:
    static constexpr int kSlots = NsBasic::BaseData::UseRoleSize;
    using Heroes = std::array<HeroTally, kSlots>;

    void Dealt(int slot, float amount) { Add(slot, &HeroTally::dealt, amount); }
    void Healed(int slot, float amount) { Add(slot, &HeroTally::healed, amount); }
    void Taken(int slot, float amount) { Add(slot, &HeroTally::taken, amount); }
    void Kill(int slot) {
        if (!Valid(slot)) return;
        attempt_[static_cast<std::size_t>(slot)].kills += 1;
        total_[static_cast<std::size_t>(slot)].kills += 1;
    }
    void Paid(double gold, double renown, double badges) {
        gold_ += gold;
        renown_ += renown;
        badges_ += badges;
    }
    // A fresh attempt: its counts start at nothing; the totals go on.
    void NewAttempt() { attempt_ = Heroes{}; }

    const Heroes& Attempt() const { return attempt_; }
    const Heroes& Total() const { return total_; }
    double Gold() const { return gold_; }
    double Renown() const { return renown_; }
    double Badges() const { return badges_; }

  private:
    static bool Valid(int slot) { return slot >= 0 && slot < kSlots; }
    void Add(int slot, double HeroTally::*field, float amount) {
        if (!Valid(slot)) return;
        attempt_[static_cast<std::size_t>(slot)].*field += amount;
        total_[static_cast<std::size_t>(slot)].*field += amount;
    }

    Heroes attempt_{};
    Heroes total_{};
    double gold_ = 0, renown_ = 0, badges_ = 0;
};

}  // namespace NsBattle
