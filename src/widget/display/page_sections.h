#pragma once

// The parts a module's form page and home page are laid out with: a section card with its
// heading, and a count banner the whole of which is one button.

#include "widget/display/display_components.h"

#include <QString>

class QFrame;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace widget {

//! A section of a form page: a card on the surface colour with the outline, corners rounded by
//! 12, named `name` (its style names it).
QFrame *sectionCard(const QString &name, QWidget *parent = nullptr);
//! A section's heading: the material icon in the primary colour and the title in bold.
QHBoxLayout *sectionTitle(const QString &icon, const QString &title, QWidget *parent);
//! A banner the whole of which is one flat button named `name`: a home page's count that opens
//! what it counts. The banner itself takes no mouse events.
QPushButton *tappableBanner(const QString &title, IconData icon, SBanner::Options options,
                            const QString &name, QWidget *parent = nullptr);

} // namespace widget
