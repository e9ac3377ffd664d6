#pragma once

// What the plan creation and update forms hold, how their entries are checked and the bodies
// they send. The forms are widgets over `PlanFormValues`; everything decided here is plain.

#include "core/model/ordered_json.h"
#include "core/model/server_record.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace diyetisyen {

//! An insertion-ordered map of code → flag (every code of a table, then codes a stored plan
//! had that the table lacks).
using CodeFlags = QList<QPair<QString, bool>>;

struct PlanFormValues
{
    QString name;
    //! "yyyy-MM-dd" after a picked day, else the measurement's local date-time text.
    QString startDate;
    QString age;
    QString height;
    QString weight;
    QString targetWeight;
    QString waterIntake;
    QString notes;
    std::optional<QString> gender;
    std::optional<QString> goal;
    std::optional<QString> dietType;
    std::optional<QString> cuisinePreference;
    std::optional<QString> activityLevel;
    std::optional<QString> jobType;
    std::optional<QString> duration;
    CodeFlags healthConditions;
    CodeFlags preferences;
    //! The measurement the plan starts from.
    std::optional<core::ServerRecord> olcum;
};

//! The values of a new form: every health condition and preference code off.
PlanFormValues emptyPlanForm();

//! The flag of `code` in `flags` (false when absent); `setFlag` changes only a listed code.
bool flagOf(const CodeFlags &flags, const QString &code);
void setFlag(CodeFlags &flags, const QString &code, bool on);

//! Choosing a measurement: height, weight and the start-date text come from it.
void chooseOlcum(PlanFormValues &values, const core::ServerRecord &olcum);
//! The local date-time text the start date takes from a measurement: "2025-03-14 10:22:00.000".
QString startDateText(const QJsonValue &olcumTarih);

//! The first refusal of the creation entries, empty when they pass: the required entries
//! (a name of blanks counts as missing), then age (whole, 10–120), height (100–250), weight
//! (30–300), then a target weight or water intake that is typed but unreadable. Numbers may
//! carry a decimal comma.
QString creationProblem(const PlanFormValues &values);
//! The 21-key creation body in the server's order (name and notes trimmed).
core::OrderedJsonObject creationBody(const PlanFormValues &values, const QString &memberId);

//! The update form as filled from a stored plan. Each key is read on its own: a value of an
//! unexpected type leaves its entry empty and is sent back unchanged unless the user types one.
struct PlanUpdateForm
{
    PlanFormValues values;
    bool gunlukPlan = false;
    //! Stored values of unexpected type, by body key, to send back unchanged.
    QJsonObject unreadable;
    //! The plan's keys that could not be read, for the log.
    QStringList unreadableKeys;
};
PlanUpdateForm updateFormFromPlan(const QJsonObject &plan);
//! The first refusal of the update entries (name, goal, activity; then unreadable numbers).
QString updateProblem(const PlanUpdateForm &form);
//! The 12-key update body in the server's order.
core::OrderedJsonObject updateBody(const PlanUpdateForm &form);

} // namespace diyetisyen
