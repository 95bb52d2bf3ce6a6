// The print button on a real print system: a private CUPS scheduler with a cups-pdf
// queue as the only and default printer (cups-queue.sh). The page that comes out is
// rasterised with pdftoppm, decoded with zxing-cpp and measured against the sizes asked
// for. The user's own scheduler and printers are never reached: the test points this
// process at the private scheduler before anything asks for a printer, and prints only
// after the default printer turned out to be the private queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTransform>

#include "Decode.h"
#include "KeyStatusBar.h"
#include "ModalAnswerer.h"
#include "PrintJob.h"
#include "UMain.h"
#include "ValueSheet.h"
#include "pBarCode.h"

namespace quorvel {
namespace {

using test::ModalAnswerer;

constexpr int StartLimitMs = 30000;
constexpr int JobLimitMs = 60000;

struct ToolRun {
    int Status = -1;
    QString Out;
};

ToolRun RunTool(const QString& Program, const QStringList& Arguments, int LimitMs) {
    QProcess Tool;
    Tool.setProcessChannelMode(QProcess::MergedChannels);
    Tool.start(Program, Arguments);
    if (!Tool.waitForFinished(LimitMs)) {
        Tool.kill();
        Tool.waitForFinished(1000);
        return {-1, QStringLiteral("%1 did not finish within %2 ms").arg(Program).arg(LimitMs)};
    }
    return {Tool.exitStatus() == QProcess::NormalExit ? Tool.exitCode() : -1, QString::fromUtf8(Tool.readAll())};
}

QString QueueScript() { return QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("cups-queue.sh")); }

// The private print system of this test program, started once for all its cases.
struct PrintSystem {
    std::unique_ptr<QTemporaryDir> Folder;
    QString Queue;
    QString Out;          // where cups-pdf writes the pages
    QString SkipReason;   // set when this machine cannot run the scheduler
    QString Failure;      // set when starting went wrong in another way
};

PrintSystem& System() {
    static PrintSystem Value;
    return Value;
}

// The jobs the private scheduler knows, finished or not.
QStringList Jobs(bool WithFinished) {
    const ToolRun Listed = RunTool(QStringLiteral("lpstat"),
                               WithFinished ? QStringList{"-W", "all", "-o"} : QStringList{"-o"}, 10000);
    return Listed.Out.split(u'\n', Qt::SkipEmptyParts);
}

QStringList Pages() { return QDir(System().Out).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name); }

// What was measured on the page, in printer pixels.
struct Measured {
    int Left = 0, Top = 0;  // the symbol's box from the paper's corner
    int Height = 0;         // the bars' length
    int NarrowBar = 0, NarrowSpace = 0;
};

bool Dark(const QImage& Grey, int X, int Y) { return Grey.constScanLine(Y)[X] < 128; }

// The box of every dark pixel.
QRect DarkBox(const QImage& Grey) {
    int Left = Grey.width(), Right = -1, Top = Grey.height(), Bottom = -1;
    for (int Y = 0; Y < Grey.height(); ++Y)
        for (int X = 0; X < Grey.width(); ++X)
            if (Dark(Grey, X, Y)) {
                Left = std::min(Left, X);
                Right = std::max(Right, X);
                Top = std::min(Top, Y);
                Bottom = std::max(Bottom, Y);
            }
    return Right < 0 ? QRect() : QRect(QPoint(Left, Top), QPoint(Right, Bottom));
}

// Measures a page whose symbol was drawn at Angle (0 or 90).
Measured Measure(const QImage& Page, int Angle) {
    Measured Result;
    const QRect OnPage = DarkBox(Page);
    Result.Left = OnPage.left();
    Result.Top = OnPage.top();

    // Turned back so that the symbol reads from left to right with its bars upright.
    const QImage Upright = Angle == 0 ? Page : Page.transformed(QTransform().rotate(Angle == 90 ? 90 : -Angle));
    const QRect Box = DarkBox(Upright);
    // The first bar (the start character's narrow bar) runs the bars' full length; the
    // text sits at the bottom centre, away from it.
    int Bottom = Box.top();
    while (Bottom + 1 < Upright.height() && Dark(Upright, Box.left(), Bottom + 1)) ++Bottom;
    // The bars are drawn from their top row to top + height, both included.
    Result.Height = Bottom - Box.top();

    // Runs along a row just below the bars' top, far from the text.
    const int Row = Box.top() + 2;
    int NarrowBar = Box.width(), NarrowSpace = Box.width();
    int X = Box.left();
    while (X <= Box.right()) {
        const bool IsBar = Dark(Upright, X, Row);
        int End = X;
        while (End + 1 <= Box.right() && Dark(Upright, End + 1, Row) == IsBar) ++End;
        int& Narrowest = IsBar ? NarrowBar : NarrowSpace;
        Narrowest = std::min(Narrowest, End - X + 1);
        X = End + 1;
    }
    Result.NarrowBar = NarrowBar;
    Result.NarrowSpace = NarrowSpace;
    return Result;
}

struct PaperCase {
    const char* Note;
    const char* Unit;
    double Left, Top, Height, Modul;  // in the unit
    int Slant;
    friend void PrintTo(const PaperCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

// The private print system starts with the first case that needs it and stops when the
// test program ends: the client library keeps the scheduler it first reached for the
// whole process, so one process never moves to another scheduler.
void StartPrintSystem() {
    PrintSystem& S = System();
    if (S.Folder) return;
    S.Folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quorvel-cups-XXXXXX"));
    if (!S.Folder->isValid()) {
        S.Failure = QStringLiteral("no temporary folder");
        return;
    }
    S.Queue = QStringLiteral("quorvel-test-%1").arg(QCoreApplication::applicationPid());
    const ToolRun Started =
        RunTool(QStringLiteral("bash"), {QueueScript(), "start", S.Folder->path(), S.Queue}, StartLimitMs);
    if (Started.Status == 77) {
        S.SkipReason = Started.Out.trimmed();
        return;
    }
    if (Started.Status != 0) {
        S.Failure = QStringLiteral("cups-queue.sh start: ") + Started.Out;
        return;
    }
    for (const QString& Line : Started.Out.split(u'\n', Qt::SkipEmptyParts)) {
        const QString Name = Line.section(u'=', 0, 0);
        const QString Value = Line.section(u'=', 1);
        if (Name == "CUPS_SERVER") qputenv("CUPS_SERVER", Value.toUtf8());
        if (Name == "OUT") S.Out = Value;
    }
    // The default destination of this process only; LPDEST would win over PRINTER.
    qputenv("PRINTER", S.Queue.toUtf8());
    qputenv("LPDEST", S.Queue.toUtf8());
}

class PrintSystemStopper : public ::testing::Environment {
public:
    void TearDown() override {
        PrintSystem& S = System();
        if (S.Folder && S.Folder->isValid() && S.SkipReason.isEmpty())
            RunTool(QStringLiteral("bash"), {QueueScript(), "stop", S.Folder->path(), S.Queue}, StartLimitMs);
        S.Folder.reset();
    }
};

[[maybe_unused]] ::testing::Environment* const Stopper =
    ::testing::AddGlobalTestEnvironment(new PrintSystemStopper);

// A window on the private print system.
class PrintSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartPrintSystem();
        const PrintSystem& S = System();
        if (!S.SkipReason.isEmpty()) GTEST_SKIP() << S.SkipReason.toStdString();
        ASSERT_TRUE(S.Failure.isEmpty()) << S.Failure.toStdString();
        // Print nowhere but on the private queue.
        ASSERT_EQ(QPrinterInfo::defaultPrinter().printerName(), S.Queue);
        QLocale::setDefault(QLocale::c());
        ASSERT_TRUE(Folder.isValid());
        QImage Background(369, 153, QImage::Format_RGB32);
        Background.fill(Qt::white);
        ASSERT_TRUE(Background.save(Folder.filePath(QStringLiteral("Back.bmp")), "BMP"));
        for (const QString& Old : Pages()) QFile::remove(QDir(S.Out).filePath(Old));
        Window = std::make_unique<TfrmMain>(Folder.path());
        Window->BarCode1->SetBarCode(QStringLiteral("QUORVEL"));
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    QTemporaryDir Folder;
    std::unique_ptr<TfrmMain> Window;
};

class PrintOnPaper : public PrintSystemTest, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(PrintOnPaper, OnePageWithTheSymbolAtTheAskedSize) {
    const PaperCase& Case = GetParam();
    const std::vector<std::pair<const char*, QString>> Rows{
        {"单位", QString::fromUtf8(Case.Unit)}, {"左边距", QString::number(Case.Left)},
        {"上边距", QString::number(Case.Top)},  {"高度", QString::number(Case.Height)},
        {"模型", QString::number(Case.Modul)},  {"斜度", QString::number(Case.Slant)}};
    for (const auto& [Key, Value] : Rows) Window->PrinEdit->SetValue(QString::fromUtf8(Key), Value);

    ModalAnswerer Answerer;
    Window->btnPrint->click();
    ASSERT_TRUE(Answerer.Seen.empty()) << ::testing::PrintToString(Answerer.Seen.front());
    ASSERT_TRUE(QTest::qWaitFor([] { return Jobs(false).isEmpty() && !Pages().isEmpty(); }, JobLimitMs))
        << "no page within " << JobLimitMs / 1000 << " s; jobs: " << Jobs(true).join(u';').toStdString();
    const QStringList Printed = Pages();
    ASSERT_EQ(Printed.size(), 1) << Printed.join(u' ').toStdString();
    const QString Pdf = QDir(System().Out).filePath(Printed.front());
    const ToolRun Info = RunTool(QStringLiteral("pdfinfo"), {Pdf}, 30000);
    EXPECT_TRUE(Info.Out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << Info.Out.toStdString();

    // Rasterised at the printer's own resolution: one pixel is one printer pixel. The
    // top-left 4 inches square holds the symbol.
    const int Dpi = QPrinter(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution).resolution();
    const QString Stem = Folder.filePath(QStringLiteral("page"));
    const ToolRun Raster = RunTool(QStringLiteral("pdftoppm"),
                               {"-r", QString::number(Dpi), "-W", QString::number(4 * Dpi), "-H", QString::number(4 * Dpi),
                                "-gray", "-aa", "no", "-aaVector", "no", "-singlefile", Pdf, Stem},
                               60000);
    ASSERT_EQ(Raster.Status, 0) << Raster.Out.toStdString();
    const QImage Page = QImage(Stem + ".pgm").convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(Page.isNull());

    const test::Decoded Read =
        test::DecodeLuminance(Page.constBits(), Page.width(), Page.height(), static_cast<int>(Page.bytesPerLine()));
    ASSERT_TRUE(Read.Found) << Read.Error;
    EXPECT_EQ(Read.Text, "QUORVEL");
    EXPECT_EQ(Read.Format, "Code39");

    // Each size within one printer pixel of the size asked for.
    const double PixelsPerUnit = std::string_view(Case.Unit) == "utInch" ? Dpi : Dpi / 25.4;
    const Measured Got = Measure(Page, Case.Slant);
    const auto Mm = [Dpi](int Pixels) { return Pixels * 25.4 / Dpi; };
    std::printf("[ measured ] %s at %d dpi: left %.4f mm, top %.4f mm, bar height %.4f mm, narrow bar %.4f mm, "
                "narrow space %.4f mm\n",
                Case.Note, Dpi, Mm(Got.Left), Mm(Got.Top), Mm(Got.Height), Mm(Got.NarrowBar), Mm(Got.NarrowSpace));
    const struct {
        const char* Size;
        int Got;
        double Asked;
    } Sizes[]{{"left margin", Got.Left, Case.Left},     {"top margin", Got.Top, Case.Top},
              {"bar height", Got.Height, Case.Height}, {"narrow bar", Got.NarrowBar, Case.Modul},
              {"narrow space", Got.NarrowSpace, Case.Modul}};
    for (const auto& Size : Sizes)
        EXPECT_LE(std::abs(Size.Got - Size.Asked * PixelsPerUnit), 1.0 + 1e-9)
            << Size.Size << ": " << Size.Got << " pixels for " << Size.Asked * PixelsPerUnit;
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintOnPaper,
                         ::testing::Values(PaperCase{"millimetres", "utMillimeter", 10, 10, 30, 0.35, 0},
                                           PaperCase{"inches", "utInch", 0.4, 0.6, 1.2, 0.014, 0},
                                           PaperCase{"millimetres at 90 degrees", "utMillimeter", 10, 10, 30, 0.35,
                                                     90}));

TEST_F(PrintSystemTest, AJobThePrintSystemCannotTakeIsReportedAndNothingIsPrinted) {
    const qsizetype JobsBefore = Jobs(true).size();
    // Qt spools the page in the temporary folder before handing it over; without one the
    // job cannot begin.
    const QByteArray Temporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", Folder.filePath(QStringLiteral("missing")).toUtf8());
    ModalAnswerer Answerer;
    Window->btnPrint->click();
    if (Temporary.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", Temporary);

    ASSERT_EQ(Answerer.Seen.size(), 1u);
    EXPECT_EQ(Answerer.Seen[0].Text, QStringLiteral("打印机“%1”拒绝了打印作业.").arg(System().Queue));
    EXPECT_EQ(Jobs(true).size(), JobsBefore);
    EXPECT_TRUE(Pages().isEmpty());
    EXPECT_TRUE(Window->btnPrint->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The scheduler's own administration tools, which live in /usr/sbin.
ToolRun Admin(const char* Tool, const QStringList& Arguments) {
    const QString Program =
        QStandardPaths::findExecutable(QString::fromLatin1(Tool), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    if (Program.isEmpty()) return {-1, QStringLiteral("%1 is not installed").arg(QLatin1String(Tool))};
    return RunTool(Program, Arguments, 10000);
}

// The status bar after a print: the words the watch reports, once they are there.
class PrintNews : public PrintSystemTest {
protected:
    QString StatusText() const { return Window->dxstsbr1->Text(); }
    // Waits, with the window's event loop running, until the status bar holds Words.
    bool StatusSays(const QString& Words) const {
        return QTest::qWaitFor([&] { return StatusText().contains(Words); }, JobLimitMs);
    }
    // The job number the status bar names.
    QString JobNumber() const {
        return QRegularExpression(QStringLiteral("打印作业 (\\d+)")).match(StatusText()).captured(1);
    }
};

TEST_F(PrintNews, APrintedJobIsReportedByItsNumber) {
    ModalAnswerer Answerer;
    Window->btnPrint->click();
    ASSERT_TRUE(Answerer.Seen.empty());
    ASSERT_TRUE(StatusSays(QStringLiteral("打印完成"))) << StatusText().toStdString();
    EXPECT_TRUE(StatusText().contains(System().Queue)) << StatusText().toStdString();
    const QString Number = JobNumber();
    ASSERT_FALSE(Number.isEmpty()) << StatusText().toStdString();
    // The scheduler knows that job as ours and done.
    const QString Completed = RunTool(QStringLiteral("lpstat"), {"-W", "completed", "-o", System().Queue}, 10000).Out;
    EXPECT_TRUE(Completed.contains(QStringLiteral("%1-%2 ").arg(System().Queue, Number))) << Completed.toStdString();
    EXPECT_EQ(Pages().size(), 1);
}

TEST_F(PrintNews, AQueueThatRejectsJobsIsReportedWithTheReason) {
    const QString Queue = System().Queue;
    ASSERT_EQ(Admin("cupsreject", {"-r", "paper tray removed for the test", Queue}).Status, 0);
    const auto Accept = qScopeGuard([&] { Admin("cupsaccept", {Queue}); });
    const qsizetype JobsBefore = Jobs(true).size();

    ModalAnswerer Answerer;
    Window->btnPrint->click();
    // Qt hands the job over without a word; the scheduler's answer to it is the error box's.
    ASSERT_EQ(Answerer.Seen.size(), 1u);
    EXPECT_EQ(Answerer.Seen[0].Icon, QMessageBox::Critical);
    EXPECT_TRUE(Answerer.Seen[0].Text.startsWith(QStringLiteral("打印机“%1”拒绝了打印作业：").arg(Queue)))
        << Answerer.Seen[0].Text.toStdString();
    EXPECT_TRUE(Answerer.Seen[0].Text.contains(QStringLiteral("not accepting jobs"))) << Answerer.Seen[0].Text.toStdString();
    // The status bar follows with the administrator's reason.
    ASSERT_TRUE(StatusSays(QStringLiteral("paper tray removed for the test"))) << StatusText().toStdString();
    EXPECT_TRUE(StatusText().contains(QStringLiteral("拒绝"))) << StatusText().toStdString();
    EXPECT_TRUE(StatusText().contains(Queue)) << StatusText().toStdString();
    EXPECT_TRUE(StatusText().contains(QStringLiteral("paper tray removed for the test"))) << StatusText().toStdString();
    EXPECT_TRUE(StatusText().contains(QStringLiteral("not accepting jobs"))) << StatusText().toStdString();
    EXPECT_EQ(Jobs(true).size(), JobsBefore);
    EXPECT_TRUE(Pages().isEmpty());
    EXPECT_TRUE(Window->btnPrint->isEnabled());
}

TEST_F(PrintNews, AJobOnAStoppedQueueIsReportedAndPrintsOnceTheQueueStartsAgain) {
    const QString Queue = System().Queue;
    ASSERT_EQ(Admin("cupsdisable", {"-r", "cover open for the test", Queue}).Status, 0);
    auto Enable = qScopeGuard([&] { Admin("cupsenable", {Queue}); });

    ModalAnswerer Answerer;
    Window->btnPrint->click();
    ASSERT_TRUE(Answerer.Seen.empty());
    ASSERT_TRUE(StatusSays(QStringLiteral("已停止"))) << StatusText().toStdString();
    EXPECT_TRUE(StatusText().contains(QStringLiteral("cover open for the test"))) << StatusText().toStdString();
    const QString Number = JobNumber();
    EXPECT_FALSE(Number.isEmpty()) << StatusText().toStdString();
    EXPECT_TRUE(Pages().isEmpty());

    Enable.dismiss();
    ASSERT_EQ(Admin("cupsenable", {Queue}).Status, 0);
    ASSERT_TRUE(StatusSays(QStringLiteral("打印完成"))) << StatusText().toStdString();
    EXPECT_EQ(JobNumber(), Number) << "the same job";
    EXPECT_TRUE(QTest::qWaitFor([] { return !Pages().isEmpty(); }, JobLimitMs));
}

}  // namespace
}  // namespace quorvel
