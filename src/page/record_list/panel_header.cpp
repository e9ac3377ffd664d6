/*
 * Stacks a page's own panels in one column above the cards, in the order they are added, with side
 * margins matching the cards'.
 */
#include "page/record_list/panel_header.h"

#include "page/record_list/card_geometry.h"

#include <QVBoxLayout>

namespace recordlist {

PanelHeader::PanelHeader()
{
    setObjectName(QStringLiteral("recordListAbove"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(kCardMarginX, 16, kCardMarginX, 8);
    m_column->setSpacing(12);
}

void PanelHeader::addPanel(QWidget *panel)
{
    m_column->addWidget(panel);
}

QWidget *PanelHeader::firstPanel() const
{
    QLayoutItem *first = m_column->count() > 0 ? m_column->itemAt(0) : nullptr;
    return first ? first->widget() : nullptr;
}

void PanelHeader::setUnderSearch(bool under)
{
    QMargins margins = m_column->contentsMargins();
    // Only the top margin changes; 16 is the constructor's value, so false restores the first
    // spacing.
    margins.setTop(under ? 4 : 16);
    m_column->setContentsMargins(margins);
}

} // namespace recordlist
