// The print panel on a recording printer: the print sheet's normaliser, what the print
// button hands to the printer, and the failures that must leave no job open and the
// button usable again.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include "ErrorBox.h"
#include "HBarCode.h"
#include "MatrixCodes.h"
#include "KeyStatusBar.h"
#include "ModalAnswerer.h"
#include "PictureBox.h"
#include "PrintJob.h"
#include "RecordingCanvas.h"
#include "UMain.h"
#include "ValueSheet.h"
#include "pBarCode.h"

namespace quorvel {
namespace {

using test::Inspect;
using test::ModalAnswerer;

const QString Unit = QStringLiteral("单位");
const QString Left = QStringLiteral("左边距");
const QString Top = QStringLiteral("上边距");
const QString Height = QStringLiteral("高度");
const QString Modul = QStringLiteral("模型");
const QString Slant = QStringLiteral("斜度");

// A job on a RecordingPrinter that logs Begin, the first use of its page, End and Abort.
class TRecordingJob : public TPrintJob {
public:
    TRecordingJob(test::RecordingPrinter& Target, std::vector<std::string>& Log, bool RefuseBegin,
                  QString RefuseHandOver = {})
        : Target_(Target), Log_(Log), RefuseBegin_(RefuseBegin), RefuseHandOver_(std::move(RefuseHandOver)) {}

    int PixelsPerInchX() override { return Target_.PixelsPerInchX(); }
    int PixelsPerInchY() override { return Target_.PixelsPerInchY(); }
    Canvas& PageCanvas() override {
        if (Log_.empty() || Log_.back() != "Page") Log_.push_back("Page");
        return Target_.PageCanvas();
    }
    void Begin() override {
        Log_.push_back("Begin");
        if (RefuseBegin_) throw std::runtime_error("打印机“测试”拒绝了打印作业");
    }
    void End() override { Log_.push_back("End"); }
    void Abort() override { Log_.push_back("Abort"); }
    // A queue that takes no jobs answers only when the job is handed over, at its end.
    std::optional<TSubmission> Submission() const override {
        if (RefuseHandOver_.isEmpty()) return std::nullopt;
        return TSubmission{QStringLiteral("测试"), QStringLiteral("Quorvel"), 0, RefuseHandOver_};
    }

private:
    test::RecordingPrinter& Target_;
    std::vector<std::string>& Log_;
    bool RefuseBegin_;
    QString RefuseHandOver_;
};

class PrintPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale::c());
        ASSERT_TRUE(Folder.isValid());
        // A background picture, so that no redraw reports a missing one.
        QImage Background(369, 153, QImage::Format_RGB32);
        Background.fill(Qt::white);
        ASSERT_TRUE(Background.save(Folder.filePath(QStringLiteral("Back.bmp")), "BMP"));
        Window = std::make_unique<TfrmMain>(Folder.path());
        Window->BarCode1->SetBarCode(QStringLiteral("QUORVEL"));
        SavedOpener = PrintJobOpener();
        PrintJobOpener() = [this] { return std::make_unique<TRecordingJob>(Printer, Log, RefuseBegin, RefuseHandOver); };
        Printer.PpiX = 600;  // the axes differ, so that a swapped axis shows
        Printer.PpiY = 300;
    }
    void TearDown() override {
        PrintJobOpener() = SavedOpener;
        QLocale::setDefault(QLocale::system());
    }

    // The print sheet's rows given these texts, then one press of the print button, which
    // prints one page without a word.
    void PrintWith(const std::vector<std::pair<QString, const char*>>& Rows) {
        for (const auto& [Key, Value] : Rows) Window->PrinEdit->SetValue(Key, QString::fromUtf8(Value));
        ModalAnswerer Answerer;
        Window->btnPrint->click();
        EXPECT_TRUE(Answerer.Seen.empty());
        EXPECT_EQ(Log, (std::vector<std::string>{"Begin", "Page", "End"}));
    }

    QStringList Values(TValueSheet* Sheet) const {
        QStringList Result;
        for (int Row = 1; Row <= Sheet->KeyCount(); ++Row) Result << Sheet->Value(Sheet->KeyAt(Row));
        return Result;
    }

    QTemporaryDir Folder;
    std::unique_ptr<TfrmMain> Window;
    test::RecordingPrinter Printer;
    std::vector<std::string> Log;
    bool RefuseBegin = false;
    QString RefuseHandOver;
    TPrintJobOpener SavedOpener;
};

struct TypedCase {
    const char* Key;
    const char* Typed;  // typed into the row's editor, or chosen from its list
    const char* Expected;
    friend void PrintTo(const TypedCase& Case, std::ostream* Out) { *Out << Case.Key << " <- " << Case.Typed; }
};

class PrintSheetTyping : public PrintPanelTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(PrintSheetTyping, NormalisesTheRowAndRedrawsNothing) {
    const TypedCase& Case = GetParam();
    const QString Key = QString::fromUtf8(Case.Key);
    // A mark in the redraw picture that a redraw would paint over.
    Window->imgDraw->Picture().setPixel(0, 0, qRgb(255, 0, 0));
    const QImage Picture = Window->imgDraw->Picture();

    int Row = 1;
    while (Window->PrinEdit->KeyAt(Row) != Key) ++Row;
    Window->PrinEdit->EditRow(Row);
    QWidget* Editor = Window->PrinEdit->Editor();
    ASSERT_NE(Editor, nullptr);
    ModalAnswerer Answerer;
    auto* Combo = qobject_cast<QComboBox*>(Editor);
    const int Choice = Combo ? Combo->findText(QString::fromUtf8(Case.Typed)) : -1;
    if (Choice >= 0) {
        Combo->setCurrentIndex(Choice);
    } else {
        QLineEdit* Edit = Combo ? Combo->lineEdit() : qobject_cast<QLineEdit*>(Editor);
        ASSERT_NE(Edit, nullptr);
        Edit->selectAll();
        QTest::keyClicks(Edit, QString::fromUtf8(Case.Typed));
    }
    EXPECT_EQ(Window->PrinEdit->Value(Key).toStdString(), Case.Expected);
    EXPECT_TRUE(Answerer.Seen.empty());
    EXPECT_EQ(Window->imgDraw->Picture(), Picture) << "the print sheet redrew the picture";
    EXPECT_TRUE(Log.empty()) << "the print sheet printed";
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintSheetTyping,
                         ::testing::Values(TypedCase{"模型", "abc", "0.35"}, TypedCase{"高度", "abc", "30"},
                                           TypedCase{"单位", "inch", "utMillimeter"},
                                           TypedCase{"单位", "utInch", "utInch"},
                                           TypedCase{"斜度", "-90", "-90"}, TypedCase{"左边距", "", "10"}));

struct PrintCase {
    const char* Note;
    const char* Unit;
    const char* Left;
    const char* Top;
    const char* Height;
    const char* Modul;
    const char* Slant;
    // The first element, the start character's narrow bar, in printer pixels at 600
    // pixels per inch across and 300 down: its corners in the order drawn.
    std::vector<TPoint> FirstBar;
    friend void PrintTo(const PrintCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class PrintArguments : public PrintPanelTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintArguments, PrintOnePageWithTheSheetsSizesInItsUnit) {
    const PrintCase& Case = GetParam();
    PrintWith({{Unit, Case.Unit}, {Left, Case.Left}, {Top, Case.Top}, {Height, Case.Height}, {Modul, Case.Modul},
               {Slant, Case.Slant}});

    const auto Bars = Printer.Page.Of(test::CallKind::Polygon);
    ASSERT_FALSE(Bars.empty());
    EXPECT_EQ(Bars.front().Points, Case.FirstBar);
    const auto Texts = Printer.Page.Of(test::CallKind::TextOut);
    ASSERT_EQ(Texts.size(), 1u);
    EXPECT_EQ(Texts.front().Text, "QUORVEL");
}

// Millimetres: 10 -> 236 across (600 ppi) and 118 down (300 ppi), 30 -> 354 down,
// 0.35 -> 8 across. Inches: 1 -> 600 across, 300 down; 0.02 -> 12 across.
// At 90 degrees the symbol reads upward from (Left, Top + its width): 0.5 in -> 300,
// 2 in -> 600, 0.25 in -> 75 high, 0.01 in -> 6 per module.
const int TurnedWidth = BarcodeWidth(bcCode39, "QUORVEL", 6, 2.0, csNone);

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintArguments,
    ::testing::Values(
        PrintCase{"defaults, millimetres", "utMillimeter", "10", "10", "30", "0.35", "0",
                  {{236, 118}, {236, 472}, {243, 472}, {243, 118}}},
        PrintCase{"inches", "utInch", "1", "1", "1", "0.02", "0", {{600, 300}, {600, 600}, {611, 600}, {611, 300}}},
        PrintCase{"inches at 90 degrees", "utInch", "0.5", "2", "0.25", "0.01", "90",
                  {{300, 600 + TurnedWidth},
                   {375, 600 + TurnedWidth},
                   {375, 595 + TurnedWidth},
                   {300, 595 + TurnedWidth}}}));

// A QR Code printed at the asked size: its modules each the sheet's module on whole
// printer dots, from the asked margins, at a right angle as upright.
struct MatrixPrintCase {
    const char* Note;
    const char* Unit;
    const char* Margin;  // left and top
    const char* Modul;
    const char* Slant;
    int MarginDots;  // at 600 dots per inch
    int ModuleDots;
    friend void PrintTo(const MatrixPrintCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class MatrixPrint : public PrintPanelTest, public ::testing::WithParamInterface<MatrixPrintCase> {};

TEST_P(MatrixPrint, AQrCodeIsPrintedModuleByModuleAtTheAskedSize) {
    const MatrixPrintCase& Case = GetParam();
    const std::string Data = "https://example.com/quorvel";
    Printer.PpiX = Printer.PpiY = 600;  // a printer's dots are square
    Window->BarCode1->SetTextShow(tsNone);
    Window->BarCode1->SetBarType(bcQrCode);
    Window->BarCode1->SetBarCode(QString::fromStdString(Data));
    PrintWith({{Unit, Case.Unit}, {Left, Case.Margin}, {Top, Case.Margin}, {Height, "30"}, {Modul, Case.Modul},
               {Slant, Case.Slant}});

    // The dark modules' extent on the page; an upright module's corners are its first and
    // last dots.
    const ModuleMatrix Matrix = EncodeQr(Data);
    int Left = INT_MAX, Top = INT_MAX, Right = INT_MIN, Bottom = INT_MIN, DarkModules = 0;
    for (const test::CanvasCall& Call : Printer.Page.Of(test::CallKind::Polygon)) {
        if (Call.Brush.Color != Window->BarCode1->ColorBar()) continue;
        for (const TPoint& P : Call.Points) {
            Left = std::min(Left, P.x);
            Top = std::min(Top, P.y);
            Right = std::max(Right, P.x);
            Bottom = std::max(Bottom, P.y);
        }
        ++DarkModules;
    }
    ASSERT_GT(DarkModules, 0);
    EXPECT_TRUE(Printer.Page.Of(test::CallKind::TextOut).empty());
    const int Side = Matrix.Columns * Case.ModuleDots;
    EXPECT_NEAR(Left, Case.MarginDots, 1);
    EXPECT_NEAR(Top, Case.MarginDots, 1);
    EXPECT_NEAR(Right - Left + 1, Side, 1) << Matrix.Columns << " modules";
    EXPECT_NEAR(Bottom - Top + 1, Side, 1) << Matrix.Columns << " modules";
}

// 10 mm -> 236 dots, 0.5 mm -> 11.8 -> 12 dots; 1 in -> 600, 0.01 in -> 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatrixPrint,
    ::testing::Values(MatrixPrintCase{"millimetres", "utMillimeter", "10", "0.5", "0", 236, 12},
                      MatrixPrintCase{"inches", "utInch", "1", "0.01", "0", 600, 6},
                      MatrixPrintCase{"millimetres at 90 degrees", "utMillimeter", "10", "0.5", "90", 236, 12}));

TEST_F(PrintPanelTest, PrintingChangesNoSheetNoPictureAndNotThePreview) {
    Window->imgDraw->Picture().setPixel(0, 0, qRgb(255, 0, 0));
    const QImage Picture = Window->imgDraw->Picture();
    const QImage Preview = Window->BarCode1->Image();
    const QStringList Print = Values(Window->PrinEdit);
    const QStringList Draw = Values(Window->DrawEdit);
    const QStringList Prop = Values(Window->PropEdit);
    const QString Data = Window->BarCode1->BarCode();

    ModalAnswerer Answerer;
    Window->btnPrint->click();
    EXPECT_EQ(Log, (std::vector<std::string>{"Begin", "Page", "End"}));
    EXPECT_TRUE(Answerer.Seen.empty());

    EXPECT_EQ(Window->imgDraw->Picture(), Picture);
    EXPECT_EQ(Window->BarCode1->Image(), Preview);
    EXPECT_EQ(Window->BarCode1->BarCode(), Data);
    EXPECT_EQ(Values(Window->PrinEdit), Print);
    EXPECT_EQ(Values(Window->DrawEdit), Draw);
    EXPECT_EQ(Values(Window->PropEdit), Prop);
    EXPECT_TRUE(Window->btnPrint->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

struct FailureCase {
    const char* Note;
    enum { NoDefaultPrinter, RefusedBegin, RefusedHandOver, DrawingFails } What;
    const char* Shown;                  // the error box's text
    std::vector<std::string> Expected;  // the job's log
    friend void PrintTo(const FailureCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class PrintFailures : public PrintPanelTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PrintFailures, ShowTheCauseAbortTheJobAndEndTheBusyState) {
    const FailureCase& Case = GetParam();
    switch (Case.What) {
    case FailureCase::NoDefaultPrinter:
        PrintJobOpener() = [] { return PrintJobOn(QPrinterInfo()); };
        break;
    case FailureCase::RefusedBegin:
        RefuseBegin = true;
        break;
    case FailureCase::RefusedHandOver:
        RefuseHandOver = QStringLiteral("Destination \"测试\" is not accepting jobs");
        break;
    case FailureCase::DrawingFails:
        // The new type stays although its refresh fails; printing then fails the same way.
        EXPECT_THROW(Window->BarCode1->SetBarType(bcCodeEAN13), std::exception);
        break;
    }

    // The news of an earlier job, which this press must not leave standing.
    Window->dxstsbr1->SetText(JobNewsText({TJobNews::Printed, 3, QStringLiteral("测试"), {}}));
    bool BusyWhileShown = true;
    ModalAnswerer Answerer({Inspect([&](QWidget*) {
        BusyWhileShown = !Window->btnPrint->isEnabled() || QApplication::overrideCursor() != nullptr;
    })});
    Window->btnPrint->click();

    ASSERT_EQ(Answerer.Seen.size(), 1u);
    EXPECT_EQ(Answerer.Seen[0].Text.toStdString(), Case.Shown);
    EXPECT_EQ(Answerer.Seen[0].Icon, QMessageBox::Critical);
    EXPECT_EQ(ErrorBoxText(Window->dxstsbr1->Text()).toStdString(), Case.Shown) << "the status bar says so too";
    EXPECT_FALSE(BusyWhileShown) << "the busy state outlived the failed press";
    EXPECT_EQ(Log, Case.Expected);
    EXPECT_TRUE(Window->btnPrint->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintFailures,
    ::testing::Values(
        FailureCase{"no default printer", FailureCase::NoDefaultPrinter, "没有默认打印机，无法打印.", {}},
        FailureCase{"the printer refuses the job", FailureCase::RefusedBegin, "打印机“测试”拒绝了打印作业.",
                    {"Begin", "Abort"}},
        FailureCase{"a queue that takes no jobs refuses it when it is handed over", FailureCase::RefusedHandOver,
                    "打印机“测试”拒绝了打印作业：Destination \"测试\" is not accepting jobs.",
                    {"Begin", "Page", "End"}},
        FailureCase{"the symbol cannot be drawn", FailureCase::DrawingFails, "QUORVEL : 条码必须是数字！.",
                    {"Begin", "Page", "Abort"}}));

}  // namespace
}  // namespace quorvel
