#include "Banner.h"

#include <QLinearGradient>
#include <QPainter>

namespace quorvel {

TBanner::TBanner(QWidget* Parent) : QWidget(Parent) {
    setEnabled(false);
    setFocusPolicy(Qt::NoFocus);
}

void TBanner::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    // A summer sky: pale blue above fading to a warm light sand, with a soft bright
    // band where a ribbon's tab row would be.
    QLinearGradient Sky(0, 0, 0, height());
    Sky.setColorAt(0.0, QColor(0xDD, 0xEE, 0xFB));
    Sky.setColorAt(0.28, QColor(0xF4, 0xF9, 0xFE));
    Sky.setColorAt(0.7, QColor(0xF9, 0xF6, 0xE4));
    Sky.setColorAt(1.0, QColor(0xEC, 0xE3, 0xC2));
    Painter.fillRect(rect(), Sky);
    QLinearGradient Glow(0, 0, width(), 0);
    Glow.setColorAt(0.0, QColor(255, 255, 255, 0));
    Glow.setColorAt(0.55, QColor(255, 255, 255, 110));
    Glow.setColorAt(1.0, QColor(255, 236, 170, 90));
    Painter.fillRect(rect(), Glow);
    Painter.setPen(QColor(0xC8, 0xBA, 0x8C));
    Painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}

}  // namespace quorvel
