/*
 * Draws a card with three counts and moves them between one row and two as its width changes. The
 * constructor builds the figures once; place() only rearranges them, and resizeEvent() calls it
 * when the width crosses the limit. Index 0 is the total, 1 the active and 2 the removed count, in
 * both the figure and the number arrays.
 */
#include "module/evraktakip/view/pages/widgets/kayit_sayilari.h"

#include "core/i18n/lang.h"
#include "module/evraktakip/view/pages/widgets/evrak_ui.h"
#include "template/template.h"
#include "widget/display/page_parts.h"
#include "widget/style/style.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace evraktakip {

namespace {

// Below this width the figures take two rows.
constexpr int kNarrowWidth = 560;
// Inside this file these names mean the shades below, which differ from ui::kGreen and ui::kRed.
const QColor kGreen(0x2e, 0x7d, 0x32);
const QColor kRed(0xc6, 0x28, 0x28);

} // namespace

KayitSayilari::KayitSayilari(const Captions &captions, QWidget *parent)
    : QFrame(parent)
{
    // The name has to be set before outlineCard(), which builds its style sheet selector from it.
    setObjectName(QStringLiteral("evrakKayitSayilari"));
    ui::outlineCard(this);
    const widget::SchemeColors colors = widget::style::scheme();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    if (!captions.add.isEmpty()) {
        m_add = widget::flatButton(core::Lang::txt(captions.add), colors.primary, colors.onPrimary,
                                   this, QStringLiteral("add"));
        m_add->setObjectName(QStringLiteral("evrakKayitEkle"));
        column->addWidget(m_add, 0, widget::lineStart());
    }
    m_grid = new QGridLayout;
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(12);
    column->addLayout(m_grid);
    m_figures[0] = figure(captions.icon, colors.primary, captions.total, &m_numbers[0]);
    m_figures[1] = figure(QStringLiteral("check_circle"), kGreen, captions.active, &m_numbers[1]);
    m_figures[2] = figure(QStringLiteral("delete"), kRed, captions.removed, &m_numbers[2]);
    m_figures[0]->setObjectName(QStringLiteral("evrakToplam"));
    m_figures[1]->setObjectName(QStringLiteral("evrakAktif"));
    m_figures[2]->setObjectName(QStringLiteral("evrakSilinmis"));
    // The figures must exist by now. The wide layout is a starting point that resizeEvent()
    // corrects once the real width is known.
    place(false);
}

// Returns the whole item and hands its number label back through `number`, for setCounts() to
// fill; until then it reads "0".
QWidget *KayitSayilari::figure(const QString &icon, const QColor &color, const QString &caption,
                               QLabel **number)
{
    auto *item = new QWidget(this);
    auto *column = new QVBoxLayout(item);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(widget::iconLabel(icon, color, 24, item), 0, Qt::AlignHCenter);
    *number = widget::textLabel(QStringLiteral("0"), 22, true, color, item);
    (*number)->setAlignment(Qt::AlignCenter);
    column->addWidget(*number);
    auto *label = widget::textLabel(core::Lang::txt(caption), 12, false,
                                    widget::style::scheme().onSurfaceVariant, item);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    column->addWidget(label);
    return item;
}

void KayitSayilari::place(bool narrow)
{
    m_narrow = narrow;
    // Removing takes the items out of the grid without deleting them, so none keeps its old cell.
    // On the first call there is nothing to remove.
    for (QWidget *item : m_figures)
        m_grid->removeWidget(item);
    if (narrow) {
        m_grid->addWidget(m_figures[0], 0, 0, 1, 2);
        m_grid->addWidget(m_figures[1], 1, 0);
        m_grid->addWidget(m_figures[2], 1, 1);
    } else {
        for (int i = 0; i < 3; ++i)
            m_grid->addWidget(m_figures[i], 0, i);
    }
}

// A width of 559 is narrow and 560 is wide. Comparing with m_narrow avoids rebuilding the grid at
// each step of a resize.
void KayitSayilari::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    const bool narrow = event->size().width() < kNarrowWidth;
    if (narrow != m_narrow)
        place(narrow);
}

// The three counts are shown as given; nothing checks that active and removed add up to the total.
void KayitSayilari::setCounts(qsizetype total, qsizetype active, qsizetype removed)
{
    m_numbers[0]->setText(tmpl::Template::toNumber(total));
    m_numbers[1]->setText(tmpl::Template::toNumber(active));
    m_numbers[2]->setText(tmpl::Template::toNumber(removed));
}

// Reads the label back, so this is the formatted text and not a number.
QString KayitSayilari::totalText() const
{
    return m_numbers[0]->text();
}

QString KayitSayilari::activeText() const
{
    return m_numbers[1]->text();
}

QString KayitSayilari::removedText() const
{
    return m_numbers[2]->text();
}

} // namespace evraktakip
