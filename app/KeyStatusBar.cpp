/*
 * Paints the keyboard and text panels from stored state and keeps that state current by filtering
 * the top-level window's events. The setters request a repaint only when a value changed. Lock
 * states are read afresh at each key press, key release, focus gain and show, whereas insert mode
 * is a flag held here. The filter needs the window's native handle, so it is installed from
 * showEvent and not from the constructor.
 */
#include "KeyStatusBar.h"

#include <array>

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>
#include <QWindow>
#include <qdrawutil.h>

namespace quorvel {

namespace {

// Bounds the paint loop, which indexes the KeyCaptions list, so that list needs at least this many
// entries.
constexpr int CaptionCount = 4;
constexpr int CaptionWidth = 40;
constexpr int CaptionGap = 2;
constexpr int Margin = 2;
// The keyboard panel's right edge; the text panel takes the rest.
constexpr int KeyPanelRight = Margin + CaptionCount * (CaptionWidth + CaptionGap);

}  // namespace

TKeyStatusBar::TKeyStatusBar(QWidget* Parent) : QWidget(Parent) {
    setFocusPolicy(Qt::NoFocus);
    States_ = ReadKeyStates();
}

void TKeyStatusBar::SetKeyStates(const TKeyStates& States) {
    if (States == States_) return;
    States_ = States;
    update();
}

void TKeyStatusBar::SetText(const QString& Text) {
    if (Text == Text_) return;
    Text_ = Text;
    setToolTip(Text);  // the whole text where the panel cuts it short
    update();
}

QStringList TKeyStatusBar::KeyCaptions() const {
    return {QStringLiteral("CAPS"), QStringLiteral("NUM"), QStringLiteral("SCRL"),
            Insert_ ? QStringLiteral("INS") : QStringLiteral("OVR")};
}

QRect TKeyStatusBar::CaptionRect(int Index) const {
    // Cells start 42 pixels apart: index 0 at 2, index 3 at 128. The last one ends at 168, one gap
    // short of KeyPanelRight, which is 170.
    return {Margin + Index * (CaptionWidth + CaptionGap), Margin, CaptionWidth, height() - 2 * Margin};
}

void TKeyStatusBar::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    Painter.fillRect(rect(), palette().window());
    const QStringList Captions = KeyCaptions();
    // The fourth cell names whichever mode holds, INS or OVR, so it is drawn as active either way.
    const std::array<bool, CaptionCount> On{States_.CapsLock, States_.NumLock, States_.ScrollLock, true};
    for (int I = 0; I < CaptionCount; ++I) {
        const QRect Cell = CaptionRect(I);
        qDrawShadePanel(&Painter, Cell, palette(), true, 1);
        // An active lock is dark and bold, an inactive one greyed.
        QFont Font = font();
        Font.setBold(On[I]);
        Painter.setFont(Font);
        Painter.setPen(On[I] ? palette().color(QPalette::Active, QPalette::WindowText)
                             : palette().color(QPalette::Disabled, QPalette::WindowText));
        Painter.drawText(Cell, Qt::AlignCenter, Captions[I]);
    }
    const QRect TextPanel(KeyPanelRight, Margin, width() - KeyPanelRight - Margin, height() - 2 * Margin);
    qDrawShadePanel(&Painter, TextPanel, palette(), true, 1);
    Painter.setPen(palette().color(QPalette::WindowText));
    const QRect TextArea = TextPanel.adjusted(3, 0, -3, 0);
    Painter.drawText(TextArea, Qt::AlignVCenter | Qt::AlignLeft,
                     Painter.fontMetrics().elidedText(Text_, Qt::ElideRight, TextArea.width()));
}

void TKeyStatusBar::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    WatchWindow();
    SetKeyStates(ReadKeyStates());
}

// Key events reach the top-level window once each before Qt hands them to the focus
// widget, so watching the window sees every key typed anywhere in it.
void TKeyStatusBar::WatchWindow() {
    QWindow* Handle = window()->windowHandle();
    // A repeated show finds the same handle and stops here, which avoids piling up destroyed
    // connections.
    if (!Handle || Handle == Watched_) return;
    if (Watched_) Watched_->removeEventFilter(this);
    Handle->installEventFilter(this);
    Watched_ = Handle;
    connect(Handle, &QObject::destroyed, this, [this, Handle] {
        // A window watched earlier keeps its connection; the test stops its destruction from
        // clearing the present one.
        if (Watched_ == Handle) Watched_ = nullptr;
    });
}

bool TKeyStatusBar::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != Watched_) return false;
    switch (Event->type()) {
    case QEvent::KeyPress: {
        const auto* Key = static_cast<QKeyEvent*>(Event);
        // Auto-repeat is left out so that holding the key down toggles the mode once.
        if (Key->key() == Qt::Key_Insert && !Key->isAutoRepeat()) {
            Insert_ = !Insert_;
            update();
        }
        SetKeyStates(ReadKeyStates());
        break;
    }
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
        SetKeyStates(ReadKeyStates());
        break;
    default:
        break;
    }
    return false;
}

}  // namespace quorvel
