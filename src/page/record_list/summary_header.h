#pragma once

// The summary over a record-list page's cards, for a page inside a frame that has its own app
// bar: a panel on the primary colour with the title and the add button over the record icon
// and the count. A page factory composes it (`RecordListPage::addAbove`).

#include "page/record_list/app_bar_header.h"

#include <QString>
#include <QWidget>

class QLabel;

namespace recordlist {

//! A plain widget: it tells a tap on its add button (`addClicked`) and shows the count it is
//! given (`setCount`).
class SummaryHeader : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        //! The title and the count's label, as translation keys.
        QString titleKey{};
        QString countKey{};
        //! The title centred over an add button of `addWidth` in the button's own colours,
        //! rather than at the line's start over a white one as wide as the panel.
        bool centred = false;
        int addWidth = 160;
    };

    explicit SummaryHeader(Options options);

    //! Makes the panel for the page's `facts`: the page calls it as it takes the header.
    void build(const HeaderFacts &facts);

    QLabel *countLabel() const { return m_count; }
    //! Null without one.
    QWidget *addButton() const { return m_add; }

public slots:
    void setCount(const QString &count);

signals:
    void addClicked();

private:
    Options m_options;
    QLabel *m_count = nullptr;
    QWidget *m_add = nullptr;
};

} // namespace recordlist
