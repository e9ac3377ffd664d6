/*
 * Builds the cards, headings, banners and feature lines of form and home pages out of the labels
 * of page_parts. titledSection puts a sectionTitle into a sectionCard, countBannerRow makes a
 * tappableBanner for each count, and fillIntroduction adds a featureRow for each feature. Scheme
 * colours are read while a piece is built and stay fixed in its labels and sheets, so a page has
 * to build these pieces again to show another theme.
 */
#include "widget/display/page_sections.h"

#include "core/i18n/lang.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/display/page_parts.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace widget {

QFrame *sectionCard(const QString &name, QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(name);
    const SchemeColors colors = style::scheme();
    // The selector names this one frame because a sheet also reaches the children, and a QLabel is
    // a QFrame: without the id the labels in the card would get the border too. The name must
    // therefore be a valid style-sheet id.
    card->setStyleSheet(
        QStringLiteral("QFrame#%1{background:%2;border:1px solid %3;border-radius:12px;}")
            .arg(name, cssColor(colors.surface), cssColor(colors.outline)));
    return card;
}

QHBoxLayout *sectionTitle(const QString &icon, const QString &title, QWidget *parent)
{
    const SchemeColors colors = style::scheme();
    // The row has no parent until the caller adds it to a layout, while its labels are created
    // under `parent` from the start.
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(iconLabel(icon, colors.primary, 22, parent));
    row->addWidget(textLabel(title, 16, true, colors.onSurface, parent), 1);
    return row;
}

TitledSection titledSection(const QString &name, const QString &icon, const QString &title)
{
    TitledSection section;
    // Created without a parent: the caller takes over the card, which owns its column and labels.
    section.card = sectionCard(name);
    section.column = new QVBoxLayout(section.card);
    section.column->setContentsMargins(16, 16, 16, 16);
    section.column->setSpacing(12);
    section.title = sectionTitle(icon, title, section.card);
    section.column->addLayout(section.title);
    return section;
}

QPushButton *tappableBanner(const QString &title, IconData icon, SBanner::Options options,
                            const QString &name, QWidget *parent)
{
    auto *open = new QPushButton(parent);
    open->setObjectName(name);
    open->setFlat(true);
    open->setCursor(Qt::PointingHandCursor);
    open->setStyleSheet(
        QStringLiteral("QPushButton{border:none;background:transparent;padding:0;}"));
    auto *layout = new QVBoxLayout(open);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *banner = new SBanner(title, icon, std::move(options), open);
    banner->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(banner);
    // A push button's size hint comes from its own text and icon, not from the layout inside it,
    // so without this minimum the banner could be squashed.
    open->setMinimumHeight(banner->sizeHint().height());
    return open;
}

ResponsiveGridLayout *countBannerRow(const QList<CountBanner> &banners, QObject *context,
                                     const std::function<void(const QString &reportKey)> &tapped)
{
    auto *grid = new ResponsiveGridLayout;
    grid->setGutters(10, 10);
    grid->setCellsWhole(true);
    for (const CountBanner &banner : banners) {
        SBanner::Options options;
        options.subtitle = tmpl::Template::toNumber(banner.count);
        options.color = banner.colour;
        QPushButton *open = tappableBanner(core::Lang::txt(banner.titleKey),
                                           IconData{tmpl::MaterialIcon::codePoint(banner.icon)},
                                           options, banner.titleKey);
        // The lambda copies the callback and the key, since what both references point to may be
        // gone by the time of a click. `tapped` must hold a function: calling an empty one throws.
        QObject::connect(open, &QPushButton::clicked, context,
                         [tapped, key = banner.reportKey] { tapped(key); });
        // Spans count twelfths of the width: 12 fills a line, 4 lets three banners share one, and
        // a fourth starts the next.
        grid->addWidget(open, GridSpan{.xs = 12, .md = 4});
    }
    return grid;
}

namespace {

QWidget *featureRow(const FeatureLine &feature, QWidget *parent)
{
    const SchemeColors colors = style::scheme();
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(12);
    QLabel *tile = iconLabel(feature.icon, feature.colour, 22, row);
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    // The icon is drawn in the same colour, so the tile takes it at 12 % opacity; at full opacity
    // the icon would vanish into it.
    QColor tint = feature.colour;
    tint.setAlphaF(0.12);
    tile->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;").arg(cssColor(tint)));
    line->addWidget(tile, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel *title = textLabel(core::Lang::txt(feature.titleKey), 14, true, colors.onSurface, row);
    title->setWordWrap(true);
    texts->addWidget(title);
    QLabel *about =
        textLabel(core::Lang::txt(feature.aboutKey), 12, false, colors.onSurfaceVariant, row);
    about->setWordWrap(true);
    texts->addWidget(about);
    line->addLayout(texts, 1);
    return row;
}

} // namespace

void fillIntroduction(QFrame *card, const QString &titleKey, const QString &hintKey,
                      const QString &icon, const QList<FeatureLine> &features)
{
    const SchemeColors colors = style::scheme();
    // `card` must not have a layout yet, as Qt does not install a second one; call this once per
    // card.
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);
    QLabel *heading = textLabel(core::Lang::txt(titleKey), 20, true, colors.primary, card);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    QLabel *text = textLabel(core::Lang::txt(hintKey), 14, false, colors.onSurfaceVariant, card);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addWidget(iconLabel(icon, colors.primary, 96, card), 0, Qt::AlignHCenter);
    QLabel *featuresHeading = textLabel(core::Lang::txt(QStringLiteral("sistem_ozellikleri")), 16,
                                        true, colors.primary, card);
    featuresHeading->setAlignment(lineStart());
    column->addWidget(featuresHeading);
    for (const FeatureLine &feature : features)
        column->addWidget(featureRow(feature, card));
}

} // namespace widget
