// The CRM home's readers of server data: the dashboard reply (readDashboard), the board's
// grouping (groupBoard), the distribution's figures (parseToInt) and the analysis amounts.
// Properties:
//   - reading never fails;
//   - the day split holds only rows due today or tomorrow by the calendar, each once;
//   - every board lead with a class name lands in exactly one group, the columns first;
//   - the three analysis totals are the sum of the rows they count, in kuruş.
// Input: the whole input is the reply's "result" object.

#include "fuzz_support.h"
#include "module/crm/model/crm_home_rules.h"
#include "module/crm/model/lead/lead_rules.h"

#include <QJsonArray>

using namespace crm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QJsonObject result = fuzz::resultMap(data, size);
    const QDateTime now(QDate(2026, 3, 10), QTime(10, 0));
    const DashboardReply dashboard = readDashboard(result, now);
    for (const core::ServerRecord &task : dashboard.today)
        FUZZ_CHECK(recordTime(task.get(QStringLiteral("taskDueDate"))).toLocalTime().date() ==
                   now.date());
    for (const core::ServerRecord &task : dashboard.tomorrow)
        FUZZ_CHECK(recordTime(task.get(QStringLiteral("taskDueDate"))).toLocalTime().date() ==
                   now.date().addDays(1));
    FUZZ_CHECK(dashboard.today.size() + dashboard.tomorrow.size() <=
               result.value(QStringLiteral("todayAndTomorrowTask")).toArray().size());

    QStringList columns;
    for (const QJsonValue &status : result.value(QStringLiteral("statusList")).toArray())
        columns.append(status.toVariant().toString());
    const QJsonArray items = result.value(QStringLiteral("items")).toArray();
    const BoardGroups groups = groupBoard(columns, items);
    qsizetype grouped = 0;
    for (const QString &key : groups.keys)
        grouped += groups.count(key);
    qsizetype records = 0;
    for (const QJsonValue &item : items)
        records +=
            item.toObject().value(QStringLiteral("__className")).toString().isEmpty() ? 0 : 1;
    FUZZ_CHECK(grouped == records);
    for (qsizetype i = 0; i < columns.size() && i < groups.keys.size(); ++i)
        FUZZ_CHECK(groups.keys.contains(columns.at(i)));

    QList<QJsonObject> rows;
    for (auto it = result.constBegin(); it != result.constEnd(); ++it) {
        parseToInt(it.value());
        wholeNumberOf(it.value());
        formatActionDate(recordTime(it.value()), now);
        if (it.value().isObject())
            rows.append(it.value().toObject());
    }
    const AnalysisTotals totals = analysisTotals(rows);
    core::Money sum;
    for (const QJsonObject &row : rows) {
        const QString status = analysisStatus(row);
        if (status == u"first" || status == u"renewal_early" || status == u"renewal_late")
            sum += analysisAmount(row.value(QStringLiteral("orderTotal")));
    }
    FUZZ_CHECK((totals.first + totals.early + totals.late) == sum);
    return 0;
}
