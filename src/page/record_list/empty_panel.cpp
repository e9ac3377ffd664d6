/*
 * Builds the panel that stands in for the cards when a list is empty, either bare or inside a
 * primary container. The constructor settles the look and which labels exist; afterwards
 * `showEmpty` and `showNoHits` only swap the texts of those labels. The panel keeps translation
 * keys rather than texts, so its own wording can be brought back after a search.
 */
#include "page/record_list/empty_panel.h"

#include "core/i18n/lang.h"
#include "page/record_list/card_geometry.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/container/containers.h"
#include "widget/display/page_parts.h"
#include "widget/style/style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace recordlist {

using core::Lang;

QWidget *noticePanel(const QString &icon, const QString &text, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    auto *column = new QVBoxLayout(panel);
    // With 1 part of the spare height above and 2 below, the content sits over the middle: of 300
    // spare pixels, 100 go above it.
    column->addStretch(1);
    const QColor grey(0x9e, 0x9e, 0x9e);
    column->addWidget(widget::iconLabel(icon, grey, 72, panel));
    auto *label = widget::textLabel(text, 16, false, grey, panel);
    // `EmptyPanel` finds the label by this name in its plain look, so the two must change
    // together.
    label->setObjectName(QStringLiteral("recordNoticeText"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    column->addWidget(label);
    column->addStretch(2);
    return panel;
}

EmptyPanel::EmptyPanel(const QString &icon, QString textKey, Options options, QWidget *parent)
    : QWidget(parent)
    , m_textKey(std::move(textKey))
    , m_noteKey(options.noteKey)
{
    setObjectName(QStringLiteral("recordListEmpty"));
    auto *holderColumn = new QVBoxLayout(this);
    // The plain look ends here and makes no note label: `m_note` stays null even when the options
    // carry a note key.
    if (options.look == Look::plain) {
        holderColumn->setContentsMargins(0, 0, 0, 0);
        QWidget *panel = noticePanel(icon, Lang::txt(m_textKey), this);
        // Must find the label, as `showEmpty` and `showNoHits` write to `m_text` without a null
        // check.
        m_text = panel->findChild<QLabel *>(QStringLiteral("recordNoticeText"));
        holderColumn->addWidget(panel);
        return;
    }
    // Under a summary (or the page's own panel) at the top of the list's place, under the app
    // bar in the middle of the page.
    const bool top = options.look == Look::framedTop;
    const tmpl::ColorScheme &colors = tmpl::getColors();
    holderColumn->setContentsMargins(kCardMarginX, kCardGapY, kCardMarginX, 0);
    auto *body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(top ? 16 : 24, 28, top ? 16 : 24, 28);
    // The size and opacity from the options count only for `Look::framed`; at the top the icon is
    // fixed at 72 pixels and 0.35.
    bodyColumn->addWidget(widget::iconLabel(
        icon, widget::style::withOpacity(colors.onSurface, top ? 0.35 : options.iconAlpha),
        top ? 72 : options.iconSize, body));
    // A note turns the text into its heading: 17 pixels and stronger, against 16 and regular when
    // it stands alone.
    const bool noted = !m_noteKey.isEmpty();
    m_text =
        widget::textLabel(Lang::txt(m_textKey), noted ? 17 : 16, noted,
                          widget::style::withOpacity(colors.onSurface, noted ? 0.75 : 0.7), body);
    m_text->setObjectName(QStringLiteral("recordNoticeText"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    bodyColumn->addWidget(m_text);
    if (noted) {
        m_note = widget::textLabel(Lang::txt(m_noteKey), 13, false,
                                   widget::style::withOpacity(colors.onSurface, 0.6), body);
        m_note->setObjectName(QStringLiteral("recordListEmptyNote"));
        m_note->setAlignment(Qt::AlignCenter);
        m_note->setWordWrap(true);
        bodyColumn->addWidget(m_note);
    }
    auto *framed = new widget::SContentPrimaryContainer(body, {}, this);
    if (top) {
        // Added without an alignment, the frame may take the full width here, while the centred
        // one below keeps to its own preferred width.
        holderColumn->addWidget(framed);
        holderColumn->addStretch(1);
    } else {
        holderColumn->addStretch(1);
        holderColumn->addWidget(framed, 0, Qt::AlignHCenter);
        holderColumn->addStretch(2);
    }
}

void EmptyPanel::showEmpty()
{
    m_text->setText(Lang::txt(m_textKey));
    if (m_note)
        m_note->setText(Lang::txt(m_noteKey));
}

// The stored keys stay untouched, so `showEmpty` can undo this. On a panel built without a note,
// `noteKey` has no label to go to and is ignored.
void EmptyPanel::showNoHits(const QString &textKey, const QString &noteKey)
{
    m_text->setText(Lang::txt(textKey));
    if (m_note)
        m_note->setText(Lang::txt(noteKey));
}

} // namespace recordlist
