#pragma once

// The customers dashboard's figures as the server sends them, and the rules that turn them into
// what the dashboard shows: counts, the women's and men's shares and their labels.

#include "widget/model/shared_models.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

namespace musteri {

//! The figures of one dashboard reply.
struct MusteriHomeData
{
    //! The last registered customers, as the server sends them (maps only).
    QJsonArray son30Musteri;
    int kadin = 0;
    int erkek = 0;
    int toplam = 0;
    //! One slice per age range, in the order received.
    QList<widget::PieChartGroupData> yasAraliklari;
    //! One slice per registration season, in the order received.
    QList<widget::PieChartGroupData> mevsimler;
};

//! A count of the reply: the value's text read as a whole decimal number (blanks around it
//! allowed); a missing value, a text that is not a whole number (a decimal point included) or
//! one beyond the range of an int counts as 0.
int homeCount(const QJsonValue &value);

//! Reads the reply's result map. Missing or malformed keys give empty lists and zero counts;
//! list elements that are not maps are left out.
MusteriHomeData readMusteriHome(const QJsonObject &result);

//! The share of `count` in `total` from 0 to 1: the quotient capped at 1, 0 when the count is
//! not positive, 1 for a positive count of a total that is not.
double homeShare(int count, int total);

//! The label of a share bar: " %" and the share in percent with exactly one decimal and a
//! point whatever the language (" %37.5", " %0.0").
QString homeShareLabel(double share);

//! A count line: the label, a space, then in parentheses the count, a space and the unit
//! ("Kadın (3 kişi)").
QString homeCountLine(const QString &label, int count, const QString &unit);

//! The branch's name of a customer record ("branch" map's "branchName"); empty when missing.
QString homeBranchName(const QJsonObject &record);

//! The record's "createdAt" written as "dd-MM-yyyy"; empty when missing or unreadable.
QString homeRegistrationDate(const QJsonObject &record);

} // namespace musteri
