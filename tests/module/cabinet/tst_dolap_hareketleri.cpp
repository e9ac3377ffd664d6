// The locker movement reports: the type and status texts and the printed lines (a missing type,
// panel, outcome or gender included) as tables; over the stand-in, the branch-wide log with a
// failed door opening in red, no branch sent when none is chosen, a line without a member or a
// type; the member log naming the member in its path and showing only that member's lines; and a
// holder of only "profilKomutlar" refused by the report.

#include "core/i18n/lang.h"
#include "module/cabinet/view/profile/profil_dolap_hareketleri_rapor.h"
#include "module/cabinet/view/report/dolap_hareketleri_rapor.h"
#include "report/model/report_row_model.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>

using namespace cabinet;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

constexpr int kWait = 10000;

// Both halves are needed: before the first load nothing is loading yet, and during a later one the
// page may already be ready.
bool settled(report::Report &page)
{
    report::ReportNotifier &engine = page.reportPage()->engine();
    return engine.ready && !engine.loading;
}

//! The cells of the shown rows, by row, as their texts; `flags` the chip colours' flags.
QList<QStringList> shownCells(report::Report &page, QList<QList<bool>> *flags = nullptr)
{
    // One list of texts per row, in the model's column order, so callers can address a cell as
    // rows[row][column].
    QList<QStringList> rows;
    QAbstractItemModel *model = page.reportPage()->cellsModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList texts;
        QList<bool> on;
        for (int col = 0; col < model->columnCount(); ++col) {
            const auto view = model->index(row, col)
                                  .data(report::ReportRowModel::CellViewRole)
                                  .value<report::CellView>();
            texts << view.text;
            on << view.flag;
        }
        rows << texts;
        // Appended without clearing, so the caller passes an empty list; then flags[i][c] belongs
        // to the same cell as rows[i][c].
        if (flags)
            flags->append(on);
    }
    return rows;
}

} // namespace

class TestDolapHareketleri : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
    // Owns the shown page through its layout, so dropping the window deletes the page as well.
    std::unique_ptr<QWidget> m_window;

    // Puts the page in a fresh window and returns it for further checks. The previous window goes
    // with the assignment, so a page pointer from an earlier call must not be used afterwards.
    template <typename Page> Page *show(Page *page)
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        m_window->show();
        return page;
    }

    // Stores one movement on the same panel and lock; the member, the outcome and the type are
    // what the tests vary. Needs m_app to have been started with a server.
    void addLine(const QString &customer, bool isError, const QJsonValue &type)
    {
        QJsonObject fields{{"panelId", "panelMerkezV3"},
                           {"kilitId", "kilitM02"},
                           {"paneladi", "Merkez Soyunma Odası"},
                           {"branchId", "subeMerkez"},
                           {"isError", isError},
                           {"customerId", customer},
                           {"at", QDateTime::currentDateTime().toString(Qt::ISODateWithMs)}};
        // An undefined type leaves the key out of the stored line, which is not the same as
        // storing a null.
        if (!type.isUndefined())
            fields.insert("type", type);
        m_app->standin().store().create(StandinFixture::kDemoAccountNo, "CabinetKomut", fields);
    }

private slots:
    void init() { m_theme = std::make_unique<ThemeFixture>(); }
    // The window goes first, as its page may still use the session, then the app, and last the
    // theme that was set up before both.
    void cleanup()
    {
        m_window.reset();
        m_app.reset();
        m_theme.reset();
    }

    void typeTexts_data()
    {
        QTest::addColumn<QJsonValue>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("reserved") << QJsonValue("cabinetReserved") << "Dolap Rezerve Edildi";
        QTest::newRow("unreserved")
            << QJsonValue("cabinetUnReserved") << "Dolap Rezervasyonu Kaldırıldı";
        QTest::newRow("open result") << QJsonValue("cabinetOpenDoorResult") << "Kapı Açma Sonucu";
        QTest::newRow("open request") << QJsonValue("cabinetOpenDoorRequest") << "Kapı Açma İsteği";
        QTest::newRow("request log") << QJsonValue("cabinetRequestLog") << "Dolap İstek Kaydı";
        // An unknown type and a missing one share the same text, so a type added on the server
        // still prints something readable.
        QTest::newRow("other") << QJsonValue("cabinetSomething") << "Bilinmeyen Durum";
        QTest::newRow("missing") << QJsonValue() << "Bilinmeyen Durum";
    }
    void typeTexts()
    {
        QFETCH(QJsonValue, type);
        QFETCH(QString, text);
        QCOMPARE(movementTypeText(type), text);
    }

    // Another language reads its own texts for the types, the status and the gender (the
    // Turkish ones were shown whatever the language).
    void textsFollowTheLanguage()
    {
        testsupport::LanguageScope arabic(QStringLiteral("ar"));
        const QJsonObject line{{"type", "cabinetReserved"}, {"isError", true}, {"iswoman", true}};
        // Without the member-log flag the line has six columns; the type, the status and the
        // gender stand at 3, 4 and 5.
        const QStringList printed = movementPrintRow(line, false);
        QCOMPARE(printed[3], core::Lang::txt(QStringLiteral("dolap_rezerve_edildi")));
        QCOMPARE(printed[4], core::Lang::txt(QStringLiteral("hareket_hata")));
        QCOMPARE(printed[5], core::Lang::txt(QStringLiteral("kadin")).toUpper());
        // The first three columns are empty for this line and are skipped. In the rest the first
        // letter has to be Arabic, which catches a text that merely repeats another language. The
        // empty check comes first because front() needs a character.
        for (const QString &text : printed.mid(3)) {
            QVERIFY2(!text.isEmpty() && text.front().script() == QChar::Script_Arabic,
                     qPrintable(text));
        }
        QVERIFY(movementTypeText(QJsonValue()) != QStringLiteral("Bilinmeyen Durum"));
    }

    void printRows_data()
    {
        QTest::addColumn<QJsonObject>("line");
        QTest::addColumn<bool>("memberLog");
        QTest::addColumn<QStringList>("printed");
        const QJsonObject full{{"createdAt", "2026-12-19T08:15:00.000"},
                               {"paneladi", "Merkez"},
                               {"type", "cabinetOpenDoorRequest"},
                               {"isError", true},
                               {"uname", "Zeynep Kaya"},
                               {"iswoman", true}};
        QTest::newRow("branch-wide, a woman, failed")
            << full << false << QStringList{"19-12-2026 08:15", "Zeynep Kaya", "Merkez",
                                            "Kapı Açma İsteği", "HATA",        "KADIN"};
        // The member's own log drops the name and the gender, which would be the same on each
        // line, and keeps four columns.
        QTest::newRow("member log")
            << full << true
            << QStringList{"19-12-2026 08:15", "Merkez", "Kapı Açma İsteği", "HATA"};
        // Missing values fall back: no "isError" prints as success, no "iswoman" as "ERKEK", while
        // the date, the name and the panel stay empty.
        QTest::newRow("nothing known")
            << QJsonObject{} << false
            << QStringList{"", "", "", "Bilinmeyen Durum", "BAŞARILI", "ERKEK"};
    }
    void printRows()
    {
        QFETCH(QJsonObject, line);
        QFETCH(bool, memberLog);
        QFETCH(QStringList, printed);
        QCOMPARE(movementPrintRow(line, memberLog), printed);
    }

    void branchWideLog()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        // Two opposite lines: a failed opening by a known member, and a successful one with
        // neither a member nor a type.
        addLine("musteri002", true, "cabinetOpenDoorRequest");
        addLine("", false, QJsonValue::Undefined);
        auto *page = show(new DolapHareketleriRapor(nullptr));
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QVERIFY(!page->reportPage()->engine().error);
        // With no branch chosen the query holds no branch value, so the report covers the lines of
        // the whole business.
        QVERIFY(page->lastQuery().value("branch").isNull());
        QList<QList<bool>> flags;
        const QList<QStringList> rows = shownCells(*page, &flags);
        QVERIFY(rows.size() >= 2);
        // The rows are looked up by their content, since the store may hold other lines and the
        // order is not fixed here. -1 means not found and is checked before it is used as an
        // index.
        int failed = -1;
        int unknown = -1;
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i][6] == u"HATA")
                failed = i;
            if (rows[i][2] == u"Bilinmiyor")
                unknown = i;
        }
        QVERIFY(failed >= 0 && unknown >= 0);
        QCOMPARE(rows[failed][5], QStringLiteral("Kapı Açma İsteği"));
        // The flag of the status cell is what colours its chip red; on the successful line further
        // down it has to be off.
        QVERIFY(flags[failed][6]);
        QCOMPARE(rows[failed][2], QStringLiteral("Emre Şahin"));
        QCOMPARE(rows[failed][3], QStringLiteral("Erkek"));
        QCOMPARE(rows[failed][4], QStringLiteral("Merkez Soyunma Odası"));
        QCOMPARE(rows[unknown][5], QStringLiteral("Bilinmeyen Durum"));
        QCOMPARE(rows[unknown][6], QStringLiteral("BAŞARILI"));
        QVERIFY(!flags[unknown][6]);
        // The first column breaks its text over two lines.
        QVERIFY(rows[failed][0].contains(u'\n'));
    }

    void memberLog()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        addLine("musteri003", false, "cabinetReserved");
        // The failed line of another member is the probe: if the report let it through, its "HATA"
        // would break the status check in the loop below.
        addLine("musteri002", true, "cabinetOpenDoorRequest");
        const core::ServerRecord member("_User", {{"objectId", "musteri003"}});
        auto *page = show(new ProfilDolapHareketleriRapor(member));
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QCOMPARE(page->lastQuery().value("member").toString(), QStringLiteral("musteri003"));
        // Here the key is absent altogether; the member's id travels in the path, as the next
        // check shows.
        QVERIFY(!page->lastQuery().contains("branch"));
        QCOMPARE(m_app->standin().requestCount("panel-profil-komut-listesi/musteri003"), 1);
        const QList<QStringList> rows = shownCells(*page);
        // Without this an empty report would pass, because the loop would have nothing to compare.
        QVERIFY(!rows.isEmpty());
        for (const QStringList &row : rows) {
            QCOMPARE(row.size(), 4);
            QCOMPARE(row[3], QStringLiteral("BAŞARILI"));
        }
    }

    // The module's "profilKomutlar" shows the entries; the report itself wants its own key.
    void onlyTheEntryPermissionIsRefused()
    {
        m_app = SignedInApp::withServer(Staff().grant("cabinet-profilKomutlar"));
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        auto *page = show(new DolapHareketleriRapor(nullptr));
        // The refusal arrives as the engine's error, so that is awaited instead of settled().
        QTRY_VERIFY_WITH_TIMEOUT(page->reportPage()->engine().error.has_value(), kWait);
        // No request reached the server: the page turned the user away before asking for data.
        QCOMPARE(m_app->standin().requestCount("panel-komut-listesi"), 0);
    }

    void screens()
    {
        const QString dir = testsupport::renderDir();
        // Takes pictures for looking at and compares nothing, so it is skipped unless a folder is
        // given.
        if (dir.isEmpty())
            QSKIP("STRAVON_RENDER_DIR not set");
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        addLine("musteri002", true, "cabinetOpenDoorRequest");
        addLine("musteri001", false, "cabinetReserved");
        // Builds a new report for each picture, so the size, the language and the direction in
        // force at the call apply from the start. The wait comes before the grab, or the picture
        // could show the loading state.
        const auto shoot = [&](QSize size, const QString &name) {
            auto *page = show(new DolapHareketleriRapor(nullptr));
            m_window->resize(size);
            QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
            m_window->grab().save(dir + u'/' + name + QStringLiteral(".png"));
        };
        shoot({1366, 768}, QStringLiteral("cabinet-movements-1366x768"));
        shoot({700, 900}, QStringLiteral("cabinet-movements-700x900"));
        testsupport::LanguageScope arabic(QStringLiteral("ar"));
        QApplication::setLayoutDirection(Qt::RightToLeft);
        shoot({1366, 768}, QStringLiteral("cabinet-movements-ar"));
        // The direction belongs to the whole application and outlives this test's window, so it is
        // set back by hand.
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }
};

QTEST_MAIN(TestDolapHareketleri)
#include "tst_dolap_hareketleri.moc"
