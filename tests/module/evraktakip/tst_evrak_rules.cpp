// The member documents' plain rules as tables: the status and alert-status labels with their
// colours, the alert colour and the past alert one second either side of now, the expired days
// and their urgency colours, the dates as written (with "Z", without a zone, garbage), the
// detail and printed rows of each report, the create body and the report query in their wire
// order.

#include "core/i18n/lang.h"
#include "module/evraktakip/api/evrak_islemleri_api.h"
#include "module/evraktakip/api/evrak_takip_rapor_api.h"
#include "module/evraktakip/model/evrak_rules.h"
#include "support/signed_in_app.h"

#include <QTest>

using namespace evraktakip;

namespace {

const QDateTime kNow(QDate(2026, 12, 29), QTime(12, 0), Qt::LocalTime);

QString at(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString lang(const char *key)
{
    return core::Lang::txt(QString::fromLatin1(key));
}

} // namespace

class TestEvrakRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::SignedInApp> m_app;

private slots:
    void initTestCase() { m_app = testsupport::SignedInApp::local(testsupport::Staff::admin()); }

    void statusLabels_data()
    {
        QTest::addColumn<QJsonValue>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("icon");
        QTest::newRow("waiting") << QJsonValue("waiting") << lang("beklemede")
                                 << QColor(0xFF, 0x98, 0x00) << "hourglass_empty";
        QTest::newRow("completed") << QJsonValue("completed") << lang("tamamlandi")
                                   << QColor(0x4C, 0xAF, 0x50) << "check_circle";
        QTest::newRow("cancelled") << QJsonValue("cancelled") << lang("iptal_edildi")
                                   << QColor(0xF4, 0x43, 0x36) << "cancel";
        QTest::newRow("archived") << QJsonValue("archived") << lang("arsivlenmis")
                                  << QColor(0x9E, 0x9E, 0x9E) << "archive";
        QTest::newRow("unknown, untranslated")
            << QJsonValue("suspended") << "suspended" << QColor(0x9E, 0x9E, 0x9E) << "help_outline";
        QTest::newRow("empty") << QJsonValue("") << lang("bilinmiyor") << QColor(0x9E, 0x9E, 0x9E)
                               << "help_outline";
        QTest::newRow("missing") << QJsonValue() << lang("bilinmiyor") << QColor(0x9E, 0x9E, 0x9E)
                                 << "help_outline";
        QTest::newRow("not a text")
            << QJsonValue(3) << lang("bilinmiyor") << QColor(0x9E, 0x9E, 0x9E) << "help_outline";
    }
    void statusLabels()
    {
        QFETCH(QJsonValue, status);
        QFETCH(QString, label);
        QFETCH(QColor, colour);
        QFETCH(QString, icon);
        QJsonObject row;
        if (!status.isNull())
            row.insert("status", status);
        const StatusFace face = statusFace(row);
        QCOMPARE(face.label, label);
        QCOMPARE(face.colour, colour);
        QCOMPARE(face.icon, icon);
    }

    // The label and icon of the alert status, and the row's alert colour: grey unless active,
    // then red when past and green when not.
    void alertLabelsAndColour_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("confirmable");
        const QColor grey(0x9E, 0x9E, 0x9E);
        const QString past = at(kNow.addDays(-1));
        const QString ahead = at(kNow.addDays(1));
        QTest::newRow("active, past")
            << QJsonObject{{"alertStatus", "active"}, {"alertDate", past}} << lang("aktif")
            << "notifications_active" << QColor(0xF4, 0x43, 0x36) << true;
        QTest::newRow("active, ahead")
            << QJsonObject{{"alertStatus", "active"}, {"alertDate", ahead}} << lang("aktif")
            << "notifications_active" << QColor(0x4C, 0xAF, 0x50) << false;
        QTest::newRow("active, no date")
            << QJsonObject{{"alertStatus", "active"}} << lang("aktif") << "notifications_active"
            << QColor(0x4C, 0xAF, 0x50) << false;
        QTest::newRow("disabled, past")
            << QJsonObject{{"alertStatus", "disable"}, {"alertDate", past}} << lang("pasif")
            << "notifications_off" << grey << false;
        QTest::newRow("unknown") << QJsonObject{{"alertStatus", "snoozed"}} << "snoozed"
                                 << "notifications_none" << grey << false;
        QTest::newRow("missing") << QJsonObject{} << lang("yok") << "notifications_none" << grey
                                 << false;
    }
    void alertLabelsAndColour()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, label);
        QFETCH(QString, icon);
        QFETCH(QColor, colour);
        QFETCH(bool, confirmable);
        QCOMPARE(alertStatusFace(row).label, label);
        QCOMPARE(alertStatusFace(row).icon, icon);
        QCOMPARE(alertColour(row, kNow), colour);
        QCOMPARE(alertNeedsConfirmation(row, kNow), confirmable);
    }

    // Strictly before now, to the second; the status is not looked at.
    void pastAlert_data()
    {
        QTest::addColumn<QJsonValue>("alertDate");
        QTest::addColumn<bool>("past");
        QTest::newRow("a second before") << QJsonValue(at(kNow.addSecs(-1))) << true;
        QTest::newRow("now") << QJsonValue(at(kNow)) << false;
        QTest::newRow("a second after") << QJsonValue(at(kNow.addSecs(1))) << false;
        QTest::newRow("today, later") << QJsonValue(at(kNow.addSecs(3600))) << false;
        QTest::newRow("garbage") << QJsonValue("yarın") << false;
        QTest::newRow("missing") << QJsonValue() << false;
    }
    void pastAlert()
    {
        QFETCH(QJsonValue, alertDate);
        QFETCH(bool, past);
        QJsonObject row{{"alertStatus", "disable"}};
        if (!alertDate.isNull())
            row.insert("alertDate", alertDate);
        QCOMPARE(alertIsPast(row, kNow), past);
    }

    void expiredDaysAndColours_data()
    {
        QTest::addColumn<qint64>("hoursAgo");
        QTest::addColumn<qint64>("days");
        QTest::addColumn<QColor>("colour");
        const QColor red400(0xEF, 0x53, 0x50);
        const QColor orange500(0xFF, 0x98, 0x00);
        const QColor orange800(0xEF, 0x6C, 0x00);
        const QColor red500(0xF4, 0x43, 0x36);
        const QColor red800(0xC6, 0x28, 0x28);
        QTest::newRow("2 days") << qint64(48) << qint64(2) << red400;
        QTest::newRow("3 days") << qint64(72) << qint64(3) << orange500;
        QTest::newRow("6 days") << qint64(6 * 24) << qint64(6) << orange500;
        QTest::newRow("7 days") << qint64(7 * 24) << qint64(7) << orange800;
        QTest::newRow("13 days") << qint64(13 * 24) << qint64(13) << orange800;
        QTest::newRow("14 days") << qint64(14 * 24) << qint64(14) << red500;
        QTest::newRow("29 days") << qint64(29 * 24) << qint64(29) << red500;
        QTest::newRow("30 days") << qint64(30 * 24) << qint64(30) << red800;
        QTest::newRow("23 hours") << qint64(23) << qint64(0) << red400;
        QTest::newRow("25 hours") << qint64(25) << qint64(1) << red400;
        QTest::newRow("36 hours ahead") << qint64(-36) << qint64(-1) << red400;
    }
    void expiredDaysAndColours()
    {
        QFETCH(qint64, hoursAgo);
        QFETCH(qint64, days);
        QFETCH(QColor, colour);
        const QJsonObject row{{"expiryDate", at(kNow.addSecs(-3600 * hoursAgo))}};
        QCOMPARE(expiredDays(row, kNow), days);
        QCOMPARE(urgencyColour(expiredDays(row, kNow)), colour);
        QCOMPARE(expiredDaysText(row, kNow), QString::number(days));
    }

    // No date: 0 days and "-" printed; an unreadable one: 0 both ways.
    void expiredDaysWithoutADate()
    {
        QCOMPARE(expiredDays({}, kNow), 0);
        QCOMPARE(expiredDaysText({}, kNow), QStringLiteral("-"));
        const QJsonObject garbage{{"expiryDate", "geçen ay"}};
        QCOMPARE(expiredDays(garbage, kNow), 0);
        QCOMPARE(expiredDaysText(garbage, kNow), QStringLiteral("0"));
        QCOMPARE(urgencyColour(0), QColor(0xEF, 0x53, 0x50));
    }

    // Shown as written: a UTC time stays UTC, a time without a zone stays as it is.
    void writtenDates_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("dateTime");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::newRow("Z") << QJsonValue("2024-03-05T14:30:00.000Z") << "05.03.2024 14:30"
                           << "05.03.2024"
                           << "14:30:00";
        QTest::newRow("late Z") << QJsonValue("2025-03-05T21:30:00.000Z") << "05.03.2025 21:30"
                                << "05.03.2025"
                                << "21:30:00";
        QTest::newRow("offset") << QJsonValue("2024-03-05T14:30:00+03:00") << "05.03.2024 14:30"
                                << "05.03.2024"
                                << "14:30:00";
        QTest::newRow("no zone") << QJsonValue("2025-03-05T00:00:00.000") << "05.03.2025 00:00"
                                 << "05.03.2025"
                                 << "00:00:00";
        QTest::newRow("day only") << QJsonValue("2025-03-05") << "05.03.2025 00:00"
                                  << "05.03.2025"
                                  << "00:00:00";
        QTest::newRow("garbage") << QJsonValue("05/03/2025") << "-"
                                 << "-"
                                 << "-";
        QTest::newRow("words") << QJsonValue("yarın") << "-"
                               << "-"
                               << "-";
        QTest::newRow("empty") << QJsonValue("") << "-"
                               << "-"
                               << "-";
        QTest::newRow("number") << QJsonValue(20250305) << "-"
                                << "-"
                                << "-";
        QTest::newRow("missing") << QJsonValue() << "-"
                                 << "-"
                                 << "-";
    }
    void writtenDates()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, dateTime);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QCOMPARE(writtenDateTime(value), dateTime);
        QCOMPARE(writtenDate(value), date);
        QCOMPARE(writtenTime(value), time);
    }

    // The rows each details dialog lists, the optional ones only when the row has them.
    void detailRows_data()
    {
        QTest::addColumn<int>("report");
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<int>("count");
        const QJsonObject bare{{"objectId", "e1"}, {"name", "Rapor"}};
        QJsonObject full = bare;
        full.insert("startDate", "2025-01-01T00:00:00.000");
        full.insert("expiryDate", "2026-01-01T00:00:00.000");
        full.insert("alertDate", "2026-01-01T00:00:00.000");
        QTest::newRow("missing file, bare") << int(EvrakReport::missingFile) << bare << 10;
        QTest::newRow("missing file, both dates") << int(EvrakReport::missingFile) << full << 12;
        QTest::newRow("alerts, bare") << int(EvrakReport::alerts) << bare << 11;
        QTest::newRow("alerts, both dates") << int(EvrakReport::alerts) << full << 13;
        QTest::newRow("expired, bare") << int(EvrakReport::expired) << bare << 12;
        QTest::newRow("expired, start and alert") << int(EvrakReport::expired) << full << 14;
    }
    void detailRows()
    {
        QFETCH(int, report);
        QFETCH(QJsonObject, row);
        QFETCH(int, count);
        const QList<DetailRow> rows = evraktakip::detailRows(EvrakReport(report), row, kNow);
        QCOMPARE(rows.size(), count);
        QCOMPARE(rows.first().value, QStringLiteral("Rapor"));
        QCOMPARE(rows.last().value, lang("hayir"));
    }

    void expiredDetailRowWithoutADate()
    {
        const QList<DetailRow> rows = evraktakip::detailRows(EvrakReport::expired, {}, kNow);
        QCOMPARE(rows.at(4).value, QStringLiteral("0 ") + lang("gun"));
    }

    void printRows_data()
    {
        QTest::addColumn<int>("report");
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QStringList>("printed");
        const QJsonObject row{{"objectId", "e1"},
                              {"userName", "Zeynep Kaya"},
                              {"name", "Sağlık Raporu"},
                              {"status", "completed"},
                              {"alertStatus", "disable"},
                              {"alertDate", "2026-12-20T09:30:00.000"},
                              {"alertMessage", ""},
                              {"createdAt", "2026-12-01T08:00:00.000Z"},
                              {"expiryDate", at(kNow.addDays(-7))},
                              {"ozelkod", QJsonObject{{"name", "Sağlık"}}}};
        QTest::newRow("missing file")
            << int(EvrakReport::missingFile) << row
            << QStringList{"e1",          "Zeynep Kaya",      "Sağlık Raporu",   lang("tamamlandi"),
                           lang("pasif"), "01.12.2026 08:00", "20.12.2026 09:30"};
        QTest::newRow("alerts, empty message printed empty")
            << int(EvrakReport::alerts) << row << QStringList{"e1",
                                                              "Zeynep Kaya",
                                                              "Sağlık Raporu",
                                                              lang("tamamlandi"),
                                                              "20.12.2026 09:30",
                                                              lang("pasif"),
                                                              "",
                                                              "Sağlık"};
        QTest::newRow("alerts, nothing known")
            << int(EvrakReport::alerts) << QJsonObject{}
            << QStringList{"-", "-", "-", lang("bilinmiyor"), "-", lang("yok"), "-", "-"};
        QTest::newRow("expired") << int(EvrakReport::expired) << row
                                 << QStringList{"e1",
                                                "Zeynep Kaya",
                                                "Sağlık Raporu",
                                                lang("tamamlandi"),
                                                kNow.addDays(-7).toString(
                                                    QStringLiteral("dd.MM.yyyy HH:mm")),
                                                "7",
                                                lang("pasif"),
                                                "Sağlık"};
        QTest::newRow("expired, no date")
            << int(EvrakReport::expired) << QJsonObject{}
            << QStringList{"-", "-", "-", lang("bilinmiyor"), "-", "-", lang("yok"), "-"};
    }
    void printRows()
    {
        QFETCH(int, report);
        QFETCH(QJsonObject, row);
        QFETCH(QStringList, printed);
        QCOMPARE(printRow(EvrakReport(report), row, kNow), printed);
    }

    // Ten keys in order; an unticked alert carries an empty date and message.
    void createBodies_data()
    {
        QTest::addColumn<bool>("alert");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no alert, no dates")
            << false
            << QByteArray(
                   R"({"name":"Rapor ","description":"","ozelKodId":"kod1","status":)"
                   R"("waiting","alertStatus":"disable","alertDate":"","alertMessage":"",)"
                   R"("startDate":"","expiryDate":"","storageId":"0123456789abcdef01234567"})");
        QTest::newRow("alert and dates")
            << true
            << QByteArray(
                   R"({"name":"Rapor ","description":"","ozelKodId":"kod1","status":)"
                   R"("waiting","alertStatus":"active","alertDate":"2025-03-05T00:00:00.000",)"
                   R"("alertMessage":"Yenile","startDate":"2025-03-01T00:00:00.000",)"
                   R"("expiryDate":"2026-03-01T00:00:00.000","storageId":)"
                   R"("0123456789abcdef01234567"})");
    }
    void createBodies()
    {
        QFETCH(bool, alert);
        QFETCH(QByteArray, body);
        EvrakModel model;
        model.name = QStringLiteral("Rapor ");
        model.ozelKodId = QStringLiteral("kod1");
        if (alert) {
            model.alertStatus = QStringLiteral("active");
            model.alertMessage = QStringLiteral("Yenile");
            model.alertDate = QDateTime(QDate(2025, 3, 5), QTime(0, 0));
            model.startDate = QDateTime(QDate(2025, 3, 1), QTime(0, 0));
            model.expiryDate = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        }
        QCOMPARE(createBody(model, QStringLiteral("0123456789abcdef01234567")).toJson(), body);
    }

    void storageIdIsADeploymentValue()
    {
        core::AppContext::instance().preferences().setValue(
            QStringLiteral("deployment/evrakStorageId"),
            QStringLiteral("65f0a1b2c3d4e5f607182930"));
        QCOMPARE(evrakStorageId(), QStringLiteral("65f0a1b2c3d4e5f607182930"));
        core::AppContext::instance().preferences().remove(
            QStringLiteral("deployment/evrakStorageId"));
    }

    void reportQueries_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("skip");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<bool>("dates");
        QTest::addColumn<QString>("wire");
        QTest::newRow("first page")
            << qint64(30) << qint64(0) << QString() << false << "limit=30&skip=0";
        QTest::newRow("second page")
            << qint64(30) << qint64(30) << QString() << false << "limit=30&skip=30";
        QTest::newRow("branch and dates")
            << qint64(0) << qint64(0) << "subeMerkez" << true
            << "limit=0&skip=0&branch=subeMerkez&startDate=2026-12-01T00%3A00%3A00.000&"
               "endDate=2026-12-29T23%3A59%3A59.999";
        QTest::newRow("empty branch left out")
            << qint64(1) << qint64(0) << "" << false << "limit=1&skip=0";
    }
    void reportQueries()
    {
        QFETCH(qint64, limit);
        QFETCH(qint64, skip);
        QFETCH(QString, branch);
        QFETCH(bool, dates);
        QFETCH(QString, wire);
        RaporQuery query;
        if (!branch.isNull())
            query.branchId = branch;
        if (dates) {
            query.startDate = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
            query.endDate = QDateTime(QDate(2026, 12, 29), QTime(23, 59, 59, 999));
        }
        QCOMPARE(core::encodeQuery(raporQuery(limit, skip, query)), wire);
    }
};

QTEST_MAIN(TestEvrakRules)
#include "tst_evrak_rules.moc"
