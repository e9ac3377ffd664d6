#pragma once

#include "core/money/money.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

namespace finans {

//! One column pair of the dashboard chart: this month's sales and expenses of one kind.
struct FinansHomeChartData
{
    //! The translated label of the kind ("fc_" followed by the server's type).
    QString label;
    core::Money totalIncome;
    core::Money totalExpense;

    friend bool operator==(const FinansHomeChartData &, const FinansHomeChartData &) = default;
};

//! The dashboard as read from the result map of `FinanceProvider::getHomePage`.
struct FinansHomeFigures
{
    core::Money income;
    core::Money expense;
    //! The debtor-member and overdue-instalment figures as the server sent them.
    QString debtors;
    QString overdue;
    //! One line per entry of "order", in its order.
    QList<FinansHomeChartData> lines;
};

//! A money figure of the dashboard reply: a JSON number, or a text of a plain decimal number
//! ("1234.5", "-12", ".5"), rounded half away from zero to the kuruş. Anything else (absent,
//! null, words, grouped or exponent texts, amounts beyond the range) counts as zero.
core::Money homeMoney(const QJsonValue &value);

//! A count figure of the dashboard reply as shown: a number in its shortest form ("3", "2.5"),
//! a text as it is; "-" when the server sent none (absent, null or not a plain value).
QString homeFigureText(const QJsonValue &value);

//! Reads the whole reply (keys "gelirGider", "borclu", "vade", "order").
FinansHomeFigures readHomePage(const QJsonObject &result);

} // namespace finans
