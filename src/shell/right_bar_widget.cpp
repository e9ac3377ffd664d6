#include "shell/right_bar_widget.h"

#include "core/app/safe_build.h"
#include "template/theme/theme_access.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace shell {

RightBarWidget::RightBarWidget(QList<core::RightBarItem> items, QWidget *shellContext,
                               QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rightBarWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("rightBarPages"));
    m_pages->setAttribute(Qt::WA_StyledBackground);
    m_pages->setStyleSheet(QStringLiteral("#rightBarPages { background: ") +
                           tmpl::getColors().primaryContainerOrPrimary().name() +
                           QStringLiteral("; }"));
    // No drop shadow on the pages: a child's shadow is clipped to this widget, where the pages
    // fill all but the tab bar, which paints over it, so none of it ever showed; the effect
    // still rendered and blurred the whole panel offscreen on every repaint of the pass feed.
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("rightBarTabs"));
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(false);
    m_tabs->setStyleSheet(
        QStringLiteral("QTabBar { background: #222222; } QTabBar::tab { background: #222222; "
                       "color: rgba(255,255,255,97);"
                       " padding: 8px; border: none; } QTabBar::tab:selected { color: white;"
                       " border-top: 3px solid #536dfe; }"));
    for (const auto &item : items) {
        QWidget *tab = core::safeBuild(
            [this, &item] { return item.tabBuilder ? item.tabBuilder(this) : nullptr; },
            QStringLiteral("right bar tab ") + item.key);
        const int index = m_tabs->addTab(QString());
        if (auto *label = qobject_cast<QLabel *>(tab)) {
            m_tabs->setTabText(index, label->text());
            delete tab;
        } else if (tab) {
            m_tabs->setTabButton(index, QTabBar::LeftSide, tab);
        }
        QWidget *page =
            core::safeBuild([&item, shellContext] { return item.builder(shellContext); },
                            QStringLiteral("right bar item ") + item.key);
        m_pages->addWidget(page ? page : new QWidget);
    }
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    column->addWidget(m_pages, 1);
    column->addWidget(m_tabs);
}

} // namespace shell
