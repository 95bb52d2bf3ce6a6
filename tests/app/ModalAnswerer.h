// Answers the modal dialogs that the code under test opens, from a timer, so that no
// test ever waits on a dialog: one step per dialog, in the order they appear. A dialog
// beyond the steps is recorded and closed, so that it shows up as a failure, not a hang.
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>

// Qt strings in failure messages as text.
inline void PrintTo(const QString& Text, std::ostream* Out) { *Out << '"' << Text.toStdString() << '"'; }

namespace quorvel::test {

struct SeenDialog {
    QString Class;  // the dialog's class name
    QString Title;
    QString Text;   // a message box's text
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> Buttons;
};

class ModalAnswerer {
public:
    using Step = std::function<void(QWidget* Dialog)>;

    explicit ModalAnswerer(std::vector<Step> Steps = {}) : Steps_(std::move(Steps)) {
        QObject::connect(&Timer_, &QTimer::timeout, [this] { Poll(); });
        Timer_.start(5);
    }

    std::vector<SeenDialog> Seen;

private:
    void Poll() {
        QWidget* Dialog = QApplication::activeModalWidget();
        if (!Dialog || !Dialog->isVisible()) return;
        if (Dialog == Current_) {
            // A step that did not end its dialog: close it rather than hang the test.
            if (Since_.elapsed() > StuckMs) {
                Seen.push_back({QStringLiteral("(stuck) ") + Seen.back().Class, Dialog->windowTitle(), {}, {}, {}});
                Dialog->close();
                Current_ = nullptr;
            }
            return;
        }
        Current_ = Dialog;
        Since_.start();
        SeenDialog Record{QString::fromLatin1(Dialog->metaObject()->className()), Dialog->windowTitle(), {}, {}, {}};
        if (auto* Box = qobject_cast<QMessageBox*>(Dialog)) {
            Record.Text = Box->text();
            Record.Icon = Box->icon();
            for (QAbstractButton* Button : Box->buttons()) Record.Buttons.push_back(Box->standardButton(Button));
        }
        Seen.push_back(Record);
        if (Next_ < Steps_.size()) {
            Steps_[Next_++](Dialog);
        } else {
            QMetaObject::invokeMethod(Dialog, [Dialog] { Dialog->close(); }, Qt::QueuedConnection);
        }
    }

    static constexpr int StuckMs = 3000;
    std::vector<Step> Steps_;
    std::size_t Next_ = 0;
    QElapsedTimer Since_;
    QPointer<QWidget> Current_;
    QTimer Timer_;
};

// The actions run from the event loop, not inside the timer, so that a dialog they
// open in turn is answered too.

/// Presses Button of a message box.
inline ModalAnswerer::Step Press(QMessageBox::StandardButton Button) {
    return [Button](QWidget* Dialog) {
        QMetaObject::invokeMethod(Dialog, [Dialog, Button] {
            auto* Box = qobject_cast<QMessageBox*>(Dialog);
            if (QAbstractButton* Target = Box ? Box->button(Button) : nullptr)
                Target->click();
            else
                Dialog->close();
        }, Qt::QueuedConnection);
    };
}

/// Types Key into the dialog.
inline ModalAnswerer::Step Type(Qt::Key Key) {
    return [Key](QWidget* Dialog) {
        QMetaObject::invokeMethod(Dialog, [Dialog, Key] { QTest::keyClick(Dialog, Key); }, Qt::QueuedConnection);
    };
}

/// Chooses Path in a file dialog and confirms it.
inline ModalAnswerer::Step SaveAs(const QString& Path) {
    return [Path](QWidget* Dialog) {
        QMetaObject::invokeMethod(Dialog, [Dialog, Path] {
            auto* Files = qobject_cast<QFileDialog*>(Dialog);
            auto* Name = Files ? Files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
            if (Name) {
                // As a user would: go to the folder, type the name, confirm.
                Files->setDirectory(QFileInfo(Path).absolutePath());
                Name->setText(QFileInfo(Path).fileName());
                static_cast<QDialog*>(Files)->accept();
            } else {
                Dialog->close();
            }
        }, Qt::QueuedConnection);
    };
}

/// Runs Action on the dialog, then closes it unless Action did.
inline ModalAnswerer::Step Inspect(std::function<void(QWidget*)> Action) {
    return [Action](QWidget* Dialog) {
        QMetaObject::invokeMethod(Dialog, [Dialog, Action] {
            QPointer<QWidget> Alive(Dialog);
            Action(Dialog);
            if (Alive && Alive->isVisible()) Alive->close();
        }, Qt::QueuedConnection);
    };
}

inline void PrintTo(const SeenDialog& Dialog, std::ostream* Out) {
    *Out << Dialog.Class.toStdString() << " \"" << Dialog.Title.toStdString() << "\": "
         << Dialog.Text.toStdString();
}

}  // namespace quorvel::test
