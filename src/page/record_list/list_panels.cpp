/*
 * Keeps the widgets that can stand in the cards' place as pages of one stack. The composed panels
 * all go through one replacing step, while the error view is kept apart, since it comes with a
 * failure and goes again. Only showing an error names the current page here.
 */
#include "page/record_list/list_panels.h"

#include "page/record_list/empty_panel.h"
#include "widget/layout/rebuild.h"

namespace recordlist {

ListPanels::ListPanels(QWidget *parent)
    : QStackedWidget(parent)
{}

void ListPanels::setList(QWidget *list)
{
    m_list = list;
    addWidget(list);
}

QWidget *ListPanels::replace(QWidget *old, QWidget *panel, const QString &name)
{
    if (!name.isEmpty())
        panel->setObjectName(name);
    if (old) {
        // The new panel enters at the old one's index before the old one leaves, so the other
        // pages keep their order.
        insertWidget(indexOf(old), panel);
        removeWidget(old);
        widget::retireWidget(old);
    } else {
        addWidget(panel);
    }
    return panel;
}

void ListPanels::setEmpty(EmptyPanel *panel)
{
    m_empty = static_cast<EmptyPanel *>(replace(m_empty, panel));
}

void ListPanels::setLoading(QWidget *panel, bool onlyWhenEmpty)
{
    m_loading = replace(m_loading, panel, QStringLiteral("recordListLoading"));
    m_loadingOnlyWhenEmpty = onlyWhenEmpty;
}

void ListPanels::setNoScope(QWidget *panel)
{
    m_noScope = replace(m_noScope, panel, QStringLiteral("recordListNoScope"));
}

void ListPanels::addBlank()
{
    // A second call keeps the blank already there.
    if (!m_blank)
        m_blank = replace(nullptr, new QWidget(this), QStringLiteral("recordListHidden"));
}

void ListPanels::showError(QWidget *view, QWidget *retry)
{
    addWidget(view);
    m_errorView = view;
    m_retry = retry;
    setCurrentWidget(view);
}

void ListPanels::dropError()
{
    if (!m_errorView)
        return;
    // Deferred: the retry button that started this load may still be in its signal.
    removeWidget(m_errorView);
    m_errorView->hide();
    m_errorView->deleteLater();
    // Cleared now, not at the later deletion, so that errorView() is null at once and a second
    // call does nothing.
    m_errorView = nullptr;
    m_retry = nullptr;
}

} // namespace recordlist
