// One TBarCode in a window, with a few of its settings at hand. Every edit is written to
// the control at once, and the control repaints on each effective write.
//
//   barcode_window              shows the window
//   barcode_window --grab FILE  writes a picture of the window to FILE (PNG) and quits
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>

#include <exception>
#include <functional>

#include "pBarCode.h"

namespace {

using namespace quorvel;

// No exception may cross the event loop: a failed edit shows its message below the symbol.
void Guarded(QLabel& Status, const std::function<void()>& Action) {
    try {
        Action();
        Status.clear();
    } catch (const std::exception& Error) {
        Status.setText(QString::fromUtf8(Error.what()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication Application(argc, argv);

    QWidget Window;
    Window.setWindowTitle(QStringLiteral("TBarCode"));
    auto* Layout = new QVBoxLayout(&Window);

    // The control keeps its own size (no layout stretches it) so that AutoWidth shows.
    auto* Frame = new QWidget(&Window);
    Frame->setMinimumSize(420, 140);
    auto* BarCode = new TBarCode(Frame);
    BarCode->setGeometry(10, 10, 360, 110);
    BarCode->SetBevelInner(bvLowered);
    BarCode->SetBorderWidth(2);
    BarCode->SetFont(TFontSpec{.Name = "Courier New", .PixelSize = 12});
    Layout->addWidget(Frame);

    auto* Status = new QLabel(&Window);
    BarCode->OnPaintError = [Status](TPanel&, const QString& Message) { Status->setText(Message); };

    auto* Form = new QFormLayout;
    auto* Data = new QLineEdit(QStringLiteral("QUORVEL 39"), &Window);
    auto* Orientation = new QComboBox(&Window);
    Orientation->addItems({"toLeftRight", "toRightLeft", "toTopBottom", "toBottomTop"});
    auto* Alignment = new QComboBox(&Window);
    Alignment->addItems({"taLeftJustify", "taRightJustify", "taCenter"});
    Alignment->setCurrentIndex(taCenter);
    auto* Modul = new QSpinBox(&Window);
    Modul->setRange(1, 49);
    auto* AutoWidth = new QCheckBox(&Window);
    Form->addRow(QStringLiteral("Data"), Data);
    Form->addRow(QStringLiteral("Orientation"), Orientation);
    Form->addRow(QStringLiteral("Alignment"), Alignment);
    Form->addRow(QStringLiteral("Module"), Modul);
    Form->addRow(QStringLiteral("Automatic width"), AutoWidth);
    Layout->addLayout(Form);
    Layout->addWidget(Status);
    Layout->addWidget(new QLabel(BarCode->About(), &Window));

    Guarded(*Status, [&] {
        BarCode->SetTextShow(tsBarCode);
        BarCode->SetBarCode(Data->text());
    });
    QObject::connect(Data, &QLineEdit::textEdited, BarCode, [=](const QString& Text) {
        Guarded(*Status, [&] { BarCode->SetBarCode(Text); });
    });
    QObject::connect(Orientation, &QComboBox::currentIndexChanged, BarCode, [=](int Index) {
        Guarded(*Status, [&] { BarCode->SetOrientation(static_cast<TOrientation>(Index)); });
    });
    QObject::connect(Alignment, &QComboBox::currentIndexChanged, BarCode, [=](int Index) {
        // Alignment is a panel setting: it repaints on the next paint event, so paint now.
        Guarded(*Status, [&] {
            BarCode->SetAlignment(static_cast<TAlignment>(Index));
            BarCode->Paint();
        });
    });
    QObject::connect(Modul, &QSpinBox::valueChanged, BarCode, [=](int Value) {
        Guarded(*Status, [&] { BarCode->SetModul(Value); });
    });
    QObject::connect(AutoWidth, &QCheckBox::toggled, BarCode, [=](bool Checked) {
        Guarded(*Status, [&] { BarCode->SetAutoWidth(Checked); });
    });

    const QStringList Arguments = Application.arguments();
    const qsizetype Grab = Arguments.indexOf(QStringLiteral("--grab"));
    if (Grab > 0 && Grab + 1 < Arguments.size()) {
        Window.show();
        QApplication::processEvents();
        return Window.grab().save(Arguments[Grab + 1], "PNG") ? 0 : 1;
    }
    Window.show();
    return Application.exec();
}
