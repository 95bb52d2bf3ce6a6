// The main window: the banner, the property sheet, the live preview BarCode1, the redraw
// picture with its sheet, the print sheet, the bottom button bar and the status bar.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QColorDialog;
class QFileDialog;
class QFontDialog;
class QLabel;
class QPainter;
class QPushButton;
class QRect;
class QShowEvent;

namespace quorvel {

class TBanner;
class TBarCode;
class TKeyStatusBar;
class TPanel;
class TPictureBox;
class TPrintWatch;
class TValueSheet;

class TfrmMain : public QWidget {
public:
    /// ProgramFolder holds the background picture; empty means the executable's folder.
    explicit TfrmMain(const QString& ProgramFolder = QString(), QWidget* Parent = nullptr);

    TBanner* dxrbn1;
    QLabel* cxlbl1;
    QLabel* cxlbl2;
    QWidget* pnl1;
    QWidget* pnl3;
    TValueSheet* PropEdit;
    QWidget* pnl4;
    TPanel* pnl5;
    TBarCode* BarCode1;
    TPanel* pnl6;
    TPictureBox* imgDraw;
    TValueSheet* PrinEdit;
    QPushButton* btnPrint;
    TValueSheet* DrawEdit;
    QPushButton* btnDraw;
    QWidget* pnl2;
    QPushButton* btn_savepic;
    QPushButton* btn_clear;
    QPushButton* btn_copy;
    QPushButton* btn_about;
    QPushButton* btn_exit;
    TKeyStatusBar* dxstsbr1;
    QColorDialog* SelColor;
    QFontDialog* SelFont;
    QFileDialog* dlg1;
    /// Follows each print job through the print system and reports it in the status bar.
    TPrintWatch* PrintWatch;

    /// Flags that keep a sheet's change handler from acting on the program's own writes.
    bool PropEditFilling = false;
    bool DrawEditUpdating = false;
    bool PrinEditUpdating = false;

    /// The background picture of the redraw: Back.bmp in the program's folder.
    QString BackgroundFile() const;

    void FormCreate(QObject* Sender);
    void FormCloseQuery(QObject* Sender, bool& CanClose);
    void FormShow(QObject* Sender);
    void btn_clearClick(QObject* Sender);
    void btn_aboutClick(QObject* Sender);
    void btn_exitClick(QObject* Sender);

    void PropEditStringsChange(QObject* Sender);
    /// The status bar's text panel names the first thing wrong with the control's data
    /// (what its symbol would leave out, change or miss), and is cleared of it once the
    /// data is right; print news stays until a finding takes its place.
    void ShowDataFinding();
    void PropEditGetPickList(TValueSheet& Sender, const QString& KeyName, QStringList& Values);
    void PropEditDrawCell(TValueSheet& Sender, int ACol, int ARow, const QRect& Rect, QPainter& Painter);
    void PropEditSelectCell(TValueSheet& Sender, int ACol, int ARow, bool& CanSelect);

    void DrawEditGetPickList(TValueSheet& Sender, const QString& KeyName, QStringList& Values);
    void DrawEditStringsChange(QObject* Sender);
    void btnDrawClick(QObject* Sender);
    void btn_savepicClick(QObject* Sender);
    void btn_copyClick(QObject* Sender);

    void PrinEditGetPickList(TValueSheet& Sender, const QString& KeyName, QStringList& Values);
    void PrinEditStringsChange(QObject* Sender);
    void btnPrintClick(QObject* Sender);

protected:
    void closeEvent(QCloseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    void CreateControls();
    void ConnectHandlers();
    void ConnectPropSheet();
    static QStringList PropKeys();
    static QStringList PrinKeys();
    QString ProgramFolder_;
    QString ShownFinding_;  // the finding in the text panel, empty when none is
};

}  // namespace quorvel
