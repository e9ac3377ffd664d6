// The CRM home's rules as tables with a fixed clock: dashboard counts and the day split by the
// calendar, the board's due words (calendar days), overdue tasks, priorities and task statuses,
// grouping, the distribution's checks in their order (negative quotas refused), the equal
// split and the summary, and the analysis's amounts read once and summed in kuruş.

#include "core/i18n/lang.h"
#include "module/crm/model/crm_home_rules.h"
#include "support/signed_in_app.h"

#include <QJsonArray>
#include <QTest>

using namespace testsupport;
using core::Lang;

namespace {

// A fixed local "now": Tuesday 10 March 2026, 10:00.
const QDateTime kNow(QDate(2026, 3, 10), QTime(10, 0));

// The id is inserted after the fields are copied, so it wins over an objectId that a caller may
// have put among them.
core::ServerRecord lead(const QString &id, const QJsonObject &fields)
{
    QJsonObject json = fields;
    json.insert(QStringLiteral("objectId"), id);
    return core::ServerRecord(QStringLiteral("CrmLead"), json);
}

// Local times leave as UTC text with milliseconds, so the rules must turn them back to local time
// before comparing days. At UTC+3, for instance, 01:00 on the 11th is written as 22:00 on the
// 10th.
QString iso(const QDateTime &local)
{
    return local.toUTC().toString(Qt::ISODateWithMs);
}

// Keeps the order of the records, so comparisons against these lists check the order as well as
// the membership.
QStringList ids(const QList<core::ServerRecord> &records)
{
    QStringList list;
    for (const core::ServerRecord &record : records)
        list.append(record.objectId());
    return list;
}

// Quotas come first, one number per representative, then the pool they draw on. The flag says
// whether a category is set; it defaults to true so that only the rows about categories need to
// mention it.
crm::SegmentPlan plan(QList<int> quotas, int pool, bool category = true)
{
    return {std::move(quotas), pool, category};
}

} // namespace

// One sign-in serves every test here. The rules that depend on time take "now" as an argument and
// are given kNow, so the expected days and words do not change with the day of the run.
class TestCrmHomeRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInApp> m_app;

private slots:
    void initTestCase() { m_app = SignedInApp::local(Staff::admin()); }
    void cleanupTestCase() { m_app.reset(); }

    void dashboardCounts_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("count");
        QTest::newRow("text 5") << QJsonValue(QStringLiteral("5")) << 5;
        QTest::newRow("number 5") << QJsonValue(5) << 5;
        // A fraction is refused, not cut: 5.5 counts as 0 and not as 5. parseToInt, tested further
        // down, does cut, so the two cannot be swapped for each other.
        QTest::newRow("5.5") << QJsonValue(5.5) << 0;
        QTest::newRow("abc") << QJsonValue(QStringLiteral("abc")) << 0;
        // Undefined is what a JSON object returns for a key it lacks, Null is a key sent with no
        // value. Both count as 0.
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << 0;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << 0;
    }
    void dashboardCounts()
    {
        QFETCH(QJsonValue, value);
        QFETCH(int, count);
        QCOMPARE(crm::wholeNumberOf(value), count);
    }

    // Entries are sorted by the local calendar date and not by the hours left, and one whose date
    // cannot be read is left out of both lists.
    void dashboardSplitsByCalendarDay()
    {
        // The class name is what lets an entry become a record. An undefined due date leaves the
        // key out, which is a different case from the unreadable text passed for "bozuk".
        const auto row = [](const char *id, const QJsonValue &due) {
            QJsonObject json{{"__className", "CrmLead"}, {"objectId", QLatin1String(id)}};
            if (!due.isUndefined())
                json.insert("taskDueDate", due);
            return json;
        };
        // With now at 10:00 on the 10th, 08:00 is already past yet still belongs to today, and
        // 00:01 on the 12th falls just outside tomorrow. The date may come as plain text or as an
        // object with an "iso" field. The last entry has neither class nor date and turns up in no
        // list.
        const QJsonObject reply{
            {"todayAndTomorrowTask",
             QJsonArray{
                 row("bugunSabah", iso(QDateTime(kNow.date(), QTime(8, 0)))),
                 // 23 hours away yet tomorrow's.
                 row("yarinSabah", iso(QDateTime(kNow.date().addDays(1), QTime(9, 0)))),
                 row("yarinGece", iso(QDateTime(kNow.date().addDays(1), QTime(23, 59)))),
                 row("obur", iso(QDateTime(kNow.date().addDays(2), QTime(0, 1)))),
                 row("tarihsiz", QJsonValue(QJsonValue::Undefined)),
                 row("bozuk", QStringLiteral("yarın")),
                 row("isoNesne", QJsonObject{{"__type", "Date"},
                                             {"iso", iso(QDateTime(kNow.date(), QTime(20, 0)))}}),
                 QJsonObject{{"objectId", "sinifsiz"}}}},
            {"uzayanLeadler", QJsonObject{{"toplamSayi", "3"}, {"leadler", QJsonArray{}}}}};
        const crm::DashboardReply dashboard = crm::readDashboard(reply, kNow);
        QCOMPARE(ids(dashboard.today), (QStringList{"bugunSabah", "isoNesne"}));
        QCOMPARE(ids(dashboard.tomorrow), (QStringList{"yarinSabah", "yarinGece"}));
        // The count is read from toplamSayi, sent here as text, and not from the length of the
        // list: it is 3 although leadler is empty.
        QCOMPARE(dashboard.delayedCount, 3);
        QVERIFY(dashboard.delayed.isEmpty());
        // The reply has no keys for these figures; they must come out empty or zero, not make the
        // whole read fail.
        QVERIFY(dashboard.monthCounts.isEmpty());
        QVERIFY(dashboard.representatives.isEmpty());
        QVERIFY(dashboard.pending.isZero());

        QCOMPARE(crm::dashboardDateTime(QDateTime(kNow.date(), QTime(8, 0)), kNow),
                 Lang::txt("bugun") + QStringLiteral(" 08:00"));
        QCOMPARE(crm::dashboardDateTime(QDateTime(kNow.date().addDays(1), QTime(9, 5)), kNow),
                 Lang::txt("yarin") + QStringLiteral(" 09:05"));
        // Outside today and tomorrow the full date is written, with day and month padded to two
        // digits. An invalid date gives an empty string, so a task without one shows no text.
        QCOMPARE(crm::dashboardDateTime(QDateTime(QDate(2026, 3, 5), QTime(7, 0)), kNow),
                 QStringLiteral("05.03.2026 07:00"));
        QCOMPARE(crm::dashboardDateTime(QDateTime(), kNow), QString());
    }

    void dashboardStatusesAndKeptRepresentative()
    {
        QCOMPARE(crm::dashboardStatus("won").text, Lang::txt("kazanildi"));
        QCOMPARE(crm::dashboardStatus("new").text, Lang::txt("lead_durum_yeni"));
        // A status without an entry of its own shows its raw text in grey, so a new value from the
        // server stays readable.
        const crm::StatusLook other = crm::dashboardStatus("archived");
        QCOMPARE(other.text, QStringLiteral("archived"));
        QCOMPARE(other.color, QColor(0x9E9E9E));

        const core::ServerRecord ayse = lead("temsilciA", {{"nameSurname", "Ayşe"}});
        const core::ServerRecord can = lead("temsilciC", {{"nameSurname", "Can"}});
        // The match is by objectId and the result is the record from the new list, not the old
        // one: the name changes from "Ayşe" to "Ayşe Y.". Returning the old record would leave
        // stale data selected.
        QCOMPARE(
            crm::keptRepresentative(ayse, {can, lead("temsilciA", {{"nameSurname", "Ayşe Y."}})})
                ->get("nameSurname")
                .toString(),
            QStringLiteral("Ayşe Y."));
        // The choice is dropped when its id is gone from the list or the list is empty, and no
        // earlier choice never turns into one.
        QVERIFY(!crm::keptRepresentative(ayse, {can}));
        QVERIFY(!crm::keptRepresentative(ayse, {}));
        QVERIFY(!crm::keptRepresentative(std::nullopt, {ayse}));
    }

    // The words follow calendar days. From Tuesday 10:00, thirty hours back is Monday 04:00 and so
    // yesterday, though more than 24 hours have passed; 23 hours 59 minutes ahead is Wednesday
    // 09:59 and so tomorrow, though less than a day away.
    void boardDueWords_data()
    {
        QTest::addColumn<QDateTime>("due");
        QTest::addColumn<QString>("text");
        QTest::newRow("-30 h") << kNow.addSecs(-30 * 3600) << "Dün 04:00";
        QTest::newRow("-10 min") << kNow.addSecs(-600) << "Bugün 09:50";
        QTest::newRow("+23 h 59") << kNow.addSecs(23 * 3600 + 59 * 60) << "Yarın 09:59";
        QTest::newRow("tomorrow 09:00")
            << QDateTime(kNow.date().addDays(1), QTime(9, 0)) << "Yarın 09:00";
        QTest::newRow("tonight") << QDateTime(kNow.date(), QTime(23, 30)) << "Bugün 23:30";
        QTest::newRow("+2 d") << kNow.addDays(2) << "2 gün sonra";
        QTest::newRow("+6 d") << kNow.addDays(6) << "6 gün sonra";
        // Days near to now are counted in words, as in the rows for 2 and 6; at 8 the full date
        // and time take over.
        QTest::newRow("+8 d") << kNow.addDays(8) << "18.03.2026 10:00";
        QTest::newRow("-3 d") << kNow.addDays(-3) << "3 gün önce";
        QTest::newRow("none") << QDateTime() << "";
    }
    void boardDueWords()
    {
        QFETCH(QDateTime, due);
        QFETCH(QString, text);
        QCOMPARE(crm::formatActionDate(due, kNow), text);
    }

    // A task is overdue when its time lies before now and its status does not close it. The times
    // one second either side of kNow hold the comparison to the moment, not to the day as in the
    // due words.
    void boardOverdueAndTables()
    {
        const QDateTime past = kNow.addSecs(-1);
        // Finished and cancelled tasks are not overdue however old they are. An empty status does
        // not close a task, so it counts as open.
        QVERIFY(!crm::isActionOverdue(past, "TAMAMLANDI", kNow));
        QVERIFY(!crm::isActionOverdue(past, "cancelled", kNow));
        QVERIFY(crm::isActionOverdue(past, "Bekliyor", kNow));
        QVERIFY(crm::isActionOverdue(past, "", kNow));
        QVERIFY(!crm::isActionOverdue(kNow.addSecs(1), "pending", kNow));

        QCOMPARE(crm::boardTaskStatus("Bekliyor").icon, QStringLiteral("pending"));
        QCOMPARE(crm::boardTaskStatus("Bekliyor").color, QColor(0x1E88E5));
        QCOMPARE(crm::boardTaskStatus("ertelendi").icon, QStringLiteral("radio_button_unchecked"));

        // An empty priority gives no badge at all, while an unlisted one such as "urgent" still
        // gets its upper-cased text with a plain circle in grey. Callers must check the result
        // before dereferencing it.
        QVERIFY(!crm::boardPriority(""));
        QCOMPARE(crm::boardPriority("Yüksek")->text, QStringLiteral("YÜKSEK"));
        // English keys are shown with the Turkish word, so "low" becomes DÜŞÜK and is not merely
        // upper-cased.
        QCOMPARE(crm::boardPriority("low")->text, QStringLiteral("DÜŞÜK"));
        const crm::StatusLook urgent = *crm::boardPriority("urgent");
        QCOMPARE(urgent.text, QStringLiteral("URGENT"));
        QCOMPARE(urgent.icon, QStringLiteral("circle"));
        QCOMPARE(urgent.color, QColor(0x757575));

        // The caller's primary colour is the fallback for a status without a colour of its own. An
        // unusual colour is used here so that a match can only come from the argument.
        const QColor primary(Qt::darkCyan);
        QCOMPARE(crm::boardStatus("unknown", primary).text, QStringLiteral("UNKNOWN"));
        QCOMPARE(crm::boardStatus("unknown", primary).color, primary);
        QCOMPARE(crm::boardStatus("New", primary).text, QStringLiteral("NEW")); // exact keys
        QCOMPARE(crm::boardStatus("won", primary).color, QColor(0x43A047));
        // The board writes day and month without leading zeros, unlike the dashboard's 05.03.2026.
        QCOMPARE(crm::boardCreatedDate(QDateTime(QDate(2024, 3, 5), QTime(12, 0))),
                 QStringLiteral("5.3.2024"));
    }

    // The columns named by the server come first, in its order; a status found only on a lead is
    // appended after them, here "converted". A lead without a status goes to "unknown", and leads
    // within a column keep the order of the reply.
    void boardGroupsInOnePass()
    {
        const auto row = [](const char *id, const QJsonObject &fields) {
            QJsonObject json = fields;
            json.insert("__className", "CrmLead");
            json.insert("objectId", QLatin1String(id));
            return json;
        };
        const crm::BoardGroups groups =
            crm::groupBoard({"new", "won", "unknown"},
                            QJsonArray{row("a", {{"status", "won"}}), row("b", {}),
                                       row("c", {{"status", "converted"}}),
                                       row("d", {{"status", "won"}}), row("e", {{"status", "new"}}),
                                       QJsonObject{{"objectId", "sinifsiz"}, {"status", "new"}}});
        QCOMPARE(groups.keys, (QStringList{"new", "won", "unknown", "converted"}));
        QCOMPARE(ids(groups.leads("won")), (QStringList{"a", "d"}));
        QCOMPARE(ids(groups.leads("unknown")), QStringList{"b"});
        QCOMPARE(ids(groups.leads("converted")), QStringList{"c"});
        // Columns the server names and no lead fills are there, empty.
        QVERIFY(crm::groupBoard({"lost"}, QJsonArray{}).contains("lost"));
    }

    // Several rows break more than one rule at once, and the expected key shows which check speaks
    // first: no quota at all, then negative quotas, then the categories of the segments, then
    // their pools.
    void distributionChecksInOrder_data()
    {
        using Plans = QHash<QString, crm::SegmentPlan>;
        QTest::addColumn<Plans>("plans");
        QTest::addColumn<QString>("refusal"); // key; empty: the run may start
        QTest::newRow("all zero") << Plans{{"potansiyel", plan({0, 0}, 4)}}
                                  << "dagit_en_az_bir_temsilci";
        QTest::newRow("nothing typed") << Plans{} << "dagit_en_az_bir_temsilci";
        // The quotas add up to 5 - 3 = 2, which fits the pool of 2, so a check of the sum alone
        // would let the row through. The negative quota has to be caught before the sums are
        // compared.
        QTest::newRow("negative hides excess")
            << Plans{{"potansiyel", plan({5, -3}, 2)}} << "dagit_negatif_kota";
        QTest::newRow("potansiyel category")
            << Plans{{"potansiyel", plan({1}, 4, false)}, {"pasif", plan({9}, 1, false)}}
            << "dagit_kategori_potansiyel";
        // Potansiyel asks for 9 out of 4, yet the category missing from pasif is reported: all
        // categories are checked before the first pool.
        QTest::newRow("pasif category")
            << Plans{{"potansiyel", plan({9}, 4)}, {"pasif", plan({1}, 1, false)}}
            << "dagit_kategori_pasif";
        QTest::newRow("azalan category")
            << Plans{{"azalan", plan({1}, 1, false)}} << "dagit_kategori_azalan";
        // Both pools are exceeded, 3 + 2 = 5 against 4 and 5 against 1; potansiyel is reported
        // because the segments have a fixed order that a QHash would not give.
        QTest::newRow("potansiyel pool")
            << Plans{{"potansiyel", plan({3, 2}, 4)}, {"azalan", plan({5}, 1)}}
            << "dagit_havuz_asiyor_potansiyel";
        QTest::newRow("pasif pool") << Plans{{"pasif", plan({2}, 1)}} << "dagit_havuz_asiyor_pasif";
        // Each quota fits by itself; only their sum, 2 against a pool of 1, is too much.
        QTest::newRow("azalan pool")
            << Plans{{"azalan", plan({1, 1}, 1)}} << "dagit_havuz_asiyor_azalan";
        // 3 + 3 + 3 = 9 stays within 10. Pasif has no category and an empty pool, but with a quota
        // of 0 it takes no part and is not refused.
        QTest::newRow("fits") << Plans{{"potansiyel", plan({3, 3, 3}, 10)},
                                       {"pasif", plan({0}, 0, false)}}
                              << "";
    }
    void distributionChecksInOrder()
    {
        using Plans = QHash<QString, crm::SegmentPlan>;
        // QFETCH is a macro and would split the hash type at its comma, hence the alias.
        QFETCH(Plans, plans);
        QFETCH(QString, refusal);
        const std::optional<QString> got = crm::distributionRefusal(plans);
        if (refusal.isEmpty())
            QVERIFY2(!got, qPrintable(got.value_or(QString())));
        else
            QCOMPARE(got.value_or(QString()), Lang::txt(refusal));
    }

    void distributionQuotasAndSummary()
    {
        // The share is rounded down so that the quotas can never exceed the pool: 10 among 3 gives
        // 3 each and leaves 1 over. With nobody to share between the result is 0, not a division
        // by zero.
        QCOMPARE(crm::equalShare(10, 3), 3);
        QCOMPARE(crm::equalShare(0, 3), 0);
        QCOMPARE(crm::equalShare(5, 0), 0);
        // Spaces around the typed number are ignored, but the rest must be a number as a whole:
        // "4a" is 0, not 4.
        QCOMPARE(crm::quotaOf(" 4 "), 4);
        QCOMPARE(crm::quotaOf("4a"), 0);
        QCOMPARE(crm::quotaOf(""), 0);
        // A JSON number is cut towards zero, so -7.9 gives -7 and not -8. Text must be a whole
        // number already, which makes "12.5" 0, and a boolean is not taken as 1.
        QCOMPARE(crm::parseToInt(QJsonValue(7.9)), 7);
        QCOMPARE(crm::parseToInt(QJsonValue(-7.9)), -7);
        QCOMPARE(crm::parseToInt(QJsonValue("12")), 12);
        QCOMPARE(crm::parseToInt(QJsonValue("12.5")), 0);
        QCOMPARE(crm::parseToInt(QJsonValue(true)), 0);

        QStringList errors;
        for (int i = 1; i <= 7; ++i)
            errors.append(QStringLiteral("Üye %1: reddedildi").arg(i));
        // One lead created is enough for success, even with 7 failures. The text lists the first
        // five errors and gives the others as a number, 7 - 5 = 2.
        crm::DistributionSummary summary = crm::distributionSummary(3, 7, errors);
        QVERIFY(summary.success);
        QCOMPARE(summary.text, QStringLiteral("✅ Başarılı: 3 lead oluşturuldu\n❌ Hatalı: 7 lead"
                                              "\n\nHatalar:\n") +
                                   errors.mid(0, 5).join('\n') +
                                   QStringLiteral("\n... ve 2 hata daha"));
        summary =
            crm::distributionSummary(0, 1, {QStringLiteral("Ali: Duplicate - daha önce eklendi")});
        QVERIFY(!summary.success);
        QVERIFY(summary.text.startsWith(
            QStringLiteral("✅ Başarılı: 0 lead oluşturuldu\n❌ Hatalı: 1 lead")));
        // Without failures both the failure line and the error list are left out.
        QCOMPARE(crm::distributionSummary(2, 0, {}).text,
                 QStringLiteral("✅ Başarılı: 2 lead oluşturuldu"));
        // After the segment come the position and the total within it, 1/2, and then the created,
        // failed and remaining counts.
        QCOMPARE(
            crm::distributionProgress("Nazlı", "Ece", "pasif", 1, 2, 3, 0, 5),
            QStringLiteral("📊 Nazlı → Ece (Pasif 1/2)\n✅ Başarılı: 3 | ❌ Hatalı: 0 | 📦 Kalan: 5"));
    }

    // Comma and dot both start the decimals, unreadable text adds nothing, and a row with an
    // unlisted status is in none of the totals. The status key comes in two spellings; where a row
    // has both, the lower-case one decides, so the 999 counts as early and not as first.
    void analysisAmountsReadOnce()
    {
        const QList<QJsonObject> rows{
            {{"orderTotal", 100}, {"abonelikdurumu", "first"}},
            {{"orderTotal", 50}, {"abonelikDurumu", "renewal_late"}},
            {{"orderTotal", "25,5"}, {"abonelikdurumu", "renewal_early"}},
            {{"orderTotal", "0.1"}, {"abonelikdurumu", "renewal_early"}},
            {{"orderTotal", "abc"}, {"abonelikdurumu", "first"}},
            {{"orderTotal", 999}, {"abonelikdurumu", "renewal_early"}, {"abonelikDurumu", "first"}},
            {{"orderTotal", 7}, {"abonelikdurumu", "other"}}};
        const crm::AnalysisTotals totals = crm::analysisTotals(rows);
        // Totals are held in whole kuruş, 100 becoming 10000, because an amount like 0.1 has no
        // exact binary form and sums of such values would drift.
        QCOMPARE(totals.first.kurus(), 10000);
        QCOMPARE(totals.late.kurus(), 5000);
        // 25,50 + 0,10 + 999, the lower-case key first.
        QCOMPARE(totals.early.kurus(), 2550 + 10 + 99900);
        QCOMPARE(crm::analysisAmount(QJsonValue("25,5")).toString(), QStringLiteral("25,50"));
        QVERIFY(crm::analysisAmount(QJsonValue()).isZero());
    }
};

QTEST_MAIN(TestCrmHomeRules)
#include "tst_crm_home_rules.moc"
