// The training plan document's readers of server records: a plan row as the edit dialog reads it
// (rowInputsOf) and the row body it writes back (rowBody), the row card's chips, a plan's dates,
// length and progress, the template fill of the new-plan form, and the reorder rule. Properties:
//   - reading never fails; a timed row's body carries "sure" and never sets or repetitions, an
//     untimed one a whole "setSayisi" of at least 1, and no body carries a blank value;
//   - a row with a duration shows no sets or repetitions chip;
//   - a plan without both dates has length 0; progress lies in 0..100 at any clock;
//   - a template fill only chooses entries of the value lists;
//   - a reorder target lies inside the list.
// Input: the whole input is the record (or the envelope whose "result" it is).

#include "fuzz_support.h"
#include "module/antreman/model/plan_document.h"

#include <QJsonDocument>

using namespace antreman;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QJsonObject record = fuzz::resultMap(data, size);

    const RowInputs inputs = rowInputsOf(record);
    for (bool timed : {false, true}) {
        const RowBodyResult result = rowBody(QStringLiteral("h"), timed, inputs, 3);
        if (!result.refusal.isEmpty())
            continue;
        const QJsonObject body = QJsonDocument::fromJson(result.body.toJson()).object();
        FUZZ_CHECK(body.value(QLatin1String("sira")).toInteger() == 3);
        FUZZ_CHECK(timed == body.contains(QLatin1String("sure")));
        FUZZ_CHECK(timed != body.contains(QLatin1String("setSayisi")));
        FUZZ_CHECK(timed != body.contains(QLatin1String("tekrarSayisi")));
        if (!timed)
            FUZZ_CHECK(body.value(QLatin1String("setSayisi")).toInteger() >= 1);
        for (auto it = body.begin(); it != body.end(); ++it) {
            if (it.value().isString())
                FUZZ_CHECK(!it.value().toString().trimmed().isEmpty());
        }
    }

    const QList<PlanCardChip> chips = rowValueChips(record);
    const QJsonValue duration = record.value(QLatin1String("sure"));
    if (record.contains(QLatin1String("sure")) && !duration.isNull()) {
        for (const PlanCardChip &chip : chips)
            FUZZ_CHECK(chip.icon != QLatin1String("repeat") &&
                       chip.icon != QLatin1String("format_list_numbered"));
    }

    const qint64 length = planLength(record);
    const std::optional<QDateTime> start = planDate(record, QStringLiteral("startDate"));
    const std::optional<QDateTime> end = planDate(record, QStringLiteral("expiryDate"));
    FUZZ_CHECK((start && end) || length == 0);
    for (const QDateTime &now :
         {QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QDateTime(QDate(2026, 6, 15), QTime(12, 0)),
          QDateTime(QDate(2100, 1, 1), QTime(0, 0))}) {
        if (const std::optional<PlanProgress> progress = planProgress(record, now))
            FUZZ_CHECK(progress->percent >= 0 && progress->percent <= 100);
        (void)endedText(record, now);
        const PlanTabs tabs = splitPlans({record}, now);
        FUZZ_CHECK(tabs.aktif.size() + tabs.biten.size() == 1);
    }

    const TemplateFill fill = templateFill(record);
    if (fill.hedef)
        FUZZ_CHECK(findChoice(hedefList(), fill.hedef->objectId).has_value());
    if (fill.seviye)
        FUZZ_CHECK(findChoice(seviyeList(), fill.seviye->objectId).has_value());
    (void)listGoalChip(record);
    (void)listLevelChip(record);
    (void)exercisePicture(record);

    const int count = int(size % 9);
    const int from = size > 0 ? int(data[0] % 12) - 1 : 0;
    const int to = size > 1 ? int(data[1] % 14) - 2 : 0;
    if (const std::optional<int> target = reorderTarget(from, to, count))
        FUZZ_CHECK(*target >= 0 && *target < count && *target != from);
    return 0;
}
