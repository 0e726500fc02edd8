// The headless battle reopens the field of the fight before instead of
// building it again: an attempt on a field that has just been fought on must
// play exactly as on a new panel, state for state. Both are followed second by
// second through the whole attempt: every node of the scene (activity, rect,
// pictures, texts), the rule state of every fighter and flying bullet, the
// battle's counters, and at the end the result and the saved record.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "battle/enemy.h"
#include "battle/field_battle.h"
#include "battle/headless_battle.h"
#include "battle/hit_feedback.h"
#include "battle/player.h"
#include "battle/player_bullet.h"
#include "engine/engine.h"
#include "engine/resources/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/manager.h"
#include "state/nrbf/save_format.h"
#include "state/store_data.h"
#include "tests/battle/seeded_team.h"

namespace battle_test {
namespace {

const char* const kFirstTeam = "1:3, 2:3, 3:3, 4:3, 5:3, 6:3:4";
const char* const kTowerTeam =
    "22:60:1:gear=6/2, 18:60:1:gear=6/2, 18:60:3:gear=6/2, 23:60:2:gear=6/2, 19:60:2:gear=6/2, 19:60:4:gear=6/2";

std::ostream& operator<<(std::ostream& out, engine::Vec2 v) { return out << v.x << ',' << v.y; }
std::ostream& operator<<(std::ostream& out, engine::Color c) {
    return out << c.r << ',' << c.g << ',' << c.b << ',' << c.a;
}

void Describe(std::ostream& out, const engine::Node& node, int depth) {
    const engine::RectTransform& rt = node.rectTransform();
    out << std::string(static_cast<size_t>(depth), ' ') << node.name() << " on=" << node.activeSelf() << " rect "
        << rt.anchorMin << ' ' << rt.anchorMax << ' ' << rt.pivot << ' ' << rt.position << ' ' << rt.size << ' '
        << rt.scale;
    for (const auto& c : node.components()) {
        if (const auto* i = dynamic_cast<const engine::Image*>(c.get()))
            out << " | image " << (i->sprite() ? i->sprite()->path : "-") << ' ' << i->color() << ' ' << i->stateTint()
                << " fill " << i->fillAmount() << " on=" << i->enabled();
        else if (const auto* t = dynamic_cast<const engine::Text*>(c.get()))
            out << " | text \"" << t->text() << "\" " << t->color() << ' ' << t->stateTint() << " on=" << t->enabled();
    }
    // Behaviours of parked nodes keep what they last did: only live ones count.
    if (node.activeInHierarchy()) {
        if (const auto* p = node.getComponent<NsBattle::Player>())
            out << " | hero " << p->Slot << " blood " << p->CurBlood << '/' << p->MaxBlood << " mp " << p->CurMp << '/'
                << p->MaxMp << '+' << p->CurMpRatio << " t " << p->MpAddTime << ' ' << p->CurAttackTime;
        if (const auto* e = node.getComponent<NsBattle::Enemy>())
            out << " | enemy " << e->EnemyData->name << " blood " << e->CurBlood << '/' << e->MaxBlood << " t "
                << e->CurAttackTime << " by " << e->KilledBy;
        if (const auto* b = node.getComponent<NsBattle::PooledBullet>())
            out << " | bullet " << b->LiveTime << ' ' << b->direction << " hurt " << b->IsHurt << ' ' << b->HurtTime;
        if (const auto* b = node.getComponent<NsBattle::PlayerBullet>())
            out << " from " << b->ShooterSlot << " wait " << b->waitTime << " skill " << b->IsSkill << " treat "
                << !b->IsNotTreat << " at " << b->TargetPosition;
        if (const auto* f = node.getComponent<NsBattle::HitFeedback>()) out << " | flash " << f->Flashing();
    }
    out << '\n';
    for (size_t i = 0; i < node.childCount(); ++i) Describe(out, *node.child(i), depth + 1);
}

std::string FieldState(NsBattle::HeadlessBattle& sim, const NsBattle::FieldBattle& battle) {
    std::ostringstream out;
    out.precision(9);  // every float to the bit
    out << "layer " << battle.CurLayer << " preparing " << battle.IsParpare << ' ' << battle.ParpareTime << " gem "
        << battle.IsGenerateGemstoneEnemy << " living " << battle.IsLifeEnemy << '/' << battle.IsLifeRole << " kills "
        << battle.Kills << " cleared " << battle.LayersCleared << " end \"" << battle.EndMessage << "\"\n";
    for (size_t s = 0; s < battle.Tally.Attempt().size(); ++s) {
        const NsBattle::HeroTally &a = battle.Tally.Attempt()[s], &t = battle.Tally.Total()[s];
        out << "tally " << s << ' ' << a.dealt << ' ' << a.healed << ' ' << a.taken << ' ' << a.kills << " total "
            << t.dealt << ' ' << t.healed << ' ' << t.taken << ' ' << t.kills << '\n';
    }
    out << "paid " << battle.Tally.Gold() << ' ' << battle.Tally.Renown() << ' ' << battle.Tally.Badges()
        << " steps a frame " << sim.Engine().stepsPerFrame() << " contacts " << sim.Engine().physics().contactCount()
        << " per-frame list " << NS_UF::Manager::Instance().Updater->Count() << " panels "
        << NS_UF::Manager::Instance().PanelManager->Count() << '\n';
    Describe(out, sim.Engine().scene().holder(), 0);
    return out.str();
}

struct Fight {
    const char* name;
    const char* team;
    int map, difficulty, layer;  // map 0: the tower at that layer
    uint64_t seeds[2];
};

// A won map, a tower layer the team falls on (enemies left standing), and one it sometimes clears.
const Fight kFights[] = {
    {"map 1", kFirstTeam, 1, 1, 0, {1, 2}},
    {"tower 1, too weak", kFirstTeam, 0, 0, 1, {7, 8}},
    {"tower 5", kTowerTeam, 0, 0, 5, {40, 43}},
};

struct Trace {
    std::vector<std::string> states;  // the field's state at the opening, then every two seconds
    std::string end, record;
};

Trace Play(NsBattle::HeadlessBattle& sim, const Fight& f, uint64_t seed) {
    NsBattle::FieldBattle& battle = f.map > 0 ? sim.OpenMap(f.map, f.difficulty, seed) : sim.OpenTower(f.layer, seed);
    Trace t;
    for (int frame = 0; frame < 60 * 600; ++frame) {
        if (frame % 120 == 0) t.states.push_back(FieldState(sim, battle));
        if (!battle.EndMessage.empty() || (f.map == 0 && battle.LayersCleared > 0)) break;
        sim.Frame();
    }
    t.states.push_back(FieldState(sim, battle));
    t.end = battle.EndMessage + " kills " + std::to_string(battle.Kills) + " layers " +
            std::to_string(battle.LayersCleared);
    t.record = nrbf::WriteStoreData(sim.Data());
    return t;
}

// The first differing line of the first state where the two differ, or "".
std::string FirstDifference(const Trace& fresh, const Trace& reused) {
    for (size_t s = 0; s < fresh.states.size() && s < reused.states.size(); ++s) {
        if (fresh.states[s] == reused.states[s]) continue;
        std::istringstream a(fresh.states[s]), b(reused.states[s]);
        std::string la, lb;
        const std::string at = "second " + std::to_string(2 * s);
        while (std::getline(a, la) && std::getline(b, lb))
            if (la != lb) return at + ":\n  new:      " + la + "\n  reopened: " + lb;
        return at + ": one has more nodes";
    }
    return fresh.states.size() == reused.states.size() ? "" : "they last a different time";
}

size_t CountNodes(const engine::Node& n) {
    size_t count = 1;
    for (size_t i = 0; i < n.childCount(); ++i) count += CountNodes(*n.child(i));
    return count;
}

NsBattle::HeadlessConfig Config() {
    NsBattle::HeadlessConfig config;
    config.resources = TORNQ_RESOURCES_DIR;
    return config;
}

TEST(ReusedField, AnAttemptOnAReopenedFieldPlaysStateForStateAsOnANewOne) {
    NsBattle::HeadlessBattle sim(Config());
    for (const Fight& f : kFights) {
        sim.SetStart(*SeededTeam(f.team));
        for (uint64_t seed : f.seeds) {
            SCOPED_TRACE(std::string(f.name) + " seed " + std::to_string(seed));
            sim.Close();
            const Trace fresh = Play(sim, f, seed);
            Play(sim, f, seed + 100);  // another attempt leaves its own wounds, bullets and messages
            const Trace reused = Play(sim, f, seed);
            EXPECT_EQ(FirstDifference(fresh, reused), "");
            EXPECT_EQ(reused.end, fresh.end);
            EXPECT_TRUE(reused.record == fresh.record) << "the saved records differ";
        }
    }
}

// Another fight, or a record with another number of team places, builds the
// field anew: each attempt of a mixed sequence ends as it does on a new panel.
TEST(ReusedField, OnlyTheSameFightFromTheSameRecordReopensTheField) {
    NsBattle::HeadlessBattle sim(Config());
    const std::shared_ptr<StoreData> first = SeededTeam(kFirstTeam), tower = SeededTeam(kTowerTeam);
    const std::shared_ptr<StoreData> fewer = SeededTeam(kFirstTeam);
    fewer->UseCardDatas->resize(2);  // two places: a smaller field, with fewer hero bullets
    struct Step {
        const StoreData* start;  // a new start record, or null to keep the last
        int map, layer;
        uint64_t seed;
    };
    const Step steps[] = {
        {first.get(), 1, 0, 3}, {nullptr, 2, 0, 3},     {nullptr, 0, 1, 3},      {nullptr, 1, 0, 4},
        {fewer.get(), 1, 0, 4}, {first.get(), 1, 0, 4}, {tower.get(), 0, 5, 41},
    };
    auto result = [&sim](int map, int layer, uint64_t seed) {
        const NsBattle::AttemptResult r = map > 0 ? sim.RunMap(map, 1, seed) : sim.RunTower(layer, seed);
        return r.endMessage + " " + std::to_string(r.frames) + " frames, kills " + std::to_string(r.kills) + ", gold " +
               std::to_string(r.gold) + ", drops " + std::to_string(r.drops) + ", on a field of " +
               std::to_string(CountNodes(sim.Engine().scene().holder())) + " nodes";
    };
    std::vector<std::string> inSequence, alone;
    for (const Step& s : steps) {
        if (s.start) sim.SetStart(*s.start);
        inSequence.push_back(result(s.map, s.layer, s.seed));
    }
    for (const Step& s : steps) {
        if (s.start) sim.SetStart(*s.start);
        sim.Close();
        alone.push_back(result(s.map, s.layer, s.seed));
    }
    EXPECT_EQ(inSequence, alone);
}

}  // namespace
}  // namespace battle_test
