#pragma once

// What stands over the cards of a page inside a frame's own app bar that has no summary: the
// page's own panels (a notice, figures over the records) and under them, as a rule, the add
// button across the content. A page factory composes it (`RecordListPage::addAbove`).

#include <QWidget>

class QVBoxLayout;

namespace recordlist {

class RecordListPage;

class PanelHeader : public QWidget
{
    Q_OBJECT
public:
    //! Closer under the page's search box, where it has one.
    explicit PanelHeader(RecordListPage &page);

    //! Puts `panel` under the ones before it; the first is the page's `abovePanel`.
    void addPanel(QWidget *panel);

private:
    RecordListPage &m_page;
    QVBoxLayout *m_column = nullptr;
};

} // namespace recordlist
