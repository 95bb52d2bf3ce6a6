// Every picture of a quorvel-cli batch read back by an independent decoder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <ostream>

#include "Decode.h"
#include "HBarCode.h"
#include "RunProgram.h"

namespace quorvel {
namespace {

struct BatchTrip {
    std::vector<std::string> Options;  // the settings shared by every line
    std::string Extension;
    std::vector<std::string> Lines;
    // Has to hold one entry for each line, in the same order, since both lists are read with the
    // same index.
    std::vector<std::string> Expected;  // what the decoder reads from line I's picture
    std::string Format;
    friend void PrintTo(const BatchTrip& Case, std::ostream* Out) {
        for (const std::string& Option : Case.Options) *Out << Option << ' ';
        *Out << Case.Extension;
    }
};

class CliBatchRoundTrip : public ::testing::TestWithParam<BatchTrip> {};

TEST_P(CliBatchRoundTrip, EveryLinesPictureDecodesToItsData) {
    const BatchTrip& Case = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    ASSERT_TRUE(QDir(Folder.path()).mkdir("out"));
    std::string Input;
    for (const std::string& Line : Case.Lines) Input += Line + "\n";
    const QString LinesFile = Folder.filePath("data.txt");
    QFile File(LinesFile);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Input.data(), static_cast<qint64>(Input.size()));
    // Closing flushes the data, which has to be on disk before the other process reads the file.
    File.close();

    std::vector<std::string> Arguments = Case.Options;
    // The {n} goes to the program as it stands; the program puts the line's number there, which
    // gives each line a file of its own.
    Arguments.insert(Arguments.end(), {"--batch", LinesFile.toStdString(), "-o",
                                       Folder.filePath("out/{n}." + QString::fromStdString(Case.Extension)).toStdString()});
    const auto Run = test::RunProgram(QUORVEL_CLI, Arguments);
    ASSERT_EQ(Run.Status, 0) << Run.Err;

    // The numbers are padded with zeros to the digits of the line count: 12 lines give 01 to 12, 3
    // lines give 1 to 3. Two digits are enough for up to 99 lines.
    const int Width = Case.Lines.size() < 10 ? 1 : 2;
    for (std::size_t I = 0; I < Case.Lines.size(); ++I) {
        // Files count from 1 and the lists from 0, so the first of 12 lines is out/01.png. Finding
        // each line's own data in its picture also shows that no two were swapped.
        const QString Name = QString("out/%1.").arg(I + 1, Width, 10, QChar('0')) + QString::fromStdString(Case.Extension);
        const QImage Picture = QImage(Folder.filePath(Name)).convertToFormat(QImage::Format_Grayscale8);
        ASSERT_FALSE(Picture.isNull()) << Name.toStdString();
        const test::Decoded Read = test::DecodeLuminance(Picture.constBits(), Picture.width(), Picture.height(),
                                                         static_cast<int>(Picture.bytesPerLine()));
        ASSERT_TRUE(Read.Found) << Case.Lines[I] << ": " << Read.Error;
        EXPECT_EQ(Read.Format, Case.Format);
        EXPECT_EQ(Read.Text, Case.Expected[I]);
    }
}

// Lines of EAN-13 data with their check digits, as a product list would hold them.
std::vector<std::string> EanLines(int Count) {
    std::vector<std::string> Lines;
    // The numbers keep twelve digits, from 400638133393 to 400639285412 for 12 lines, and
    // AddModulo10 appends the thirteenth. For the first: 20 + 3 x 23 = 89, so the check digit is
    // 1. They exceed 32 bits, hence long long.
    for (long long I = 0; I < Count; ++I) Lines.push_back(AddModulo10(std::to_string(400638133393LL + 104729 * I)));
    return Lines;
}

// Twelve lines need padded file names, and with --jobs 3 the pictures must still match their
// lines. The third case gives twelve digits and leaves the check digit to the program, so its
// expected text is one digit longer than its data.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliBatchRoundTrip,
    ::testing::Values(BatchTrip{{"-t", "bcCodeEAN13"}, "png", EanLines(12), EanLines(12), "EAN-13"},
                      BatchTrip{{"-t", "bcCodeEAN13", "--modul", "2", "--angle", "90", "--jobs", "3"},
                                "bmp", EanLines(12), EanLines(12), "EAN-13"},
                      BatchTrip{{"-t", "bcCodeEAN13", "--checksum", "csModulo10", "--modul", "2", "--height", "100"},
                                "png", {"400638133393", "978020137962"}, {"4006381333931", "9780201379624"}, "EAN-13"},
                      BatchTrip{{"-t", "bcCode128B", "--modul", "2"}, "png", {"Quorvel", "batch 2", "a-b/c"},
                                {"Quorvel", "batch 2", "a-b/c"}, "Code128"}));

}  // namespace
}  // namespace quorvel
