/*
 * Keeps child widgets in step with their parent's size and centres windows on a screen. SetAnchors
 * records a child's geometry and its parent's size in a keeper object that the parent owns. The
 * keeper filters the parent's resize events and works out each child anew from that record through
 * AnchoredRect. Resizing leaves the record unchanged, so shrinking a parent and growing it back
 * returns its children to where they were.
 */
#include "Anchors.h"

#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace quorvel {

QRect AnchoredRect(const QRect& Design, const QSize& DesignParent, const QSize& Parent,
                   TAnchors Anchors) {
    const int Dx = Parent.width() - DesignParent.width();
    const int Dy = Parent.height() - DesignParent.height();
    QRect Result = Design;
    // With the parent grown from 400 to 500, Dx is 100: a child at left 10 and 80 wide becomes 180
    // wide with both sides anchored, or moves to left 110 with akRight alone.
    if (Anchors & akRight) {
        if (Anchors & akLeft)
            Result.setWidth(Design.width() + Dx);
        else
            Result.moveLeft(Design.left() + Dx);
    }
    if (Anchors & akBottom) {
        if (Anchors & akTop)
            Result.setHeight(Design.height() + Dy);
        else
            Result.moveTop(Design.top() + Dy);
    }
    return Result;
}

namespace {

// Lives on one parent and places its anchored children after every resize.
class TAnchorKeeper : public QObject {
public:
    explicit TAnchorKeeper(QWidget* Parent) : QObject(Parent), Parent_(Parent) {
        Parent->installEventFilter(this);
    }

    void Add(QWidget* Child, TAnchors Anchors) {
        // Inserting under the same key replaces the entry, so anchoring a child again makes its
        // present geometry the new starting point.
        Children_.insert(Child, {Child, Child->geometry(), Parent_->size(), Anchors});
    }

    static TAnchorKeeper* Of(QWidget* Parent) {
        for (QObject* Object : Parent->children())
            if (auto* Keeper = dynamic_cast<TAnchorKeeper*>(Object)) return Keeper;
        return new TAnchorKeeper(Parent);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Watched == Parent_ && Event->type() == QEvent::Resize) {
            for (const Entry& Child : std::as_const(Children_))
                if (Child.Widget)
                    Child.Widget->setGeometry(
                        AnchoredRect(Child.Design, Child.DesignParent, Parent_->size(), Child.Anchors));
        }
        return false;
    }

private:
    struct Entry {
        // Turns null when the child is destroyed; its entry stays in the hash and the resize loop
        // skips it.
        QPointer<QWidget> Widget;
        QRect Design;
        QSize DesignParent;
        TAnchors Anchors = 0;
    };
    QWidget* Parent_;
    QHash<QWidget*, Entry> Children_;
};

}  // namespace

void SetAnchors(QWidget* Child, TAnchors Anchors) {
    if (QWidget* Parent = Child->parentWidget()) TAnchorKeeper::Of(Parent)->Add(Child, Anchors);
}

void CentreOnDesktop(QWidget& Window, const QWidget* Owner) {
    const QScreen* Screen = Owner ? Owner->screen() : Window.screen();
    if (!Screen) return;
    const QRect Desktop = Screen->availableGeometry();
    // A window is moved by its frame's corner; the frame is known once the window manager
    // has put it around the window, and is the window's own rectangle before that.
    Window.move(Desktop.center() - QRect(QPoint(), Window.frameGeometry().size()).center());
}

}  // namespace quorvel
