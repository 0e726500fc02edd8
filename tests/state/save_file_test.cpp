#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "state/nrbf/save_format.h"
#include "state/save_read_store_data.h"
#include "tests/support/background_saves.h"
#include "tests/support/full_game.h"
#include "tests/support/save_dump.h"
#include "tests/support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

class SaveFile : public testing::Test {
  protected:
    void SetUp() override {
        dir_ =
            fs::path(testing::TempDir()) / ("save_file_" + std::to_string(::getpid()) + "_" +
                                            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        SaveReadStoreData::SetDataFolder(dir_.string());
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string Slurp(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Spit(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

    static StoreData Game(float gold) {
        StoreData s;
        s.GoldCoinNum = gold;
        return s;
    }

    std::vector<std::string> DamagedFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().find(".damaged-") != std::string::npos)
                names.push_back(e.path().filename().string());
        return names;
    }

    fs::path save() const { return SaveReadStoreData::SavePath; }
    fs::path backup() const { return SaveReadStoreData::BackupPath(); }
    fs::path dir_;
};

TEST_F(SaveFile, FirstStartCreatesSavesAndLoadsANewGame) {
    LoadReport report;
    auto data = SaveReadStoreData::Read(&report);
    ASSERT_TRUE(data);
    EXPECT_EQ(report.outcome, LoadReport::Outcome::NewGame);
    EXPECT_EQ(report.Notice(), "");
    EXPECT_EQ(save().filename(), "tornq_game.data");
    ASSERT_TRUE(fs::exists(save()));
    EXPECT_EQ(data->GoldCoinNum, 10000);
    EXPECT_EQ(data->RankId, 1);
    EXPECT_EQ(data->GuanGaoNum, 5);
    // What is on disk is exactly the game that was returned.
    nrbf::ReadResult onDisk = nrbf::ReadStoreData(Slurp(save()));
    ASSERT_TRUE(onDisk.data) << onDisk.error;
    EXPECT_EQ(DumpStoreData(*onDisk.data), DumpStoreData(*data));

    auto again = SaveReadStoreData::Read(&report);
    EXPECT_EQ(report.outcome, LoadReport::Outcome::Loaded);
    EXPECT_EQ(again->UserId.str(), data->UserId.str());
}

TEST_F(SaveFile, SaveKeepsThePreviousSaveAsBackup) {
    ASSERT_TRUE(SaveReadStoreData::Save(Game(1)));
    ASSERT_TRUE(SaveReadStoreData::Save(Game(2)));
    ASSERT_TRUE(SaveReadStoreData::Save(Game(3)));
    EXPECT_EQ(nrbf::ReadStoreData(Slurp(save())).data->GoldCoinNum, 3);
    EXPECT_EQ(nrbf::ReadStoreData(Slurp(backup())).data->GoldCoinNum, 2);
    EXPECT_FALSE(fs::exists(save().string() + ".tmp"));
}

TEST_F(SaveFile, DamagedSaveIsKeptAsideAndTheBackupLoads) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
    };
    const std::vector<Case> cases = {
        {"cut short", [](std::string& b) { b.resize(b.size() / 2); }},
        // One changed byte in a member name: the team must not load as absent.
        {"a renamed member", [](std::string& b) { b[b.find("UseCardDatas") + 10] = 'b'; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
        ASSERT_TRUE(SaveReadStoreData::Save(Game(1)));
        ASSERT_TRUE(SaveReadStoreData::Save(Game(2)));
        std::string bytes = Slurp(save());
        c.damage(bytes);
        Spit(save(), bytes);

        LoadReport report;
        auto data = SaveReadStoreData::Read(&report);
        EXPECT_EQ(report.outcome, LoadReport::Outcome::RecoveredFromBackup);
        EXPECT_EQ(data->GoldCoinNum, 1);
        ASSERT_EQ(DamagedFiles().size(), 1u);
        EXPECT_EQ(report.damagedKeptAs, DamagedFiles()[0]);
        EXPECT_EQ(Slurp(dir_ / report.damagedKeptAs), bytes);  // kept byte for byte
        EXPECT_NE(report.Notice().find("存档文件已损坏，已从备份恢复"), std::string::npos) << report.Notice();
        EXPECT_NE(report.Notice().find(report.damagedKeptAs), std::string::npos);
        EXPECT_FALSE(report.error.empty());
        // The recovered game is the save again.
        EXPECT_EQ(nrbf::ReadStoreData(Slurp(save())).data->GoldCoinNum, 1);
    }
}

// What stands in the save's place and is not a save-sized regular file is
// refused unread, kept aside, and the backup loads: a FIFO hung the start, a
// link to /dev/zero read gigabytes. Each start runs in a child with a deadline.
TEST_F(SaveFile, AFileThatIsNoRegularSaveIsRefusedUnread) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* error;
    };
    const fs::path fifo = dir_ / "fifo";
    const std::vector<Case> cases = {
        {"a link to a FIFO",
         [&](const fs::path& save) {
             ::mkfifo(fifo.c_str(), 0644);
             fs::create_symlink(fifo, save);
         },
         "not a regular file"},
        {"a link to /dev/zero", [](const fs::path& save) { fs::create_symlink("/dev/zero", save); },
         "not a regular file"},
        {"a folder", [](const fs::path& save) { fs::create_directory(save); }, "not a regular file"},
        {"65 MiB",
         [](const fs::path& save) {
             std::ofstream{save};
             fs::resize_file(save, std::uintmax_t{65} << 20);
         },
         "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
        ASSERT_TRUE(SaveReadStoreData::Save(Game(1)));
        ASSERT_TRUE(SaveReadStoreData::Save(Game(2)));
        fs::remove(save());
        c.make(save());
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(20);
            LoadReport report;
            auto data = SaveReadStoreData::Read(&report);
            const bool ok = report.outcome == LoadReport::Outcome::RecoveredFromBackup && data->GoldCoinNum == 1 &&
                            !report.damagedKeptAs.empty() && report.error.find(c.error) != std::string::npos;
            if (!ok) fprintf(stderr, "%s: %s\n", c.what, report.error.c_str());
            _exit(ok ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        EXPECT_EQ(DamagedFiles().size(), 1u);
    }
}

TEST_F(SaveFile, DamagedSaveWithoutUsableBackupStartsANewGame) {
    Spit(save(), "this is not a save");
    Spit(backup(), "nor is this");
    LoadReport report;
    auto data = SaveReadStoreData::Read(&report);
    EXPECT_EQ(report.outcome, LoadReport::Outcome::NewGameAfterDamage);
    EXPECT_EQ(data->GoldCoinNum, 10000);
    EXPECT_NE(report.Notice().find("已开始新游戏"), std::string::npos) << report.Notice();
    EXPECT_EQ(DamagedFiles().size(), 2u);  // neither unreadable file is lost
    EXPECT_TRUE(nrbf::ReadStoreData(Slurp(save())).data);
}

// A save the game may not read is not damaged: it is left where it is, byte
// for byte, the backup loads, and saving stays off so that it is not
// overwritten. Without a backup a new game starts, unsaved.
TEST_F(SaveFile, ASaveThatMayNotBeReadIsUnreadableNotDamaged) {
    for (const bool withBackup : {true, false}) {
        SCOPED_TRACE(withBackup ? "with a backup" : "without a backup");
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
        ASSERT_TRUE(SaveReadStoreData::Save(Game(1)));
        ASSERT_TRUE(SaveReadStoreData::Save(Game(2)));
        if (!withBackup) fs::remove(backup());
        const std::string before = Slurp(save());
        fs::permissions(save(), fs::perms::none);
        fs::permissions(dir_, fs::perms::all);  // the folder itself is writable: nothing else stops a save
        const int status = unprivileged::Run([&] {
            LoadReport report;
            auto data = SaveReadStoreData::Read(&report);
            const bool ok = report.saveUnreadable && report.damagedKeptAs.empty() &&
                            report.outcome == (withBackup ? LoadReport::Outcome::RecoveredFromBackup
                                                          : LoadReport::Outcome::NewGameSaveUnreadable) &&
                            data->GoldCoinNum == (withBackup ? 1 : 10000) &&
                            report.Notice().find("没有读取权限") != std::string::npos &&
                            report.Notice().find("损坏") == std::string::npos && !SaveReadStoreData::Save(Game(3));
            if (!ok)
                fprintf(stderr, "%d %s | %s\n", static_cast<int>(report.outcome), report.error.c_str(),
                        report.Notice().c_str());
            return ok ? 0 : 1;
        });
        fs::permissions(save(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(DamagedFiles().empty());
        EXPECT_EQ(Slurp(save()), before);
    }
}

TEST_F(SaveFile, MissingSaveLoadsTheBackup) {
    ASSERT_TRUE(SaveReadStoreData::Save(Game(1)));
    ASSERT_TRUE(SaveReadStoreData::Save(Game(2)));
    fs::remove(save());
    LoadReport report;
    auto data = SaveReadStoreData::Read(&report);
    EXPECT_EQ(report.outcome, LoadReport::Outcome::RecoveredFromBackup);
    EXPECT_EQ(data->GoldCoinNum, 1);
    EXPECT_NE(report.Notice().find("没有找到存档文件"), std::string::npos) << report.Notice();
}

TEST_F(SaveFile, FailedSaveReportsAndLeavesTheFileAsItWas) {
    ASSERT_TRUE(SaveReadStoreData::Save(Game(1)));
    const std::string before = Slurp(save());
    fs::create_directory(save().string() + ".tmp");  // the temporary file cannot be created
    EXPECT_FALSE(SaveReadStoreData::Save(Game(2)));
    EXPECT_FALSE(SaveReadStoreData::LastSaveError().empty());
    EXPECT_EQ(Slurp(save()), before);
    fs::remove(save().string() + ".tmp");
    EXPECT_TRUE(SaveReadStoreData::Save(Game(2)));
    EXPECT_TRUE(SaveReadStoreData::LastSaveError().empty());
}

// A writer killed at random moments, many times: the file on disk always
// loads, as the game that was there before or one the writer was saving, and
// once a backup has existed there is always a complete one. The long run of
// the same check is tests/endurance/kill_during_save.
TEST_F(SaveFile, SaveKilledAtAnyMomentLeavesTheOldOrTheNewGame) {
    std::mt19937 random(20240502);
    auto game = full_game::Make();  // a big record, so that kills land inside writes
    game->GoldCoinNum = 0;
    // Kills land within the first few saves of each writer, however fast this build saves.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(SaveReadStoreData::Save(*game));
    const auto saveTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    std::uniform_int_distribution<long> delay(0, 3 * saveTime.count() + 1000);
    float last = 0;
    int advanced = 0;
    bool backupSeen = false;
    for (int round = 0; round < 120; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves games numbered after the last one on disk, as fast as it can.
            for (float n = last + 1;; ++n) {
                game->GoldCoinNum = n;
                SaveReadStoreData::Save(*game);
            }
        }
        usleep(static_cast<useconds_t>(delay(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        LoadReport report;
        auto data = SaveReadStoreData::Read(&report);
        ASSERT_EQ(report.outcome, LoadReport::Outcome::Loaded) << "round " << round << ": " << report.error;
        ASSERT_GE(data->GoldCoinNum, last) << "round " << round << " went back to an older game";
        advanced += data->GoldCoinNum > last;
        last = data->GoldCoinNum;
        ASSERT_TRUE(DamagedFiles().empty());
        if (backupSeen) {
            ASSERT_TRUE(fs::exists(backup())) << "round " << round << ": the backup is gone";
            ASSERT_TRUE(nrbf::ReadStoreData(Slurp(backup())).data) << "round " << round << ": the backup is cut";
        }
        backupSeen = backupSeen || fs::exists(backup());
    }
    EXPECT_GT(advanced, 10);  // the writer really was saving when it was killed
}

// The same kills while the game saves as it plays: each record serialised and
// handed to the worker, a burst of them coalesced. The file on disk always
// loads, and is never older than the last write that completed nor newer than
// the last record handed over.
TEST_F(SaveFile, BackgroundSavesKilledAtAnyMomentLeaveTheLastCompletedOrANewerGame) {
    std::mt19937 random(20240503);
    auto game = full_game::Make();
    game->GoldCoinNum = 0;
    // Kills land within the first few saves of each writer, however fast this build saves.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(SaveReadStoreData::Save(*game));
    const auto saveTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    auto* progress = static_cast<background_saves::Progress*>(
        mmap(nullptr, sizeof(background_saves::Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(progress, MAP_FAILED);
    new (progress) background_saves::Progress;
    std::uniform_int_distribution<long> delay(0, 5 * saveTime.count() + 2000);  // the first serialises twice
    long last = 0;
    int advanced = 0;
    bool backupSeen = false;
    for (int round = 0; round < 120; ++round) {
        progress->submitted = progress->completed = last;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) background_saves::SaveUntilKilled(*game, last + 1, *progress);
        usleep(static_cast<useconds_t>(delay(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        LoadReport report;
        auto data = SaveReadStoreData::Read(&report);
        ASSERT_EQ(report.outcome, LoadReport::Outcome::Loaded) << "round " << round << ": " << report.error;
        const auto saved = static_cast<long>(data->GoldCoinNum);
        ASSERT_GE(saved, progress->completed.load()) << "round " << round << ": older than the last completed write";
        ASSERT_LE(saved, progress->submitted.load()) << "round " << round << ": a game that was never handed over";
        ASSERT_TRUE(DamagedFiles().empty());
        if (backupSeen) {
            ASSERT_TRUE(fs::exists(backup())) << "round " << round << ": the backup is gone";
            ASSERT_TRUE(nrbf::ReadStoreData(Slurp(backup())).data) << "round " << round << ": the backup is cut";
        }
        backupSeen = backupSeen || fs::exists(backup());
        advanced += saved > last;
        last = saved;
    }
    munmap(progress, sizeof(background_saves::Progress));
    EXPECT_GT(advanced, 10);  // the worker really was writing when it was killed
}

}  // namespace
