#pragma once

// The representatives' lead statistics as the page reads them: counts read leniently, the two
// rates, the status chips a card shows, and the avatar's initial.

#include <QColor>
#include <QJsonValue>
#include <QList>
#include <QString>

namespace crm {

//! A count as the server may send it: a whole number as it is, a floating-point number
//! truncated towards zero, a text spelling a whole number as that number; anything else 0.
int leadStatisticCount(const QJsonValue &value);
//! part × 100 ÷ total, 0 when the total is not above 0 (a negative part stays negative).
double leadStatisticRate(int part, int total);
//! The rate to the nearest whole number, without the sign "%".
QString leadStatisticRateText(double rate);

struct LeadStatusCount
{
    QString key;
    //! The chip's literal Turkish text.
    QString text;
    QColor colour;
    int count = 0;
};
//! The chips of a representative's counts (the record's fields), in the status order, for the
//! counts above 0 only.
QList<LeadStatusCount> leadStatusChips(const QJsonObject &row);
//! The avatar's letter: the name's first letter in Turkish upper case, "?" for no name.
QString leadStatisticInitial(const QString &name);

} // namespace crm
