// quorvel-cli's fonts as the system resolves them: a family that fontconfig's
// configuration names is drawn in the font it names, the answer is remembered for the
// next run, and a changed configuration is answered anew.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    const std::string Config = Folder.filePath("fonts.conf").toStdString();
    WriteConfig(Config, "DejaVu Sans");
    const ScopedVariable UseConfig("FONTCONFIG_FILE", Config);
    const std::string Blocked = Folder.filePath("file").toStdString();
    std::ofstream(Blocked) << "not a folder";
    const std::string Expected = Picture(Folder.filePath("cache").toStdString());
    EXPECT_EQ(Picture(Blocked), Expected);
}

// The retail digits' font is opened from its file: a run that names no font reads no
// font configuration, so it leaves no answer to remember.
TEST(CliFontChoice, TheRetailFontNeedsNoConfiguration) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const ScopedVariable Cache("XDG_CACHE_HOME", Folder.filePath("cache").toStdString());
    for (const auto& [Type, Data] : {std::pair{"ean13", "400638133393"}, std::pair{"upca", "03600029145+12"},
                                     std::pair{"upce", "0123456"}, std::pair{"ean8", "1234567"}}) {
        const auto Result = test::RunProgram(QUORVEL_CLI, {"-t", Type, "-o", "-", "-d", Data});
        ASSERT_EQ(Result.Status, 0) << Type << ": " << Result.Err;
        EXPECT_FALSE(std::ifstream(Folder.filePath("cache/quorvel/font-answers").toStdString()).good()) << Type;
    }
    // A named font is fontconfig's to find, and its answer is remembered.
    const auto Named = test::RunProgram(QUORVEL_CLI, {"-t", "ean13", "--font", "Liberation Sans", "-o", "-", "-d", "400638133393"});
    ASSERT_EQ(Named.Status, 0) << Named.Err;
    EXPECT_TRUE(std::ifstream(Folder.filePath("cache/quorvel/font-answers").toStdString()).good());
}

// A named font that is not installed is said, in the locale's language, and drawn in
// fontconfig's stand-in; an installed one, or one the configuration maps to another by
// name (Courier New to Liberation Mono), is not.
TEST(CliFontChoice, SaysWhenANamedFontIsNotInstalled) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const ScopedVariable Cache("XDG_CACHE_HOME", Folder.filePath("cache").toStdString());
    const struct {
        const char* Font;
        const char* Locale;
        std::string Err;
    } Cases[]{
        {"Quorvel No Such Face", "C", "quorvel-cli: no font 'Quorvel No Such Face' is installed: the text is drawn in the font "
                                      "fontconfig puts in its place\n"},
        {"Quorvel No Such Face", "zh_CN.UTF-8", "quorvel-cli: 未安装字体 'Quorvel No Such Face'：文字以 fontconfig 代替的字体画出\n"},
        {"Liberation Sans", "C", ""},
        {"Courier New", "C", ""},
        {"OCR B", "C", ""},
    };
    for (int Run = 0; Run < 2; ++Run)  // the second time from the remembered answers
        for (const auto& Case : Cases) {
            const ScopedVariable Locale("LC_ALL", Case.Locale);
            const auto Result = test::RunProgram(QUORVEL_CLI, {"--font", Case.Font, "-o", "-", "-d", "FONT-39"});
            EXPECT_EQ(Result.Status, 0);
            EXPECT_EQ(Result.Err, Case.Err) << Case.Font << ", run " << Run;
        }
}

// An SVG names a generic family after the font, for a viewer that lacks it.
TEST(CliFontChoice, SvgNamesAGenericFamilyAfterTheFont) {
    const struct {
        std::vector<std::string> Arguments;
        std::string Family;
    } Cases[]{
        {{"-t", "ean13", "-d", "400638133393"}, "font-family=\"'OCR B', monospace\""},
        {{"-t", "code128", "-d", "ABC"}, "font-family=\"'Courier New', monospace\""},
        {{"-t", "code128", "--font", "Liberation Serif", "-d", "ABC"}, "font-family=\"'Liberation Serif', serif\""},
        {{"-t", "code128", "--font", "Liberation Sans", "-d", "ABC"}, "font-family=\"'Liberation Sans', sans-serif\""},
    };
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const std::string File = Folder.filePath("f.svg").toStdString();
    for (const auto& Case : Cases) {
        std::vector<std::string> Arguments = Case.Arguments;
        Arguments.insert(Arguments.end(), {"-o", File});
        const auto Result = test::RunProgram(QUORVEL_CLI, Arguments);
        ASSERT_EQ(Result.Status, 0) << Result.Err;
        EXPECT_NE(ReadFile(File).find(Case.Family), std::string::npos) << Case.Family;
    }
}

}  // namespace
}  // namespace quorvel
