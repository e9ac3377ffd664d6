#pragma once

// The entry-control figures by gender, as the dashboard and the day statistics draw them: the
// points "Kadın", "Erkek" and a total read from one map of a reply, the horizontal bar chart
// over them, and the titled card each chart sits in. The three labels are fixed Turkish texts in
// every language.

#include <QJsonObject>
#include <QList>
#include <QString>

class QWidget;

namespace widget {
class ColumnChart;
class SContentPrimaryContainer;
} // namespace widget

namespace geciskontrol {

//! One point of an entry-control chart: its label and its count.
struct ChartData
{
    QString label;
    int value = 0;

    friend bool operator==(const ChartData &, const ChartData &) = default;
};

//! Women ("kadin") with "female_count", men ("erkek") with "male_count" and the total
//! ("toplam") with `totalKey` of `counts`, labelled in the interface language and each read by
//! `readCount` (anything but a whole number is 0). The total is the server's own figure, never
//! the sum of the two.
QList<ChartData> genderCountPoints(const QJsonObject &counts, const QString &totalKey);

//! A horizontal bar chart `height` pixels high over `points` (none: no bars): women pink, men
//! blue, the total in the theme's primary colour (following theme changes), each value inside
//! its bar, no legend, and a tap shows "label: value".
widget::ColumnChart *genderBarChart(const QString &objectName, const QList<ChartData> &points,
                                    int height);

//! A content card titled with the translation of `titleKey` over `content`, which it takes; the
//! content stays at the top of a taller card. The title's object name is `objectName` + "Title".
widget::SContentPrimaryContainer *chartCard(const QString &objectName, const QString &titleKey,
                                            QWidget *content);

} // namespace geciskontrol
