// The main window: the banner, the property sheet, the live preview BarCode1, the redraw
// picture with its sheet, the print sheet, the bottom button bar and the status bar.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

class QColorDialog;
class QFileDialog;
class QFontDialog;
class QLabel;
class QMenu;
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
    /// The preview's context menu: the symbol copied as a quorvel-cli command, as SVG and
    /// as PNG.
    QMenu* mnuPreview;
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
    /// What is wrong with Data as the control's type takes it, in Chinese: why it is
    /// refused, or the first thing its symbol would leave out, change or miss; empty when
    /// nothing is.
    QString DataFinding(const QString& Data) const;
    /// The status bar's text panel names Finding at every change of the data or the
    /// settings, whatever the panel showed (print news too); no finding clears a finding
    /// that is shown, and print news stays.
    void ShowFinding(const QString& Finding);
    void PropEditGetPickList(TValueSheet& Sender, const QString& KeyName, QStringList& Values);
    void PropEditDrawCell(TValueSheet& Sender, int ACol, int ARow, const QRect& Rect, QPainter& Painter);
    void PropEditSelectCell(TValueSheet& Sender, int ACol, int ARow, bool& CanSelect);

    void DrawEditGetPickList(TValueSheet& Sender, const QString& KeyName, QStringList& Values);
    void DrawEditStringsChange(QObject* Sender);
    void btnDrawClick(QObject* Sender);
    void btn_savepicClick(QObject* Sender);
    void btn_copyClick(QObject* Sender);

    /// Opens the preview's menu at At, a place on the preview.
    void BarCode1ContextPopup(QObject* Sender, const QPoint& At);
    void mnuCopyCommandClick(QObject* Sender);
    void mnuCopySvgClick(QObject* Sender);
    void mnuCopyPngClick(QObject* Sender);

    void PrinEditGetPickList(TValueSheet& Sender, const QString& KeyName, QStringList& Values);
    void PrinEditStringsChange(QObject* Sender);
    void btnPrintClick(QObject* Sender);
    /// Prints the preview's symbol on one page of the default printer, as the print sheet
    /// says, and follows the job.
    void PrintPage();

protected:
    void closeEvent(QCloseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void CreateControls();
    void FitMinimumToScreen();
    /// The window frame's extent beyond the window, once the window manager has put it there.
    QSize FrameExtent() const;
    void ConnectHandlers();
    void ConnectPropSheet();
    static QStringList PropKeys();
    static QStringList PrinKeys();
    QString ProgramFolder_;
    QSize FittedFrame_;     // the frame FitMinimumToScreen left room for
    QString ShownFinding_;  // the finding in the text panel, empty when none is
};

}  // namespace quorvel
