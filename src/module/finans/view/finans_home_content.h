#pragma once

#include <QWidget>

namespace finans {

//! The finance home's dashboard: for the branch chosen in its branch selector, this month's
//! income and expense, the debtor and overdue-instalment figures and the sales-and-expenses chart.
class FinansHomeContent : public QWidget
{
    Q_OBJECT

public:
    explicit FinansHomeContent(QWidget *parent = nullptr);

public slots:
    //! Runs the query again for the selected branch (after an income or an expense was saved).
    void reload();
};

} // namespace finans
