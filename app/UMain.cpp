#include "UMain.h"

#include <QApplication>
#include <iterator>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMimeData>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "Anchors.h"
#include "Banner.h"
#include "ErrorBox.h"
#include "KeyStatusBar.h"
#include "MyFunc.h"
#include "PictureBox.h"
#include "PictureFile.h"
#include "PrintWatch.h"
#include "QtCanvas.h"
#include "SheetText.h"
#include "Shell.h"
#include "SymbolCopy.h"
#include "UAbout.h"
#include "ValueSheet.h"
#include "pBarCode.h"

namespace quorvel {

namespace {

// The client area at design size; every place below is in it.
constexpr QSize DesignClient(774, 501);

// Keys of the redraw sheet, in row order.
const QString DrawLeft = QStringLiteral("左边距");
const QString DrawTop = QStringLiteral("上边距");
const QString DrawBarHeight = QStringLiteral("条码高度");
const QString DrawSlant = QStringLiteral("斜度");
const QString DrawBackground = QStringLiteral("背景");

const QString TrueText = QStringLiteral("True");
const QString FalseText = QStringLiteral("False");

QWidget* PlainPanel(QWidget* Parent, const QRect& Place, bool White) {
    auto* Panel = new QWidget(Parent);
    Panel->setGeometry(Place);
    if (White) {
        Panel->setAutoFillBackground(true);
        QPalette Colours = Panel->palette();
        Colours.setColor(QPalette::Window, Qt::white);
        Panel->setPalette(Colours);
    }
    return Panel;
}

TPanel* FramePanel(QWidget* Parent, const QRect& Place) {
    auto* Panel = new TPanel(Parent);
    Panel->setGeometry(Place);
    Panel->SetBevelOuter(bvRaised);
    Panel->SetBevelInner(bvLowered);
    Panel->SetBorderWidth(5);
    return Panel;
}

QPushButton* Button(QWidget* Parent, const QString& Caption, const QRect& Place) {
    auto* Result = new QPushButton(Caption, Parent);
    Result->setGeometry(Place);
    // Enter presses the button that has the keyboard, as Space does; outside a dialog Qt
    // leaves that to buttons marked so.
    Result->setAutoDefault(true);
    return Result;
}

QLabel* BannerLabel(QWidget* Parent, const QString& Caption, QPoint Place, int PixelSize) {
    auto* Label = new QLabel(Caption, Parent);
    QFont Font(QStringLiteral("微软雅黑"));
    Font.setPixelSize(PixelSize);
    Font.setBold(true);
    Label->setFont(Font);
    Label->move(Place);
    Label->adjustSize();
    return Label;
}

TValueSheet* Sheet(QWidget* Parent, const QString& Title, const QStringList& Keys, const QRect& Place,
                   int KeyWidth, int ValueWidth) {
    auto* Result = new TValueSheet(Parent, Title, QStringLiteral("值"), Keys);
    Result->setGeometry(Place);
    Result->setColumnWidth(0, KeyWidth);
    Result->setColumnWidth(1, ValueWidth);
    return Result;
}

}  // namespace

TfrmMain::TfrmMain(const QString& ProgramFolder, QWidget* Parent)
    : QWidget(Parent),
      ProgramFolder_(ProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : ProgramFolder) {
    setWindowTitle(ApplicationTitle());
    QFont Font(QStringLiteral("宋体"));
    Font.setPixelSize(12);
    setFont(Font);
    resize(DesignClient);
    setMinimumSize(DesignClient);
    CreateControls();
    ConnectHandlers();
    // An error while the window is created is shown like any other; the window is
    // still created and shown.
    Guarded([this] { FormCreate(this); });
}

void TfrmMain::CreateControls() {
    dxrbn1 = new TBanner(this);
    dxrbn1->setGeometry(0, 0, 774, 93);
    SetAnchors(dxrbn1, akLeft | akTop | akRight);
    cxlbl1 = BannerLabel(this, QStringLiteral("Brantvik"), {32, 16}, 20);
    cxlbl2 = BannerLabel(this, QStringLiteral("国内领先条码产品供应商"), {112, 48}, 19);

    pnl1 = PlainPanel(this, {0, 93, 774, 347}, true);
    SetAnchors(pnl1, akLeft | akTop | akRight | akBottom);
    pnl3 = PlainPanel(pnl1, {0, 0, 185, 347}, false);
    SetAnchors(pnl3, akLeft | akTop | akBottom);
    PropEdit = Sheet(pnl3, QStringLiteral("属性"), PropKeys(), {0, 0, 185, 347}, 79, 83);
    SetAnchors(PropEdit, akLeft | akTop | akRight | akBottom);

    pnl4 = PlainPanel(pnl1, {185, 0, 589, 347}, true);
    SetAnchors(pnl4, akLeft | akTop | akRight | akBottom);
    pnl5 = FramePanel(pnl4, {8, 8, 401, 137});
    SetAnchors(pnl5, akLeft | akTop | akRight);
    BarCode1 = new TBarCode(pnl5);
    BarCode1->setGeometry(20, 20, 357, 101);
    BarCode1->SetModul(1);
    BarCode1->SetRatio(2);
    BarCode1->SetTextShow(tsBarCode);
    BarCode1->SetBevelInner(bvLowered);
    TFontSpec BarFont;
    BarFont.Name = "Courier New";
    BarFont.PixelSize = 12;
    BarCode1->SetFont(BarFont);
    // A repaint asked for by the window system cannot raise; its error comes here.
    BarCode1->OnPaintError = [](TPanel&, const QString& Message) { ShowErrorBox(Message); };

    pnl6 = FramePanel(pnl4, {8, 152, 401, 185});
    SetAnchors(pnl6, akLeft | akTop | akRight | akBottom);
    imgDraw = new TPictureBox(pnl6);
    imgDraw->setGeometry(16, 16, 369, 153);

    PrinEdit = Sheet(pnl4, QStringLiteral("打印属性"),
                     PrinKeys(), {424, 4, 153, 109}, 73, 57);
    SetAnchors(PrinEdit, akTop | akRight);
    btnPrint = Button(pnl4, QStringLiteral("打  印"), {464, 120, 75, 25});
    SetAnchors(btnPrint, akTop | akRight);
    DrawEdit = Sheet(pnl4, QStringLiteral("重绘属性"),
                     {DrawLeft, DrawTop, DrawBarHeight, DrawSlant, DrawBackground}, {424, 152, 153, 153}, 73, 74);
    SetAnchors(DrawEdit, akTop | akRight | akBottom);
    btnDraw = Button(pnl4, QStringLiteral("重  绘"), {458, 312, 75, 25});
    SetAnchors(btnDraw, akRight | akBottom);

    pnl2 = PlainPanel(this, {0, 440, 774, 41}, false);
    SetAnchors(pnl2, akLeft | akRight | akBottom);
    btn_savepic = Button(pnl2, QStringLiteral("保存图片"), {32, 8, 75, 25});
    btn_clear = Button(pnl2, QStringLiteral("清  除"), {120, 8, 75, 25});
    btn_copy = Button(pnl2, QStringLiteral("复  制"), {216, 8, 75, 25});
    btn_about = Button(pnl2, QStringLiteral("关  于"), {312, 8, 75, 25});
    btn_exit = Button(pnl2, QStringLiteral("退  出"), {648, 8, 75, 25});
    btn_exit->setMinimumWidth(75);
    SetAnchors(btn_exit, akTop | akRight);

    dxstsbr1 = new TKeyStatusBar(this);
    dxstsbr1->setGeometry(0, 481, 774, 20);
    SetAnchors(dxstsbr1, akLeft | akRight | akBottom);

    SelColor = new QColorDialog(this);
    SelFont = new QFontDialog(this);
    dlg1 = new QFileDialog(this);
    dlg1->setAcceptMode(QFileDialog::AcceptSave);
    dlg1->setFileMode(QFileDialog::AnyFile);
    dlg1->setNameFilter(QStringLiteral("Bitmaps (*.bmp)"));
    // The dialog's own question before replacing a file looks at the name with its
    // extension; Qt's dialog is used everywhere so that this question is always asked.
    dlg1->setDefaultSuffix(QStringLiteral("bmp"));
    dlg1->setOption(QFileDialog::DontUseNativeDialog);

    // The preview takes the keyboard when clicked, so that the menu key opens its menu;
    // Tab passes it by.
    BarCode1->setFocusPolicy(Qt::ClickFocus);
    BarCode1->setContextMenuPolicy(Qt::CustomContextMenu);
    mnuPreview = new QMenu(this);
    const auto MenuItem = [this](const QString& Caption, void (TfrmMain::*Handler)(QObject*)) {
        QAction* Item = mnuPreview->addAction(Caption);
        connect(Item, &QAction::triggered, this, [this, Item, Handler] { Guarded([&] { (this->*Handler)(Item); }); });
    };
    MenuItem(QStringLiteral("复制为 quorvel-cli 命令"), &TfrmMain::mnuCopyCommandClick);
    MenuItem(QStringLiteral("复制为 SVG 图片"), &TfrmMain::mnuCopySvgClick);
    MenuItem(QStringLiteral("复制为 PNG 图片"), &TfrmMain::mnuCopyPngClick);

    PrintWatch = new TPrintWatch(this);
    PrintWatch->OnNews = [this](const TJobNews& News) { dxstsbr1->SetText(JobNewsText(News)); };

    // Tab follows the layout: the sheets with their buttons from the top, then the bar.
    QWidget* const TabChain[] = {PropEdit, PrinEdit, btnPrint, DrawEdit, btnDraw,
                                 btn_savepic, btn_clear, btn_copy, btn_about, btn_exit};
    for (std::size_t I = 1; I < std::size(TabChain); ++I) setTabOrder(TabChain[I - 1], TabChain[I]);
}

void TfrmMain::ConnectHandlers() {
    auto OnClick = [this](QPushButton* Control, void (TfrmMain::*Handler)(QObject*)) {
        connect(Control, &QPushButton::clicked, this,
                [this, Control, Handler] { Guarded([&] { (this->*Handler)(Control); }); });
    };
    OnClick(btnPrint, &TfrmMain::btnPrintClick);
    OnClick(btnDraw, &TfrmMain::btnDrawClick);
    OnClick(btn_savepic, &TfrmMain::btn_savepicClick);
    OnClick(btn_clear, &TfrmMain::btn_clearClick);
    OnClick(btn_copy, &TfrmMain::btn_copyClick);
    OnClick(btn_about, &TfrmMain::btn_aboutClick);
    OnClick(btn_exit, &TfrmMain::btn_exitClick);
    ConnectPropSheet();
    connect(BarCode1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& At) { Guarded([&] { BarCode1ContextPopup(BarCode1, At); }); });

    DrawEdit->OnGetPickList = [this](TValueSheet& Sender, const QString& Key, QStringList& Values) {
        DrawEditGetPickList(Sender, Key, Values);
    };
    DrawEdit->OnStringsChange = [this](TValueSheet& Sender) { DrawEditStringsChange(&Sender); };
    PrinEdit->OnGetPickList = [this](TValueSheet& Sender, const QString& Key, QStringList& Values) {
        PrinEditGetPickList(Sender, Key, Values);
    };
    PrinEdit->OnStringsChange = [this](TValueSheet& Sender) { PrinEditStringsChange(&Sender); };
}

QSize TfrmMain::FrameExtent() const {
    // Qt gives the frame's geometry as empty for a moment while the window manager takes
    // the window over: that is no frame.
    const QRect Outer = frameGeometry();
    return Outer.contains(geometry()) ? Outer.size() - geometry().size() : QSize(0, 0);
}

void TfrmMain::FitMinimumToScreen() {
    // The design size is the least the window takes, unless the screen is smaller (a
    // small one, or a large scale factor): then the window and its frame fit the screen,
    // and the anchored controls give up the room as they take it when the window grows.
    const QScreen* Screen = screen();
    if (!Screen) return;
    if (const QSize Frame = FrameExtent(); !Frame.isNull()) FittedFrame_ = Frame;
    const QSize Room = Screen->availableGeometry().size() - FittedFrame_;
    const QSize Least = DesignClient.boundedTo(Room);
    setMinimumSize(Least);
    if (size() == size().boundedTo(Room)) return;
    // Placed for its design size, it would now stand partly off the screen.
    resize(size().boundedTo(Room).expandedTo(Least));
    CentreOnDesktop(*this);
}

bool TfrmMain::eventFilter(QObject* Watched, QEvent* Event) {
    // The window manager puts its frame around the window after it is shown; Qt learns its
    // size in between, and no event says so. The frame's room is taken from the screen at
    // the window's next events once it is known: shown, moved, resized or activated.
    if (Watched == windowHandle() && isVisible()) {
        switch (Event->type()) {
        case QEvent::Expose:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::FocusIn:
            if (const QSize Frame = FrameExtent(); !Frame.isNull() && Frame != FittedFrame_) FitMinimumToScreen();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

QString TfrmMain::BackgroundFile() const { return QDir(ProgramFolder_).filePath(QStringLiteral("Back.bmp")); }

void TfrmMain::FormCreate(QObject*) {
    PrinEditStringsChange(PrinEdit);
    DrawEditStringsChange(DrawEdit);
}

void TfrmMain::closeEvent(QCloseEvent* Event) {
    bool CanClose = true;
    if (!Guarded([&] { FormCloseQuery(this, CanClose); })) CanClose = false;
    if (CanClose)
        Event->accept();
    else
        Event->ignore();
}

void TfrmMain::FormCloseQuery(QObject*, bool& CanClose) {
    if (ConfirmDlg(QStringLiteral("确定退出吗？")))
        OpenWebAddress(MakerUrl());
    else
        CanClose = false;
}

void TfrmMain::btn_clearClick(QObject*) {
    BarCode1->SetBarCode(QString());
    // No data has nothing wrong with it: the finding of the data cleared goes with it.
    ShowFinding(DataFinding(BarCode1->BarCode()));
}

void TfrmMain::btn_aboutClick(QObject*) {
    TfrmAbout About(this);
    About.exec();
}

void TfrmMain::btn_exitClick(QObject*) { close(); }

void TfrmMain::DrawEditGetPickList(TValueSheet&, const QString& KeyName, QStringList& Values) {
    if (KeyName == DrawBackground) Values << TrueText << FalseText;
}

void TfrmMain::DrawEditStringsChange(QObject* Sender) {
    if (DrawEditUpdating) return;
    DrawEditUpdating = true;
    if (DrawEdit->Value(DrawBackground) != FalseText) DrawEdit->SetValue(DrawBackground, TrueText);
    DrawEdit->SetValue(DrawLeft, IntToStr(StrToIntDef(DrawEdit->Value(DrawLeft), 10)));
    DrawEdit->SetValue(DrawTop, IntToStr(StrToIntDef(DrawEdit->Value(DrawTop), 10)));
    DrawEdit->SetValue(DrawBarHeight, IntToStr(StrToIntDef(DrawEdit->Value(DrawBarHeight), 50)));
    DrawEdit->SetValue(DrawSlant, FloatToStr(StrToFloatDef(DrawEdit->Value(DrawSlant), 0)));
    DrawEditUpdating = false;
    btnDrawClick(Sender);
}

void TfrmMain::btnDrawClick(QObject*) {
    TBusyScope Busy(btnDraw);
    // The screen shows whatever the picture holds when the redraw ends, also after an error.
    struct Repaint {
        QWidget* Image;
        ~Repaint() { Image->update(); }
    } Show{imgDraw};

    {
        QImage& Picture = imgDraw->Picture();
        QPainter Painter(&Picture);
        Painter.setPen(QPen(Qt::black, 0));
        Painter.setBrush(Qt::white);
        Painter.drawRect(Picture.rect().adjusted(0, 0, -1, -1));
    }
    if (DrawEdit->Value(DrawBackground) == TrueText) imgDraw->LoadFromFile(BackgroundFile());
    const int Top = StrToIntDef(DrawEdit->Value(DrawTop), 0);
    const int BarHeight = StrToIntDef(DrawEdit->Value(DrawBarHeight), 0);
    const double Slant = StrToFloatDef(DrawEdit->Value(DrawSlant), 0);
    const int Left = StrToIntDef(DrawEdit->Value(DrawLeft), 0);
    imgDraw->DrawOver([&](QPainter& Painter) {
        QtCanvas Surface(Painter);
        BarCode1->DrawOnCanvas(Surface, Left, Top, BarHeight, Slant);
    });
}

void TfrmMain::btn_savepicClick(QObject* Sender) {
    TBusyScope Busy(qobject_cast<QWidget*>(Sender));
    if (const QString Folder = LastPictureFolder(); QFileInfo(Folder).isDir()) dlg1->setDirectory(Folder);
    if (dlg1->exec() != QDialog::Accepted || dlg1->selectedFiles().isEmpty()) return;
    const QString Chosen = dlg1->selectedFiles().front();
    const QString Target = PictureFileName(Chosen);
    // The dialog asked about the name it returned; a name that got ".bmp" only now is
    // asked about here.
    if (Target != Chosen && QFileInfo::exists(Target) &&
        QMessageBox::warning(this, dlg1->windowTitle(),
                             QStringLiteral("%1 已存在。\n要替换它吗？").arg(QFileInfo(Target).fileName()),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    SavePictureFile(imgDraw->Picture(), Target);
    // The next save starts where this one went; a folder that refused the file does not.
    RememberPictureFolder(QFileInfo(Target).absolutePath());
}

void TfrmMain::btn_copyClick(QObject* Sender) {
    TBusyScope Busy(qobject_cast<QWidget*>(Sender));
    // Copying reports success only; a failure ends it silently.
    try {
        // The picture for programs that take images, and the very BMP a save would write.
        auto* Data = new QMimeData;
        Data->setImageData(imgDraw->Picture());
        Data->setData(QStringLiteral("image/bmp"), PictureFileBytes(imgDraw->Picture()));
        QGuiApplication::clipboard()->setMimeData(Data);
        ShowMsgDlg(QStringLiteral("复制成功！"), 0);
    } catch (...) {
    }
}

void TfrmMain::BarCode1ContextPopup(QObject*, const QPoint& At) { mnuPreview->popup(BarCode1->mapToGlobal(At)); }

void TfrmMain::mnuCopyCommandClick(QObject*) {
    QGuiApplication::clipboard()->setText(
        ShellCommand(QStringList{QStringLiteral("quorvel-cli")} + CliArguments(*BarCode1, QStringLiteral("barcode.png"))));
}

void TfrmMain::mnuCopySvgClick(QObject*) {
    const QByteArray Svg = QByteArray::fromStdString(SymbolSvg(*BarCode1));
    auto* Data = new QMimeData;
    Data->setData(QStringLiteral("image/svg+xml"), Svg);
    // Text editors and terminals take the file's text.
    Data->setText(QString::fromUtf8(Svg));
    QGuiApplication::clipboard()->setMimeData(Data);
}

void TfrmMain::mnuCopyPngClick(QObject*) {
    const QByteArray Png = QByteArray::fromStdString(SymbolPng(*BarCode1));
    auto* Data = new QMimeData;
    // The file itself, and the picture for programs that take any image.
    Data->setData(QStringLiteral("image/png"), Png);
    Data->setImageData(QImage::fromData(Png, "PNG"));
    QGuiApplication::clipboard()->setMimeData(Data);
}

}  // namespace quorvel
