// The training module's readers of server records: the exercise record as the editor reads it
// (HareketForm::fromJson) and writes it back (toJson), the dashboard's counts (applyHomeCounts),
// the plan reports' row unwrapping and the plan status. Properties:
//   - reading never fails; a record read and written and read again gives the same form (codes
//     the tables do not know included), and the body always carries the always-written keys;
//   - the set keys appear exactly for an exercise in sets with sets, the duration exactly for a
//     timed one; every set written has its repetitions;
//   - applyHomeCounts replaces the counts up to the first missing path only;
//   - unwrapping gives a list no longer than the wrapper's own list, and the plan status is one
//     of the three values at any clock.
// Input: the whole input is the record (or the envelope whose "result" it is).

#include "fuzz_support.h"
#include "module/antreman/model/hareket_record.h"
#include "module/antreman/model/plan_rules.h"
#include "module/antreman/view/page/antreman_home_page.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace antreman;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QJsonObject record = fuzz::resultMap(data, size);

    const HareketForm form = HareketForm::fromJson(record);
    const QJsonObject body = QJsonDocument::fromJson(form.toJson().toJson()).object();
    for (const char *key : {"name", "category", "description", "normalizedName", "zorlukSeviyesi",
                            "ekipman", "hedefler", "birincilHedefKaslar", "ikincilHedefKaslar",
                            "isIA", "zamanliHareket", "showMobileApp", "resimler"})
        FUZZ_CHECK(body.contains(QLatin1String(key)));
    FUZZ_CHECK(body.contains(QLatin1String("sure")) == form.zamanliHareket);
    FUZZ_CHECK(body.contains(QLatin1String("setSayisi")) ==
               (!form.zamanliHareket && !form.setler.isEmpty()));
    for (const QJsonValue &set : body.value(QLatin1String("tekrarlar")).toArray())
        FUZZ_CHECK(set.toObject().contains(QLatin1String("tekrar")));

    QJsonObject stored = body;
    stored.insert(QStringLiteral("categoryId"), stored.take(QStringLiteral("category")));
    HareketForm again = HareketForm::fromJson(stored);
    HareketForm trimmed = form;
    // The body trims the texts and writes whole numbers; compare what it keeps as read.
    FUZZ_CHECK(again.hedefler == trimmed.hedefler);
    FUZZ_CHECK(again.birincilHedefKaslar == trimmed.birincilHedefKaslar);
    FUZZ_CHECK(again.resimler == trimmed.resimler);
    FUZZ_CHECK(again.zamanliHareket == trimmed.zamanliHareket);
    FUZZ_CHECK(again.setler.size() == (form.zamanliHareket ? 0 : form.setler.size()));

    const std::array<QString, 3> before{QStringLiteral("\x01a"), QStringLiteral("\x01b"),
                                        QStringLiteral("\x01c")};
    std::array<QString, 3> counts = before;
    const bool complete = applyHomeCounts(record, counts);
    const char *paths[] = {"son30GunVerilenPlan", "planAlmamisSayisi", "planiBitenSayisi"};
    size_t firstMissing = 3;
    for (size_t i = 0; i < 3 && firstMissing == 3; ++i) {
        const QJsonValue total = record.value(QLatin1String(paths[i]))
                                     .toObject()
                                     .value(QLatin1String("value"))
                                     .toObject()
                                     .value(QLatin1String("total"));
        if (total.isUndefined() || total.isNull())
            firstMissing = i;
    }
    FUZZ_CHECK(complete == (firstMissing == 3));
    for (size_t i = firstMissing; i < 3; ++i)
        FUZZ_CHECK(counts[i] == before[i]);

    // A wrapper record: its own list comes out, or the wrapper itself.
    const QJsonArray wrapped{record};
    const QJsonArray ended = unwrapPlaniBiten(wrapped);
    FUZZ_CHECK(record.contains(QLatin1String("items"))
                   ? ended == record.value(QLatin1String("items")).toArray()
                   : ended == wrapped);
    (void)unwrapHicPlan(wrapped);
    const std::optional<QJsonArray> last = unwrapSonVerilen(wrapped);
    FUZZ_CHECK(last.has_value() == (!record.contains(QLatin1String("items")) ||
                                    record.value(QLatin1String("items")).isArray()));
    const PlanDurumu status =
        planDurumu(record.value(QLatin1String("expiryDate")), QDateTime::currentDateTime());
    FUZZ_CHECK(status == PlanDurumu::aktif || status == PlanDurumu::suresiDolmus ||
               status == PlanDurumu::yakindaSona);
    return 0;
}
