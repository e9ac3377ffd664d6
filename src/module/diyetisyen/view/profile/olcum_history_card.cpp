/*
 * Builds the card for one measurement from top to bottom: a title row, the date, a flow of chips
 * and the note. The record is asked with has() before a value is shown, so missing values take no
 * space, while the formatting of value and unit is left to valueText(). The chips follow the order
 * of olcumCardFields(), which makes that table the place that decides what appears here.
 */
#include "module/diyetisyen/view/profile/olcum_history_card.h"

#include "core/i18n/lang.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/display/page_parts.h"
#include "widget/layout/flow_layout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace diyetisyen {

// The card is created without a parent, so the caller has to put it into a layout or otherwise own
// it.
QWidget *olcumHistoryCard(const OlcumModel &olcum)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("olcumHistoryCard"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 4, 0, 4);
    auto *title = new QHBoxLayout;
    if (olcum.has(QStringLiteral("kilo"))) {
        title->addWidget(
            widget::iconLabel(QStringLiteral("monitor_weight"), colors.primary, 16, card));
        title->addWidget(
            widget::textLabel(olcum.valueText(QStringLiteral("kilo"), QStringLiteral("kg")), 14,
                              true, colors.onSurface, card));
    }
    if (olcum.has(QStringLiteral("bmi"))) {
        title->addWidget(
            widget::iconLabel(QStringLiteral("calculate"), colors.secondary, 16, card));
        title->addWidget(
            widget::textLabel(QStringLiteral("BMI: ") + olcum.valueText(QStringLiteral("bmi")), 14,
                              true, colors.onSurface, card));
    }
    title->addStretch(1);
    column->addLayout(title);
    QColor muted = colors.onSurface;
    muted.setAlphaF(0.6);
    // The label is added even when the record has no date; its text is then empty, and the
    // optional is not dereferenced.
    auto *date = widget::textLabel(
        olcum.olcumTarih() ? tmpl::Template::getDate(QVariant(*olcum.olcumTarih()),
                                                     QStringLiteral("dd MMMM yyyy HH:mm"))
                           : QString(),
        12, false, muted, card);
    date->setObjectName(QStringLiteral("olcumHistoryDate"));
    column->addWidget(date);
    auto *chips = new QWidget(card);
    auto *flow = new widget::FlowLayout(chips, 8, 8);
    flow->setContentsMargins(0, 4, 0, 4);
    for (const OlcumField &field : olcumCardFields()) {
        const QString key = QString::fromLatin1(field.key);
        if (!olcum.has(key))
            continue;
        // The label is decoded as UTF-8, while key and unit are read as Latin-1; a key or unit
        // beyond Latin-1 would come out garbled.
        auto *chip = new QLabel(QString::fromUtf8(field.label) + QStringLiteral(": ") +
                                    olcum.valueText(key, QString::fromLatin1(field.unit)),
                                chips);
        chip->setObjectName(QStringLiteral("olcumChip_") + key);
        chip->setStyleSheet(
            QStringLiteral("background:#ede7f6;color:#4527a0;border-radius:8px;padding:3px 8px;"
                           "font-weight:500;"));
        flow->addWidget(chip);
    }
    column->addWidget(chips);
    if (!olcum.description().isEmpty()) {
        auto *note = new QFrame(card);
        note->setObjectName(QStringLiteral("olcumHistoryNote"));
        // The "#olcumHistoryNote" selector confines grey background and rounding to the frame.
        // Without it the labels inside would pick up the same style.
        note->setStyleSheet(
            QStringLiteral("#olcumHistoryNote{background:#eeeeee;border-radius:12px;}"));
        auto *lines = new QVBoxLayout(note);
        lines->addWidget(widget::textLabel(core::Lang::txt(QStringLiteral("aciklama")) + u':', 13,
                                           true, colors.onSurface, note));
        auto *text = widget::textLabel(olcum.description(), 12, false, colors.onSurface, note);
        text->setWordWrap(true);
        lines->addWidget(text);
        column->addWidget(note);
    }
    return card;
}

} // namespace diyetisyen
