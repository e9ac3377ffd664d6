/*
 * Builds the shared widgets of the package operation pages as free functions that keep no state
 * between calls. Each builder creates a new widget tree, names its parts so that style rules and
 * lookups can find them, and returns the root. Pieces go inside one another: a field or compareRow
 * is passed to section as content, and the sections go to pageScaffold, whose layouts take over
 * the ownership. Theme colours are read while a widget is built, so a finished widget keeps the
 * colours of that moment.
 */
#include "module/abonelik/view/profile/sub/sub_ui.h"

#include "core/i18n/lang.h"
#include "template/theme/theme_access.h"
#include "widget/container/containers.h"
#include "widget/display/page_parts.h"
#include "widget/display/shrink_label.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace abonelik::sub_ui {

namespace {

// Gives section, infoBanner, actionBar, compareRow and field the same wrapping text at the reading
// start. Labels that must be centred, as in notFoundLabel, call widget::textLabel directly
// instead.
QLabel *subUiText(const QString &text, int size, bool bold, const QColor &color, QWidget *parent)
{
    QLabel *label = widget::textLabel(text, size, bold, color, parent);
    label->setWordWrap(true);
    label->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    return label;
}

} // namespace

QColor mutedColor()
{
    // Derived from onSurface at 60 % opacity rather than a fixed grey, so it follows the theme in
    // use.
    return widget::style::withOpacity(tmpl::getColors().onSurface, 0.6);
}

QColor green700()
{
    return QColor(0x38, 0x8e, 0x3c);
}

QColor orange700()
{
    return QColor(0xf5, 0x7c, 0x00);
}

QLabel *notFoundLabel(const QString &objectName, QWidget *parent)
{
    QLabel *label = widget::textLabel(core::Lang::txt(QStringLiteral("paket_bulunamdi")), 15, false,
                                      mutedColor(), parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

QScrollArea *pageScaffold(const QList<QWidget *> &sections, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("subPageScroll"));
    // Makes the body follow the viewport's width. Without it the body would stay at its own size
    // hint and the sections would not fill the page.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The body is bound to the viewport's width and long texts wrap, so there is nothing to scroll
    // sideways; a section with a larger minimum width is cut off instead.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("subPageBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);
    // A null entry is skipped, so a caller can leave a null in the list for a section that does
    // not apply. Adding a section to the layout makes the body its parent.
    for (QWidget *section : sections)
        if (section)
            column->addWidget(section);
    // Takes up the spare height, so the sections of a short page stay at the top instead of
    // spreading out.
    column->addStretch(1);
    // The scroll area takes ownership of the body, which was created without a parent. The body
    // already has its layout at this point, as QScrollArea requires for it to show.
    scroll->setWidget(body);
    return scroll;
}

QWidget *section(const QString &icon, const QString &title, QWidget *content,
                 const QString &description)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(widget::iconLabel(icon, colors.primary, 20, inner));
    QLabel *titleLabel = subUiText(title, 15, true, colors.primary, inner);
    titleLabel->setObjectName(QStringLiteral("subSectionTitle"));
    titleRow->addWidget(titleLabel, 1);
    column->addLayout(titleRow);
    if (!description.isEmpty()) {
        QLabel *descriptionLabel = subUiText(description, 12, false, mutedColor(), inner);
        descriptionLabel->setObjectName(QStringLiteral("subSectionDescription"));
        column->addWidget(descriptionLabel);
    }
    // Null content is allowed and leaves a panel with just its title and description; otherwise
    // the inner widget becomes the parent of the content.
    if (content)
        column->addWidget(content);
    auto *box = new widget::SContentPrimaryContainer(inner, {.padding = QMargins(14, 14, 14, 14)});
    box->setObjectName(QStringLiteral("subSection"));
    return box;
}

QWidget *infoBanner(const QString &icon, const QString &text, std::optional<QColor> color)
{
    const QColor tint = color.value_or(tmpl::getColors().primary);
    auto *banner = new QFrame;
    banner->setObjectName(QStringLiteral("subInfoBanner"));
    // The rule is tied to the object name because a QLabel is a QFrame too: an unscoped border
    // would also be drawn around the icon and the text. Renaming the banner means changing this
    // selector with it.
    banner->setStyleSheet(
        QStringLiteral("#subInfoBanner { background-color: %1; border: 1px solid %2;"
                       " border-radius: 8px; }")
            .arg(widget::cssColor(widget::style::withOpacity(tint, 0.1)),
                 widget::cssColor(widget::style::withOpacity(tint, 0.45))));
    auto *row = new QHBoxLayout(banner);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    // Top alignment keeps the icon beside the first line when the text wraps.
    row->addWidget(widget::iconLabel(icon, tint, 20, banner), 0, Qt::AlignTop);
    QLabel *label = subUiText(text, 13, true, tint, banner);
    label->setObjectName(QStringLiteral("subInfoBannerText"));
    row->addWidget(label, 1);
    return banner;
}

QWidget *actionBar(QWidget *action, const QString &note)
{
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Exactly one item takes the spare width, the note or an empty stretch, and either one pushes
    // the action to the end of the row.
    if (!note.isEmpty()) {
        row->addWidget(widget::iconLabel(QStringLiteral("info_outline"), mutedColor(), 18, inner));
        QLabel *noteLabel = subUiText(note, 12, false, mutedColor(), inner);
        noteLabel->setObjectName(QStringLiteral("subActionNote"));
        row->addWidget(noteLabel, 1);
    } else {
        row->addStretch(1);
    }
    if (action)
        row->addWidget(action, 0, Qt::AlignVCenter);
    auto *box = new widget::SContentPrimaryContainer(inner, {.padding = QMargins(14, 10, 14, 10)});
    box->setObjectName(QStringLiteral("subActionBar"));
    return box;
}

QWidget *compareRow(const QString &label, const QString &oldValue, const QString &newValue,
                    bool changed)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("subCompareRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(8);
    QLabel *labelText = subUiText(label, 13, false, mutedColor(), row);
    labelText->setObjectName(QStringLiteral("subCompareLabel"));
    QLabel *oldText = subUiText(oldValue, 13, false, colors.onSurface, row);
    oldText->setObjectName(QStringLiteral("subCompareOld"));
    if (changed) {
        QFont font = oldText->font();
        font.setStrikeOut(true);
        oldText->setFont(font);
        // setStyleSheet replaces the label's whole sheet, so the existing text rules are put in
        // front again. The muted colour comes last because the later of two equal rules wins.
        oldText->setStyleSheet(widget::textRules(oldText) +
                               QStringLiteral("color: %1;").arg(widget::cssColor(mutedColor())));
    }
    // The arrow points along the reading direction.
    const QString arrowName = QGuiApplication::isRightToLeft() ? QStringLiteral("arrow_back")
                                                               : QStringLiteral("arrow_forward");
    QLabel *arrow = widget::iconLabel(arrowName, mutedColor(), 16, row);
    QLabel *newText =
        subUiText(newValue, 13, true, changed ? colors.primary : colors.onSurface, row);
    newText->setObjectName(QStringLiteral("subCompareNew"));
    // The stretches are 2, 3, 0 and 3: with 800 pixels left after the arrow and the gaps, the
    // label gets 200 and each value 300, as far as their minimum widths allow. Equal shares keep
    // the columns of stacked rows in line.
    layout->addWidget(labelText, 2);
    layout->addWidget(oldText, 3);
    layout->addWidget(arrow, 0);
    layout->addWidget(newText, 3);
    return row;
}

QWidget *field(QWidget *input, const QString &label, const QString &helper)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("subField"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *labelText = new widget::ShrinkLabel(label, box);
    labelText->setObjectName(QStringLiteral("subFieldLabel"));
    labelText->setFontSizeRange(9, 12);
    labelText->setMaxLines(2);
    labelText->setColor(tmpl::getColors().onSurface);
    labelText->setAlignment(widget::lineStart() | Qt::AlignBottom);
    // The fixed band keeps the inputs of neighbouring fields at one height, whether their labels
    // take one line or two.
    labelText->setFixedHeight(34);
    column->addWidget(labelText);
    if (input)
        column->addWidget(input);
    if (!helper.isEmpty()) {
        QLabel *helperText = subUiText(helper, 11, false, mutedColor(), box);
        helperText->setObjectName(QStringLiteral("subFieldHelper"));
        column->addWidget(helperText);
    }
    return box;
}

} // namespace abonelik::sub_ui
