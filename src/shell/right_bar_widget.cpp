#include "shell/right_bar_widget.h"

#include "core/app/safe_build.h"
#include "template/theme/theme_access.h"

#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace shell {

namespace {

//! The pages on the panel's colour, painted here rather than by a style sheet: under a style
//! sheet every page added would have each of its widgets polished again as it moved in (about
//! 15 M instructions for the pass feed at start), and polished once more when shown.
class PanelPages final : public QStackedWidget
{
public:
    PanelPages(QColor colour, QWidget *parent)
        : QStackedWidget(parent)
        , m_colour(colour)
    {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter(this).fillRect(rect(), m_colour);
        QStackedWidget::paintEvent(event);
    }

private:
    QColor m_colour;
};

} // namespace

RightBarWidget::RightBarWidget(QList<core::RightBarItem> items, QWidget *shellContext,
                               QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rightBarWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pages = new PanelPages(tmpl::getColors().primaryContainerOrPrimary(), this);
    m_pages->setObjectName(QStringLiteral("rightBarPages"));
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
