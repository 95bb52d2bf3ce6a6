// quorvel-cli links and loads no Qt library: not among the libraries it names, not
// among those they bring in.
#include <gtest/gtest.h>

#include <sstream>

#include "RunProgram.h"

namespace quorvel {
namespace {

TEST(CliWithoutQt, NamesNoQtLibrary) {
    const auto Dynamic = test::RunProgram("/usr/bin/readelf", {"--dynamic", QUORVEL_CLI});
    ASSERT_EQ(Dynamic.Status, 0) << Dynamic.Err;
    std::istringstream Lines(Dynamic.Out);
    int Needed = 0;
    for (std::string Line; std::getline(Lines, Line);) {
        if (Line.find("(NEEDED)") == std::string::npos) continue;
        ++Needed;
        EXPECT_EQ(Line.find("libQt"), std::string::npos) << Line;
    }
    EXPECT_GT(Needed, 0) << "readelf named no library at all:\n" << Dynamic.Out;
}

TEST(CliWithoutQt, LoadsNoQtLibrary) {
    const auto Libraries = test::RunProgram("/usr/bin/ldd", {QUORVEL_CLI});
    ASSERT_EQ(Libraries.Status, 0) << Libraries.Err;
    EXPECT_NE(Libraries.Out.find("libc.so"), std::string::npos) << "ldd listed nothing:\n" << Libraries.Out;
    EXPECT_EQ(Libraries.Out.find("libQt"), std::string::npos) << Libraries.Out;
}

}  // namespace
}  // namespace quorvel
