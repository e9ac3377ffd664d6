/*
 * Fills the plan forms, checks their entries and builds the bodies they send. A creation runs from
 * `emptyPlanForm` through `chooseOlcum` and `creationProblem` to `creationBody`; an update runs
 * from `updateFormFromPlan` through `updateProblem` to `updateBody`. The problem functions must
 * pass before a body is built, because the body builders turn unreadable numbers into 0 or null
 * without a word. In an update, `PlanUpdateForm::unreadable` carries stored values of unexpected
 * type past the form, and both the check and the body consult it.
 */
#include "module/diyetisyen/model/plan_form.h"

#include "core/i18n/lang.h"
#include "module/diyetisyen/model/plan_helper.h"
#include "module/diyetisyen/model/plan_rules.h"

#include <QJsonArray>
#include <cmath>

namespace diyetisyen {

using core::Lang;

namespace {

// The table's order becomes the order of the flags and, through `pfFlags`, of the map that is
// sent.
CodeFlags pfAllOff(const LabelTable &table)
{
    CodeFlags flags;
    flags.reserve(table.size());
    for (const auto &row : table)
        flags.append({row.first, false});
    return flags;
}

// A JSON number's plain text with a point ("72.5", "72"); numbers from the record only.
QString pfNumberText(const QJsonValue &value)
{
    // Fifteen significant digits hide the binary tail of a double: a stored 0.1 + 0.2 reads "0.3",
    // and 72.0 reads "72".
    return QString::number(value.toDouble(), 'g', 15);
}

// An unchosen code is sent as an explicit null, so its key is still in the body.
QJsonValue pfOptional(const std::optional<QString> &code)
{
    return code ? QJsonValue(*code) : QJsonValue(QJsonValue::Null);
}

// Empty after trimming: null; else the number (an unreadable text never gets here).
QJsonValue pfOptionalNumber(const QString &text)
{
    const std::optional<double> number = PlanHelper::readNumber(text);
    return number ? QJsonValue(*number) : QJsonValue(QJsonValue::Null);
}

bool pfUnreadable(const QString &text)
{
    // A blank text is not unreadable: optional entries may stay empty and then go out as null.
    return !text.trimmed().isEmpty() && !PlanHelper::readNumber(text);
}

core::OrderedJsonObject pfFlags(const CodeFlags &flags)
{
    core::OrderedJsonObject map;
    for (const auto &flag : flags)
        map.insert(flag.first, flag.second);
    return map;
}

QString pfMissing(const QStringList &names)
{
    return QStringLiteral("Lütfen şu zorunlu alanları doldurun:\n") +
           names.join(QStringLiteral(", "));
}

// Reads a stored map into `flags`: listed codes take a bool value, unlisted codes with a bool
// are kept after the table's codes. False when the value is not a map.
bool pfReadFlags(CodeFlags &flags, const QJsonValue &value)
{
    // An absent or null map is a success that leaves the flags as they are; only a value of
    // another type is reported as unreadable.
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isObject())
        return false;
    const QJsonObject map = value.toObject();
    // `QJsonObject` walks its keys in sorted order, so codes the table lacks are appended
    // alphabetically, whatever order the server sent.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        // An entry that is no bool is passed over without failing the map; a listed code then
        // keeps the flag it had.
        if (!it.value().isBool())
            continue;
        bool listed = false;
        for (auto &flag : flags) {
            if (flag.first == it.key()) {
                flag.second = it.value().toBool();
                listed = true;
            }
        }
        if (!listed)
            flags.append({it.key(), it.value().toBool()});
    }
    return true;
}

} // namespace

PlanFormValues emptyPlanForm()
{
    PlanFormValues values;
    values.healthConditions = pfAllOff(PlanHelper::getHealthConditionLabels());
    values.preferences = pfAllOff(PlanHelper::getPreferenceLabels());
    return values;
}

bool flagOf(const CodeFlags &flags, const QString &code)
{
    for (const auto &flag : flags) {
        if (flag.first == code)
            return flag.second;
    }
    return false;
}

void setFlag(CodeFlags &flags, const QString &code, bool on)
{
    for (auto &flag : flags) {
        if (flag.first == code)
            flag.second = on;
    }
}

QString startDateText(const QJsonValue &olcumTarih)
{
    const std::optional<QDateTime> when = planDate(olcumTarih);
    return when ? when->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) : QString();
}

void chooseOlcum(PlanFormValues &values, const core::ServerRecord &olcum)
{
    // The record itself is kept because `creationBody` takes the measurement's id from it.
    values.olcum = olcum;
    const auto text = [&olcum](const char *key) {
        // A number is turned into text, while a text stays as stored: "72,5" keeps its comma,
        // which `readNumber` accepts later. A missing value gives an empty text, so choosing
        // another measurement clears a height or weight left from the one before.
        const QJsonValue value = olcum.get(QString::fromLatin1(key));
        if (value.isDouble())
            return pfNumberText(value);
        return value.isString() ? value.toString() : QString();
    };
    values.height = text("boy");
    values.weight = text("kilo");
    QJsonValue date = olcum.get(QStringLiteral("olcumTarih"));
    // "createdAt" steps in only for an absent or null date; a present value that `planDate` cannot
    // read gives an empty start date.
    if (date.isUndefined() || date.isNull())
        date = olcum.get(QStringLiteral("createdAt"));
    values.startDate = startDateText(date);
}

QString creationProblem(const PlanFormValues &values)
{
    // Missing entries are gathered and named in one message, whereas the range checks further down
    // stop at the first failure.
    QStringList missing;
    if (!values.olcum)
        missing.append(Lang::txt(QStringLiteral("olcum")));
    if (values.name.trimmed().isEmpty())
        missing.append(Lang::txt(QStringLiteral("plan_adi")));
    if (values.age.trimmed().isEmpty())
        missing.append(QStringLiteral("Yaş"));
    if (!values.gender)
        missing.append(QStringLiteral("Cinsiyet"));
    if (values.height.trimmed().isEmpty())
        missing.append(QStringLiteral("Boy"));
    if (values.weight.trimmed().isEmpty())
        missing.append(QStringLiteral("Kilo"));
    if (!values.goal)
        missing.append(QStringLiteral("Hedef"));
    if (!values.duration)
        missing.append(QStringLiteral("Plan Süresi"));
    if (!values.activityLevel)
        missing.append(QStringLiteral("Aktivite Seviyesi"));
    if (!missing.isEmpty())
        return pfMissing(missing);

    // Blank entries have been refused by now, so no result here means the text is no number. The
    // bounds themselves pass, 10 and 120 included, and the floor comparison refuses 35.5.
    const std::optional<double> age = PlanHelper::readNumber(values.age);
    if (!age || *age != std::floor(*age) || *age < 10 || *age > 120)
        return QStringLiteral("Lütfen geçerli bir yaş girin (10-120 arası)");
    const std::optional<double> height = PlanHelper::readNumber(values.height);
    if (!height || *height < 100 || *height > 250)
        return QStringLiteral("Lütfen geçerli bir boy girin (100-250 cm arası)");
    const std::optional<double> weight = PlanHelper::readNumber(values.weight);
    if (!weight || *weight < 30 || *weight > 300)
        return QStringLiteral("Lütfen geçerli bir kilo girin (30-300 kg arası)");
    // These two are optional: a blank passes, and no range is checked for a typed number.
    if (pfUnreadable(values.targetWeight))
        return QStringLiteral("Lütfen geçerli bir hedef kilo girin");
    if (pfUnreadable(values.waterIntake))
        return QStringLiteral("Lütfen geçerli bir su tüketimi girin");
    return {};
}

core::OrderedJsonObject creationBody(const PlanFormValues &values, const QString &memberId)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), values.name.trimmed());
    body.insert(QStringLiteral("gunlukPlan"), true);
    body.insert(QStringLiteral("startDate"), values.startDate);
    body.insert(QStringLiteral("userId"), memberId);
    body.insert(QStringLiteral("olcumId"), values.olcum ? values.olcum->objectId() : QString());
    // The cast sends the age as an integer and would cut off a fraction; `creationProblem` has
    // already refused any age that is not whole.
    body.insert(QStringLiteral("age"), qint64(PlanHelper::readNumber(values.age).value_or(0)));
    body.insert(QStringLiteral("gender"), pfOptional(values.gender));
    body.insert(QStringLiteral("height"), PlanHelper::readNumber(values.height).value_or(0));
    body.insert(QStringLiteral("weight"), PlanHelper::readNumber(values.weight).value_or(0));
    body.insert(QStringLiteral("targetWeight"), pfOptionalNumber(values.targetWeight));
    body.insert(QStringLiteral("goal"), pfOptional(values.goal));
    body.insert(QStringLiteral("mealCount"), 0);
    // An unset duration falls back to an empty text, unlike the other codes, which fall back to
    // null.
    body.insert(QStringLiteral("durationSays"), values.duration.value_or(QString()));
    body.insert(QStringLiteral("dietType"), pfOptional(values.dietType));
    body.insert(QStringLiteral("cuisinePreference"), pfOptional(values.cuisinePreference));
    body.insert(QStringLiteral("activityLevel"), pfOptional(values.activityLevel));
    body.insert(QStringLiteral("jobType"), pfOptional(values.jobType));
    body.insert(QStringLiteral("waterIntake"), pfOptionalNumber(values.waterIntake));
    body.insert(QStringLiteral("healthConditions"), pfFlags(values.healthConditions));
    body.insert(QStringLiteral("preferences"), pfFlags(values.preferences));
    body.insert(QStringLiteral("description"), values.notes.trimmed());
    return body;
}

PlanUpdateForm updateFormFromPlan(const QJsonObject &plan)
{
    PlanUpdateForm form;
    // Starting from the empty form gives both flag lists all their table codes, even when the plan
    // has no map for them.
    form.values = emptyPlanForm();
    const auto unreadable = [&form, &plan](const QString &key) {
        // The value is stored for `updateBody` and the key listed separately, as the list keeps
        // the order of reading while the object sorts its keys.
        form.unreadable.insert(key, plan.value(key));
        form.unreadableKeys.append(key);
    };
    const auto text = [&plan, &unreadable](const QString &key, QString &into) {
        const QJsonValue value = plan.value(key);
        if (value.isString())
            into = value.toString();
        else if (!value.isUndefined() && !value.isNull())
            unreadable(key);
    };
    const auto code = [&plan, &unreadable](const QString &key, std::optional<QString> &into) {
        const QJsonValue value = plan.value(key);
        if (value.isString())
            into = value.toString();
        else if (!value.isUndefined() && !value.isNull())
            unreadable(key);
    };
    // Only a JSON number fills the entry. A "targetWeight" stored as the text "70" counts as
    // unreadable: the entry stays empty and the text itself is held for sending back.
    const auto number = [&plan, &unreadable](const QString &key, QString &into) {
        const QJsonValue value = plan.value(key);
        if (value.isDouble())
            into = pfNumberText(value);
        else if (!value.isUndefined() && !value.isNull())
            unreadable(key);
    };
    text(QStringLiteral("name"), form.values.name);
    const QJsonValue daily = plan.value(QStringLiteral("gunlukPlan"));
    // `toBool` gives false for a value of another type, so the type check below is what preserves
    // the stored value.
    form.gunlukPlan = daily.toBool(false);
    if (!daily.isUndefined() && !daily.isNull() && !daily.isBool())
        unreadable(QStringLiteral("gunlukPlan"));
    number(QStringLiteral("targetWeight"), form.values.targetWeight);
    code(QStringLiteral("goal"), form.values.goal);
    code(QStringLiteral("dietType"), form.values.dietType);
    code(QStringLiteral("cuisinePreference"), form.values.cuisinePreference);
    code(QStringLiteral("activityLevel"), form.values.activityLevel);
    code(QStringLiteral("jobType"), form.values.jobType);
    number(QStringLiteral("waterIntake"), form.values.waterIntake);
    // `pfReadFlags` refuses a value before it changes any flag, so the list is still all off when
    // the key is marked unreadable.
    if (!pfReadFlags(form.values.healthConditions, plan.value(QStringLiteral("healthConditions"))))
        unreadable(QStringLiteral("healthConditions"));
    if (!pfReadFlags(form.values.preferences, plan.value(QStringLiteral("preferences"))))
        unreadable(QStringLiteral("preferences"));
    text(QStringLiteral("description"), form.values.notes);
    return form;
}

QString updateProblem(const PlanUpdateForm &form)
{
    QStringList missing;
    // An empty entry is not missing when the plan held an odd value for it, since `updateBody`
    // will send that value back. Without this exception such a plan could not be saved until the
    // user filled the entry.
    if (form.values.name.trimmed().isEmpty() && !form.unreadable.contains(QStringLiteral("name")))
        missing.append(Lang::txt(QStringLiteral("plan_adi")));
    if (!form.values.goal && !form.unreadable.contains(QStringLiteral("goal")))
        missing.append(QStringLiteral("Hedef"));
    if (!form.values.activityLevel && !form.unreadable.contains(QStringLiteral("activityLevel")))
        missing.append(QStringLiteral("Aktivite Seviyesi"));
    if (!missing.isEmpty())
        return pfMissing(missing);
    if (pfUnreadable(form.values.targetWeight))
        return QStringLiteral("Lütfen geçerli bir hedef kilo girin");
    if (pfUnreadable(form.values.waterIntake))
        return QStringLiteral("Lütfen geçerli bir su tüketimi girin");
    return {};
}

core::OrderedJsonObject updateBody(const PlanUpdateForm &form)
{
    const PlanFormValues &v = form.values;
    core::OrderedJsonObject body;
    // An entry the plan held in an unexpected type and the user left empty goes back as it was.
    const auto kept = [&form](const QString &key, bool untouched) {
        // Both conditions are needed. With "70" stored as text for "targetWeight", a blank entry
        // sends "70" back, while a typed 68 makes `untouched` false and sends the number 68.
        return untouched && form.unreadable.contains(key);
    };
    const auto put = [&body, &form, &kept](const QString &key, bool untouched,
                                           const QJsonValue &value) {
        body.insert(key, kept(key, untouched) ? form.unreadable.value(key) : value);
    };
    put(QStringLiteral("name"), v.name.trimmed().isEmpty(), v.name.trimmed());
    // A bool has no empty state to show that it was left alone, so `untouched` is fixed to true: a
    // stored value of another type goes back, and otherwise the form's flag is sent.
    put(QStringLiteral("gunlukPlan"), true, form.gunlukPlan);
    put(QStringLiteral("targetWeight"), v.targetWeight.trimmed().isEmpty(),
        pfOptionalNumber(v.targetWeight));
    put(QStringLiteral("goal"), !v.goal, pfOptional(v.goal));
    put(QStringLiteral("dietType"), !v.dietType, pfOptional(v.dietType));
    put(QStringLiteral("cuisinePreference"), !v.cuisinePreference, pfOptional(v.cuisinePreference));
    put(QStringLiteral("activityLevel"), !v.activityLevel, pfOptional(v.activityLevel));
    put(QStringLiteral("jobType"), !v.jobType, pfOptional(v.jobType));
    put(QStringLiteral("waterIntake"), v.waterIntake.trimmed().isEmpty(),
        pfOptionalNumber(v.waterIntake));
    if (kept(QStringLiteral("healthConditions"), true))
        body.insert(QStringLiteral("healthConditions"),
                    form.unreadable.value(QStringLiteral("healthConditions")));
    else
        body.insert(QStringLiteral("healthConditions"), pfFlags(v.healthConditions));
    if (kept(QStringLiteral("preferences"), true))
        body.insert(QStringLiteral("preferences"),
                    form.unreadable.value(QStringLiteral("preferences")));
    else
        body.insert(QStringLiteral("preferences"), pfFlags(v.preferences));
    // A blank description is sent as an empty text, not null, unless the plan held a value of
    // another type.
    put(QStringLiteral("description"), v.notes.trimmed().isEmpty(), v.notes.trimmed());
    return body;
}

} // namespace diyetisyen
