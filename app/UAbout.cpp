#include "UAbout.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "Anchors.h"
#include "ErrorBox.h"
#include "Shell.h"

namespace quorvel {

namespace {

QPlainTextEdit* ReadOnlyText(QWidget* Parent, const QRect& Place, const QString& Text) {
    auto* Memo = new QPlainTextEdit(Text, Parent);
    Memo->setGeometry(Place);
    Memo->setReadOnly(true);
    Memo->setFrameShape(QFrame::NoFrame);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette Colours = Memo->palette();
    Colours.setColor(QPalette::Base, Parent->palette().color(QPalette::Window));
    Memo->setPalette(Colours);
    return Memo;
}

}  // namespace

TfrmAbout::TfrmAbout(QWidget* Owner) : QDialog(Owner) {
    // A dialog with a title and a close button only. Qt asks no more of the window manager
    // than that, but some draw their own buttons all the same (changeEvent).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("关于我们"));
    QFont Font(QStringLiteral("宋体"));
    Font.setPixelSize(12);
    setFont(Font);
    setFixedSize(449, 277);

    mmo2 = ReadOnlyText(this, {16, 8, 417, 65},
                        QStringLiteral("关于我们：\n"
                                       "Brantvik是专业的条码产品技术公司、国内领先的条码产品供应商，"
                                       "为包括特大型企业在内的众多客户提供条码产品、解决方案与服务。"));
    mmo1 = ReadOnlyText(this, {16, 80, 417, 89},
                        QStringLiteral("我们的产品涵盖条码打印、条码识读、数据采集和标签耗材，"
                                       "并提供条码软件与系统集成服务。"
                                       "欢迎访问公司网站，了解更多产品与服务信息。"));

    lbl1 = new QLabel(QStringLiteral("公司网站："), this);
    lbl1->move(16, 184);
    lbl1->adjustSize();

    const QString Url = MakerUrl();
    cxhyprlnkdt1 = new QLabel(this);
    cxhyprlnkdt1->setGeometry(81, 181, 200, 21);
    cxhyprlnkdt1->setText(Url.isEmpty() ? QString()
                                        : QStringLiteral("<a href=\"%1\">%1</a>").arg(Url.toHtmlEscaped()));
    cxhyprlnkdt1->setTextFormat(Qt::RichText);
    cxhyprlnkdt1->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    cxhyprlnkdt1->setOpenExternalLinks(false);
    cxhyprlnkdt1->setCursor(Qt::PointingHandCursor);
    cxhyprlnkdt1->setFocusPolicy(Qt::TabFocus);
    connect(cxhyprlnkdt1, &QLabel::linkActivated, this,
            [](const QString& Link) { Guarded([&] { OpenWebAddress(Link); }); });

    btn1 = new QPushButton(QStringLiteral("确  定"), this);
    btn1->setGeometry(320, 240, 75, 25);
    btn1->setDefault(true);
    connect(btn1, &QPushButton::clicked, this, [this] { Guarded([&] { btn1Click(btn1); }); });

    setTabOrder(mmo2, mmo1);
    setTabOrder(mmo1, cxhyprlnkdt1);
    setTabOrder(cxhyprlnkdt1, btn1);

    // On the desktop like the main window, not over it as dialogs are by default.
    CentreOnDesktop(*this, Owner);
}

void TfrmAbout::btn1Click(QObject*) { close(); }

void TfrmAbout::changeEvent(QEvent* Event) {
    QDialog::changeEvent(Event);
    if (Event->type() != QEvent::WindowStateChange || !isMinimized()) return;
    // Openbox gives every dialog minimise and maximise buttons whatever the hints say (a
    // fixed size makes the second do nothing), and minimises the main window with a dialog
    // of its own: both would vanish, the main window waiting on a dialog no one sees. The
    // About window is no window to put away: it comes back at once, and its owner with it.
    QMetaObject::invokeMethod(this, [this] {
        for (QWidget* Window : {static_cast<QWidget*>(this), parentWidget() ? parentWidget()->window() : nullptr})
            if (Window && Window->isMinimized()) Window->setWindowState(Window->windowState() & ~Qt::WindowMinimized);
        activateWindow();
    }, Qt::QueuedConnection);
}

}  // namespace quorvel
