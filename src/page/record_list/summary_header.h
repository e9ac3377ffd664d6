#pragma once

// The summary over a record-list page's cards, for a page inside a frame that has its own app
// bar: a panel on the primary colour with the title and the add button over the record icon
// and the count. A page factory composes it (`RecordListPage::addAbove`).

#include <QString>
#include <QWidget>

namespace recordlist {

class RecordListPage;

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

    SummaryHeader(RecordListPage &page, Options options);
};

} // namespace recordlist
