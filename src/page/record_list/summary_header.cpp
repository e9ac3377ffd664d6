/*
 * Builds a panel that puts a title and an optional add button on the primary colour, over a body
 * with an icon and a count. The constructor only stores the options; the widgets are made by the
 * first build(), since the icon and the button's text come with its facts. From then on setCount()
 * writes straight into the label made there, and a tap on either kind of add button leaves as
 * addClicked.
 */
#include "page/record_list/summary_header.h"

#include "core/i18n/lang.h"
#include "page/record_list/add_buttons.h"
#include "page/record_list/card_geometry.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/icon_view.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/display/page_parts.h"
#include "widget/display/shrink_label.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/icons.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace recordlist {

using core::Lang;

namespace {

// White on the summary's primary colour, as wide as the panel.
QWidget *whiteAddButton(const QString &text, std::function<void()> onAdd)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    widget::SButton::Options look;
    look.icon = new widget::IconView(widget::Icons::add, 22, colors.primary);
    look.height = 38;
    look.width = widget::SButton::fill;
    look.bgColor = colors.onPrimary;
    look.buttonTextStyle = widget::TextStyle{13, 700, colors.primary};
    look.onTab = std::move(onAdd);
    auto *button = new widget::SButton(text, look);
    button->setObjectName(QStringLiteral("recordAdd"));
    return button;
}

} // namespace

SummaryHeader::SummaryHeader(Options options)
    : m_options(std::move(options))
{}

void SummaryHeader::setCount(const QString &count)
{
    // A count that comes before build() is dropped, not kept: the label starts at "0" and shows
    // only what is set after it.
    if (m_count)
        m_count->setText(count);
}

void SummaryHeader::build(const HeaderFacts &facts)
{
    // The count label doubles as the mark that the panel stands. A second call would add a second
    // panel, so it does nothing and its facts are ignored.
    if (m_count)
        return;
    const Options &options = m_options;
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // The button keeps this callback, so it holds a guarded pointer: once the header is gone a tap
    // does nothing.
    const auto tellAdd = [self = QPointer<SummaryHeader>(this)] {
        if (self)
            emit self->addClicked();
    };
    QWidget *add = nullptr;
    // Without a text there is no button, and addButton() stays null.
    if (!facts.addText.isEmpty())
        add = options.centred
                  ? recordlist::addButton(facts.addText, tellAdd, {.width = options.addWidth})
                  : whiteAddButton(facts.addText, tellAdd);
    m_add = add;
    auto *header = new QWidget;
    auto *headerColumn = new QVBoxLayout(header);
    const bool centred = options.centred;
    if (centred)
        headerColumn->setContentsMargins(8, 8, 8, 8);
    else
        headerColumn->setContentsMargins(12, 10, 12, 10);
    headerColumn->setSpacing(10);
    // The header sits on the primary colour.
    auto *title = widget::textLabel(Lang::txt(options.titleKey), centred ? 16 : 15, true,
                                    colors.onPrimary, header);
    title->setAlignment(centred ? Qt::Alignment(Qt::AlignCenter) : widget::lineStart());
    title->setWordWrap(true);
    headerColumn->addWidget(title);
    // With an alignment the button keeps its own width in the middle of the column; without one it
    // stretches across it.
    if (add && centred)
        headerColumn->addWidget(add, 0, Qt::AlignCenter);
    else if (add)
        headerColumn->addWidget(add);
    headerColumn->addStretch(1);

    auto *body = new QWidget;
    auto *stat = new QHBoxLayout(body);
    stat->setContentsMargins(8, 4, 8, 4);
    stat->setSpacing(14);
    auto *icon = widget::iconLabel(facts.icon, colors.primary, 30, body);
    icon->setFixedSize(54, 54);
    // The radius of 27 is half the side of 54, which makes a circle. The colour is written with
    // its alpha, as the short form would drop it and paint the tint opaque.
    icon->setStyleSheet(
        QStringLiteral("background:%1;border-radius:27px;")
            .arg(widget::style::withOpacity(colors.primary, 0.12).name(QColor::HexArgb)));
    stat->addWidget(icon);
    auto *figures = new QVBoxLayout;
    figures->setSpacing(0);
    auto *count = widget::themedTextLabel(
        QStringLiteral("0"), 26, true, [] { return tmpl::getColors().onSurface; }, body);
    count->setObjectName(QStringLiteral("recordCount"));
    count->setAlignment(widget::lineStart());
    figures->addWidget(count);
    m_count = count;
    auto *label = widget::themedTextLabel(
        Lang::txt(options.countKey), 14, false,
        [] { return widget::style::withOpacity(tmpl::getColors().onSurface, 0.7); }, body);
    label->setAlignment(widget::lineStart());
    label->setWordWrap(true);
    figures->addWidget(label);
    // The figures take all the width the fixed icon leaves, so a long label wraps there.
    stat->addLayout(figures, 1);

    auto *panel = new widget::SPrimaryTabContainer(header, body);
    panel->setObjectName(QStringLiteral("recordSummary"));
    // 14 pixels above the panel and between it and the first card, which keeps its own gap;
    // the cards' margins at its sides.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kCardMarginX, 14, kCardMarginX, 14 - kCardGapY);
    row->addWidget(panel);
}

} // namespace recordlist
