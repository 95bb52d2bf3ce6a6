// Anchored sides: a child keeps the distance of each anchored side to its parent's
// matching edge when the parent is resized. Left and right anchored: it grows in width;
// right only: it moves. The same for top and bottom.
#pragma once

#include <cstdint>

#include <QRect>
#include <QSize>

class QWidget;

namespace quorvel {

enum TAnchor : std::uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = std::uint8_t;

/// Where a child placed at Design in a parent of DesignParent size goes in a parent of
/// Parent size.
QRect AnchoredRect(const QRect& Design, const QSize& DesignParent, const QSize& Parent,
                   TAnchors Anchors);

/// Anchors Child by its current geometry and its parent's current size.
void SetAnchors(QWidget* Child, TAnchors Anchors);

/// Moves the top-level Window to the middle of the desktop of the screen it is on, or of
/// Owner's screen; a dialog so placed is not centred over its owner when shown.
void CentreOnDesktop(QWidget& Window, const QWidget* Owner = nullptr);

}  // namespace quorvel
