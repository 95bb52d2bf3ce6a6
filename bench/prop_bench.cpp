// One change of the property sheet in the default main window, under the offscreen
// platform: the apply of every row, the preview's paint, the redraw picture and the
// refill. Each iteration is one change; its time is measured alone, and the median and
// the 99th percentile of the run are reported as counters (microseconds).
//
//   Write      the program writes a row's value (what the sheet does after a keystroke)
//   Keystroke  a key typed into the in-place editor of the data row
//   OnScreen   the same key, and the window's repaints that it asks for
//   LongData   the same key at the end of a data row of 10,000 characters
// and, to show where a change's time goes, three of its steps alone: the preview's paint,
// the redraw picture and the refill (which ends with a paint).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QtTest/QTest>

#include "UMain.h"
#include "pBarCode.h"
#include "ValueSheet.h"

namespace {

using namespace quorvel;
using Clock = std::chrono::steady_clock;

constexpr int Changes = 2000;
// A change of 10,000 characters of data takes far longer; fewer still give a 99th percentile.
constexpr int LongChanges = 200;

const QString DataKey = QStringLiteral("条码内容");
const QString DefaultData = QStringLiteral("QUORVEL-123");

// The window as the program starts it, shown, with its background picture.
TfrmMain& Window() {
    static TfrmMain* Main = [] {
        const QString Folder = QStringLiteral(QUORVEL_BACK_FOLDER);
        if (!QFileInfo::exists(QDir(Folder).filePath(QStringLiteral("Back.bmp")))) {
            // A missing picture would stop every change at a modal error box.
            std::fprintf(stderr, "no Back.bmp in %s: build the quorvel_back target first\n", qPrintable(Folder));
            std::exit(1);
        }
        auto* Created = new TfrmMain(Folder);
        Created->show();
        if (!QTest::qWaitForWindowExposed(Created)) std::exit(1);
        // Every change draws the same symbol of a dozen characters.
        Created->PropEdit->SetValue(DataKey, DefaultData);
        return Created;
    }();
    return *Main;
}

// Runs Change once per iteration and reports the per-change median and 99th percentile.
template <class F>
void MeasureChanges(benchmark::State& State, F&& Change) {
    std::vector<double> Micros;
    Micros.reserve(Changes);
    std::size_t I = 0;
    for (auto _ : State) {
        const auto Start = Clock::now();
        Change(I++);
        const std::chrono::duration<double> Spent = Clock::now() - Start;
        State.SetIterationTime(Spent.count());
        Micros.push_back(Spent.count() * 1e6);
    }
    std::ranges::sort(Micros);
    const auto At = [&](double Share) {
        const auto Rank = static_cast<std::size_t>(std::ceil(Share * static_cast<double>(Micros.size())));
        return Micros[std::clamp<std::size_t>(Rank, 1, Micros.size()) - 1];
    };
    State.counters["median_us"] = At(0.5);
    State.counters["p99_us"] = At(0.99);
    State.counters["max_us"] = Micros.back();
}

void BM_PropertyChange_Write(benchmark::State& State) {
    TfrmMain& Main = Window();
    const QString BarHeight = QStringLiteral("条码高度");
    const QString Heights[] = {QStringLiteral("40"), QStringLiteral("41")};
    MeasureChanges(State, [&](std::size_t I) { Main.PropEdit->SetValue(BarHeight, Heights[I % 2]); });
}

// The editor of the data row, its caret after the text: each key below types a digit or
// takes it back, one change per key.
QLineEdit* DataEditor(TfrmMain& Main) {
    Main.PropEdit->EditRow(2);
    auto* Edit = qobject_cast<QLineEdit*>(Main.PropEdit->Editor());
    if (!Edit) std::exit(1);
    QTest::keyClick(Edit, Qt::Key_End);
    return Edit;
}

void TypeOrErase(QLineEdit* Edit, std::size_t I) {
    if (I % 2 == 0)
        QTest::keyClick(Edit, Qt::Key_7);
    else
        QTest::keyClick(Edit, Qt::Key_Backspace);
}

void BM_PropertyChange_Keystroke(benchmark::State& State) {
    QLineEdit* Edit = DataEditor(Window());
    MeasureChanges(State, [&](std::size_t I) { TypeOrErase(Edit, I); });
}

void BM_PropertyChange_OnScreen(benchmark::State& State) {
    QLineEdit* Edit = DataEditor(Window());
    QApplication::processEvents();
    MeasureChanges(State, [&](std::size_t I) {
        TypeOrErase(Edit, I);
        QApplication::processEvents();
    });
}

// Code 39, the window's type, takes every letter: each change encodes, paints and redraws
// a symbol of 130,000 pixels, of which the preview and the picture show a few hundred.
void BM_PropertyChange_LongData(benchmark::State& State) {
    TfrmMain& Main = Window();
    QString Text;
    for (int I = 0; I < 10000; ++I) Text += QChar(u'A' + I % 26);
    Main.PropEdit->SetValue(DataKey, Text);
    QLineEdit* Edit = DataEditor(Main);
    if (Edit->text() != Text) std::exit(1);
    MeasureChanges(State, [&](std::size_t I) { TypeOrErase(Edit, I); });
    Main.PropEdit->SetValue(DataKey, DefaultData);
}

void BM_Step_Paint(benchmark::State& State) {
    TfrmMain& Main = Window();
    MeasureChanges(State, [&](std::size_t) { Main.BarCode1->Paint(); });
}

void BM_Step_Redraw(benchmark::State& State) {
    TfrmMain& Main = Window();
    MeasureChanges(State, [&](std::size_t) { Main.btnDrawClick(Main.PropEdit); });
}

void BM_Step_Refill(benchmark::State& State) {
    TfrmMain& Main = Window();
    MeasureChanges(State, [&](std::size_t) { Main.FormShow(&Main); });
}

BENCHMARK(BM_PropertyChange_Write)->Iterations(Changes)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PropertyChange_Keystroke)->Iterations(Changes)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PropertyChange_OnScreen)->Iterations(Changes)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PropertyChange_LongData)->Iterations(LongChanges)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Step_Paint)->Iterations(Changes)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step_Redraw)->Iterations(Changes)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step_Refill)->Iterations(Changes)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication Application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
