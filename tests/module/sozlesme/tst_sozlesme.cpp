// The contracts module: the rules as tables (template checks, placeholders per type, badges,
// the approved text, which document an approval opens, the owed lists), who sees which entry,
// the editor that keeps what was typed through a refused save, the report keys a holder of the
// page's key passes with, and a contract end to end on the stand-in: written in the editor,
// approved by the member, opened from the profile as text and as the server's PDF with the
// session in the headers only.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/page/navigator.h"
#include "core/session/account_model.h"
#include "module/branch/public/branch_state.h"
#include "module/sozlesme/model/sozlesme_rules.h"
#include "module/sozlesme/public/sozlesmeler.h"
#include "module/sozlesme/sozlesme_module.h"
#include "module/sozlesme/view/sozlesme_editor_page.h"
#include "module/sozlesme/view/sozlesme_raporlari.h"
#include "page/framed_dialog.h"
#include "page/page_shell.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "report/notifier/report_notifier.h"
#include "shell/app_root.h"
#include "standin/test_control.h"
#include "support/client_wire_test.h"
#include "support/language_scope.h"
#include "support/log_capture.h"
#include "support/readable_texts.h"
#include "support/recording_routes.h"
#include "support/render.h"
#include "support/report_window.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/input/html_editor_factory.h"
#include "widget/input/s_date_input.h"
#include "widget/theme_fixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace sozlesme;
using testsupport::SignedInApp;
using testsupport::Staff;

namespace {

constexpr int kWait = 15000;

QStringList visibleTitles(const QList<core::AppModuleTumIslemButonModel> &buttons)
{
    QStringList titles;
    for (const auto &button : buttons) {
        if (!button.isHide())
            titles.append(button.title);
    }
    return titles;
}

QStringList openNames(const QList<core::CoreNamedRouter> &routes)
{
    QStringList names;
    for (const auto &route : routes) {
        if (!route.isHide())
            names.append(route.name);
    }
    return names;
}

//! The approved list with its declared columns in reach.
class ColumnProbe : public SozlesmeRaporPage
{
public:
    using SozlesmeRaporPage::model;
    using SozlesmeRaporPage::SozlesmeRaporPage;
    QList<report::AutoReportColumn> columns() { return sColumns(); }
};

} // namespace

class TestSozlesme : public testsupport::ClientWireTest
{
    Q_OBJECT

    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<shell::AppNotifiers> m_notifiers;
    std::optional<ThemeFixture> m_theme;

    //! The program's shell and branch list over the signed-in app.
    void withShell()
    {
        auto &c = core::AppContext::instance();
        c.extraModule.clear();
        c.extraModule.push_back(app::runOptions().createBranchModule());
        app::installShell();
        m_notifiers = std::make_unique<shell::AppNotifiers>();
        // A plain text box stands where the program puts the web engine's editor.
        widget::installHtmlEditor({});
    }

private slots:
    void cleanup()
    {
        m_notifiers.reset();
        stopRecording();
        m_app.reset();
        m_theme.reset();
    }

    void missingField_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("key");
        QTest::newRow("all given") << "Ad"
                                   << "<p>x</p>"
                                   << "genel"
                                   << "";
        QTest::newRow("name of spaces") << "   "
                                        << "<p>x</p>"
                                        << "genel"
                                        << "sozlesme_adi_gerekli";
        QTest::newRow("content of spaces") << "Ad"
                                           << "  \n"
                                           << "genel"
                                           << "sozlesme_icerigi_gerekli";
        QTest::newRow("no type") << "Ad"
                                 << "<p>x</p>"
                                 << ""
                                 << "sozlesme_tipi_gerekli";
        QTest::newRow("name first") << ""
                                    << ""
                                    << ""
                                    << "sozlesme_adi_gerekli";
    }
    void missingField()
    {
        QFETCH(QString, name);
        QFETCH(QString, content);
        QFETCH(QString, type);
        QFETCH(QString, key);
        QCOMPARE(eksikAlan(name, content, type).value_or(QString()), key);
    }

    void placeholdersAndBadges()
    {
        const QStringList pack = parametreler(QStringLiteral("pack"));
        QCOMPARE(pack.size(), 13);
        QCOMPARE(pack.first(), QStringLiteral("{{sozlesmeadi}}"));
        QCOMPARE(pack.at(6), QStringLiteral("{{bugun}}"));
        QCOMPARE(parametreler(QStringLiteral("genel")).size(), 7);
        QCOMPARE(parametreler(QString()), parametreler(QStringLiteral("kvkk")));
        QCOMPARE(kopyalanacak(QStringLiteral("{{bugun}}")), QStringLiteral(" {{bugun}} "));
        QCOMPARE(tipEtiketi(QStringLiteral("kvkk")), QStringLiteral("kvkk"));
        QCOMPARE(tipEtiketi(QStringLiteral("pack")), QStringLiteral("paket"));
        QCOMPARE(tipRozeti(QStringLiteral("pack")).key, QStringLiteral("paket"));
        QCOMPARE(tipRozeti(QStringLiteral("ozel")).key, QStringLiteral("bilinmiyor"));
        QCOMPARE(tipRozeti(QString()).key, QStringLiteral("bilinmiyor"));
    }

    void approvalText_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<bool>("evenEmpty");
        QTest::addColumn<QString>("text");
        const QJsonObject sozlesme{{"html", "<p>şablon</p>"}};
        QTest::newRow("own text") << QJsonObject{{"content", "<p>onay</p>"}, {"sozlesme", sozlesme}}
                                  << true << "<p>onay</p>";
        QTest::newRow("no text: template")
            << QJsonObject{{"sozlesme", sozlesme}} << true << "<p>şablon</p>";
        QTest::newRow("empty text in the list")
            << QJsonObject{{"content", ""}, {"sozlesme", sozlesme}} << true << "";
        QTest::newRow("empty text on the profile")
            << QJsonObject{{"content", ""}, {"sozlesme", sozlesme}} << false << "<p>şablon</p>";
        QTest::newRow("neither") << QJsonObject{} << true << "";
        QTest::newRow("template tags never shown raw")
            << QJsonObject{{"sozlesme", QJsonObject{{"html", "<p>Sayın {{nameSurname}}, {{ gsm }}"
                                                             " {x} {{}}</p>"}}}}
            << true << "<p>Sayın ,  {x} {{}}</p>";
    }
    void approvalText()
    {
        QFETCH(QJsonObject, row);
        QFETCH(bool, evenEmpty);
        QFETCH(QString, text);
        QCOMPARE(onayMetni(row, evenEmpty), text);
    }

    void pdfChoice_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("url");
        QTest::newRow("stored pdf first")
            << QJsonObject{{"pdfUrl", "https://belge.example.com/a.pdf"},
                           {"contentPdfUrl", "https://belge.example.com/b.pdf"}}
            << "https://belge.example.com/a.pdf";
        QTest::newRow("text pdf next")
            << QJsonObject{{"contentPdfUrl", "http://x.example/b.pdf"}} << "http://x.example/b.pdf";
        QTest::newRow("file address never") << QJsonObject{{"pdfUrl", "file:///etc/passwd"}} << "";
        QTest::newRow("script never") << QJsonObject{{"pdfUrl", "javascript:alert(1)"}} << "";
        QTest::newRow("no host") << QJsonObject{{"pdfUrl", "https:///a.pdf"}} << "";
        QTest::newRow("bad first, good second")
            << QJsonObject{{"pdfUrl", "ftp://x/a.pdf"}, {"contentPdfUrl", "https://x.example/b"}}
            << "https://x.example/b";
        QTest::newRow("neither: the text") << QJsonObject{} << "";
    }
    void pdfChoice()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, url);
        const PdfSecimi choice = pdfSecimi(row);
        QCOMPARE(choice.kind == PdfSecimi::Kind::address, !url.isEmpty());
        QCOMPARE(choice.url, url);
    }

    void owedLines()
    {
        const QJsonObject row{
            {"missingContracts", QJsonArray{QJsonObject{{"name", "KVKK"}}, QJsonObject{},
                                            QJsonObject{{"name", "Genel"}}}},
            {"missingPackContracts", QJsonArray{QJsonObject{{"packetName", "Aylık"}}}}};
        QCOMPARE(eksikSatirlari(row, SozlesmeRaporu::onaylanmamis),
                 QStringLiteral("KVKK\n\nGenel"));
        QCOMPARE(eksikSatirlari(row, SozlesmeRaporu::onaylanmamisPaket), QStringLiteral("Aylık"));
        QCOMPARE(eksikSatirlari(QJsonObject{}, SozlesmeRaporu::onaylanmamis), QString());
        // The lists declare their keys, so a holder of the page's key passes.
        QCOMPARE(raporAnahtarlari(SozlesmeRaporu::onaylanan),
                 (QStringList{"sozlesme-full", "sozlesme-onaylananSozlesmeler"}));
        QCOMPARE(raporAnahtarlari(SozlesmeRaporu::onaylanmamisPaket),
                 (QStringList{"sozlesme-full", "sozlesme-onaylanmamisSozlesmeler"}));
    }

    // A holder of home and the unapproved lists sees those two buttons and named pages only;
    // "sozlesmeDetayGoruntule" alone opens nothing; "sozlesme-full" opens everything.
    void entriesByPermission()
    {
        m_app = SignedInApp::local(
            Staff().grant("sozlesme-home").grant("sozlesme-onaylanmamisSozlesmeler"));
        SozlesmeModule module;
        QCOMPARE(module.authorizations().size(), 8);
        QVERIFY(!module.mainNavButonlari().first().isHide());
        QCOMPARE(visibleTitles(module.tumIslemButtonlari()),
                 (QStringList{"onaylanmamis_paket_sozlesmeler", "onaylanmamis_sozlesmeler"}));
        QCOMPARE(openNames(module.namedRouterList()),
                 (QStringList{"onaylanmamis_paket_sozlesmeler", "onaylanmamis_sozlesmeler"}));

        m_app->signIn(Staff().grant("sozlesme-sozlesmeDetayGoruntule"));
        QVERIFY(module.mainNavButonlari().first().isHide());
        QVERIFY(visibleTitles(module.tumIslemButtonlari()).isEmpty());
        QVERIFY(openNames(module.namedRouterList()).isEmpty());

        m_app->signIn(Staff().grant("sozlesme-full"));
        QCOMPARE(openNames(module.namedRouterList()).size(), 5);
        QVERIFY(!module.aboneProfilButtonlari().first().isHide(core::ServerRecord()));
    }

    // A refused create keeps the type, name, text, branch and flags, and the same editor with
    // its text; the server sees the choices as made.
    void refusedCreateKeepsTheForm()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        withShell();
        branch::branchNotifier()->setTesisler(
            {core::ServerRecord::fromJson({{"__className", "Sube"},
                                           {"objectId", "subeAtashr"},
                                           {"branchName", "Ataşehir Şube"}})});
        standin::Injection refusal;
        refusal.path = QStringLiteral("/api/100200/sozlesme/ekle");
        refusal.status = 400;
        refusal.times = 1;
        refusal.body = {{"success", false}, {"error", "Geçici hata"}};
        m_app->standin().server().inject(refusal);

        SozlesmeEditorPage page;
        page.show();
        auto *editor = qobject_cast<QPlainTextEdit *>(page.editor());
        QVERIFY(editor);
        auto *type = page.findChild<QComboBox *>("sozlesmeTipi");
        type->setCurrentIndex(type->findData("pack"));
        const auto shownChips = [&page] {
            int shown = 0;
            for (QPushButton *chip :
                 page.findChildren<QPushButton *>(QRegularExpression("^parametre_")))
                shown += chip->isVisibleTo(&page) ? 1 : 0;
            return shown;
        };
        QCOMPARE(shownChips(), 13);
        type->setCurrentIndex(type->findData("genel"));
        QCOMPARE(shownChips(), 7);
        type->setCurrentIndex(type->findData("pack"));
        page.findChild<QLineEdit *>("sozlesmeAdi")->setText("Yaz Paketi Sözleşmesi");
        editor->setPlainText("<p>{{paketadi}} için {{nameSurname}}</p>");
        auto *branch = page.findChild<QComboBox *>("sube");
        branch->setCurrentIndex(branch->findData("subeAtashr"));
        const SozlesmeYazimi typed = page.yazim();

        QCoro::waitFor(page.kaydet());
        QVERIFY(!page.isSaving());
        QCOMPARE(page.editor(), editor);
        QCOMPARE(editor->toPlainText(), typed.content);
        QCOMPARE(page.yazim().body().toJson(), typed.body().toJson());
        QCOMPARE(m_app->standin().store().count("100200", "Sozlesme"), 7);

        // Sent again, it is saved as typed.
        QCoro::waitFor(page.kaydet());
        const QList<standin::Record> stored = m_app->standin().store().list(
            "100200", "Sozlesme", {.equals = {{"name", "Yaz Paketi Sözleşmesi"}}});
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().fields.value("branchId").toString(), QStringLiteral("subeAtashr"));
        QCOMPARE(stored.first().fields.value("type").toString(), QStringLiteral("pack"));
        QCOMPARE(stored.first().fields.value("description").toString(), QString());
    }

    // A validation failure sends nothing and leaves the form usable.
    void blankNameSendsNothing()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        SozlesmeEditorPage page;
        page.findChild<QLineEdit *>("sozlesmeAdi")->setText("   ");
        const int before = m_app->standin().requestCount("sozlesme/ekle");
        QCoro::waitFor(page.kaydet());
        QCOMPARE(m_app->standin().requestCount("sozlesme/ekle"), before);
        QVERIFY(page.findChild<QLineEdit *>("sozlesmeAdi")->isEnabled());
    }

    // A chip copies its tag between spaces.
    void chipCopies()
    {
        m_app = SignedInApp::local(Staff::admin());
        SozlesmeEditorPage page;
        page.findChild<QPushButton *>("parametre_{{bugun}}")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(" {{bugun}} "));
    }

    // The member's approved contract end to end: a package template approved by test control,
    // listed for the holder of the list's key (not an administrator), opened on the profile;
    // its PDF comes with the session in the headers, and no address in any log carries it.
    void approvedContractEndToEnd()
    {
        m_app = SignedInApp::withServer(Staff()
                                            .grant("sozlesme-onaylananSozlesmeler")
                                            .grant("sozlesme-profilOnaylananSozlesmeler"));
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        testsupport::LogCapture capture;
        testsupport::StandinClient control;
        const testsupport::HttpResult approved = control.postNow(
            m_app->standin().controlUrl("sozlesme-onayla"), {{"accountNo", "100200"},
                                                             {"sozlesmeId", "sozPaket"},
                                                             {"userId", "musteri001"},
                                                             {"userPacketId", "upAktif01"}});
        QCOMPARE(approved.status, 200);
        const QString id = approved.json["result"]["objectId"].toString();

        ColumnProbe report(SozlesmeRaporu::onaylanan);
        report.resize(1200, 700);
        report.show();
        QTRY_VERIFY_WITH_TIMEOUT(m_app->standin().requestCount("onaylanan-sozlesmeler", "GET") > 0,
                                 kWait);
        // The list holds every approval (October's and November's alike), so the page offers
        // no day to filter by and its model holds none.
        QTRY_VERIFY_WITH_TIMEOUT(report.reportPage()->engine().items.size() >= 4, kWait);
        QVERIFY(report.findChildren<widget::SDateInput *>().isEmpty());
        QVERIFY(!report.model()->startDate && !report.model()->endDate);
        // Each avatar is drawn with the member's own flag: the women's differ from the men's.
        const report::AutoReportColumn avatar = report.columns().first();
        QCOMPARE(avatar.name, QStringLiteral("avatar"));
        QSet<QString> women;
        QSet<QString> men;
        for (const QJsonObject &row : report.reportPage()->engine().items) {
            const bool woman = avatar.viewBuilder(row, row.value("avatar")).avatar.isWoman;
            (woman ? women : men).insert(row.value("uname").toString());
        }
        QCOMPARE(women, QSet<QString>{QStringLiteral("Zeynep Kaya")});
        QVERIFY(men.contains(QStringLiteral("Emre Şahin")));
        // A type reads as the editor's drop-down labels it ("kvkk" as it stands, "genel" in the
        // interface's words), on screen and in the export; an unknown one as stored.
        report::AutoReportColumn type;
        for (const report::AutoReportColumn &column : report.columns()) {
            if (column.name == u"type")
                type = column;
        }
        QCOMPARE(type.name, QStringLiteral("type"));
        const auto typeText = [&type](const char *stored) {
            const QJsonObject row{{"type", stored}};
            const QString shown = type.viewBuilder(row, row.value("type")).text;
            return shown == type.itemValue("type", row, row.value("type")) ? shown
                                                                           : QStringLiteral("?");
        };
        QCOMPARE(typeText("genel"), core::Lang::txt("genel"));
        QCOMPARE(typeText("kvkk"), QStringLiteral("kvkk"));
        QCOMPARE(typeText("gizlilik"), core::Lang::txt("gizlilik"));
        QCOMPARE(typeText("ozel"), QStringLiteral("ozel"));

        ProfileOnaylananSozlesmeler profile(QJsonObject{{"objectId", "musteri001"}});
        QSignalSpy loaded(&profile, &ProfileOnaylananSozlesmeler::loaded);
        QVERIFY(loaded.wait(kWait));
        QCOMPARE(profile.approvals().size(), 3);
        QCOMPARE(profile.approvals().first().value("objectId").toString(), id);
        QVERIFY(profile.approvals().first().value("content").toString().contains("Aylık Fitness"));

        SozlesmeApi api;
        const media::PdfBytes pdf = QCoro::waitFor(api.sozlesmePdf(id));
        QVERIFY(!pdf.error);
        QVERIFY(pdf.bytes.startsWith("%PDF-"));
        QVERIFY(!api.sozlesmePdfUrl(id).contains("session"));
        const QString token = m_app->token();
        QVERIFY(!token.isEmpty());
        for (const standin::RequestLogEntry &entry : m_app->standin().requestLog())
            QVERIFY(!entry.path.contains(token) && !entry.path.contains("session-token"));
        for (const QString &line : capture.lines())
            QVERIFY(!line.contains(token) && !line.contains("session-token"));
    }

    // Switching the theme with the approved contracts open: the report takes the new palette at
    // once and reads as one opened in that theme.
    void themeSwitchWithTheApprovedContractsOpen_data()
    {
        QTest::addColumn<bool>("startDark");
        QTest::newRow("light to dark") << false;
        QTest::newRow("dark to light") << true;
    }
    void themeSwitchWithTheApprovedContractsOpen()
    {
        QFETCH(bool, startDark);
        m_theme.emplace();
        m_app = std::make_unique<SignedInApp>(SignedInApp::Options{
            .staff = Staff::admin(), .startServer = true, .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        withShell();
        // The window's own notifier, as the app bar's button toggles it.
        if (startDark)
            m_notifiers->theme().toggleTheme();
        const QStringList worse = testsupport::switchThemeOver<SozlesmeRaporPage>(
            [] { return new SozlesmeRaporPage(SozlesmeRaporu::onaylanan); },
            [](SozlesmeRaporPage *page) { return !page->reportPage()->engine().items.isEmpty(); },
            [this] { m_notifiers->theme().toggleTheme(); });
        QCOMPARE(tmpl::isDarkMode(), !startDark);
        QVERIFY2(worse.isEmpty(), qPrintable(worse.join(u'\n')));
    }

    // The editor, the template list and the approved contracts at a laptop's and a narrow
    // window's size, also in Arabic; written as PNG files with STRAVON_RENDER_DIR set.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // The theme's fresh context first, the signed-in app on it.
        m_theme.emplace();
        m_app = std::make_unique<SignedInApp>(SignedInApp::Options{
            .staff = Staff::admin(), .startServer = true, .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        withShell();
        const testsupport::LanguageScope scope(language);
        const auto stored = m_app->standin().store().get("100200", "Sozlesme", "sozPaket");
        QVERIFY(stored);
        QJsonObject record = stored->toJson();
        SozlesmeEditorPage editor(record);
        testsupport::renderAt(editor, QStringLiteral("sozlesme-editor-") + language, size);
        std::unique_ptr<QWidget> list(createSozlesmelerPage());
        auto *page = qobject_cast<recordlist::RecordListPage *>(list.get());
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().records().isEmpty(), kWait);
        testsupport::renderAt(*list, QStringLiteral("sozlesme-liste-") + language, size);
        // The two lists of who still owes a contract: every name, list and header whole, each
        // row as tall as the contracts it lists.
        for (const SozlesmeRaporu kind :
             {SozlesmeRaporu::onaylanmamis, SozlesmeRaporu::onaylanmamisPaket}) {
            SozlesmeRaporPage owed(kind);
            owed.resize(size);
            owed.show();
            QTRY_VERIFY_WITH_TIMEOUT(!owed.reportPage()->engine().items.isEmpty(), kWait);
            const QStringList cuts = testsupport::tableCuts(&owed);
            QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(u'\n')));
            testsupport::renderAt(owed, owed.objectName() + u'-' + language, size);
        }
        SozlesmeRaporPage report(SozlesmeRaporu::onaylanan);
        report.resize(size);
        report.show();
        QTRY_VERIFY_WITH_TIMEOUT(!report.reportPage()->engine().items.isEmpty(), kWait);
        const QStringList cuts = testsupport::tableCuts(&report);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(u'\n')));
        testsupport::renderAt(report, QStringLiteral("sozlesme-onaylanan-") + language, size);
        testsupport::saveSelectedRow(report, QStringLiteral("sozlesme-onaylanan-selected-%1-%2x%3")
                                                 .arg(language)
                                                 .arg(size.width())
                                                 .arg(size.height()));
        ProfileOnaylananSozlesmeler profile(QJsonObject{{"objectId", "musteri001"}});
        QSignalSpy loaded(&profile, &ProfileOnaylananSozlesmeler::loaded);
        QVERIFY(loaded.wait(kWait));
        testsupport::renderAt(profile, QStringLiteral("sozlesme-profil-") + language, size);
    }

    // An identifier goes into a path as one segment, whatever it holds: the template's update
    // and deletion, a member's approvals and the approval's PDF address.
    void idsGoAsOneSegment()
    {
        QVERIFY(recordCalls());
        SozlesmeApi api;
        const QString id = QStringLiteral("a/b?c");
        checkOnTheWire({{"update",
                         [&] { return api.updateSozlesme(id, {}); },
                         "PATCH",
                         "sozlesme/guncelle/a%2Fb%3Fc",
                         {},
                         testsupport::keys({"smsOnay", "mobilOnayZorunlu", "type", "name",
                                            "description", "content", "branch"})},
                        {"delete",
                         [&] { return api.deleteSozlesme(id); },
                         "DELETE",
                         "sozlesme/sil/a%2Fb%3Fc",
                         {},
                         {}},
                        {"member's approvals",
                         [&] { return api.profileOnaylananSozlesmeler(id); },
                         "GET",
                         "sozlesme/profil-onaylanan-sozlesmeler/a%2Fb%3Fc",
                         {},
                         {}}});
        const QString pdf = api.sozlesmePdfUrl(id);
        QVERIFY2(pdf.endsWith(QStringLiteral("/sozlesme/sozlesme-goruntule/a%2Fb%3Fc")),
                 qPrintable(pdf));
    }

    // An approval without a PDF opens from the profile as a page of its own: its bar with the
    // back arrow and the PDF action, the text under it; no dialog. The PDF action asks the
    // server for the approval's PDF; the back arrow closes the page.
    void profileTextOpensItsOwnPage()
    {
        m_theme.emplace();
        m_app = std::make_unique<SignedInApp>(SignedInApp::Options{
            .staff = Staff::admin(), .startServer = true, .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        QWidget window;
        window.resize(1100, 750);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *profile = new ProfileOnaylananSozlesmeler(QJsonObject{{"objectId", "musteri001"}});
        auto *navigator = new core::Navigator(profile);
        layout->addWidget(navigator);
        core::Manager::setMainContext(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy loaded(profile, &ProfileOnaylananSozlesmeler::loaded);
        QVERIFY(loaded.wait(kWait));

        profile->open(QJsonObject{{"objectId", "onayYok1"},
                                  {"content", "<p>Onaylanan metin</p>"},
                                  {"sozlesme", QJsonObject{{"html", "<p>Şablon</p>"}}}});
        SozlesmeMetin *page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(navigator->depth() == 2 &&
                                     (page = navigator->topPage()->findChild<SozlesmeMetin *>()),
                                 kWait);
        QVERIFY(!window.findChild<core::FramedDialog *>());
        QCOMPARE(page->approvalId(), QStringLiteral("onayYok1"));
        auto *text = page->findChild<QLabel *>("sozlesmeMetni");
        QVERIFY(text && text->text().contains("Onaylanan metin"));
        // The page's own bar only, not the frame's as well.
        QCOMPARE(navigator->topPage()->findChildren<core::PageAppBar *>().size(), 1);
        auto *bar = page->findChild<core::PageAppBar *>();
        QVERIFY(bar && bar->backButton() && bar->titleLabel() == nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(page->pdfButton()->isVisible(), kWait);
        QVERIFY(testsupport::saveLaidOut(&window, QStringLiteral("sozlesme-metin-sayfasi")));

        const int asked = m_app->standin().requestCount("sozlesme-goruntule/onayYok1", "GET");
        QTest::mouseClick(page->pdfButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(
            m_app->standin().requestCount("sozlesme-goruntule/onayYok1", "GET"), asked + 1, kWait);
        QTest::mouseClick(bar->backButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(navigator->depth(), 1, kWait);
        core::Manager::setMainContext(nullptr);
    }

    // A failed load on the profile shows the error with its retry, and the retry loads.
    void profileFailureRetries()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        standin::Injection failure;
        failure.path = QStringLiteral("/api/100200/sozlesme/profil-onaylanan-sozlesmeler/*");
        failure.status = 500;
        failure.times = 1;
        m_app->standin().server().inject(failure);
        ProfileOnaylananSozlesmeler profile(QJsonObject{{"objectId", "musteri001"}});
        QSignalSpy loaded(&profile, &ProfileOnaylananSozlesmeler::loaded);
        QVERIFY(loaded.wait(kWait));
        QVERIFY(profile.findChild<QWidget *>("onayliSozlesmeYok") == nullptr);
        auto *retry = profile.findChild<widget::SButton *>();
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        QVERIFY(loaded.wait(kWait));
        QCOMPARE(profile.approvals().size(), 2);
    }
};

QTEST_MAIN(TestSozlesme)
#include "tst_sozlesme.moc"
