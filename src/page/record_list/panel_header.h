#pragma once

// What stands over the cards of a page inside a frame's own app bar that has no summary: the
// page's own panels (a notice, figures over the records) and under them, as a rule, the add
// button across the content. A page factory composes it (`RecordListPage::addAbove`).

#include <QWidget>

class QVBoxLayout;

namespace recordlist {

class PanelHeader : public QWidget
{
    Q_OBJECT
public:
    PanelHeader();

    //! Puts `panel` under the ones before it.
    void addPanel(QWidget *panel);
    //! The first panel; null without one.
    QWidget *firstPanel() const;
    //! Closer under the page's search box, where it has one (the page sets it).
    void setUnderSearch(bool under);

private:
    QVBoxLayout *m_column = nullptr;
};

} // namespace recordlist
