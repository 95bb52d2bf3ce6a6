// The main window when something goes wrong: a background picture that is cut short, is
// no picture at all or claims a huge size; 10,000 characters of data; extreme numbers in
// the property sheet; saving where the file cannot be written. Each ends in a defined
// picture or one clear message, loses nothing, and ends the busy state.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <map>
#include <memory>

#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>

#include <sys/resource.h>
#include <sys/stat.h>

#include "MainWindowFixture.h"
#include "ModalAnswerer.h"
#include "PictureBox.h"
#include "PictureFile.h"
#include "ValueSheet.h"
#include "pBarCode.h"

namespace quorvel {
namespace {

using test::BackColour;
using test::Dark;
using test::DarkBox;
using test::ModalAnswerer;
using test::Press;

// Grid rows of the property sheet used below.
constexpr int TypeRow = 1, DataRow = 2, BarHeightRow = 3, ModulRow = 7, RatioRow = 8;

void WriteBytes(const QString& Path, const QByteArray& Bytes) {
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly)) << Path.toStdString();
    ASSERT_EQ(File.write(Bytes), Bytes.size());
}

QByteArray ReadBytes(const QString& Path) {
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

class WindowFaultTest : public test::MainWindowTest {
protected:
    QString BackPath() const { return Folder.filePath(QStringLiteral("Back.bmp")); }

    static QLineEdit* Paste(TfrmMain& Window, int Row, const QString& Text) { return test::PasteIntoRow(Window, Row, Text); }

    static QString Value(TfrmMain& Window, int Row) { return Window.PropEdit->Value(Window.PropEdit->KeyAt(Row)); }
};

// ---------------------------------------------------------------------------------------
// The background picture Back.bmp

QByteArray Le(quint32 Value, int Size) {
    QByteArray Bytes;
    for (int I = 0; I < Size; ++I) Bytes.append(static_cast<char>((Value >> (8 * I)) & 0xFF));
    return Bytes;
}

// A BMP file with the common 40-byte header; Palette holds blue, green, red, 0 per colour.
QByteArray BmpFile(qint32 Width, qint32 Height, int BitCount, quint32 Compression, const QByteArray& Palette,
                   const QByteArray& Pixels) {
    const quint32 Start = 14 + 40 + static_cast<quint32>(Palette.size());
    QByteArray Bytes = "BM" + Le(Start + static_cast<quint32>(Pixels.size()), 4) + Le(0, 4) + Le(Start, 4);
    Bytes += Le(40, 4) + Le(static_cast<quint32>(Width), 4) + Le(static_cast<quint32>(Height), 4) + Le(1, 2) +
             Le(static_cast<quint32>(BitCount), 2) + Le(Compression, 4) + Le(static_cast<quint32>(Pixels.size()), 4) +
             Le(2835, 4) + Le(2835, 4) + Le(static_cast<quint32>(Palette.size() / 4), 4) + Le(0, 4);
    return Bytes + Palette + Pixels;
}

// Black, then the background colour.
QByteArray TwoColours() {
    return QByteArray("\0\0\0\0", 4) + Le(static_cast<quint32>(BackColour.blue()), 1) +
           Le(static_cast<quint32>(BackColour.green()), 1) + Le(static_cast<quint32>(BackColour.red()), 1) + Le(0, 1);
}

// Run-length coded rows of colour 1, each ended by its end-of-line code, then the end of
// the picture. Jump puts a skip of 5 pixels into the first row.
QByteArray Rle8Pixels(int Width, int Height, bool Jump = false) {
    QByteArray Codes;
    for (int Row = 0; Row < Height; ++Row) {
        for (int Left = Width; Left > 0;) {
            int Run = std::min(Left, 255);
            if (Jump && Row == 0 && Left == Width) {
                Run = 10;
                Codes += QByteArray::fromHex("0a01" "000205" "00");
                Left -= Run + 5;
                continue;
            }
            Codes += Le(static_cast<quint32>(Run), 1) + Le(1, 1);
            Left -= Run;
        }
        Codes += QByteArray("\0\0", 2);
    }
    return Codes + QByteArray("\0\1", 2);
}

QByteArray SavedByQt(const QImage& Picture) {
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    Picture.save(&Buffer, "BMP");
    return Bytes;
}

QImage Filled(QSize Size, QImage::Format Format) {
    QImage Picture(Size, QImage::Format_RGB32);
    Picture.fill(BackColour);
    return Picture.convertToFormat(Format);
}

struct BackgroundCase {
    const char* Note;
    QByteArray (*Bytes)();
    const char* Reason;  // after the file name in the error box
    friend void PrintTo(const BackgroundCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class BrokenBackground : public WindowFaultTest, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(BrokenBackground, TheRedrawNamesTheFileAndWhyAndTheNextWholeFileIsTaken) {
    const BackgroundCase& Case = GetParam();
    auto Window = CreateWithBackground();
    Window->BarCode1->SetBarCode(QStringLiteral("AB"));
    WriteBytes(BackPath(), Case.Bytes());

    ModalAnswerer Answerer({Press(QMessageBox::Ok)});
    QTest::mouseClick(Window->btnDraw, Qt::LeftButton);
    ASSERT_EQ(Answerer.Seen.size(), 1u);
    EXPECT_EQ(Answerer.Seen[0].Icon, QMessageBox::Critical);
    EXPECT_EQ(Answerer.Seen[0].Text,
              QStringLiteral("无法读取图片文件 \"%1\"：%2.").arg(BackPath(), QString::fromUtf8(Case.Reason)));
    // The redraw ends at the load: the cleared picture, its outline and nothing else.
    const QImage& Cleared = Window->imgDraw->Picture();
    EXPECT_EQ(Cleared.size(), QSize(369, 153));
    EXPECT_TRUE(Dark(Cleared, 0, 0));
    EXPECT_EQ(DarkBox(Cleared, Cleared.rect().adjusted(1, 1, -1, -1)), QRect());
    EXPECT_TRUE(NotBusy(Window->btnDraw));

    WriteBackground({600, 400});
    QTest::mouseClick(Window->btnDraw, Qt::LeftButton);
    EXPECT_EQ(Answerer.Seen.size(), 1u);
    const QImage& Picture = Window->imgDraw->Picture();
    ASSERT_EQ(Picture.size(), QSize(600, 400));
    EXPECT_EQ(Picture.pixelColor(599, 399), BackColour);
    EXPECT_EQ(DarkBox(Picture, Picture.rect()).topLeft(), QPoint(10, 10));
}

const char* const Incomplete = "图片数据不完整";

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenBackground,
    ::testing::Values(
        BackgroundCase{"a 24-bit picture cut half-way: the rest would be whatever the memory held",
                       [] {
                           const QByteArray Whole = SavedByQt(Filled({600, 400}, QImage::Format_RGB888));
                           return Whole.left(Whole.size() / 2);
                       },
                       Incomplete},
        BackgroundCase{"a 24-bit picture one byte short",
                       [] { return SavedByQt(Filled({600, 400}, QImage::Format_RGB888)).chopped(1); }, Incomplete},
        BackgroundCase{"a run-length coded picture cut half-way",
                       [] {
                           const QByteArray Whole = BmpFile(600, 400, 8, 1, TwoColours(), Rle8Pixels(600, 400));
                           return Whole.left(Whole.size() / 2);
                       },
                       Incomplete},
        BackgroundCase{"a run-length coded picture that jumps over pixels",
                       [] { return BmpFile(600, 400, 8, 1, TwoColours(), Rle8Pixels(600, 400, true)); }, Incomplete},
        BackgroundCase{"text, not a picture", [] { return QByteArray("这不是图片, just some text\n"); },
                       "Unsupported image format"},
        BackgroundCase{"an empty file", [] { return QByteArray(); }, "Unsupported image format"},
        BackgroundCase{"a header of 100000 x 100000 at 24 bits over 300 bytes",
                       [] { return BmpFile(100000, 100000, 24, 0, {}, QByteArray(300, '\x7f')); },
                       "图片为 100000 × 100000 像素，超出了背景图片 128 MB 的上限"},
        BackgroundCase{"a top-down header of 8000 x 8000 at 32 bits",
                       [] { return BmpFile(8000, -8000, 32, 0, {}, QByteArray(300, '\x7f')); },
                       "图片为 8000 × 8000 像素，超出了背景图片 128 MB 的上限"},
        BackgroundCase{"an 8-bit header of 8000 x 8000: 64 MB as read, 256 MB as drawn",
                       [] { return BmpFile(8000, 8000, 8, 0, TwoColours(), QByteArray(300, '\1')); },
                       "图片为 8000 × 8000 像素，超出了背景图片 128 MB 的上限"},
        BackgroundCase{"a header of 5000 x 5000 within the limit over 300 bytes",
                       [] { return BmpFile(5000, 5000, 24, 0, {}, QByteArray(300, '\x7f')); }, Incomplete}));

struct WholeCase {
    const char* Note;
    QByteArray (*Bytes)();
    friend void PrintTo(const WholeCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class WholeBackground : public WindowFaultTest, public ::testing::WithParamInterface<WholeCase> {};

TEST_P(WholeBackground, IsTakenWithEveryPixelSet) {
    WriteBytes(BackPath(), GetParam().Bytes());
    ModalAnswerer Answerer;
    auto Window = Create();
    EXPECT_TRUE(Answerer.Seen.empty());
    const QImage& Picture = Window->imgDraw->Picture();
    ASSERT_EQ(Picture.size(), QSize(600, 400));
    // Right of the empty symbol at (10, 10) there is only the background.
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 100; X < Picture.width(); ++X)
            ASSERT_EQ(Picture.pixelColor(X, Y), BackColour) << X << "," << Y;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeBackground,
    ::testing::Values(
        WholeCase{"8 bits a pixel with a palette",
                  [] { return SavedByQt(Filled({600, 400}, QImage::Format_Indexed8)); }},
        WholeCase{"1 bit a pixel",
                  [] {
                      QImage Mono(600, 400, QImage::Format_Mono);
                      Mono.setColorTable({qRgb(0, 0, 0), BackColour.rgb()});
                      Mono.fill(1);
                      return SavedByQt(Mono);
                  }},
        WholeCase{"run-length coded, every row to its end",
                  [] { return BmpFile(600, 400, 8, 1, TwoColours(), Rle8Pixels(600, 400)); }},
        WholeCase{"bytes after the pixels",
                  [] { return SavedByQt(Filled({600, 400}, QImage::Format_RGB888)) + QByteArray(1000, 'x'); }}));

// ---------------------------------------------------------------------------------------
// 10,000 characters of data

QString LongText() {
    QString Text;
    for (int I = 0; I < 10000; ++I) Text += QChar(u'A' + I % 26);
    return Text;
}

class LongData : public WindowFaultTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LongData, IsPastedIntoTheDataRowAndDrawnFromItsStart) {
    auto Window = CreateWithBackground();
    Window->show();
    ModalAnswerer Answerer;
    ASSERT_NE(Paste(*Window, TypeRow, QString::fromLatin1(GetParam())), nullptr);
    ASSERT_NE(Paste(*Window, DataRow, QStringLiteral("AB")), nullptr);
    const QImage ShortPreview = Window->BarCode1->Image().copy();

    const QString Text = LongText();
    QLineEdit* Edit = Paste(*Window, DataRow, Text);
    ASSERT_NE(Edit, nullptr);
    EXPECT_TRUE(Answerer.Seen.empty());
    EXPECT_EQ(Window->BarCode1->BarCode(), Text);
    EXPECT_EQ(Value(*Window, DataRow), Text) << "the refill writes it back";
    EXPECT_EQ(Edit->text(), Text);
    EXPECT_TRUE(NotBusy(Window->btnDraw));
    // The preview shows the middle of a symbol far wider than itself.
    const QImage Preview = Window->BarCode1->Image();
    EXPECT_NE(Preview, ShortPreview);
    EXPECT_GT(DarkBox(Preview, Preview.rect().adjusted(3, 3, -3, -3)).width(), 340);
    // The redraw starts at (10, 10) with the text's first characters: above the human
    // readable text it matches the picture of those characters alone.
    const QRect Bars(0, 0, 369, 40);
    const QImage Long = Window->imgDraw->Picture().copy(Bars);
    Paste(*Window, DataRow, Text.left(40));
    EXPECT_EQ(Long, Window->imgDraw->Picture().copy(Bars));
    EXPECT_TRUE(Answerer.Seen.empty());
}

INSTANTIATE_TEST_SUITE_P(Types, LongData, ::testing::Values("bcCode39", "bcCode128B"));

TEST_F(WindowFaultTest, TenThousandLettersForEan13AreRefusedInOneBoxWithItsButtonOnTheScreen) {
    auto Window = CreateWithBackground();
    Window->show();
    ASSERT_NE(Paste(*Window, TypeRow, QStringLiteral("bcCodeEAN13")), nullptr);
    const QString Text = LongText();
    QRect Ok;
    QRect Screen;
    ModalAnswerer Answerer({test::Inspect([&](QWidget* Dialog) {
        auto* Box = qobject_cast<QMessageBox*>(Dialog);
        ASSERT_NE(Box, nullptr);
        const QAbstractButton* Button = Box->button(QMessageBox::Ok);
        Ok = QRect(Button->mapToGlobal(QPoint(0, 0)), Button->size());
        Screen = Dialog->screen()->geometry();
    })});
    QLineEdit* Edit = Paste(*Window, DataRow, Text);
    ASSERT_NE(Edit, nullptr);
    ASSERT_EQ(Answerer.Seen.size(), 1u);
    EXPECT_EQ(Answerer.Seen[0].Text, Text + QStringLiteral(": 条码必须是数字！."));
    EXPECT_EQ(Answerer.Seen[0].Icon, QMessageBox::Critical);
    EXPECT_TRUE(Screen.contains(Ok)) << "the OK button lies off the screen";
    EXPECT_EQ(Window->BarCode1->BarCode(), QString());
    EXPECT_EQ(Edit->text(), Text) << "nothing typed is lost";
    EXPECT_TRUE(NotBusy(Window->btnDraw));

    Paste(*Window, DataRow, QStringLiteral("590123412345"));
    EXPECT_EQ(Answerer.Seen.size(), 1u);
    EXPECT_EQ(Window->BarCode1->BarCode(), QStringLiteral("590123412345"));
}

// A width or height far beyond any screen: the preview cannot paint a picture that size
// and says so once; the next size paints again.
TEST_F(WindowFaultTest, APreviewTooLargeToPaintIsReportedAndTheNextSizePaints) {
    constexpr int HeightRow = 19, WidthRow = 20;
    for (const int Row : {WidthRow, HeightRow}) {
        SCOPED_TRACE(Row == WidthRow ? "width" : "height");
        auto Window = CreateWithBackground();
        Window->show();
        ModalAnswerer Answerer({Press(QMessageBox::Ok)});
        Paste(*Window, Row, QStringLiteral("2147483647"));
        for (int Wait = 0; Wait < 200 && Answerer.Seen.empty(); ++Wait) QTest::qWait(10);
        ASSERT_EQ(Answerer.Seen.size(), 1u);
        EXPECT_TRUE(Answerer.Seen[0].Text.startsWith(QStringLiteral("控件图片为 ")));
        EXPECT_TRUE(Answerer.Seen[0].Text.endsWith(QStringLiteral("像素，超出了 128 MB 的上限.")));
        EXPECT_EQ(Answerer.Seen[0].Icon, QMessageBox::Critical);
        EXPECT_TRUE(NotBusy(Window->btnDraw));

        Paste(*Window, Row, QStringLiteral("200"));
        QTest::qWait(50);
        EXPECT_EQ(Answerer.Seen.size(), 1u);
        const QImage Shown = Window->BarCode1->grab().toImage();
        EXPECT_EQ(Row == WidthRow ? Shown.width() : Shown.height(), 200);
        EXPECT_EQ(Window->BarCode1->Image().size(), Window->BarCode1->size());
    }
}

// ---------------------------------------------------------------------------------------
// Extreme numbers in the property sheet

double ModulOf(const TBarCode& Control) { return Control.Modul(); }
double RatioOf(const TBarCode& Control) { return Control.Ratio(); }
double BarHeightOf(const TBarCode& Control) { return Control.BarHeight(); }

struct ExtremeCase {
    const char* Note;
    const char* Type;
    int Row;
    double (*Read)(const TBarCode&);
    const char* Before;      // the row's text before the change, drawn unlike DrawnAs
    const char* Typed;       // pasted over it in one change
    const char* SheetShows;  // after the change
    double Holds;            // what the control holds after it
    const char* DrawnAs;     // the row text whose preview and picture it shows; empty: Error
    const char* Error;       // the error box's text
    friend void PrintTo(const ExtremeCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class SheetExtremes : public WindowFaultTest, public ::testing::WithParamInterface<ExtremeCase> {};

TEST_P(SheetExtremes, AreClampedIgnoredOrReportedAndTheWindowGoesOn) {
    const ExtremeCase& Case = GetParam();
    auto Window = CreateWithBackground();
    Window->show();
    TBarCode& Control = *Window->BarCode1;
    ModalAnswerer Answerer({Press(QMessageBox::Ok)});
    Paste(*Window, TypeRow, QString::fromLatin1(Case.Type));
    Paste(*Window, DataRow, QStringLiteral("AB12"));
    QImage DrawnPreview;
    QImage DrawnPicture;
    if (*Case.DrawnAs) {
        Paste(*Window, Case.Row, QString::fromLatin1(Case.DrawnAs));
        DrawnPreview = Control.Image().copy();
        DrawnPicture = Window->imgDraw->Picture().copy();
    }
    ASSERT_NE(Paste(*Window, Case.Row, QString::fromLatin1(Case.Before)), nullptr);
    const QImage BeforePreview = Control.Image().copy();
    ASSERT_TRUE(Answerer.Seen.empty());
    // Where the change should show, the table's texts must draw differently.
    if (*Case.DrawnAs && std::strcmp(Case.Before, Case.SheetShows) != 0) {
        ASSERT_NE(BeforePreview, DrawnPreview) << "the case tells nothing apart";
    }

    Paste(*Window, Case.Row, QString::fromLatin1(Case.Typed));
    EXPECT_EQ(Value(*Window, Case.Row).toStdString(), Case.SheetShows);
    EXPECT_EQ(Case.Read(Control), Case.Holds);
    if (*Case.DrawnAs) {
        EXPECT_TRUE(Answerer.Seen.empty());
        EXPECT_EQ(Control.Image(), DrawnPreview);
        EXPECT_EQ(Window->imgDraw->Picture(), DrawnPicture);
    } else {
        ASSERT_EQ(Answerer.Seen.size(), 1u);
        EXPECT_EQ(Answerer.Seen[0].Text.toStdString(), Case.Error);
        EXPECT_EQ(Answerer.Seen[0].Icon, QMessageBox::Critical);
    }
    EXPECT_TRUE(NotBusy(Window->btnDraw));

    // Going back to the earlier text draws as before, with no further message.
    const std::size_t Shown = Answerer.Seen.size();
    Paste(*Window, Case.Row, QString::fromLatin1(Case.Before));
    EXPECT_EQ(Answerer.Seen.size(), Shown);
    EXPECT_EQ(Control.Image(), BeforePreview);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SheetExtremes,
    ::testing::Values(
        // The control takes modules 1 to 49 and ignores the rest; text that is no integer reads as 1.
        ExtremeCase{"module 0 is ignored", "bcCode39", ModulRow, ModulOf, "3", "0", "3", 3, "3", ""},
        ExtremeCase{"a negative module is ignored", "bcCode39", ModulRow, ModulOf, "3", "-5", "3", 3, "3", ""},
        ExtremeCase{"module 2147483647 is ignored", "bcCode39", ModulRow, ModulOf, "3", "2147483647", "3", 3, "3", ""},
        ExtremeCase{"a module beyond 32 bits reads as 1", "bcCode39", ModulRow, ModulOf, "3", "99999999999", "1", 1,
                    "1", ""},
        ExtremeCase{"module 1e308 is no integer", "bcCode39", ModulRow, ModulOf, "3", "1e308", "1", 1, "1", ""},
        ExtremeCase{"module NaN is no integer", "bcCode39", ModulRow, ModulOf, "3", "NaN", "1", 1, "1", ""},
        // The control keeps any real ratio; Code 39 draws it clamped to 2..3.
        ExtremeCase{"ratio 0 draws as 2", "bcCode39", RatioRow, RatioOf, "3", "0", "0", 0, "2", ""},
        ExtremeCase{"a negative ratio draws as 2", "bcCode39", RatioRow, RatioOf, "3", "-5", "-5", -5, "2", ""},
        ExtremeCase{"ratio 99 draws as 3", "bcCode39", RatioRow, RatioOf, "2", "99", "99", 99, "3", ""},
        ExtremeCase{"ratio 1e308 draws as 3", "bcCode39", RatioRow, RatioOf, "2", "1e308", "1E308", 1e308, "3", ""},
        ExtremeCase{"ratio NaN reads as 2", "bcCode39", RatioRow, RatioOf, "3", "NaN", "2", 2, "2", ""},
        ExtremeCase{"ratio -inf reads as 2", "bcCode39", RatioRow, RatioOf, "3", "-inf", "2", 2, "2", ""},
        // Code 128 leaves the ratio unclamped: a wide element beyond 32 bits is refused.
        ExtremeCase{"ratio 1e308 is out of range for Code 128", "bcCode128B", RatioRow, RatioOf, "2", "1e308",
                    "1e308", 1e308, "", "数值超出范围！."},
        ExtremeCase{"ratio -2147483647 is out of range for Code 128", "bcCode128B", RatioRow, RatioOf, "2",
                    "-2147483647", "-2147483647", -2147483647.0, "", "数值超出范围！."},
        // A bar height below 0 or beyond the control's height means the automatic one.
        ExtremeCase{"bar height 0 is automatic", "bcCode39", BarHeightRow, BarHeightOf, "40", "0", "0", 0, "0", ""},
        ExtremeCase{"a negative bar height is automatic", "bcCode39", BarHeightRow, BarHeightOf, "40", "-5", "0", 0,
                    "0", ""},
        ExtremeCase{"bar height 2147483647 is automatic", "bcCode39", BarHeightRow, BarHeightOf, "40", "2147483647",
                    "0", 0, "0", ""},
        ExtremeCase{"bar height inf is no integer", "bcCode39", BarHeightRow, BarHeightOf, "40", "inf", "0", 0, "0",
                    ""}));

// ---------------------------------------------------------------------------------------
// Saving the redraw picture where writing fails

// Each entry below Folder (hidden ones too) with its bytes and permission bits.
std::map<QString, std::pair<QByteArray, unsigned>> Snapshot(const QString& Folder) {
    std::map<QString, std::pair<QByteArray, unsigned>> Entries;
    for (const QFileInfo& Entry :
         QDir(Folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        struct stat Status {};
        ::lstat(QFile::encodeName(Entry.filePath()).constData(), &Status);
        Entries[Entry.fileName()] = {ReadBytes(Entry.filePath()), static_cast<unsigned>(Status.st_mode)};
    }
    return Entries;
}

// A file-size limit for this process while it lives: a write beyond Bytes fails as on
// a full disk (with "File too large" instead of the signal that would end the program).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t Bytes) {
        ::getrlimit(RLIMIT_FSIZE, &Saved_);
        SavedSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit Lower = Saved_;
        Lower.rlim_cur = Bytes;
        ::setrlimit(RLIMIT_FSIZE, &Lower);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &Saved_);
        std::signal(SIGXFSZ, SavedSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit Saved_{};
    void (*SavedSignal_)(int) = nullptr;
};

// A limit 100 bytes short of the redraw picture's file as the window writes it.
constexpr rlim_t ShortOfThePicture = ~rlim_t{0};

struct SaveFailureCase {
    const char* Situation;
    QString (*Prepare)(const QString& Folder);  // makes the situation; gives the name to choose
    rlim_t Limit;                               // a file-size limit while saving, or 0
    const char* Reason;                         // after the file name; empty: any the system gives
    friend void PrintTo(const SaveFailureCase& Case, std::ostream* Out) { *Out << Case.Situation; }
};

// Types the whole of Path into the file dialog's name field, which stays in its folder:
// the dialog goes to no folder it would then remember for the next one (it reads the
// files of the folder it shows, and some under /proc never answer).
ModalAnswerer::Step TypePath(const QString& Path) {
    return [Path](QWidget* Dialog) {
        QMetaObject::invokeMethod(Dialog, [Dialog, Path] {
            auto* Files = qobject_cast<QFileDialog*>(Dialog);
            auto* Name = Files ? Files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!Name) {
                Dialog->close();
                return;
            }
            Name->setText(Path);
            static_cast<QDialog*>(Files)->accept();
        }, Qt::QueuedConnection);
    };
}

class SaveFailure : public WindowFaultTest, public ::testing::WithParamInterface<SaveFailureCase> {};

TEST_P(SaveFailure, SaysWhyKeepsEveryFileAndEndsTheBusyState) {
    const SaveFailureCase& Case = GetParam();
    auto Window = CreateWithBackground();
    const QString Path = Case.Prepare(Folder.path());
    const auto Before = Snapshot(Folder.path());
    const bool Existed = QFileInfo::exists(Path);

    // For a file that is there, the file dialog asks first whether to replace it; the
    // error box that follows is closed as its OK button would.
    std::vector<ModalAnswerer::Step> Steps{TypePath(Path)};
    if (Existed) Steps.push_back(Press(QMessageBox::Yes));
    ModalAnswerer Answerer(Steps);
    {
        std::unique_ptr<FileSizeLimit> Limit;
        const rlim_t Bytes = Case.Limit == ShortOfThePicture
                                 ? static_cast<rlim_t>(PictureFileBytes(Window->imgDraw->Picture()).size()) - 100
                                 : Case.Limit;
        if (Bytes) Limit = std::make_unique<FileSizeLimit>(Bytes);
        QTest::mouseClick(Window->btn_savepic, Qt::LeftButton);
    }

    // The file dialog may be seen twice: again between the question and its end.
    ASSERT_FALSE(Answerer.Seen.empty());
    const test::SeenDialog& Box = Answerer.Seen.back();
    EXPECT_EQ(std::ranges::count(Answerer.Seen, QMessageBox::Critical, &test::SeenDialog::Icon), 1)
        << ::testing::PrintToString(Answerer.Seen);
    EXPECT_EQ(Box.Icon, QMessageBox::Critical);
    const QString Start = QStringLiteral("无法保存图片文件 \"%1\"：").arg(Path);
    ASSERT_TRUE(Box.Text.startsWith(Start)) << Box.Text.toStdString();
    if (*Case.Reason)
        EXPECT_EQ(Box.Text.mid(Start.size()).toStdString(), std::string(Case.Reason) + ".");
    else
        EXPECT_GT(Box.Text.size(), Start.size() + 1) << "a reason";
    EXPECT_TRUE(Snapshot(Folder.path()) == Before) << "a file changed, or one was left behind";
    EXPECT_EQ(QFileInfo::exists(Path), Existed);
    EXPECT_TRUE(NotBusy(Window->btn_savepic));
}

QString EarlierPicture(const QString& Folder) {
    const QString Path = QDir(Folder).filePath(QStringLiteral("earlier.bmp"));
    WriteBytes(Path, "an earlier picture");
    return Path;
}

INSTANTIATE_TEST_SUITE_P(
    Situations, SaveFailure,
    ::testing::Values(
        SaveFailureCase{"a folder where nobody may make files, root included",
                        [](const QString&) { return QStringLiteral("/proc/quorvel-window-fault.bmp"); }, 0, ""},
        SaveFailureCase{"a full disk from the start, over an earlier picture", EarlierPicture, 4096, "File too large"},
        SaveFailureCase{"a full disk at the last bytes, over an earlier picture", EarlierPicture, ShortOfThePicture,
                        "File too large"},
        SaveFailureCase{"a full disk, a new file",
                        [](const QString& Folder) { return QDir(Folder).filePath(QStringLiteral("new.bmp")); },
                        ShortOfThePicture, "File too large"},
        SaveFailureCase{"a read-only picture, also for root",
                        [](const QString& Folder) {
                            const QString Path = EarlierPicture(Folder);
                            ::chmod(QFile::encodeName(Path).constData(), 0444);
                            return Path;
                        },
                        0, "文件是只读的"}));

}  // namespace
}  // namespace quorvel
