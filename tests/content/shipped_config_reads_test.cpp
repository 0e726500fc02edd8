// The shipped configuration passes every start-up check of the reader.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "config/config_error.h"
#include "config/read_config.h"

namespace {

TEST(ShippedConfig, ReadsWithoutAFault) {
    std::ifstream in(TORNQ_SOURCE_DIR "/resources/config.txt", std::ios::binary);
    // Without this stop, a file that failed to open would reach the reader as empty text and hide
    // the real cause.
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    // Caught here so that the failure shows the reader's own message.
    try {
        NsBasic::ReadConfig config(text.str());
        EXPECT_EQ(config.MapDataGather().MapDataList.size(), 12u);
        EXPECT_EQ(config.MapDataGather().GetMapDataById(12).name, "万界之门");
    } catch (const NsBasic::ConfigError& e) {
        FAIL() << e.what();
    }
}

}  // namespace
