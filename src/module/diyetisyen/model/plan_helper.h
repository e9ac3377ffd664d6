#pragma once

// The plan vocabulary: the fixed code tables of nutrition plans and of the food catalogue
// (gender, activity, job, preference, goal, diet type, cuisine, health condition, allergen,
// vitamin, mineral). A table is a list of stored codes with their translation keys; the labels
// are translated at every call, so they follow the language in force. Also the one reader of
// numbers the dietitian's forms type.

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace diyetisyen {

//! Code and label in table order. Codes are unique within a table.
using LabelTable = QList<QPair<QString, QString>>;

class PlanHelper
{
public:
    PlanHelper() = delete;

    static LabelTable getGenderLabels();
    static LabelTable getActivityLabels();
    static LabelTable getJobTypeLabels();
    static LabelTable getPreferenceLabels();
    static LabelTable getGoalLabels();
    static LabelTable getDietTypeLabels();
    static LabelTable getCuisineLabels();
    static LabelTable getHealthConditionLabels();
    static LabelTable getAllergenLabels();
    static LabelTable getVitaminLabels();
    static LabelTable getMineralLabels();

    //! "-" for an empty code, the label of a known code, else the code as given.
    static QString getGenderText(const QString &code);
    static QString getActivityText(const QString &code);
    static QString getJobTypeText(const QString &code);
    static QString getGoalText(const QString &code);
    static QString getDietTypeText(const QString &code);
    static QString getCuisineText(const QString &code);
    //! As above; an absent code also gives "-".
    static QString getVitaminText(const std::optional<QString> &code);
    static QString getMineralText(const std::optional<QString> &code);

    //! The translation key of every row of a table, without translating (for the catalogue
    //! check and the tests): the table named "gender", "activity", "job", "preference", "goal",
    //! "diet", "cuisine", "health", "allergen", "vitamin" or "mineral".
    static QList<QPair<QString, QString>> keysOf(const QString &table);

    //! The label of `code` in `table`, or none when the table does not hold it.
    static std::optional<QString> labelIn(const LabelTable &table, const QString &code);

    //! Reads a typed number: blanks around it trimmed, an optional sign, a decimal point or a
    //! decimal comma ("12,5" is 12.5), an exponent. None for an empty text, for a text that is
    //! no number ("abc", "1.234,5" with both separators), and for infinity and NaN.
    static std::optional<double> readNumber(const QString &text);

    //! The shortest decimal text that reads back as `value`, with ".0" after a whole number:
    //! 25 → "25.0", 2.7 → "2.7".
    static QString decimalText(double value);
};

} // namespace diyetisyen
