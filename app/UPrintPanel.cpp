// The print panel of the main window: the print sheet, its normaliser and the print
// button, which prints the preview's symbol at a size on paper on the default printer.
#include <cstdint>
#include <memory>
#include <stdexcept>

#include <QPushButton>

#include "KeyStatusBar.h"
#include "MyFunc.h"
#include "PrintJob.h"
#include "PrintWatch.h"
#include "SheetText.h"
#include "UMain.h"
#include "ValueSheet.h"
#include "pBarCode.h"

namespace quorvel {

namespace {

// Keys of the print sheet, in row order.
const QString PrinUnit = QStringLiteral("单位");
const QString PrinLeft = QStringLiteral("左边距");
const QString PrinTop = QStringLiteral("上边距");
const QString PrinHeight = QStringLiteral("高度");
const QString PrinModul = QStringLiteral("模型");
const QString PrinSlant = QStringLiteral("斜度");

const QString Millimetres = QStringLiteral("utMillimeter");
const QString Inches = QStringLiteral("utInch");

// Defaults of the number rows: a fresh program prints 10 mm from the corner, 30 mm
// high, with a module of 0.35 mm and no slant.
constexpr double DefaultLeft = 10;
constexpr double DefaultTop = 10;
constexpr double DefaultHeight = 30;
constexpr double DefaultModul = 0.35;
constexpr double DefaultSlant = 0;

}  // namespace

QStringList TfrmMain::PrinKeys() { return {PrinUnit, PrinLeft, PrinTop, PrinHeight, PrinModul, PrinSlant}; }

void TfrmMain::PrinEditGetPickList(TValueSheet&, const QString& KeyName, QStringList& Values) {
    if (KeyName == PrinUnit) Values << Millimetres << Inches;
}

void TfrmMain::PrinEditStringsChange(QObject*) {
    if (PrinEditUpdating) return;
    PrinEditUpdating = true;
    if (PrinEdit->Value(PrinUnit) != Inches) PrinEdit->SetValue(PrinUnit, Millimetres);
    PrinEdit->SetValue(PrinLeft, FloatToStr(StrToFloatDef(PrinEdit->Value(PrinLeft), DefaultLeft)));
    PrinEdit->SetValue(PrinTop, FloatToStr(StrToFloatDef(PrinEdit->Value(PrinTop), DefaultTop)));
    PrinEdit->SetValue(PrinHeight, FloatToStr(StrToFloatDef(PrinEdit->Value(PrinHeight), DefaultHeight)));
    PrinEdit->SetValue(PrinModul, FloatToStr(StrToFloatDef(PrinEdit->Value(PrinModul), DefaultModul)));
    PrinEdit->SetValue(PrinSlant, FloatToStr(StrToFloatDef(PrinEdit->Value(PrinSlant), DefaultSlant)));
    PrinEditUpdating = false;
}

void TfrmMain::btnPrintClick(QObject* Sender) {
    // The busy state ends on every way out, so that the button is usable again after an
    // error too.
    TBusyScope Busy(qobject_cast<QWidget*>(Sender));
    try {
        PrintPage();
    } catch (const std::exception& Error) {
        // The news of an earlier job would tell of a page that this press did not print.
        dxstsbr1->SetText(QString::fromUtf8(Error.what()));
        throw;
    }
}

void TfrmMain::PrintPage() {
    std::unique_ptr<TPrintJob> Job = PrintJobOpener()();
    try {
        Job->Begin();
        const double Left = StrToFloatDef(PrinEdit->Value(PrinLeft), DefaultLeft);
        const double Top = StrToFloatDef(PrinEdit->Value(PrinTop), DefaultTop);
        const double Height = StrToFloatDef(PrinEdit->Value(PrinHeight), DefaultHeight);
        const double Modul = StrToFloatDef(PrinEdit->Value(PrinModul), DefaultModul);
        const double Slant = StrToFloatDef(PrinEdit->Value(PrinSlant), DefaultSlant);
        const std::uint8_t Units = PrinEdit->Value(PrinUnit) == Inches ? 1 : 0;
        BarCode1->PrintOut(*Job, Units, Left, Top, Height, Modul, Slant);
        Job->End();
    } catch (...) {
        // A job that failed half way is never left open and never sent.
        Job->Abort();
        throw;
    }
    // Handing the job over is all the print system answers at once; what becomes of it
    // shows in the status bar.
    const auto Sent = Job->Submission();
    if (!Sent) return;
    PrintWatch->Follow(*Sent);
    // A queue that takes no jobs answers when Qt hands the job over, not when it begins:
    // refused at the door like a printer that cannot begin one.
    if (!Sent->Refusal.isEmpty())
        throw std::runtime_error(
            QStringLiteral("打印机“%1”拒绝了打印作业：%2").arg(Sent->Printer, Sent->Refusal).toStdString());
}

}  // namespace quorvel
