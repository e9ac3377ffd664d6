#include "page/record_list/panel_header.h"

#include "page/record_list/card_geometry.h"
#include "page/record_list/record_list_page.h"

#include <QVBoxLayout>

namespace recordlist {

PanelHeader::PanelHeader(RecordListPage &page)
    : m_page(page)
{
    setObjectName(QStringLiteral("recordListAbove"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(kCardMarginX, page.searchBox() ? 4 : 16, kCardMarginX, 8);
    m_column->setSpacing(12);
}

void PanelHeader::addPanel(QWidget *panel)
{
    m_column->addWidget(panel);
    if (!m_page.m_above)
        m_page.m_above = panel;
}

} // namespace recordlist
