// The status bar: a keyboard-state panel (Caps Lock, Num Lock, Scroll Lock, insert or
// overwrite) and a text panel for news that needs no box. The lock states come from the X server when there is one;
// the Insert key toggles insert and overwrite.
#pragma once

#include <QString>
#include <QWidget>

namespace quorvel {

struct TKeyStates {
    bool CapsLock = false;
    bool NumLock = false;
    bool ScrollLock = false;
    friend bool operator==(const TKeyStates&, const TKeyStates&) = default;
};

/// The lock states of the keyboard; all off where they cannot be read.
TKeyStates ReadKeyStates();

class TKeyStatusBar : public QWidget {
public:
    explicit TKeyStatusBar(QWidget* Parent);

    TKeyStates KeyStates() const { return States_; }
    void SetKeyStates(const TKeyStates& States);
    bool InsertMode() const { return Insert_; }

    /// The captions of the keyboard panel in order: CAPS, NUM, SCRL, then INS or OVR.
    QStringList KeyCaptions() const;
    /// The text panel: what became of the last print job.
    QString Text() const { return Text_; }
    void SetText(const QString& Text);

    /// Where each caption of the keyboard panel is drawn, in KeyCaptions order.
    QRect CaptionRect(int Index) const;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void WatchWindow();

    TKeyStates States_;
    bool Insert_ = true;
    QString Text_;
    QObject* Watched_ = nullptr;
};

}  // namespace quorvel
