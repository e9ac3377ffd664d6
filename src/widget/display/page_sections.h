#pragma once

// The parts a module's form page and home page are laid out with: a section card with its
// heading, a count banner the whole of which is one button, a home page's row of them, and the
// introduction a home page shows under its counts.
// An entry page's frame around its sections: widget/layout/entry_page.h.

#include "widget/display/display_components.h"

#include <QColor>
#include <QList>
#include <QString>
#include <functional>

class QFrame;
class QHBoxLayout;
class QPushButton;
class QObject;
class QVBoxLayout;
class QWidget;

namespace widget {

class ResponsiveGridLayout;

//! A section of a form page: a card on the surface colour with the outline, corners rounded by
//! 12, named `name` (its style names it).
QFrame *sectionCard(const QString &name, QWidget *parent = nullptr);
//! A section's heading: the material icon in the primary colour and the title in bold.
QHBoxLayout *sectionTitle(const QString &icon, const QString &title, QWidget *parent);
//! A section card with its heading, laid out as a column 16 px inside its edges and 12 apart:
//! the heading row first (a page may add a mark at its end), the section's inputs after it.
struct TitledSection
{
    QFrame *card = nullptr;
    QVBoxLayout *column = nullptr;
    QHBoxLayout *title = nullptr;
};
TitledSection titledSection(const QString &name, const QString &icon, const QString &title);
//! A banner the whole of which is one flat button named `name`: a home page's count that opens
//! what it counts. The banner itself takes no mouse events.
QPushButton *tappableBanner(const QString &title, IconData icon, SBanner::Options options,
                            const QString &name, QWidget *parent = nullptr);

//! One count banner of a home page: the catalogue key of its title (also its button's name), its
//! count, its material icon, its colour, and the key a tap passes on.
struct CountBanner
{
    QString titleKey;
    qint64 count = 0;
    QString icon;
    QColor colour;
    QString reportKey;
};
//! A home page's count banners side by side, a third of the width each from the medium width
//! and one a line below it, each a `tappableBanner` showing its count in the local number form;
//! a tap calls `tapped` with the banner's `reportKey` while `context` lives.
ResponsiveGridLayout *countBannerRow(const QList<CountBanner> &banners, QObject *context,
                                     const std::function<void(const QString &reportKey)> &tapped);

//! One line of a home page's feature list: its material icon and colour, the catalogue keys of
//! its title and of the line under it.
struct FeatureLine
{
    QString icon;
    QColor colour;
    QString titleKey;
    QString aboutKey;
};
//! Lays out the introduction a home page shows under its counts in `card`, which the page names
//! and frames: the title and the hint (catalogue keys) centred, the title in the primary colour;
//! the module's icon at 96 px; the "sistem_ozellikleri" heading and the feature lines, each its
//! icon on a tile tinted in its colour beside its title and line, both wrapping.
void fillIntroduction(QFrame *card, const QString &titleKey, const QString &hintKey,
                      const QString &icon, const QList<FeatureLine> &features);

} // namespace widget
