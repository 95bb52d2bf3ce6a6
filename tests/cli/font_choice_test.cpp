// quorvel-cli's fonts as the system resolves them: a family that fontconfig's
// configuration names is drawn in the font it names, the answer is remembered for the
// next run, and a changed configuration is answered anew.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "RunProgram.h"

namespace quorvel {
namespace {

// Sets an environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* Name, const std::string& Value) : Name_(Name) {
        if (const char* Old = std::getenv(Name)) Old_ = Old;
        setenv(Name, Value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (Old_) setenv(Name_, Old_->c_str(), 1);
        else unsetenv(Name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* Name_;
    std::optional<std::string> Old_;
};

// The system's configuration plus one family name that stands for Target.
void WriteConfig(const std::string& Path, const std::string& Target) {
    std::ofstream(Path) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                           "<include>/etc/fonts/fonts.conf</include>\n"
                           "<match target=\"pattern\"><test name=\"family\"><string>Quorvel Test Face</string></test>"
                           "<edit name=\"family\" mode=\"assign\" binding=\"strong\"><string>"
                        << Target << "</string></edit></match>\n</fontconfig>\n";
}

std::string Picture(const std::string& CacheFolder) {
    const ScopedVariable Cache("XDG_CACHE_HOME", CacheFolder);
    const auto Result = test::RunProgram(QUORVEL_CLI, {"--font", "Quorvel Test Face", "--font-size", "20", "-o", "-",
                                                       "-d", "FONT-39"});
    EXPECT_EQ(Result.Status, 0) << Result.Err;
    EXPECT_EQ(Result.Err, "");
    return Result.Out;
}

std::string ReadFile(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

TEST(CliFontChoice, FollowsTheConfigurationAndRemembersUntilItChanges) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const std::string Config = Folder.filePath("fonts.conf").toStdString();
    const std::string Cache = Folder.filePath("cache").toStdString();
    const std::string Answers = Cache + "/quorvel/font-answers";
    const ScopedVariable UseConfig("FONTCONFIG_FILE", Config);

    WriteConfig(Config, "DejaVu Sans");
    const std::string Sans = Picture(Cache);
    const std::string Remembered = ReadFile(Answers);
    // "answer KEY FILE ...": the file's field.
    const std::size_t Line = Remembered.find("\nanswer ");
    ASSERT_NE(Line, std::string::npos) << Remembered;
    const std::size_t At = Remembered.find(' ', Line + 8) + 1;
    const std::size_t End = Remembered.find(' ', At);

    // The remembered answer is what the next run draws with: made to name another file,
    // it changes the picture, and put back, the picture is as before.
    std::string Doctored = Remembered;
    Doctored.replace(At, End - At, "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf");
    std::ofstream(Answers, std::ios::binary | std::ios::trunc) << Doctored;
    EXPECT_NE(Picture(Cache), Sans);
    std::ofstream(Answers, std::ios::binary | std::ios::trunc) << Remembered;
    EXPECT_EQ(Picture(Cache), Sans);
    EXPECT_EQ(ReadFile(Answers), Remembered) << "asked fontconfig again though nothing changed";

    // The configuration now names another font: answered anew, as a run without any
    // remembered answer draws it.
    WriteConfig(Config, "DejaVu Serif");
    const std::string Serif = Picture(Cache);
    EXPECT_NE(Serif, Sans);
    EXPECT_NE(ReadFile(Answers), Remembered);
    EXPECT_EQ(Serif, Picture(Folder.filePath("fresh").toStdString()));
}

// A cache that cannot be written is no failure.
TEST(CliFontChoice, DrawsWhenNothingCanBeRemembered) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const std::string Blocked = Folder.filePath("file").toStdString();
    std::ofstream(Blocked) << "not a folder";
    const std::string Expected = Picture(Folder.filePath("cache").toStdString());
    EXPECT_EQ(Picture(Blocked), Expected);
}

}  // namespace
}  // namespace quorvel
