#pragma once

// The printout of a nutrition plan: a QTextDocument with bordered tables (every day, every meal,
// each food with its amount, grams and nutrients), on A4 with 2 cm margins, in Roboto, painted on
// the device of the print seam. Success is told only when the job went out; a cancelled print
// dialog tells nothing. One printout at a time.

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

namespace diyetisyen {

//! The printout's HTML (literal Turkish texts, as printed).
QString planPrintHtml(const QJsonObject &plan, const QList<QJsonObject> &groups,
                      const QList<QJsonObject> &meals, const QList<QJsonObject> &items);

class PlanPrintout
{
public:
    //! Prints; false when nothing went out (cancelled, failed or another printout running).
    static QCoro::Task<bool> print(QPointer<QWidget> context, QJsonObject plan,
                                   QList<QJsonObject> groups, QList<QJsonObject> meals,
                                   QList<QJsonObject> items);
    //! The font files (resource paths by default); tests point them elsewhere.
    static void setFontFiles(QStringList files);
    static bool isPrinting();
};

} // namespace diyetisyen
