/*
 * Shows a row of figures, each an icon, a number and a caption, with an optional button above. The
 * constructor builds the figures once; after that place() only moves them between grid cells, and
 * resizeEvent calls it when the width crosses the limit. The number labels are kept in the order
 * of the figures, and setCounts, setUnknown and figureText all rely on that order.
 */
#include "widget/display/count_panel.h"

#include "core/i18n/lang.h"
#include "template/template.h"
#include "widget/display/page_parts.h"
#include "widget/style/style.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace widget {

CountPanel::CountPanel(const QString &objectName, const QList<Figure> &figures,
                       const QString &addKey, const Look &look, QWidget *parent)
    : QFrame(parent)
    , m_narrowBelow(look.narrowBelow)
{
    setObjectName(objectName);
    const SchemeColors colors = style::scheme();
    if (look.outlined) {
        QColor border = colors.onSurfaceVariant;
        border.setAlphaF(0.3);
        // The rule is tied to the object name so that the border and background do not spread to
        // the frames and labels inside, which means the name must be set and must work as a style
        // sheet selector.
        setStyleSheet(
            QStringLiteral("QFrame#%1{background:%2;border:1px solid %3;border-radius:12px;}")
                .arg(objectName, cssColor(colors.surface), cssColor(border)));
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(look.margins);
    column->setSpacing(10);
    if (!addKey.isEmpty()) {
        m_add = flatButton(core::Lang::txt(addKey), colors.primary, colors.onPrimary, this,
                           QStringLiteral("add"));
        column->addWidget(m_add, 0, lineStart());
    }
    m_grid = new QGridLayout;
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(look.gap);
    m_grid->setVerticalSpacing(look.rowGap);
    column->addLayout(m_grid);
    for (const Figure &each : figures)
        m_figures.append(figure(each, look));
    // Starts in one row and sets m_narrow to match; the first resize regrids if the panel is too
    // narrow for that.
    place(false);
}

QWidget *CountPanel::figure(const Figure &figure, const Look &look)
{
    auto *item = new QWidget(this);
    auto *column = new QVBoxLayout(item);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look.figureSpacing);
    column->addWidget(iconLabel(figure.icon, figure.color, 24, item), 0, Qt::AlignHCenter);
    QLabel *number = textLabel(QStringLiteral("0"), look.numberSize, true, figure.color, item);
    number->setObjectName(figure.objectName);
    number->setAlignment(Qt::AlignCenter);
    column->addWidget(number);
    m_numbers.append(number);
    QLabel *caption = textLabel(core::Lang::txt(figure.captionKey), 12, false,
                                look.captionColor.value_or(style::scheme().onSurfaceVariant), item);
    caption->setAlignment(Qt::AlignCenter);
    caption->setWordWrap(true);
    column->addWidget(caption);
    return item;
}

void CountPanel::place(bool narrow)
{
    m_narrow = narrow;
    // This takes the items out of the grid without deleting them; they stay children of the panel
    // and are added again below.
    for (QWidget *item : std::as_const(m_figures))
        m_grid->removeWidget(item);
    const int count = int(m_figures.size());
    if (narrow && count > 1) {
        // The first figure spans the top row and the others share the second: with four figures it
        // covers columns 0 to 2, and figures 1 to 3 go into those columns. A lone figure takes the
        // other branch, as its span would be 0.
        m_grid->addWidget(m_figures[0], 0, 0, 1, count - 1);
        for (int i = 1; i < count; ++i)
            m_grid->addWidget(m_figures[i], 1, i - 1);
    } else {
        for (int i = 0; i < count; ++i)
            m_grid->addWidget(m_figures[i], 0, i);
    }
}

void CountPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // A width equal to the limit still counts as wide.
    const bool narrow = event->size().width() < m_narrowBelow;
    if (narrow != m_narrow)
        place(narrow);
}

void CountPanel::setCounts(const QList<qsizetype> &counts)
{
    // The shorter list decides: with three numbers and two counts, the third label keeps its text.
    for (int i = 0; i < m_numbers.size() && i < counts.size(); ++i)
        m_numbers[i]->setText(tmpl::Template::toNumber(qint64(counts[i])));
}

void CountPanel::setUnknown()
{
    for (QLabel *number : std::as_const(m_numbers))
        number->setText(QStringLiteral("–"));
}

QString CountPanel::figureText(int index) const
{
    return index >= 0 && index < m_numbers.size() ? m_numbers[index]->text() : QString();
}

} // namespace widget
