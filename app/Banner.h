// The decorative banner across the top of the main window: a light painted gradient
// that takes no input; the window places its labels on it.
#pragma once

#include <QWidget>

namespace quorvel {

class TBanner : public QWidget {
public:
    explicit TBanner(QWidget* Parent);

protected:
    void paintEvent(QPaintEvent* Event) override;
};

}  // namespace quorvel
