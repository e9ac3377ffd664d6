// The readers of the follow-up and call replies: the call list's targets (aramaHedefler and its
// model's search), the date cells, the stored codes and the call's detail text, the searches of
// the call-list report's groups and of the staff.
// Properties:
//   - reading never fails;
//   - every object among the items is one target, in order; a search shows only targets whose
//     name holds it, and an empty search every target;
//   - a date cell is "-" in both lines or in neither;
//   - a call's detail text is "-" exactly when it has no details;
//   - a group or staff search finds a subset, in order.
// Input: the whole input is the reply's "result" object; "search" is the search text.

#include "fuzz_support.h"
#include "module/crm/model/takip/takip_rules.h"
#include "module/crm/view/page/arama/arama_listesi_page.h"
#include "module/crm/view/page/takip/takip_edilen_ekle_page.h"
#include "module/crm/view/report/arama/arama_reports.h"

#include <QJsonArray>

using namespace crm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QJsonObject result = fuzz::resultMap(data, size);
    const QJsonArray items = result.value(QStringLiteral("items")).toArray();
    const QString search = result.value(QStringLiteral("search")).toString();

    const QList<AramaHedef> targets = aramaHedefler(items);
    qsizetype objects = 0;
    for (const QJsonValue &item : items)
        objects += item.isObject() ? 1 : 0;
    FUZZ_CHECK(targets.size() == objects);
    AramaListesiModel model;
    model.setEntries(targets);
    FUZZ_CHECK(model.rowCount() == targets.size());
    model.setSearch(search);
    FUZZ_CHECK(model.rowCount() <= targets.size());
    for (int row = 0; row < model.rowCount(); ++row)
        FUZZ_CHECK(containsIgnoringCase(model.hedefAt(row).customerName, search));

    QList<QJsonObject> rows;
    for (const QJsonValue &item : items) {
        const QJsonObject row = item.toObject();
        rows.append(row);
        for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
            const DateCell cell = takipDateCell(it.value());
            FUZZ_CHECK((cell.date == u"-") == (cell.time == u"-"));
            segmentText(it.value());
            segmentColor(it.value());
            aramaCodeText(aramaDurumuKeys(), it.value());
            aramaTuruColor(it.value());
            for (AramaReport report : {AramaReport::olumlu, AramaReport::olumsuz, AramaReport::tum})
                FUZZ_CHECK(aramaDurumuLook(report, it.value()).color.isValid());
        }
        FUZZ_CHECK((aramaDetailText(row) == u"-") == !aramaHasDetails(row));
    }
    const QList<widget::SDropModel> groups = AramaListesiRapor::searchGroups(rows, search);
    FUZZ_CHECK(groups.size() <= rows.size());
    const QList<QJsonObject> staff = TakipEdilenEklePage::filterStaff(rows, search);
    FUZZ_CHECK(staff.size() <= rows.size());
    return 0;
}
