#include "report/view/report_page_bar.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>

namespace report {

ReportPageBar::ReportPageBar(OnPage onPage, QWidget *parent)
    : QWidget(parent)
    , m_onPage(std::move(onPage))
{
    setFixedHeight(50);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(10, 0, 10, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    m_row = new QHBoxLayout(content);
    m_row->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

void ReportPageBar::setPages(qint64 pageCount, qint64 page)
{
    if (pageCount == m_pageCount && page == m_page)
        return;
    m_pageCount = pageCount;
    m_page = page;
    while (QLayoutItem *item = m_row->takeAt(0)) {
        if (QWidget *old = item->widget())
            old->deleteLater(); // may be the button whose click brought us here
        delete item;
    }
    for (qint64 index = 0; index < pageCount; ++index) {
        auto *button = new QPushButton(QString::number(index + 1));
        button->setObjectName(QStringLiteral("page_%1").arg(index));
        button->setFlat(index != page);
        QFont font = button->font();
        font.setBold(index == page);
        button->setFont(font);
        connect(button, &QPushButton::clicked, this, [this, index] {
            if (m_onPage)
                m_onPage(index);
        });
        m_row->addWidget(button);
    }
    m_row->addStretch(1);
}

} // namespace report
