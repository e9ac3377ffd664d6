/*
 * Turns plan, row and template records into request bodies, dates, progress figures and card
 * chips, and reads typed form text back into numbers. The body builders check their inputs first
 * and return either a filled body or a refusal key, so a caller has to look at the refusal before
 * sending. Texts are trimmed on the way out, and counts go through one strict reader. The plan
 * date functions build on a single parser and take the current time as an argument, which keeps
 * list, progress and end label consistent when they are given the same instant. No state is kept
 * between calls; only the translated labels depend on the current language.
 */
#include "module/antreman/model/plan_document.h"

#include "core/i18n/lang.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace antreman {

using core::Lang;

namespace {

// One palette serves the progress bands, the chips and the badge, so changing the green here
// recolours low progress, the easy level, a goal chip and the repetitions chip together.
const QColor kPdGreen(0x2e, 0x7d, 0x32);
const QColor kPdAmber(0xff, 0xa0, 0x00);
const QColor kPdRed(0xd3, 0x2f, 0x2f);
const QColor kPdGrey(0x75, 0x75, 0x75);
const QColor kPdBlue(0x19, 0x76, 0xd2);
const QColor kPdViolet(0x7b, 0x1f, 0xa2);
const QColor kPdPink(0xd8, 0x1b, 0x60);
const QColor kPdTeal(0x00, 0x89, 0x7b);
const QColor kPdOrange(0xef, 0x6c, 0x00);
const QColor kPdIndigo(0x30, 0x3f, 0x9f);
const QColor kPdBrown(0x6d, 0x4c, 0x41);
const QColor kPdDeepOrange(0xe6, 0x4a, 0x19);
const QColor kPdPurple(0x8e, 0x24, 0xaa);

// A count larger than this is a typing slip, not a number of sets or days.
constexpr qint64 kPdMaxWhole = 100000;

// Stored values may be numbers or texts, and this gives both the same typed form. Null, absent,
// array and object values all become an empty text, which the callers read as "nothing there".
QString pdValueText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double number = value.toDouble();
        // A whole number is written through an integer because the default double format keeps six
        // significant digits: 1234567 would come out as 1.23457e+06. The 1e15 limit keeps the cast
        // well inside the range of qint64. A fraction such as 10.5 takes the other branch and
        // stays "10.5".
        return number == std::floor(number) && std::abs(number) < 1e15
                   ? QString::number(qint64(number))
                   : QString::number(number);
    }
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

// A stored 0 has text ("0") and so does false; only an empty text or a value without a text form
// counts as missing.
bool pdHasText(const QJsonObject &row, const QString &key)
{
    return !pdValueText(row.value(key)).isEmpty();
}

// A blank input leaves its key out of the body altogether instead of sending an empty text.
void pdPutText(core::OrderedJsonObject &body, const QString &key, const QString &typed)
{
    const QString trimmed = typed.trimmed();
    if (!trimmed.isEmpty())
        body.insert(key, trimmed);
}

} // namespace

// The list is rebuilt on each call so that its labels follow the language in use at that moment.
// Compare entries by objectId, since the label part of an entry changes with the language.
QList<PlanChoice> cinsiyetList()
{
    return {{QStringLiteral("hepsi"), Lang::txt(QStringLiteral("hepsi"))},
            {QStringLiteral("kadin"), Lang::txt(QStringLiteral("kadin"))},
            {QStringLiteral("erkek"), Lang::txt(QStringLiteral("erkek"))}};
}

QList<PlanChoice> seviyeList()
{
    return {{QStringLiteral("kolay"), QStringLiteral("kolay")},
            {QStringLiteral("orta"), QStringLiteral("orta")},
            {QStringLiteral("zor"), QStringLiteral("zor")}};
}

// The value with the blank is what records store and what the bodies send; the underscore form is
// only the label. Looking up "kilo_verme" with findChoice therefore finds nothing.
QList<PlanChoice> hedefList()
{
    return {{QStringLiteral("kilo verme"), QStringLiteral("kilo_verme")},
            {QStringLiteral("kilo alma"), QStringLiteral("kilo_alma")},
            {QStringLiteral("kas yapma"), QStringLiteral("kas_yapma")},
            {QStringLiteral("sikilasma"), QStringLiteral("sikilasma")},
            {QStringLiteral("esneklik"), QStringLiteral("esneklik")},
            {QStringLiteral("adaptasyon"), QStringLiteral("adaptasyon")}};
}

// The comparison is exact, so "Kolay" does not match "kolay".
std::optional<PlanChoice> findChoice(const QList<PlanChoice> &list, const QString &value)
{
    for (const PlanChoice &choice : list) {
        if (choice.objectId == value)
            return choice;
    }
    return std::nullopt;
}

// Signs, decimals and inner blanks fail the pattern, so "+4", "4.5" and "1 000" give none. Zero
// passes, and callers that need at least 1 check that themselves.
std::optional<qint64> readWholeNumber(const QString &text)
{
    // At most nine digits reach the conversion, so it cannot overflow; the tighter limit on the
    // value follows below.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    const qint64 value = trimmed.toLongLong();
    if (value > kPdMaxWhole)
        return std::nullopt;
    return value;
}

// The checks run in a fixed order and the first failure wins: with "abc" as sets and no
// repetitions, the refusal is about the sets. Nothing is inserted before all checks have passed,
// so a refused result has an empty body. The duration is only required to be non-blank; it is sent
// as text and not read as a number.
RowBodyResult rowBody(const QString &hareketId, bool timed, const RowInputs &inputs, qint64 sira)
{
    RowBodyResult out;
    if (timed && inputs.sure.trimmed().isEmpty()) {
        out.refusal = QStringLiteral("sure_girin");
        return out;
    }
    // Stays empty for a timed row; for the other kind it holds a value of at least 1 once the
    // checks are through, which the insertion below relies on.
    std::optional<qint64> sets;
    if (!timed) {
        if (inputs.setSayisi.trimmed().isEmpty()) {
            out.refusal = QStringLiteral("set_sayisi_girin");
            return out;
        }
        sets = readWholeNumber(inputs.setSayisi);
        if (!sets || *sets < 1) {
            out.refusal = QStringLiteral("set_sayisi_tam_sayi");
            return out;
        }
        if (inputs.tekrarSayisi.trimmed().isEmpty()) {
            out.refusal = QStringLiteral("tekrar_sayisi_girin");
            return out;
        }
    }
    out.body.insert(QStringLiteral("hareketId"), hareketId);
    // Weight, speed, incline and difficulty typed for a timed row are dropped here. The rest is
    // added after the branch because both kinds carry it.
    if (timed) {
        out.body.insert(QStringLiteral("sure"), inputs.sure.trimmed());
    } else {
        out.body.insert(QStringLiteral("setSayisi"), *sets);
        out.body.insert(QStringLiteral("tekrarSayisi"), inputs.tekrarSayisi.trimmed());
        pdPutText(out.body, QStringLiteral("agirlik"), inputs.agirlik);
        pdPutText(out.body, QStringLiteral("hiz"), inputs.hiz);
        pdPutText(out.body, QStringLiteral("egim"), inputs.egim);
        pdPutText(out.body, QStringLiteral("zorluk"), inputs.zorluk);
    }
    pdPutText(out.body, QStringLiteral("mola"), inputs.mola);
    out.body.insert(QStringLiteral("sira"), sira);
    return out;
}

RowInputs rowInputsOf(const QJsonObject &row)
{
    const auto text = [&row](const char *key) {
        return pdValueText(row.value(QLatin1String(key)));
    };
    // The values are matched to the fields of RowInputs by position, and all are texts, so a
    // changed field order there would compile and silently mix the inputs up.
    return {text("setSayisi"), text("tekrarSayisi"), text("sure"),   text("agirlik"),
            text("hiz"),       text("egim"),         text("zorluk"), text("mola")};
}

// Each row becomes an object of its own with the id as key, so the ids "a" and "b" give {"a": 1}
// and {"b": 2}. Positions start at 1, like the "sira" of a row body.
core::OrderedJsonObject orderBody(const QStringList &rowIds)
{
    QJsonArray rows;
    for (qsizetype i = 0; i < rowIds.size(); ++i)
        rows.append(QJsonObject{{rowIds.at(i), qint64(i + 1)}});
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("rows"), rows);
    return body;
}

// With four rows, dragging row 1 to gap 4 ends at index 3, since taking the row out moves the
// later ones up by one. Dragging row 2 to gap 3 gives 2 again, which is no move.
std::optional<int> reorderTarget(int from, int to, int count)
{
    // An empty list is turned away here too, since no index is below a count of 0.
    if (from < 0 || from >= count)
        return std::nullopt;
    int target = std::clamp(to, 0, count);
    // This also keeps the result inside the list: a gap equal to the count lies after every valid
    // start, so it drops to the last index.
    if (from < target)
        --target;
    if (target == from)
        return std::nullopt;
    return target;
}

// A missing gender matters only when isProfile is false; the same condition guards the gender in
// planInfoBody.
bool isPlanReadOnly(bool isProfile, const std::optional<PlanChoice> &seviye,
                    const std::optional<PlanChoice> &hedef,
                    const std::optional<PlanChoice> &cinsiyet)
{
    if (!seviye || !hedef)
        return true;
    return !isProfile && !cinsiyet;
}

// Missing fields are reported before a bad day count, so the range message appears only once
// everything is filled in. The choices are dereferenced after that first check and must stay
// behind it.
InfoBodyResult planInfoBody(bool isProfile, const QString &name, const QString &days,
                            const std::optional<PlanChoice> &seviye,
                            const std::optional<PlanChoice> &hedef,
                            const std::optional<PlanChoice> &cinsiyet)
{
    InfoBodyResult out;
    if (!hedef || !seviye || (!isProfile && !cinsiyet) || name.trimmed().isEmpty() ||
        days.trimmed().isEmpty()) {
        out.refusal = QStringLiteral("tum_alanlari_doldurun");
        return out;
    }
    const std::optional<qint64> perWeek = readWholeNumber(days);
    if (!perWeek || *perWeek < 1 || *perWeek > 7) {
        out.refusal = QStringLiteral("haftada_kac_gun_1_7");
        return out;
    }
    out.body.insert(QStringLiteral("name"), name.trimmed());
    out.body.insert(QStringLiteral("hedef"), hedef->objectId);
    out.body.insert(QStringLiteral("seviye"), seviye->objectId);
    out.body.insert(QStringLiteral("haftadaKacGun"), *perWeek);
    // A member plan keeps the gender it was created with; a null asks the server to keep it.
    out.body.insert(QStringLiteral("cinsiyet"),
                    cinsiyet ? QJsonValue(cinsiyet->objectId) : QJsonValue(QJsonValue::Null));
    return out;
}

// A date may be stored as an object with an "iso" text or as a plain text. A text with a zone is
// converted to local time, and one without a zone is read as local already, which fits what
// planDayText writes.
std::optional<QDateTime> planDate(const QJsonObject &plan, const QString &key)
{
    const QJsonValue value = plan.value(key);
    const QString text = value.isObject() ? value.toObject().value(QStringLiteral("iso")).toString()
                                          : value.toString();
    if (text.isEmpty())
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toLocalTime();
}

// This counts elapsed time and not calendar dates: from 23:00 to 01:00 the next day is 0, and 36
// hours are 1. A negative span of less than a day is also 0.
qint64 wholeDaysBetween(const QDateTime &from, const QDateTime &to)
{
    return from.msecsTo(to) / (qint64(24) * 3600 * 1000);
}

qint64 planLength(const QJsonObject &plan)
{
    const std::optional<QDateTime> start = planDate(plan, QStringLiteral("startDate"));
    const std::optional<QDateTime> end = planDate(plan, QStringLiteral("expiryDate"));
    if (!start || !end)
        return 0;
    // The end day counts as a day of the plan: from midnight on the 1st to midnight on the 7th is
    // 6 whole days, so the length is 7.
    return wholeDaysBetween(*start, *end) + 1;
}

bool isPlanFinished(const QJsonObject &plan, const QDateTime &now)
{
    const std::optional<QDateTime> end = planDate(plan, QStringLiteral("expiryDate"));
    // A plan without a readable end never finishes, and one that ends exactly at `now` is still
    // active.
    return end && *end < now;
}

std::optional<PlanProgress> planProgress(const QJsonObject &plan, const QDateTime &now)
{
    const std::optional<QDateTime> start = planDate(plan, QStringLiteral("startDate"));
    const std::optional<QDateTime> end = planDate(plan, QStringLiteral("expiryDate"));
    if (!start || !end)
        return std::nullopt;
    const qint64 total = wholeDaysBetween(*start, *end);
    // Keeps the division below from meeting a zero and also turns away an end that lies before the
    // start.
    if (total <= 0)
        return std::nullopt;
    // Both counts become doubles first, as an integer division would give 0 until the last day.
    // The clamp covers a plan that has not started yet and one that is already past its end.
    const double fraction =
        std::clamp(double(wholeDaysBetween(*start, now)) / double(total), 0.0, 1.0);
    PlanProgress out;
    out.percent = int(std::lround(fraction * 100));
    // The band is chosen from the rounded percentage, so colour and shown number agree: 53 of 71
    // days is 74.6, rounds to 75 and is red.
    out.color = out.percent < 40 ? kPdGreen : out.percent < 75 ? kPdAmber : kPdRed;
    return out;
}

// Meant for plans that isPlanFinished accepts; an end a day or more ahead would give a negative
// count.
QString endedText(const QJsonObject &plan, const QDateTime &now)
{
    const std::optional<QDateTime> end = planDate(plan, QStringLiteral("expiryDate"));
    // Less than 24 hours since the end counts as 0, and so does a missing end; both take the
    // "bugun_bitti" label.
    const qint64 days = end ? wholeDaysBetween(*end, now) : 0;
    if (days == 0)
        return Lang::txt(QStringLiteral("bugun_bitti"));
    return QString::number(days) + QLatin1Char(' ') + Lang::txt(QStringLiteral("gun_once_bitti"));
}

PlanTabs splitPlans(const QList<QJsonObject> &plans, const QDateTime &now)
{
    PlanTabs tabs;
    // Every plan is tested against the same `now` and lands in exactly one list, with the input
    // order kept.
    for (const QJsonObject &plan : plans)
        (isPlanFinished(plan, now) ? tabs.biten : tabs.aktif).append(plan);
    return tabs;
}

// Three outcomes are kept apart: an absent or null goal gets the grey chip, a known one its own
// chip, and any other value, an empty text included, gets no chip.
std::optional<PlanCardChip> listGoalChip(const QJsonObject &plan)
{
    const QJsonValue value = plan.value(QStringLiteral("hedef"));
    if (value.isUndefined() || value.isNull())
        return PlanCardChip{QStringLiteral("help_outline"), kPdGrey,
                            Lang::txt(QStringLiteral("belirtilmemis"))};
    struct Row
    {
        const char *value;
        const char *key;
        const char *icon;
        QColor color;
    };
    // The table holds translation keys and not translated texts: it is built once, while the label
    // has to follow the language at each call.
    static const Row rows[] = {{"kilo verme", "kilo_verme", "trending_down", kPdBlue},
                               {"kilo alma", "kilo_alma", "trending_up", kPdGreen},
                               {"kas yapma", "kas_yapma", "fitness_center", kPdViolet},
                               {"sikilasma", "sikilasma", "self_improvement", kPdPink},
                               {"esneklik", "esneklik", "accessibility", kPdTeal},
                               {"adaptasyon", "adaptasyon", "psychology", kPdAmber}};
    for (const Row &row : rows) {
        if (value.toString() == QLatin1String(row.value))
            return PlanCardChip{QLatin1String(row.icon), row.color,
                                Lang::txt(QLatin1String(row.key))};
    }
    return std::nullopt;
}

std::optional<PlanCardChip> listLevelChip(const QJsonObject &plan)
{
    const QJsonValue value = plan.value(QStringLiteral("seviye"));
    if (value.isUndefined() || value.isNull())
        return PlanCardChip{QStringLiteral("help_outline"), kPdGrey,
                            Lang::txt(QStringLiteral("belirtilmemis"))};
    // Here the stored level is itself the translation key, so no table is needed as for the goals.
    const QString text = value.toString();
    if (text == u"kolay")
        return PlanCardChip{QStringLiteral("sentiment_satisfied"), kPdGreen, Lang::txt(text)};
    if (text == u"orta")
        return PlanCardChip{QStringLiteral("sentiment_neutral"), kPdAmber, Lang::txt(text)};
    if (text == u"zor")
        return PlanCardChip{QStringLiteral("sentiment_very_dissatisfied"), kPdRed, Lang::txt(text)};
    return std::nullopt;
}

QList<PlanCardChip> rowValueChips(const QJsonObject &row)
{
    QList<PlanCardChip> chips;
    const auto labelled = [&row](const char *key) -> QString {
        return Lang::txt(QLatin1String(key)) + QStringLiteral(": ") +
               pdValueText(row.value(QLatin1String(key)));
    };
    // Presence alone decides between the timed and the set layout: an empty "sure" text still
    // hides the sets and repetitions, though it yields no duration chip itself.
    const bool hasDuration =
        row.contains(QStringLiteral("sure")) && !row.value(QStringLiteral("sure")).isNull();
    if (pdHasText(row, QStringLiteral("sure")))
        chips.append({QStringLiteral("timer"), kPdBlue,
                      pdValueText(row.value(QStringLiteral("sure"))) + QLatin1Char(' ') +
                          Lang::txt(QStringLiteral("dk"))});
    if (!hasDuration) {
        const QJsonValue sets = row.value(QStringLiteral("setSayisi"));
        // A numeric count is truncated, so 3.7 shows 3. A text goes through the strict reader, and
        // one it cannot read becomes 0 and shows no chip.
        const qint64 whole = sets.isDouble() ? qint64(sets.toDouble())
                                             : readWholeNumber(sets.toString()).value_or(0);
        if (whole > 0)
            chips.append(
                {QStringLiteral("repeat"), kPdOrange,
                 QString::number(whole) + QLatin1Char(' ') + Lang::txt(QStringLiteral("set"))});
        if (pdHasText(row, QStringLiteral("tekrarSayisi")))
            chips.append({QStringLiteral("format_list_numbered"), kPdGreen,
                          pdValueText(row.value(QStringLiteral("tekrarSayisi"))) +
                              QLatin1Char(' ') + Lang::txt(QStringLiteral("tekrar"))});
    }
    if (pdHasText(row, QStringLiteral("agirlik")))
        chips.append({QStringLiteral("fitness_center"), kPdRed,
                      pdValueText(row.value(QStringLiteral("agirlik"))) + QStringLiteral(" kg")});
    if (pdHasText(row, QStringLiteral("hiz")))
        chips.append({QStringLiteral("speed"), kPdIndigo, labelled("hiz")});
    if (pdHasText(row, QStringLiteral("egim")))
        chips.append({QStringLiteral("landscape"), kPdBrown, labelled("egim")});
    if (pdHasText(row, QStringLiteral("zorluk")))
        chips.append({QStringLiteral("local_fire_department"), kPdDeepOrange, labelled("zorluk")});
    if (pdHasText(row, QStringLiteral("mola")))
        chips.append(
            {QStringLiteral("pause"), kPdPurple, labelled("mola") + QStringLiteral(" sn")});
    return chips;
}

// An empty first entry falls back to "imageUrl" just as an empty or absent list does.
QString exercisePicture(const QJsonObject &exercise)
{
    const QJsonArray pictures = exercise.value(QStringLiteral("resimler")).toArray();
    if (!pictures.isEmpty() && !pictures.first().toString().isEmpty())
        return pictures.first().toString();
    return exercise.value(QStringLiteral("imageUrl")).toString();
}

// Differs from listLevelChip in two ways: the middle level is orange instead of amber, and an
// unknown code keeps a grey badge with its own text instead of showing nothing.
std::optional<PlanCardChip> difficultyBadge(const QString &zorlukSeviyesi)
{
    if (zorlukSeviyesi.isEmpty())
        return std::nullopt;
    if (zorlukSeviyesi == u"kolay")
        return PlanCardChip{QStringLiteral("sentiment_satisfied"), kPdGreen,
                            Lang::txt(zorlukSeviyesi)};
    if (zorlukSeviyesi == u"orta")
        return PlanCardChip{QStringLiteral("sentiment_neutral"), kPdOrange,
                            Lang::txt(zorlukSeviyesi)};
    if (zorlukSeviyesi == u"zor")
        return PlanCardChip{QStringLiteral("sentiment_very_dissatisfied"), kPdRed,
                            Lang::txt(zorlukSeviyesi)};
    return PlanCardChip{QStringLiteral("help_outline"), kPdGrey, Lang::txt(zorlukSeviyesi)};
}

QList<QJsonObject> searchTemplates(const QList<QJsonObject> &templates, const QString &typed)
{
    if (typed.trimmed().isEmpty())
        return templates;
    // Blanks around the text are kept, so "leg " matches only where a blank follows the word.
    const QString needle = typed.toLower();
    QList<QJsonObject> out;
    for (const QJsonObject &sablon : templates) {
        // The goal is searched by its stored value, so "kilo verme" finds it while the underscore
        // label does not.
        for (const char *key : {"name", "description", "hedef", "seviye"}) {
            if (sablon.value(QLatin1String(key)).toString().toLower().contains(needle)) {
                out.append(sablon);
                // Without this a template matching in two fields would be listed twice.
                break;
            }
        }
    }
    return out;
}

int templatePageCount(int shown)
{
    // Rounds up: 14 templates give 20 / 7 = 2 pages and 15 give 21 / 7 = 3. None gives 6 / 7 = 0
    // pages.
    return (std::max(shown, 0) + kTemplatePageSize - 1) / kTemplatePageSize;
}

// A page beyond the end is pulled back to the last one, which helps when a search shortens the
// list. For 15 templates, page 9 becomes page 2 and gives first index 14 with a count of 1; for
// none the result is 0 and 0.
QPair<int, int> templatePage(int shown, int page)
{
    const int first =
        std::clamp(page, 0, std::max(templatePageCount(shown) - 1, 0)) * kTemplatePageSize;
    return {first, std::clamp(shown - first, 0, kTemplatePageSize)};
}

// An unset field means the template says nothing about it, so it differs from a field set to a
// default. An unknown goal becomes "kilo verme" and an unknown level "kolay", the first entries of
// their lists.
TemplateFill templateFill(const QJsonObject &sablon)
{
    TemplateFill fill;
    if (sablon.contains(QStringLiteral("hedef")) && !sablon.value(QStringLiteral("hedef")).isNull())
        fill.hedef = findChoice(hedefList(), sablon.value(QStringLiteral("hedef")).toString())
                         .value_or(hedefList().first());
    if (sablon.contains(QStringLiteral("seviye")) &&
        !sablon.value(QStringLiteral("seviye")).isNull())
        fill.seviye = findChoice(seviyeList(), sablon.value(QStringLiteral("seviye")).toString())
                          .value_or(seviyeList().first());
    const QJsonValue days = sablon.value(QStringLiteral("haftadaKacGun"));
    if (!days.isUndefined() && !days.isNull())
        fill.haftadaKacGun = pdValueText(days);
    // An empty description counts as absent, so it leaves the field unset.
    const QString description = sablon.value(QStringLiteral("description")).toString();
    if (!description.isEmpty())
        fill.description = description;
    return fill;
}

// The 5th of March 2024 becomes 2024-03-05T00:00:00.000. Without an offset in the text, a reader
// in another zone takes it as its own midnight.
QString planDayText(const QDate &date)
{
    return QDateTime(date, QTime(0, 0)).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

NewPlanBody newPlanBody(const NewPlanForm &form, bool isWoman)
{
    NewPlanBody out;
    // Returns a copy of the result with the key set. The body is still empty then, because every
    // refusal comes before the first insertion.
    const auto refuse = [&out](const char *key) {
        out.refusal = QLatin1String(key);
        return out;
    };
    if (form.name.trimmed().isEmpty())
        return refuse("plan_adi_girin");
    if (form.yas.trimmed().isEmpty())
        return refuse("yas_girin");
    const std::optional<qint64> age = readWholeNumber(form.yas);
    if (!age || *age < 1 || *age > 120)
        return refuse("yas_tam_sayi");
    if (!form.hedef || !form.seviye)
        return refuse("tum_alanlari_doldurun");
    if (form.haftadaKacGun.trimmed().isEmpty())
        return refuse("haftada_kac_gun_girin");
    const std::optional<qint64> days = readWholeNumber(form.haftadaKacGun);
    if (!days || *days < 1 || *days > 7)
        return refuse("haftada_kac_gun_1_7");
    if (!form.startDate || !form.expiryDate)
        return refuse("tarih_secin");
    // Equal dates pass: such a plan has a planLength of 1, but planProgress gives none for it, as
    // no whole day lies between its dates.
    if (*form.startDate > *form.expiryDate)
        return refuse("baslangic_bitisten_sonra");
    core::OrderedJsonObject &body = out.body;
    body.insert(QStringLiteral("name"), form.name.trimmed());
    body.insert(QStringLiteral("yas"), *age);
    body.insert(QStringLiteral("hedef"), form.hedef->objectId);
    body.insert(QStringLiteral("seviye"), form.seviye->objectId);
    // A created plan is always for one gender; the "hepsi" of the choice list is not used here.
    body.insert(QStringLiteral("cinsiyet"),
                isWoman ? QStringLiteral("kadin") : QStringLiteral("erkek"));
    body.insert(QStringLiteral("haftadaKacGun"), *days);
    // Sent even when blank, as an empty text, unlike the optional values of a row body.
    body.insert(QStringLiteral("description"), form.description.trimmed());
    body.insert(QStringLiteral("startDate"), planDayText(*form.startDate));
    body.insert(QStringLiteral("expiryDate"), planDayText(*form.expiryDate));
    body.insert(QStringLiteral("bel_rahatsiz"), form.bel ? 1 : 0);
    body.insert(QStringLiteral("diz_rahatsiz"), form.diz ? 1 : 0);
    body.insert(QStringLiteral("omuz_rahatsiz"), form.omuz ? 1 : 0);
    body.insert(QStringLiteral("kalp_rahatsiz"), form.kalp ? 1 : 0);
    // The flag counts only together with isWoman, so a tick left over in the form sends 0 for a
    // man.
    body.insert(QStringLiteral("hamile"), isWoman && form.hamile ? 1 : 0);
    body.insert(QStringLiteral("sablonPlanId"),
                form.sablonPlanId ? QJsonValue(*form.sablonPlanId) : QJsonValue(QJsonValue::Null));
    return out;
}

// The choices arrive as gender, level, goal but are passed on as level, goal, gender. All three
// have the same type, so the compiler would not notice a swap.
InfoBodyResult templateBody(const QString &name, const QString &days,
                            const std::optional<PlanChoice> &cinsiyet,
                            const std::optional<PlanChoice> &seviye,
                            const std::optional<PlanChoice> &hedef)
{
    // The plan information's five keys, in the same order, with the gender required.
    return planInfoBody(false, name, days, seviye, hedef, cinsiyet);
}

} // namespace antreman
