// The About window: who makes the program, the maker's web site, and an OK button.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quorvel {

class TfrmAbout : public QDialog {
public:
    explicit TfrmAbout(QWidget* Owner);

    QPlainTextEdit* mmo2;
    QPlainTextEdit* mmo1;
    QLabel* lbl1;
    QLabel* cxhyprlnkdt1;  // the web address; a click opens it
    QPushButton* btn1;

    void btn1Click(QObject* Sender);

protected:
    void changeEvent(QEvent* Event) override;
};

}  // namespace quorvel
