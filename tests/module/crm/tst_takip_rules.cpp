// The follow-up and call rules by tables: a row's date cell (local time, "-" for what is no
// time), the pool's segments, each call outcome's look in each report, a call's detail text, the
// searches (Turkish-folded for the call-list report's groups, case-blind with Turkish letters kept
// for the staff and the targets) and who sees the follow button.

#include "module/crm/model/takip/takip_rules.h"
#include "module/crm/view/page/takip/takip_edilen_ekle_page.h"
#include "module/crm/view/report/arama/arama_reports.h"
#include "module/crm/view/widget/takip/takip_widget.h"
#include "support/signed_in_app.h"

#include <QTest>

using namespace crm;
using testsupport::SignedInApp;
using testsupport::Staff;

namespace {

// Builds the expected text in the zone of the machine that runs the test, so the rows hold in any
// zone. At UTC+3, 22:30Z becomes 01:30 on the next day.
QString local(const char *iso, const char *pattern)
{
    // The parse keeps the Z or the offset of the text, which toLocalTime() needs to shift the
    // clock by the right amount.
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs)
        .toLocalTime()
        .toString(QString::fromLatin1(pattern));
}

// An undefined name leaves the key out. QJsonValue() is JSON null, not undefined, so group g3 in
// searches() does carry a name key, holding null.
QJsonObject named(const char *id, const QJsonValue &name)
{
    QJsonObject record{{"objectId", id}};
    if (!name.isUndefined())
        record.insert("name", name);
    return record;
}

} // namespace

// Each slot ending in _data fills the table that its namesake reads row by row; codeTexts() and
// searches() have no table and run once. QFETCH looks a column up by name at run time, so a
// renamed or retyped column must be changed in both slots.
class TestTakipRules : public QObject
{
    Q_OBJECT

private slots:
    void dateCells_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        // The late hour is deliberate: from UTC+1:30 eastwards the day changes too, so a cell that
        // shifted the time but not the date would fail here.
        QTest::newRow("a UTC time reads local, as the print does")
            << QJsonValue("2026-12-29T22:30:00.000Z")
            << local("2026-12-29T22:30:00.000Z", "dd.MM.yyyy")
            << local("2026-12-29T22:30:00.000Z", "HH:mm");
        // 10:00 at +03:00 is 07:00 UTC. The offset has to be applied, not dropped, before the
        // local text is made.
        QTest::newRow("an offset") << QJsonValue("2026-12-27T10:00:00.000+03:00")
                                   << local("2026-12-27T10:00:00.000+03:00", "dd.MM.yyyy")
                                   << local("2026-12-27T10:00:00.000+03:00", "HH:mm");
        // The expected text is written out instead of going through local(): a text with no zone
        // counts as local already, so nothing is shifted.
        QTest::newRow("without a zone, as written")
            << QJsonValue("2026-12-28T18:45:00") << "28.12.2026"
            << "18:45";
        QTest::newRow("missing") << QJsonValue() << "-"
                                 << "-";
        // Text that does not parse as a time gives "-" in both parts; the raw word is not shown.
        QTest::newRow("no time") << QJsonValue("dün") << "-"
                                 << "-";
        // A JSON number is not taken for a timestamp.
        QTest::newRow("a number") << QJsonValue(12) << "-"
                                  << "-";
    }

    void dateCells()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, date);
        QFETCH(QString, time);
        const DateCell cell = takipDateCell(value);
        QCOMPARE(cell.date, date);
        QCOMPARE(cell.time, time);
    }

    void segments_data()
    {
        QTest::addColumn<QJsonValue>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        // The upper case is Turkish: i becomes the dotted İ, where a plain upper-casing would give
        // "YENI". The color is found although the code starts with a capital.
        QTest::newRow("new, any case") << QJsonValue("Yeni") << "YENİ" << QColor(0xFF4CAF50);
        QTest::newRow("declining") << QJsonValue("azalan") << "AZALAN" << QColor(0xFFFF9800);
        QTest::newRow("potential")
            << QJsonValue("potansiyel") << "POTANSİYEL" << QColor(0xFF2196F3);
        // An unknown type is still upper-cased the Turkish way, "vip" to "VİP", and takes the grey
        // that a missing type has.
        QTest::newRow("unknown, as it came") << QJsonValue("vip") << "VİP" << QColor(0xFF9E9E9E);
        QTest::newRow("missing") << QJsonValue() << "-" << QColor(0xFF9E9E9E);
    }

    void segments()
    {
        QFETCH(QJsonValue, type);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        QCOMPARE(segmentText(type), text);
        QCOMPARE(segmentColor(type), color);
    }

    // Each outcome by its own table in every report: a negative outcome is never green, an
    // unknown one green only in the positive report.
    void outcomeCodesPerReport_data()
    {
        // The report travels as an int and is cast back to AramaReport in the test slot, so the
        // enum needs no metatype of its own.
        QTest::addColumn<int>("report");
        QTest::addColumn<QJsonValue>("code");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("icon");
        const int good = int(AramaReport::olumlu);
        const int bad = int(AramaReport::olumsuz);
        const int all = int(AramaReport::tum);
        QTest::newRow("positive: will come")
            << good << QJsonValue("tesise_gelecek") << QColor(0xFF4CAF50) << "location_on";
        QTest::newRow("positive: positive")
            << good << QJsonValue("olumlu") << QColor(0xFF00C853) << "check_circle";
        // The fallback of the positive report has the same green as "tesise_gelecek"; the icon,
        // "check" against "location_on", is what tells the two apart.
        QTest::newRow("positive: unknown")
            << good << QJsonValue("geri_aranacak") << QColor(0xFF4CAF50) << "check";
        QTest::newRow("negative: rude")
            << bad << QJsonValue("ters_konustu") << QColor(0xFFFF5252) << "";
        // A missing code is grey with no icon, so it does not look like a refusal.
        QTest::newRow("negative: missing") << bad << QJsonValue() << QColor(0xFF9E9E9E) << "";
        // The same color as in the negative report, so a refusal reads alike in both.
        QTest::newRow("all: rude is red, not green")
            << all << QJsonValue("ters_konustu") << QColor(0xFFFF5252) << "";
        QTest::newRow("all: no answer") << all << QJsonValue("acmadi") << QColor(0xFFFF9800) << "";
        QTest::newRow("all: appointment")
            << all << QJsonValue("randevulasildi") << QColor(0xFF009688) << "event";
        // Here the code is present but empty. It ends in the same grey as the null code of the
        // negative report.
        QTest::newRow("all: a note has no outcome")
            << all << QJsonValue("") << QColor(0xFF9E9E9E) << "";
    }

    void outcomeCodesPerReport()
    {
        QFETCH(int, report);
        QFETCH(QJsonValue, code);
        QFETCH(QColor, color);
        QFETCH(QString, icon);
        const OutcomeLook look = aramaDurumuLook(AramaReport(report), code);
        QCOMPARE(look.color, color);
        QCOMPARE(look.icon, icon);
    }

    void codeTexts()
    {
        // An unknown code is shown as it came; a missing one as "-".
        QCOMPARE(aramaCodeText(aramaDurumuKeys(), QJsonValue("geri_aranacak")),
                 QStringLiteral("geri_aranacak"));
        QCOMPARE(aramaCodeText(aramaTuruKeys(), QJsonValue()), QStringLiteral("-"));
        // "anket" has no color of its own and falls back to grey; "bilgi_alma" below shows that a
        // known type does not.
        QCOMPARE(aramaTuruColor(QJsonValue("anket")), QColor(0xFF9E9E9E));
        QCOMPARE(aramaTuruColor(QJsonValue("bilgi_alma")), QColor(0xFF9C27B0));
    }

    void detailText_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("opens");
        QTest::newRow("neither") << QJsonObject{} << "-" << false;
        // Keys that are present but hold empty text count as missing: no stray separator is
        // printed and the row does not open.
        QTest::newRow("empty texts")
            << QJsonObject{{"customerResult", ""}, {"message", ""}} << "-" << false;
        QTest::newRow("note alone") << QJsonObject{{"message", "Kapalı."}} << "Kapalı." << true;
        // The customer's result comes first, then the message. The " | " appears when both have
        // text, as the row with a note alone shows.
        QTest::newRow("both") << QJsonObject{{"customerResult", "Gelecek"}, {"message", "Aradım"}}
                              << "Gelecek | Aradım" << true;
        // A result stored as a number is turned into text, 3 to "3", and counts as content.
        QTest::newRow("a number answer") << QJsonObject{{"customerResult", 3}} << "3" << true;
    }

    void detailText()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, text);
        QFETCH(bool, opens);
        QCOMPARE(aramaDetailText(row), text);
        // In each row of the table the details open exactly when the text is something other than
        // "-". A change to what counts as empty must reach both functions.
        QCOMPARE(aramaHasDetails(row), opens);
    }

    void searches()
    {
        // The call-list report's groups, Turkish-folded and trimmed: "inci" finds "İnci".
        const QList<QJsonObject> groups{named("g1", "İnci Üyeler"), named("g2", "Çalışanlar"),
                                        named("g3", QJsonValue())};
        // Reduces the found models to their ids, so one comparison checks which groups were found
        // and in what order.
        const auto ids = [](const QList<widget::SDropModel> &found) {
            QStringList list;
            for (const widget::SDropModel &model : found)
                list.append(model.objectId);
            return list;
        };
        QCOMPARE(ids(AramaListesiRapor::searchGroups(groups, "inci")), QStringList{"g1"});
        QCOMPARE(ids(AramaListesiRapor::searchGroups(groups, "  CALIS ")), QStringList{"g2"});
        // An empty search filters nothing out, not even the group whose name is null, and keeps
        // the list's order.
        QCOMPARE(ids(AramaListesiRapor::searchGroups(groups, "")), (QStringList{"g1", "g2", "g3"}));
        // The staff search ignores case but not Turkish letters: "ş" does not find "s".
        const QList<QJsonObject> staff{QJsonObject{{"nameSurname", "Serkan Oral"}},
                                       QJsonObject{{"nameSurname", "Şule Kaya"}},
                                       QJsonObject{{"nameSurname", "IŞIK Demir"}}};
        // The two hits are "Şule" and "IŞIK", where the letter stands inside the word; "Serkan" is
        // left out.
        QCOMPARE(TakipEdilenEklePage::filterStaff(staff, "ş").size(), 2);
        QCOMPARE(TakipEdilenEklePage::filterStaff(staff, "ş").first().value("nameSurname"),
                 QJsonValue("Şule Kaya"));
        QCOMPARE(TakipEdilenEklePage::filterStaff(staff, "ışık").size(), 1);
        QCOMPARE(TakipEdilenEklePage::filterStaff(staff, "SERKAN").size(), 1);
        QVERIFY(!containsIgnoringCase("Serkan", "ş"));
    }

    void followButtonFor_data()
    {
        QTest::addColumn<QStringList>("grants");
        QTest::addColumn<bool>("onFree");
        QTest::addColumn<bool>("onFollowed");
        // The two grants work apart: crm-takipEkleme shows the button on a free customer,
        // crm-takipIptal on a followed one.
        QTest::newRow("follow only") << QStringList{"crm-takipEkleme"} << true << false;
        QTest::newRow("release only") << QStringList{"crm-takipIptal"} << false << true;
        QTest::newRow("both") << QStringList{"crm-takipEkleme", "crm-takipIptal"} << true << true;
        // A grant from the same module that covers neither action does not bring the button up.
        QTest::newRow("neither") << QStringList{"crm-takiptekiMusteriler"} << false << false;
        QTest::newRow("the whole module") << QStringList{"crm-full"} << true << true;
    }

    void followButtonFor()
    {
        QFETCH(QStringList, grants);
        QFETCH(bool, onFree);
        QFETCH(bool, onFollowed);
        // The grants go in before the app is built from this staff member, because the checks
        // below ask about the signed-in user and are passed no grants.
        Staff staff;
        for (const QString &grant : grants)
            staff.grant(grant);
        auto app = SignedInApp::local(staff);
        QCOMPARE(TakipWidget::visibleFor(false), onFree);
        QCOMPARE(TakipWidget::visibleFor(true), onFollowed);
        // The painted cell follows the same rule; the widget shows nothing where it may not.
        QCOMPARE(TakipWidget::cellView(true).kind != report::CellKind::Empty, onFollowed);
        // The record with an objectId makes this customer a followed one, so the button is
        // expected under the onFollowed column.
        TakipWidget button(
            QStringLiteral("u1"), QStringLiteral("Ayşe"), QJsonObject{{"objectId", "t1"}},
            [] { return new QWidget; }, [] { return new QWidget; }, {});
        QVERIFY(button.isFollowed());
        // isFollowed() holds whatever the grants are; what depends on them is whether the layout
        // receives any content.
        QCOMPARE(button.layout()->count() > 0, onFollowed);
        // Neither null nor an object without fields counts as a follow record, so such a customer
        // is treated as free.
        QVERIFY(!TakipWidget::followedBy(QJsonValue()));
        QVERIFY(!TakipWidget::followedBy(QJsonObject()));
    }
};

QTEST_MAIN(TestTakipRules)
#include "tst_takip_rules.moc"
