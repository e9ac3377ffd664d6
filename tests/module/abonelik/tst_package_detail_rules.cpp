// The rules of the package detail page and its operation pages, as tables: the navigation per
// package state and permission; freeze days, rights and history; transfer days and placement;
// date editing and added days (with the day count guarded against leaving the date range); the
// group filter; family capacity; the session count and the opening price as typed.

#include "core/i18n/lang.h"
#include "module/abonelik/model/member_package.h"
#include "module/abonelik/model/package_detail_rules.h"

#include <QJsonArray>
#include <QSet>
#include <QTest>
#include <QTimeZone>
#include <limits>

// Drives the abonelik::package_detail functions through Qt Test and compares their results with
// expected values written out by hand. Most cases are tables: a _data slot fills rows, and the
// slot of the same name runs once per row and fetches the columns by name. Package records start
// as one JSON record of a running package, get a few keys replaced, and pass through
// readMemberPackage, so reading the JSON is tested along with the rules. The moments are built
// from the fixed kNow or from written dates, which keeps the results independent of the day of the
// run. Refusals and notices are compared as text keys, with an empty string meaning accepted.
Q_DECLARE_METATYPE(abonelik::package_detail::RemainingTile)
Q_DECLARE_METATYPE(abonelik::package_detail::FamilyCapacity)

using namespace abonelik;
using namespace abonelik::package_detail;

namespace {

// "Now" of every case: 10 March 2025, 12:00 local time.
const QDateTime kNow(QDate(2025, 3, 10), QTime(12, 0));

// Records carry their dates as UTC text, so a local moment is converted before it is written. The
// milliseconds keep the text exact enough for the reading side to get the same moment back.
QString iso(const QDateTime &at)
{
    return at.toUTC().toString(Qt::ISODateWithMs);
}

// Negative hours lie before kNow: inHours(-24) is one day earlier and inHours(10 * 24 + 5) is ten
// days and five hours later. This adds elapsed time, while addDays elsewhere in these tests moves
// by calendar days.
QString inHours(double hours)
{
    return iso(kNow.addMSecs(qint64(hours * 3600000.0)));
}

// The record with `changes` put in (a null value stays null).
QJsonObject merged(QJsonObject record, const QJsonObject &changes)
{
    // The merge is shallow: a nested object such as gymPacket is replaced as a whole, so the
    // "Gold" catalogue entry is gone once a case passes its own. The record is a by-value copy,
    // which leaves the caller's object untouched.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

// A running time-based package: started 20 days ago, ends in 30 days.
QJsonObject runningRecord(const QJsonObject &changes = {})
{
    // With kNow on 10 March 2025 this runs from 18 February to 9 April. The record leaves out
    // price, creditCount, dondurma and the family keys on purpose of the tables: a case without
    // changes exercises the absent-key answer of the rule it checks.
    return merged(QJsonObject{{"__className", "GymUserPackets"},
                              {"objectId", "up1"},
                              {"gymPacket", QJsonObject{{"__className", "GymPackets"},
                                                        {"objectId", "gp1"},
                                                        {"name", "Gold"}}},
                              {"packName", "Gold"},
                              {"startDate", iso(kNow.addDays(-20))},
                              {"expiryDate", iso(kNow.addDays(30))},
                              {"isCreditable", false}},
                  changes);
}

// Goes through readMemberPackage instead of filling a MemberPackage directly, so number-as-text
// and null cases reach the rules the way they would from a stored record.
MemberPackage pack(const QJsonObject &changes = {})
{
    return readMemberPackage(runningRecord(changes));
}

// Sets no dates by itself. A case that passes none gets a freeze with neither start nor end, which
// the unlimited and undated cases depend on.
QJsonObject freezeOf(const QJsonObject &keys)
{
    return merged(QJsonObject{{"__className", "Dondurma"}}, keys);
}

// Every permission key the navigation asks for.
const QStringList kAllKeys{"packUpdateTime",
                           "dondurma",
                           "paketDevretme",
                           "profilPaketGrubuGuncelleme",
                           "profilPaketUyeEkleme",
                           "profilPaketAcilisFiyatiGuncelleme",
                           "profilPaketAciklamaGuncelleme",
                           "profilPaketSeansAdediGuncelleme",
                           "st_user_paket_add",
                           "st_user_paket_remove"};

// The navigation as tokens: page keys, "|" for the divider, the cancel and notice keys.
QStringList navTokens(const QList<NavItem> &items)
{
    QStringList tokens;
    // Cancel and notice entries are reduced to their keys like pages, so a comparison of tokens
    // proves order and content but not the kind. navigationAsksOnlyTheGivenTest checks the kind of
    // the cancel entry separately.
    for (const NavItem &item : items)
        tokens.append(item.kind == NavItemKind::Divider ? QStringLiteral("|") : item.key);
    return tokens;
}

// Returns raw JSON and not a MemberPackage, because targetPlacement and targetPackageEnd take the
// record itself. The start is always 30 days before the end, so the end is the one thing a case
// varies.
QJsonObject targetPackage(const QDateTime &end)
{
    return QJsonObject{{"packName", "Silver"},
                       {"startDate", iso(end.addDays(-30))},
                       {"expiryDate", iso(end)},
                       {"isCreditable", false}};
}

} // namespace

using NavKeys = QStringList;

// Qt Test finds the private slots by name and runs them in order, pairing family_data() with
// family() and so on. A plain helper must therefore not be added as a private slot, or it would
// run as a test; the helpers live in the unnamed namespace above.
class PackageDetailRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // ---- navigation -----------------------------------------------------------------------

    void navigation_data()
    {
        // The column name and type must match the QFETCH in the test slot exactly; a mismatch
        // shows up when the test runs, not when it is compiled.
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<NavKeys>("expected");

        // The order is part of the expectation, since the token lists are compared as a whole.
        // seans_adedi is missing here because the base record has isCreditable false.
        const NavKeys everything{"hareketler",      "sure_duzenle",      "paket_dondurma",
                                 "paket_devretme",  "paket_grubu",       "paket_uye_ekle",
                                 "paket_price",     "paket_description", "|",
                                 "paket_yukseltme", "paket_iptal"};
        // Began a day ago and ends in three days, so kNow lies inside the freeze.
        const QJsonObject frozenNow{
            {"dondurma", freezeOf({{"startDate", inHours(-24)}, {"expiryDate", inHours(72)}})}};

        QTest::newRow("open time package, every key") << runningRecord() << kAllKeys << everything;
        // The session count page goes last among the pages, just before the divider. Everything
        // else is the same as for a time-based package.
        QTest::newRow("session package adds the session count")
            << runningRecord({{"isCreditable", true}, {"creditCount", 8}}) << kAllKeys
            << NavKeys{"hareketler",      "sure_duzenle",
                       "paket_dondurma",  "paket_devretme",
                       "paket_grubu",     "paket_uye_ekle",
                       "paket_price",     "paket_description",
                       "seans_adedi",     "|",
                       "paket_yukseltme", "paket_iptal"};
        // Cuts the last three keys and puts the two st_user keys back, so exactly
        // profilPaketSeansAdediGuncelleme is missing. This relies on the order of kAllKeys: a key
        // appended there would change which permission the row takes away.
        QTest::newRow("session package without its key")
            << runningRecord({{"isCreditable", true}})
            << QStringList(kAllKeys.begin(), kAllKeys.end() - 3) +
                   QStringList{"st_user_paket_add", "st_user_paket_remove"}
            << everything;
        // A finished package loses even the divider, although every permission is held. Compare
        // the row with no key at all, where the open package still keeps its divider.
        QTest::newRow("cancelled")
            << runningRecord({{"cancel", true}}) << kAllKeys << NavKeys{"hareketler"};
        QTest::newRow("deleted") << runningRecord({{"remove", true}}) << kAllKeys
                                 << NavKeys{"hareketler"};
        QTest::newRow("transferred")
            << runningRecord({{"devredildi", true}}) << kAllKeys << NavKeys{"hareketler"};
        // A frozen package swaps the upgrade and cancel entries for a notice after the divider,
        // and keeps just movements, freeze and description as pages, although all keys are
        // granted.
        QTest::newRow("frozen: freeze, description, notice")
            << runningRecord(frozenNow) << kAllKeys
            << NavKeys{"hareketler", "paket_dondurma", "paket_description", "|",
                       "paket_donuk_durumda"};
        // The freeze starts 168 hours from now and ends after 336. The package is treated as
        // frozen because the end is still ahead; the start is not required to have passed.
        QTest::newRow("frozen from next week already counts")
            << runningRecord({{"dondurma", freezeOf({{"startDate", inHours(7 * 24)},
                                                     {"expiryDate", inHours(14 * 24)}})}})
            << kAllKeys
            << NavKeys{"hareketler", "paket_dondurma", "paket_description", "|",
                       "paket_donuk_durumda"};
        // This freeze has no dates at all, so the unlimited flag alone must be enough to make the
        // package count as frozen.
        QTest::newRow("frozen without end")
            << runningRecord({{"dondurma", freezeOf({{"unlimited", true}})}}) << kAllKeys
            << NavKeys{"hareketler", "paket_dondurma", "paket_description", "|",
                       "paket_donuk_durumda"};
        // The end is still 72 hours ahead, so without the cancel flag this would be the frozen
        // case above. The flag has to win over the dates.
        QTest::newRow("freeze broken off offers everything again")
            << runningRecord({{"dondurma", freezeOf({{"startDate", inHours(-24)},
                                                     {"expiryDate", inHours(72)},
                                                     {"cancel", true}})}})
            << kAllKeys << everything;
        QTest::newRow("freeze ended yesterday")
            << runningRecord({{"dondurma", freezeOf({{"startDate", inHours(-240)},
                                                     {"expiryDate", inHours(-24)}})}})
            << kAllKeys << everything;
        // The notice states a condition and is not bound to a permission, so it stays while the
        // freeze page disappears with its key.
        QTest::newRow("frozen without the freeze key")
            << runningRecord(frozenNow) << QStringList{"profilPaketAciklamaGuncelleme"}
            << NavKeys{"hareketler", "paket_description", "|", "paket_donuk_durumda"};
        // The movements page needs no permission, and the divider is kept even with nothing after
        // it.
        QTest::newRow("no key: movements and the divider")
            << runningRecord() << QStringList() << NavKeys{"hareketler", "|"};
        // Both lists are cut by their last element: st_user_paket_remove ends kAllKeys and
        // paket_iptal ends the expected entries. Reordering either list breaks the pairing.
        QTest::newRow("without st_user_paket_remove no cancel entry")
            << runningRecord() << QStringList(kAllKeys.begin(), kAllKeys.end() - 1)
            << NavKeys(everything.begin(), everything.end() - 1);
        QTest::newRow("only the transfer key") << runningRecord() << QStringList{"paketDevretme"}
                                               << NavKeys{"hareketler", "paket_devretme", "|"};
    }

    void navigation()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QStringList, granted);
        QFETCH(NavKeys, expected);
        const QSet<QString> keys(granted.begin(), granted.end());
        // The set is captured by copy, so the test function stays valid on its own however
        // navigationItems stores or passes it.
        const PermissionTest held = [keys](const QString &key) { return keys.contains(key); };
        QCOMPARE(navTokens(navigationItems(readMemberPackage(record), kNow, held)), expected);
    }

    void navigationAsksOnlyTheGivenTest()
    {
        // No test at all holds nothing, and the labels follow the page table.
        QCOMPARE(navTokens(navigationItems(pack(), kNow, PermissionTest())),
                 (NavKeys{"hareketler", "|"}));
        // Granting everything makes the first and last entries predictable. The first label also
        // shows that labels are looked up and not copied from the key: the page hareketler is
        // labelled paket_hareketleri.
        const QList<NavItem> items =
            navigationItems(pack(), kNow, [](const QString &) { return true; });
        QCOMPARE(items.first().labelKey, QStringLiteral("paket_hareketleri"));
        QCOMPARE(items.at(1).labelKey, QStringLiteral("sure_duzenle"));
        QCOMPARE(items.last().kind, NavItemKind::Cancel);
        QCOMPARE(items.last().labelKey, QStringLiteral("paket_iptal"));
        QCOMPARE(detailPageLabelKey(QStringLiteral("paket_uye_ekle")),
                 QStringLiteral("paket_uye_ekle"));
        // An unknown page key gives an empty label, not the key itself and not a label of some
        // other page.
        QCOMPARE(detailPageLabelKey(QStringLiteral("bilinmeyen")), QString());
    }

    // ---- freeze -----------------------------------------------------------------------------

    void freezeDayCount_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<qint64>("days");
        QTest::addColumn<bool>("refused");

        const QDate first(2025, 4, 1);
        // The count is the distance between the two days and does not include both ends: 1 April
        // to 10 April gives 9, not 10.
        QTest::newRow("1st to 10th picked is 9")
            << pickedStartOf(first) << pickedEndOf(first.addDays(9)) << qint64(9) << false;
        // Zero days is still accepted, because the picked end lies later on the same day than the
        // picked start. Refusal goes by the moments, not by the day count.
        QTest::newRow("same day is 0 and sent")
            << pickedStartOf(first) << pickedEndOf(first) << qint64(0) << false;
        // The count is 0 here too, exactly as for the accepted same-day row. A caller can't tell a
        // refused range from the number of days and has to ask freezeRefusal.
        QTest::newRow("end day before start refused")
            << pickedStartOf(first) << pickedEndOf(first.addDays(-1)) << qint64(0) << true;
        // The end must be strictly later than the start; two identical moments are refused.
        QTest::newRow("equal moments refused") << kNow << kNow << qint64(0) << true;
        // Takes the range from defaultFreezeRange itself, so the row proves that the proposed
        // default also passes the refusal check.
        const FreezeRange range = defaultFreezeRange(kNow);
        QTest::newRow("default is 10") << range.start << range.end << qint64(10) << false;
    }

    void freezeDayCount()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(qint64, days);
        QFETCH(bool, refused);
        QCOMPARE(freezeDays(start, end), days);
        // Only whether there is a refusal is compared, not which text key it carries.
        QCOMPARE(freezeRefusal(false, start, end).isEmpty(), !refused);
        // An open-ended freeze is not dated: nothing to compare.
        QCOMPARE(freezeRefusal(true, start, end), QString());
    }

    void defaultFreezeStartsNow()
    {
        const FreezeRange range = defaultFreezeRange(kNow);
        // The start keeps the time of day of "now" and is not moved to midnight, so the end lands
        // on 20 March at 12:00 as well, ten calendar days later.
        QCOMPARE(range.start, kNow);
        QCOMPARE(range.end, QDateTime(QDate(2025, 3, 20), QTime(12, 0)));
    }

    void freezeRights_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<qint64>("sentCount");
        QTest::addColumn<qint64>("sentDays");

        // The two sent values count only in rows with an empty refusal. In refused rows the zeros
        // are fillers that the test slot does not compare.
        QTest::newRow("whole numbers") << "2"
                                       << "30"
                                       << "" << qint64(2) << qint64(30);
        QTest::newRow("blanks around") << " 3 "
                                       << "15 "
                                       << "" << qint64(3) << qint64(15);
        QTest::newRow("zero rights") << "0"
                                     << "0"
                                     << "" << qint64(0) << qint64(0);
        QTest::newRow("1.5 refused, not read as 0")
            << "1.5"
            << "10"
            << "dondurma_hakki_tam_sayi_olmali" << qint64(0) << qint64(0);
        // -0.5 is both negative and not whole, and the answer is the whole-number key. That check
        // therefore comes before the one for negative values, which -1 below reaches. The bad
        // value is in the second field here, so both fields are checked.
        QTest::newRow("-0.5 refused") << "2"
                                      << "-0.5"
                                      << "dondurma_hakki_tam_sayi_olmali" << qint64(0) << qint64(0);
        QTest::newRow("letters refused")
            << "iki"
            << "10"
            << "dondurma_hakki_tam_sayi_olmali" << qint64(0) << qint64(0);
        QTest::newRow("blank refused")
            << ""
            << "10"
            << "dondurma_hakki_tam_sayi_olmali" << qint64(0) << qint64(0);
        QTest::newRow("-1 refused") << "-1"
                                    << "10"
                                    << "dondurma_haklari_negatif_olamaz" << qint64(0) << qint64(0);
    }

    void freezeRights()
    {
        QFETCH(QString, count);
        QFETCH(QString, days);
        QFETCH(QString, refusal);
        QFETCH(qint64, sentCount);
        QFETCH(qint64, sentDays);
        const FreezeRightsInput input = readFreezeRights(count, days);
        QCOMPARE(input.refusalKey, refusal);
        // Rights and refusal exclude each other: rights are present exactly when the refusal key
        // is empty. A caller may use either one to decide.
        QCOMPARE(input.rights.has_value(), refusal.isEmpty());
        if (input.rights)
            QCOMPARE(*input.rights, (FreezeRights{sentCount, sentDays}));
    }

    void freezeRightsFieldsNeverBelowUse()
    {
        // Each field shows the larger of the granted right and what is already used. Here max(2,
        // 1) is 2 and max(30, 12) is 30, so the granted values stay.
        QCOMPARE(freezeRightsFieldValues(pack({{"dondurmaHakkiSayisi", 2},
                                               {"dondurmaSayisi", 1},
                                               {"dondurmaHakkiGunSayisi", 30},
                                               {"dondurulanToplamGun", 12}})),
                 (FreezeRights{2, 30}));
        // More has been used than granted: max(2, 3) gives 3 and max(10, 14) gives 14. The days
        // are stored as text and must be compared as numbers.
        QCOMPARE(freezeRightsFieldValues(pack({{"dondurmaHakkiSayisi", 2},
                                               {"dondurmaSayisi", 3},
                                               {"dondurmaHakkiGunSayisi", "10"},
                                               {"dondurulanToplamGun", "14"}})),
                 (FreezeRights{3, 14}));
        QCOMPARE(freezeRightsFieldValues(pack()), (FreezeRights{0, 0}));
    }

    void freezeHistoryStatus_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("status");
        QTest::addColumn<qint64>("days"); // -1: none

        // The planned freeze is 200 hours long, which is 8 whole days. The count runs to the
        // planned end and not to the cancel date, which would give 100 hours or 4 days; and the
        // cancel date decides the status although the end has passed.
        QTest::newRow("broken off, even past its end") << freezeOf({{"startDate", inHours(-400)},
                                                                    {"expiryDate", inHours(-200)},
                                                                    {"cancelDate", inHours(-300)}})
                                                       << "dondurma_bozuldu" << qint64(8);
        QTest::newRow("ended") << freezeOf(
                                      {{"startDate", inHours(-240)}, {"expiryDate", inHours(-24)}})
                               << "tamamlandi" << qint64(9);
        QTest::newRow("running") << freezeOf(
                                        {{"startDate", inHours(-24)}, {"expiryDate", inHours(48)}})
                                 << "aktif" << qint64(3);
        // A freeze that starts in two days is already reported as active; there is no separate
        // status for one that has not begun. 48 to 96 hours from now is 2 days.
        QTest::newRow("not begun yet")
            << freezeOf({{"startDate", inHours(48)}, {"expiryDate", inHours(96)}}) << "aktif"
            << qint64(2);
        // The start is 100 days back, yet no count is derived from it, since without an end there
        // is no length to report.
        QTest::newRow("unlimited: active, no day count")
            << freezeOf({{"unlimited", true}, {"startDate", inHours(-2400)}}) << "aktif"
            << qint64(-1);
        // The stored 0 is kept for an unlimited freeze, unlike the dated row below, where a stored
        // 0 gives way to the dates. The difference is that an unlimited freeze has no dates to
        // compute a better number from.
        QTest::newRow("unlimited with a stored 0 stays 0")
            << freezeOf({{"unlimited", true}, {"dondurulanGunSayisi", 0}}) << "aktif" << qint64(0);
        // The dates alone would give 216 hours or 9 days. The stored "5" is text and still wins.
        QTest::newRow("stored count wins over the dates")
            << freezeOf({{"startDate", inHours(-240)},
                         {"expiryDate", inHours(-24)},
                         {"dondurulanGunSayisi", "5"}})
            << "tamamlandi" << qint64(5);
        QTest::newRow("stored 0 falls back to the dates") << freezeOf({{"startDate", inHours(-240)},
                                                                       {"expiryDate", inHours(-24)},
                                                                       {"dondurulanGunSayisi", 0}})
                                                          << "tamamlandi" << qint64(9);
        QTest::newRow("without an end")
            << freezeOf({{"startDate", inHours(-240)}}) << "aktif" << qint64(-1);
        // An end that can't be read as a date behaves like a missing one: the freeze stays active
        // and has no day count, instead of being taken as ended.
        QTest::newRow("unreadable end counts as none")
            << freezeOf({{"startDate", inHours(-240)}, {"expiryDate", "yarin"}}) << "aktif"
            << qint64(-1);
    }

    void freezeHistoryStatus()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, status);
        QFETCH(qint64, days);
        const FreezeHistoryEntry entry = readFreezeEntry(record, kNow);
        // Comparing through freezeStatusKey tests the mapping from status to text key together
        // with the status itself.
        QCOMPARE(freezeStatusKey(entry.status), status);
        QCOMPARE(entry.days.value_or(-1), days);
    }

    void freezeHistoryNewestFirstUndatedLast()
    {
        // createdAt comes in two shapes, plain text and an object with __type and iso, and both
        // must sort alike. The entry with "not a date" counts as undated. The two undated entries
        // keep their incoming order, A before B, so the sort has to be stable for them.
        const QList<QJsonObject> records{
            freezeOf({{"message", "undated A"}}),
            freezeOf({{"message", "old"}, {"createdAt", inHours(-900)}}),
            freezeOf({{"message", "newest"},
                      {"createdAt", QJsonObject{{"__type", "Date"}, {"iso", inHours(-1)}}}}),
            freezeOf({{"message", "undated B"}, {"createdAt", "not a date"}}),
            freezeOf({{"message", "middle"}, {"createdAt", inHours(-100)}}),
        };
        QStringList order;
        for (const FreezeHistoryEntry &entry : freezeHistory(records, kNow))
            order.append(entry.message);
        QCOMPARE(order, (QStringList{"newest", "middle", "old", "undated A", "undated B"}));
    }

    // ---- transfer ---------------------------------------------------------------------------

    void transferDays_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<qint64>("days");
        QTest::addColumn<qint64>("credits");

        // 245 hours are 10 whole days; the 5 hours left over are dropped. The base record has no
        // creditCount, which gives 0 credits.
        QTest::newRow("10 days and hours is 10")
            << QJsonObject{{"expiryDate", inHours(10 * 24 + 5)}} << qint64(10) << qint64(0);
        QTest::newRow("ends within a day")
            << QJsonObject{{"expiryDate", inHours(23)}} << qint64(0) << qint64(0);
        // The end lies three days back. The days stop at 0, otherwise the transfer would end
        // before it starts.
        QTest::newRow("ended is 0, not negative")
            << QJsonObject{{"expiryDate", inHours(-72)}} << qint64(0) << qint64(0);
        QTest::newRow("credits as text")
            << QJsonObject{{"creditCount", "7"}} << qint64(30) << qint64(7);
        // "7.5" is not cut to 7: a value that is not a whole number counts as 0.
        QTest::newRow("credits not whole go as 0")
            << QJsonObject{{"creditCount", "7.5"}} << qint64(30) << qint64(0);
        // With no end to count from, the days passed in as the last argument are returned.
        QTest::newRow("no end keeps the earlier days")
            << QJsonObject{{"expiryDate", QJsonValue::Null}} << qint64(4) << qint64(0);
    }

    void transferDays()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(qint64, days);
        QFETCH(qint64, credits);
        // The 4 stands for days worked out earlier. It is passed in every row, so the rows with an
        // end also prove that it is ignored as soon as the package has one.
        const TransferTerms terms = transferTerms(pack(changes), kNow, 4);
        QCOMPARE(terms.days, days);
        QCOMPARE(terms.credits, credits);
        QCOMPARE(terms.start, kNow);
        // The end is rebuilt as start plus whole days and is not the stored expiry. For the
        // 245-hour row that is 20 March at 12:00, not 17:00.
        QCOMPARE(terms.end, kNow.addDays(days));
    }

    void transferStartMovesTheEnd()
    {
        const TransferTerms loaded =
            transferTerms(pack({{"expiryDate", inHours(10 * 24 + 5)}}), kNow);
        // The loaded terms already start at kNow, so there is nothing to offer.
        QVERIFY(!offersStartToday(loaded.start, kNow));

        // Moving the start keeps the number of days and recomputes the end: 15 March 00:00 plus 10
        // days is 25 March 00:00. The result is a new value; loaded is used again below with its
        // original start.
        const TransferTerms later = transferStartingAt(loaded, pickedStartOf(QDate(2025, 3, 15)));
        QCOMPARE(later.end, QDateTime(QDate(2025, 3, 25), QTime(0, 0)));
        QCOMPARE(later.days, qint64(10));
        QVERIFY(offersStartToday(later.start, kNow));

        // Tomorrow at 00:00 is less than a whole day ahead: no "bugunden_baslat".
        const TransferTerms tomorrow =
            transferStartingAt(loaded, pickedStartOf(kNow.date().addDays(1)));
        QVERIFY(!offersStartToday(tomorrow.start, kNow));
        QCOMPARE(transferDateText(later.end), QStringLiteral("2025-03-25"));
    }

    void targetPlacementRule_data()
    {
        QTest::addColumn<QJsonObject>("target");
        // The placement travels as int, and the test slot casts the result the same way;
        // TargetPlacement is not among the types declared as metatypes at the top.
        QTest::addColumn<int>("placement");

        // Less than a whole day between the target's end and the transfer's start counts as
        // placed, in both directions, as this row and the next show. From 25 hours on, appending
        // is offered.
        QTest::newRow("ends 23 hours after the start")
            << targetPackage(kNow.addSecs(23 * 3600)) << int(TargetPlacement::Placed);
        QTest::newRow("ended 23 hours before the start")
            << targetPackage(kNow.addSecs(-23 * 3600)) << int(TargetPlacement::Placed);
        QTest::newRow("ends 25 hours after")
            << targetPackage(kNow.addSecs(25 * 3600)) << int(TargetPlacement::CanAppend);
        // A target package that has already ended can still be appended to; what counts is the
        // distance from the start, not the direction.
        QTest::newRow("ended 2 days before")
            << targetPackage(kNow.addDays(-2)) << int(TargetPlacement::CanAppend);
        // Without an end there is no point to append to, so this is a third result and not a
        // variant of CanAppend.
        QTest::newRow("without an end")
            << QJsonObject{{"packName", "X"}} << int(TargetPlacement::NoEnd);
    }

    void targetPlacementRule()
    {
        QFETCH(QJsonObject, target);
        QFETCH(int, placement);
        QCOMPARE(int(targetPlacement(target, kNow)), placement);
    }

    void appendingPlacesTheTarget()
    {
        // The target ends weeks after kNow, so the transfer starting now is not yet placed behind
        // it.
        const QJsonObject target = targetPackage(QDateTime(QDate(2025, 5, 1), QTime(23, 59, 59)));
        const TransferTerms loaded = transferTerms(pack({{"expiryDate", inHours(10 * 24)}}), kNow);
        QCOMPARE(targetPlacement(target, loaded.start), TargetPlacement::CanAppend);
        // The target's own end becomes the new start, which makes the distance zero and the
        // placement Placed. The ten days then run from 1 May 23:59:59 to 11 May 23:59:59.
        // Dereferencing is valid because this target has an expiryDate.
        const TransferTerms appended = transferStartingAt(loaded, *targetPackageEnd(target));
        QCOMPARE(targetPlacement(target, appended.start), TargetPlacement::Placed);
        QCOMPARE(appended.end, QDateTime(QDate(2025, 5, 11), QTime(23, 59, 59)));
    }

    void balanceText_data()
    {
        QTest::addColumn<QJsonValue>("balance");
        QTest::addColumn<QString>("text");
        // The sign is turned for display: a stored 150 is shown as -150.00 and a stored -20 as
        // 20.00. Two decimals are always written.
        QTest::newRow("150") << QJsonValue(150) << "-150.00";
        QTest::newRow("-20") << QJsonValue(-20) << "20.00";
        // Turning the sign of zero must not produce "-0.00". Absent and non-numeric balances below
        // end up with the same text.
        QTest::newRow("0") << QJsonValue(0) << "0.00";
        QTest::newRow("12.5") << QJsonValue(12.5) << "-12.50";
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << "0.00";
        QTest::newRow("text") << QJsonValue("abc") << "0.00";
    }

    void balanceText()
    {
        QFETCH(QJsonValue, balance);
        QFETCH(QString, text);
        QCOMPARE(memberBalanceText(balance), text);
    }

    // ---- duration and dates -----------------------------------------------------------------

    void editedDates_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("refusal");

        const QDate march1(2025, 3, 1);
        QTest::newRow("1 to 31 March is 30")
            << pickedStartOf(march1) << pickedEndOf(QDate(2025, 3, 31)) << qint64(30) << "";
        QTest::newRow("same day is 0 and accepted")
            << pickedStartOf(march1) << pickedEndOf(march1) << qint64(0) << "";
        // 2025 has no 29 February, so the dates are two days apart. The end of the 27th is less
        // than two full days before 1 March 00:00, though, and the partial day is cut towards
        // zero, which leaves -1.
        QTest::newRow("end day before start refused")
            << pickedStartOf(march1) << pickedEndOf(QDate(2025, 2, 27)) << qint64(-1)
            << "paket_baslangic_bitis_tarihinden_sonra_olamaz";
    }

    void editedDates()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(qint64, total);
        QFETCH(QString, refusal);
        QCOMPARE(calendarDaysBetween(start, end), total);
        // The stored dates lie in January and differ from those of every row, so the "no change"
        // refusal can't mask the one under test.
        const QDateTime storedStart(QDate(2025, 1, 1), QTime(9, 30));
        const QDateTime storedEnd(QDate(2025, 1, 31), QTime(23, 59, 59));
        QCOMPARE(manualDatesRefusal(storedStart, storedEnd, start, end), refusal);
    }

    void unchangedDatesAreNotSent()
    {
        const QDateTime start(QDate(2025, 1, 1), QTime(9, 30));
        const QDateTime end(QDate(2025, 1, 31), QTime(23, 59, 59));
        // Both moments are identical to the stored ones, and this is refused with its own key. The
        // comparison is on the exact moment, not on the day.
        QCOMPARE(manualDatesRefusal(start, end, start, end),
                 QStringLiteral("degisiklik_yapmadiniz"));
        // The same day picked again lies at midnight: a change.
        QCOMPARE(manualDatesRefusal(start, end, pickedStartOf(start.date()), end), QString());
    }

    void remainingTileRule_data()
    {
        // A struct can be a table column because it is declared as a metatype at the top of the
        // file; QFETCH gets it back by that type.
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<RemainingTile>("tile");
        QTest::newRow("11 days") << kNow.addDays(11) << RemainingTile{RemainingTileKind::Days, 11};
        // The package still has 23 hours to run, but that is 0 whole days, and 0 is shown as
        // ended, not as "0 days left".
        QTest::newRow("under a day is ended")
            << kNow.addSecs(23 * 3600) << RemainingTile{RemainingTileKind::Ended, 0};
        QTest::newRow("past") << kNow.addDays(-1) << RemainingTile{RemainingTileKind::Ended, 0};
    }

    void remainingTileRule()
    {
        QFETCH(QDateTime, end);
        QFETCH(RemainingTile, tile);
        QCOMPARE(remainingTile(kNow.addDays(-5), end, kNow), tile);
        // A start even 60 seconds ahead gives NotStarted for every row, including the one whose
        // end is already past. The start is therefore checked before the end.
        QCOMPARE(remainingTile(kNow.addSecs(60), end, kNow),
                 (RemainingTile{RemainingTileKind::NotStarted, 0}));
    }

    void daysToAdd_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("days"); // -1: refused
        QTest::addColumn<QString>("refusal");

        // Refused texts expect -1, which can't be mistaken for a real result because accepted
        // numbers are above 0.
        QTest::newRow("30") << "30" << qint64(30) << "";
        QTest::newRow("blanks around") << " 7 " << qint64(7) << "";
        QTest::newRow("blank") << "" << qint64(-1) << "eklenecek_gun_pozitif_olmali";
        QTest::newRow("zero") << "0" << qint64(-1) << "eklenecek_gun_pozitif_olmali";
        QTest::newRow("negative") << "-5" << qint64(-1) << "eklenecek_gun_pozitif_olmali";
        QTest::newRow("not whole") << "2.5" << qint64(-1) << "eklenecek_gun_pozitif_olmali";
        QTest::newRow("letters") << "on" << qint64(-1) << "eklenecek_gun_pozitif_olmali";
        // The upper limit is inclusive: 36500 passes and 36501 in the next row does not.
        QTest::newRow("100 years") << "36500" << qint64(36500) << "";
        QTest::newRow("above 100 years") << "36501" << qint64(-1) << "eklenecek_gun_cok_fazla";
        // This number still fits into 64 bits, so it is read correctly and then refused as too
        // many days, not as something that is no number.
        QTest::newRow("past the date range")
            << "999999999999999" << qint64(-1) << "eklenecek_gun_cok_fazla";
    }

    void daysToAdd()
    {
        QFETCH(QString, text);
        QFETCH(qint64, days);
        QFETCH(QString, refusal);
        const DaysToAdd read = readDaysToAdd(text);
        QCOMPARE(read.days.value_or(-1), days);
        QCOMPARE(read.refusalKey, refusal);
        const QDateTime end(QDate(2025, 1, 31), QTime(23, 59, 59));
        // extendedEnd takes the typed text itself and must fail for exactly the texts that
        // readDaysToAdd refuses, so the preview of the new end and the refusal can't disagree.
        QCOMPARE(extendedEnd(end, text).has_value(), refusal.isEmpty());
    }

    void addingDaysKeepsTheTimeOfDay()
    {
        const QDateTime end(QDate(2025, 1, 31), QTime(23, 59, 59));
        // February 2025 has 28 days, so 30 days after 31 January is 2 March, with the time of day
        // unchanged.
        QCOMPARE(*extendedEnd(end, QStringLiteral("30")),
                 QDateTime(QDate(2025, 3, 2), QTime(23, 59, 59)));
        // 36500 days are 100 times 365. The hundred years contain 24 leap days, as 2100 is not a
        // leap year, so the result falls 24 days short of 31 January 2125.
        QCOMPARE(*extendedEnd(end, QStringLiteral("36500")),
                 QDateTime(QDate(2125, 1, 7), QTime(23, 59, 59)));
        // The guard has to hold for addCalendarDays called directly, where the limit on typed days
        // does not apply. An unreachable date gives no value, and so does an invalid start date in
        // the next line.
        QVERIFY(!addCalendarDays(end, std::numeric_limits<qint64>::max()));
        QVERIFY(!addCalendarDays(QDateTime(), 1));
    }

    void daysAreCalendarDaysAcrossClockChanges()
    {
        // Where clocks change, a day is not 24 hours: the counts and the added days keep to the
        // calendar (a freeze over the autumn change must not count an extra day).
        const QTimeZone berlin("Europe/Berlin");
        // The zone is named so that the result does not depend on the machine's own zone, but it
        // needs time zone data to be present. Without it the case is skipped and not failed.
        if (!berlin.isValid())
            QSKIP("no time zone data");
        const QDateTime autumnStart(QDate(2025, 10, 20), QTime(0, 0), berlin);
        const QDateTime autumnEnd(QDate(2025, 10, 29), QTime(23, 59, 59), berlin);
        // The clocks go back on 26 October, so 10 days and almost an hour pass between these
        // moments. Dividing the elapsed time by 24 hours would give 10; the calendar gives 9.
        QCOMPARE(calendarDaysBetween(autumnStart, autumnEnd), qint64(9));
        QCOMPARE(calendarDaysBetween(autumnEnd, autumnStart), qint64(-9));

        const QDateTime springEnd(QDate(2025, 3, 20), QTime(23, 59, 59), berlin);
        // The clocks go forward on 30 March. Adding 240 hours would land on 31 March at 00:59:59,
        // while adding calendar days keeps 23:59:59 on the 30th.
        const QDateTime moved = *addCalendarDays(springEnd, 10);
        QCOMPARE(moved.date(), QDate(2025, 3, 30));
        QCOMPARE(moved.time(), QTime(23, 59, 59));
        QCOMPARE(calendarDaysBetween(springEnd, moved), qint64(10));
    }

    // ---- package group ----------------------------------------------------------------------

    void groupFilter_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("gender"); // "": no filter
        QTest::addColumn<int>("timeLimit");  // -1: no filter
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("emptyNotice");

        QTest::newRow("everything") << ""
                                    << "" << -1 << QStringList{"g1", "g2", "g3", "g4"} << "";
        QTest::newRow("gold finds GOLD Women, case ignored") << "gold"
                                                             << "" << -1 << QStringList{"g1"} << "";
        QTest::newRow("search trimmed") << "  silver "
                                        << "" << -1 << QStringList{"g2"} << "";
        // A gender filter matches groups that carry this very value. g3 and g4 have no gender and
        // are left out, even though they are open to everybody.
        QTest::newRow("women leave out everybody's") << ""
                                                     << "true" << -1 << QStringList{"g1"} << "";
        QTest::newRow("men") << ""
                             << "false" << -1 << QStringList{"g2"} << "";
        QTest::newRow("with time limit") << ""
                                         << "" << 1 << QStringList{"g1", "g3"} << "";
        // g4 has no useTimeLimit key and is treated as having no limit, so it is listed beside g2,
        // which says false outright.
        QTest::newRow("without time limit, missing flag passes")
            << ""
            << "" << 0 << QStringList{"g2", "g4"} << "";
        // g1 is the only group for women and it has a time limit, so the two filters together
        // leave nothing. Filters are combined, not alternatives.
        QTest::newRow("women without limit: none")
            << ""
            << "true" << 0 << QStringList() << "arama_sonucu_bulunamadi";
        QTest::newRow("blank search is a search for the notice")
            << "   "
            << "false" << 1 << QStringList() << "arama_sonucu_bulunamadi";
        QTest::newRow("no match") << "platin"
                                  << "" << -1 << QStringList() << "arama_sonucu_bulunamadi";
    }

    void groupFilter()
    {
        QFETCH(QString, search);
        QFETCH(QString, gender);
        QFETCH(int, timeLimit);
        QFETCH(QStringList, shown);
        QFETCH(QString, emptyNotice);
        const QList<QJsonObject> groups{
            {{"objectId", "g1"},
             {"name", "GOLD Women"},
             {"gender", "true"},
             {"useTimeLimit", true}},
            {{"objectId", "g2"}, {"name", "Silver"}, {"gender", "false"}, {"useTimeLimit", false}},
            {{"objectId", "g3"}, {"name", "Sabah"}, {"useTimeLimit", true}},
            {{"objectId", "g4"}, {"name", "Herkes"}},
        };
        const std::optional<QString> genderFilter =
            gender.isEmpty() ? std::nullopt : std::optional<QString>(gender);
        const std::optional<bool> limitFilter =
            timeLimit < 0 ? std::nullopt : std::optional<bool>(timeLimit == 1);
        QStringList ids;
        for (const QJsonObject &group :
             shownPackageGroups(groups, search, genderFilter, limitFilter))
            ids.append(group.value("objectId").toString());
        // Compares the order too: the filter must keep the groups in the order they came in.
        QCOMPARE(ids, shown);
        // The notice is checked only in rows that name one; an empty column means the list has
        // entries and the notice is not of interest.
        if (!emptyNotice.isEmpty())
            QCOMPARE(emptyGroupsNoticeKey(search, genderFilter, limitFilter), emptyNotice);
    }

    void groupNoticeAndChoice()
    {
        // With no search and no filter an empty list means that no group exists yet, which calls
        // for a different notice than a search without a match.
        QCOMPARE(emptyGroupsNoticeKey(QString(), std::nullopt, std::nullopt),
                 QStringLiteral("henuz_paket_grubu_eklenmemis"));
        // The gender is stored as the text "true" or "false", not as a boolean. An absent value
        // means everybody.
        QCOMPARE(groupGenderKey(QJsonValue("true")), QStringLiteral("kadin"));
        QCOMPARE(groupGenderKey(QJsonValue("false")), QStringLiteral("erkek"));
        QCOMPARE(groupGenderKey(QJsonValue(QJsonValue::Undefined)), QStringLiteral("herkes"));

        const QJsonObject gold{{"objectId", "g1"}, {"name", "Gold"}};
        // The result is the id to change to, or nothing when there is no change to make. A package
        // without a current group accepts any group that has an id.
        QCOMPARE(groupChangeTarget(gold, std::nullopt), std::optional<QString>("g1"));
        QCOMPARE(groupChangeTarget(gold, QStringLiteral("g2")), std::optional<QString>("g1"));
        // Choosing the group the package is already in gives nothing to send. The group without an
        // objectId in the next line gives the same, since there is no id to refer to.
        QCOMPARE(groupChangeTarget(gold, QStringLiteral("g1")), std::nullopt);
        QCOMPARE(groupChangeTarget(QJsonObject{{"name", "Adsız"}}, std::nullopt), std::nullopt);
    }

    // ---- family -----------------------------------------------------------------------------

    void family_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<FamilyCapacity>("figures");

        // Builds a complete gymPacket, because merged replaces the nested object and does not
        // blend the given keys into the default one.
        const auto catalogue = [](const QJsonObject &keys) {
            return merged(QJsonObject{{"__className", "GymPackets"}, {"name", "Aile"}}, keys);
        };
        // The figures are limit, joined, free places and whether another member may join: 4 places
        // with 1 taken leave 3.
        QTest::newRow("4/1") << QJsonObject{{"aileKullaniciSayisi", 4},
                                            {"aileKatilanKullaniciSayisi", 1}}
                             << FamilyCapacity{4, 1, 3, true};
        QTest::newRow("2/2 full") << QJsonObject{{"aileKullaniciSayisi", 2},
                                                 {"aileKatilanKullaniciSayisi", 2}}
                                  << FamilyCapacity{2, 2, 0, false};
        // 2 minus 3 would be -1; the free places stop at 0 and joining stays closed.
        QTest::newRow("3 of 2 leaves 0, not -1")
            << QJsonObject{{"aileKullaniciSayisi", 2}, {"aileKatilanKullaniciSayisi", 3}}
            << FamilyCapacity{2, 3, 0, false};
        QTest::newRow("absent takes the catalogue's")
            << QJsonObject{{"gymPacket", catalogue({{"aileKullaniciSayisi", 3}})},
                           {"aileKatilanKullaniciSayisi", "1"}}
            << FamilyCapacity{3, 1, 2, true};
        // A null on the package is treated like a missing key and falls back to the catalogue
        // entry's limit.
        QTest::newRow("null takes the catalogue's")
            << QJsonObject{{"aileKullaniciSayisi", QJsonValue()},
                           {"gymPacket", catalogue({{"aileKullaniciSayisi", 3}})}}
            << FamilyCapacity{3, 0, 3, true};
        // A limit of 0 means unlimited: free places read 0 as in the full package, yet joining is
        // allowed. The last figure has to be asked, not the number of free places.
        QTest::newRow("absent everywhere: no limit")
            << QJsonObject{{"aileKatilanKullaniciSayisi", 2}} << FamilyCapacity{0, 2, 0, true};
        // A stored 0 is a value of its own and is not replaced by the catalogue's 5. Only absent
        // or null falls back.
        QTest::newRow("own 0 ignores the catalogue")
            << QJsonObject{{"aileKullaniciSayisi", 0},
                           {"gymPacket", catalogue({{"aileKullaniciSayisi", 5}})}}
            << FamilyCapacity{0, 0, 0, true};
        QTest::newRow("not whole is 0")
            << QJsonObject{{"aileKullaniciSayisi", "2.5"}} << FamilyCapacity{0, 0, 0, true};
    }

    void family()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(FamilyCapacity, figures);
        QCOMPARE(familyCapacity(pack(changes)), figures);
    }

    void familyPackageFlag()
    {
        QVERIFY(isFamilyPackage(pack({{"ailePaketi", true}})));
        // Either flag is enough: a false on the package does not override the true of its
        // catalogue entry.
        QVERIFY(isFamilyPackage(pack(
            {{"ailePaketi", false},
             {"gymPacket", QJsonObject{{"__className", "GymPackets"}, {"ailePaketi", true}}}})));
        QVERIFY(!isFamilyPackage(pack()));
        // The flag must be a real boolean; the text "true" does not count, although counts stored
        // as text are accepted elsewhere.
        QVERIFY(!isFamilyPackage(pack({{"ailePaketi", "true"}})));
    }

    // ---- single values ----------------------------------------------------------------------

    void sessionCount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("refusal");

        QTest::newRow("12 with blanks is 12") << " 12 " << qint64(12) << "";
        // Unreadable text falls back to the current count of 10, and 10 against 10 is then refused
        // as no change. The reader itself reports no error.
        QTest::newRow("letters keep the current")
            << "on iki" << qint64(10) << "degisiklik_yapmadiniz";
        QTest::newRow("blank keeps the current") << "" << qint64(10) << "degisiklik_yapmadiniz";
        // The negative number is read as it stands and is refused in the second step,
        // sessionCountRefusal.
        QTest::newRow("-3 refused") << "-3" << qint64(-3) << "seans_sayisi_negatif_olamaz";
        QTest::newRow("0 allowed") << "0" << qint64(0) << "";
    }

    void sessionCount()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, count);
        QFETCH(QString, refusal);
        // The 10 is the current count, and the next check compares against the same number, so
        // both calls must get the same value.
        const qint64 read = typedSessionCount(typed, 10);
        QCOMPARE(read, count);
        QCOMPARE(sessionCountRefusal(10, read), refusal);
    }

    void sessionFigureRows()
    {
        // The figures are started with, used and left: 20 - 12 gives 8 used.
        QCOMPARE(sessionFigures(pack({{"startCreditCount", 20}, {"creditCount", 12}})),
                 (SessionFigures{20, 8, 12}));
        // More sessions are left than the package started with. The used count stops at 0 instead
        // of becoming -2, and the two stored figures are shown as they are.
        QCOMPARE(sessionFigures(pack({{"startCreditCount", 10}, {"creditCount", "12"}})),
                 (SessionFigures{10, 0, 12}));
        // Without a stored start count the remaining count takes its place, so nothing appears as
        // used.
        QCOMPARE(sessionFigures(pack({{"creditCount", 12}})), (SessionFigures{12, 0, 12}));
    }

    void openingPrice_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("kurus"); // -1: refused
        QTest::addColumn<int>("amountError");
        QTest::addColumn<bool>("negative");

        const int none = int(core::AmountError::None);
        // The dot groups thousands and the comma starts the decimals. The amount is compared in
        // hundredths as an integer, 150050, which avoids comparing floating-point values.
        QTest::newRow("1.500,50 is 1500.5") << "1.500,50" << qint64(150050) << none << false;
        QTest::newRow("1500") << "1500" << qint64(150000) << none << false;
        QTest::newRow("1.500,00") << "1.500,00" << qint64(150000) << none << false;
        QTest::newRow("0 allowed") << "0" << qint64(0) << none << false;
        QTest::newRow("blank refused, not 0")
            << "  " << qint64(-1) << int(core::AmountError::Empty) << false;
        QTest::newRow("unreadable refused")
            << "bin" << qint64(-1) << int(core::AmountError::NotANumber) << false;
        // "1.500" can be read as 1500 or as 1.5, so it is refused instead of guessed. With the
        // decimals written out, "1.500,00" above is clear.
        QTest::newRow("ambiguous refused")
            << "1.500" << qint64(-1) << int(core::AmountError::Ambiguous) << false;
        QTest::newRow("fraction of a kurus refused")
            << "1.234,567" << qint64(-1) << int(core::AmountError::TooManyDecimals) << false;
        // A negative amount is readable, so it sets the separate negative flag and leaves
        // amountError at None. Checking amountError alone would miss it.
        QTest::newRow("negative refused") << "-5" << qint64(-1) << none << true;
    }

    void openingPrice()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, kurus);
        QFETCH(int, amountError);
        QFETCH(bool, negative);
        const OpeningPriceInput input = readOpeningPrice(typed);
        QCOMPARE(input.value ? input.value->kurus() : qint64(-1), kurus);
        QCOMPARE(int(input.amountError), amountError);
        QCOMPARE(input.negative, negative);
        // There is a message exactly when the input is not ok, so no refusal stays silent and no
        // accepted price carries a complaint.
        QCOMPARE(input.message().isEmpty(), input.ok());
    }

    void currentOpeningPriceReadsTheRecord()
    {
        // The stored price may be a number or text. A missing or unreadable one counts as 0 here,
        // whereas readOpeningPrice refuses blank or unreadable typing.
        QCOMPARE(currentOpeningPrice(pack({{"price", 1500.5}})).kurus(), qint64(150050));
        QCOMPARE(currentOpeningPrice(pack({{"price", "750"}})).kurus(), qint64(75000));
        QCOMPARE(currentOpeningPrice(pack()).kurus(), qint64(0));
        QCOMPARE(currentOpeningPrice(pack({{"price", "yok"}})).kurus(), qint64(0));
    }
};

// Generates the main function that runs the slots. The .moc file has to be included after the
// class because a class with Q_OBJECT in a .cpp file gets its generated code from there.
QTEST_MAIN(PackageDetailRulesTest)
#include "tst_package_detail_rules.moc"
