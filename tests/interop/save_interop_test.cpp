// The save format against mono's BinaryFormatter, both ways: mono reads what
// we write and we read what mono writes, for a new game and a full game,
// every field compared through the dumps both sides print.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "state/nrbf/save_format.h"
#include "state/store_data.h"
#include "tests/support/full_game.h"
#include "tests/support/save_dump.h"

namespace {

namespace fs = std::filesystem;

class SaveInterop : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::path(testing::TempDir()) /
               ("save_interop_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir_);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    static std::string Slurp(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Spit(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // Runs the C# fixture; its arguments are paths inside the test's folder.
    void Mono(const std::string& args) {
        const std::string command = std::string(TORNQ_MONO) + " " + TORNQ_SAVE_FIXTURE + " " + args;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    std::string MonoDump(const std::string& file) {
        const std::string out = file + ".dump";
        Mono("dump " + file + " " + out);
        return Slurp(out);
    }

    std::shared_ptr<StoreData> CppRead(const std::string& file) {
        nrbf::ReadResult r = nrbf::ReadStoreData(Slurp(file));
        EXPECT_TRUE(r.data) << r.error;
        return r.data;
    }

    // Mono writes a game, we read it; then we write what we read and mono reads it back.
    void MonoToCppAndBack(const std::string& kind) {
        const std::string theirs = path(kind + ".mono.data");
        Mono(kind + " " + theirs);
        const std::string expected = MonoDump(theirs);
        ASSERT_FALSE(expected.empty());
        auto data = CppRead(theirs);
        ASSERT_TRUE(data);
        EXPECT_EQ(DumpStoreData(*data), expected);

        const std::string ours = path(kind + ".cpp.data");
        const std::string bytes = nrbf::WriteStoreData(*data);
        Spit(ours, bytes);
        EXPECT_EQ(MonoDump(ours), expected);
        EXPECT_LE(bytes.size(), fs::file_size(theirs));
    }

    // We write a game, mono reads it; and we read our own file back.
    void CppToMono(const StoreData& data) {
        const std::string ours = path("cpp.data");
        Spit(ours, nrbf::WriteStoreData(data));
        const std::string expected = DumpStoreData(data);
        EXPECT_EQ(MonoDump(ours), expected);
        auto back = CppRead(ours);
        ASSERT_TRUE(back);
        EXPECT_EQ(DumpStoreData(*back), expected);
    }

    fs::path dir_;
};

TEST_F(SaveInterop, MonoNewGameReadsHereAndOurCopyReadsInMono) { MonoToCppAndBack("new"); }

TEST_F(SaveInterop, MonoFullGameReadsHereAndOurCopyReadsInMono) { MonoToCppAndBack("full"); }

TEST_F(SaveInterop, OurNewGameReadsInMono) { CppToMono(StoreData()); }

TEST_F(SaveInterop, OurFullGameReadsInMono) { CppToMono(*full_game::Make()); }

}  // namespace
