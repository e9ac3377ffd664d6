// The web forms' designer and list against the stand-in, as a new user would use them: a new
// form created, reopened from the list with everything kept, its public page opened (the
// address the launcher is handed, the page fetched and its fields found escaped), a form with a
// branch the user cannot see edited and that branch kept; the checks before a save; the field
// rows updated in place (a label keeps its focus while switches change); a root that is not
// http(s) opening nothing.

#include "core/async/fire_and_forget.h"
#include "core/page/navigator.h"
#include "module/crm/view/page/webform/crm_web_formlari.h"
#include "module/crm/view/page/webform/web_form_olustur_duzenle.h"
#include "report/notifier/report_notifier.h"
#include "standin/record_store.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/model/text_controller.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

using namespace testsupport;

namespace {

// The id is plain ASCII, so QLatin1String is enough for it; the name carries Turkish letters such
// as "Şube" and has to be decoded as UTF-8.
core::ServerRecord branchRecord(const char *id, const char *name)
{
    return core::ServerRecord(QStringLiteral("Sube"),
                              QJsonObject{{QStringLiteral("objectId"), QLatin1String(id)},
                                          {QStringLiteral("branchName"), QString::fromUtf8(name)}});
}

// Builds a record from its class name and id alone, with no other fields. The tests pass such
// records to the designer's category and source choosers and later compare just the ids.
core::ServerRecord recordOf(const QString &className, const QString &id)
{
    return core::ServerRecord::fromJson(QJsonObject{{"__className", className}, {"objectId", id}});
}

// Turns the event loop for up to 10 seconds until the first read is done and no other is running.
// It returns false on a timeout, so callers wrap it in QVERIFY. A finished read may still have
// failed, which is why the error is checked apart from this.
bool loaded(report::ReportNotifier &engine)
{
    return QTest::qWaitFor([&] { return engine.ready && !engine.loading; }, 10000);
}

//! Shows `page` on `navigator` as the list does.
void openOn(core::Navigator &navigator, QWidget *page)
{
    // The lambda takes its pointers as parameters and captures nothing. Parameters are copied into
    // the coroutine's frame and live as long as it does, while captures would sit in the temporary
    // lambda object, which is gone once this statement ends.
    core::fireAndForget(
        [](core::Navigator *nav, QWidget *content) -> QCoro::Task<> {
            QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(content, nav);
            co_await std::move(opened);
        }(&navigator, page),
        "host");
}

QCoro::Task<bool> saved(crm::WebFormOlusturDuzenle *page)
{
    co_return co_await page->save();
}

} // namespace

class TestWebFormPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // Declared after the server so that it is destroyed before it, members being destroyed in
    // reverse order.
    std::unique_ptr<SignedInApp> m_app;
    // Holds both branches and is handed by pointer to the pages. The hidden-branch test uses a
    // notifier of its own instead.
    widget::BranchNotifier m_branches;
    QList<QUrl> m_launched;

    // Reads the record straight from the server's store, so a check doesn't depend on what the
    // page shows. An unknown id gives an empty object, which makes the comparison fail instead of
    // crashing. Callers that build a ServerRecord from the result add the id and class name
    // themselves.
    QJsonObject stored(const QString &id)
    {
        return m_standin->store()
            .get(StandinFixture::kDemoAccountNo, "CrmWebFormTemplate", id)
            .value_or(standin::Record())
            .fields;
    }
    // Lets a plain test function wait for the page's coroutine. The optional stays empty until the
    // save ends, which tells "still running" from "ended with false". A timeout also returns
    // false, so a test that expects a refusal needs a second check, such as the request count.
    bool save(crm::WebFormOlusturDuzenle *page)
    {
        std::optional<bool> result;
        core::fireAndForget(
            [](crm::WebFormOlusturDuzenle *p, std::optional<bool> *out) -> QCoro::Task<> {
                *out = co_await saved(p);
            }(page, &result),
            "save");
        if (!QTest::qWaitFor([&] { return result.has_value(); }, 10000))
            return false;
        return result.value_or(false);
    }

private slots:
    void initTestCase()
    {
        // The server has to be running before its base address is read, since the web form root is
        // built from that address.
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        QUrl root = m_standin->baseUrl();
        root.setPath(QStringLiteral("/custom/"));
        qputenv("STRAVON_WEB_FORM_ROOT_URL", root.toString().toUtf8());
        m_branches.setTesisler({branchRecord("subeMerkez", "Kadıköy Merkez Şube"),
                                branchRecord("subeAtashr", "Ataşehir Şube")});
    }
    void init()
    {
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        m_launched.clear();
        // Replaces the system launcher: no browser opens, and the address is kept for the checks.
        // Returning true reports success, so a false from openPublicPage can't come from the
        // launcher.
        widget::UrlLauncher::setHandler([this](const QUrl &url) {
            m_launched.append(url);
            return true;
        });
    }
    void cleanup()
    {
        // Qt Test calls cleanup after a failed test function too, so the handler, which captures
        // this object, never outlasts its test.
        widget::UrlLauncher::reset();
        m_app.reset();
    }

    void newFormOpensEmptyAndChecksFirst()
    {
        crm::WebFormOlusturDuzenle page(std::nullopt, &m_branches);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), 10000);
        QCOMPARE(page.fields().shownCount(), 0);
        QCOMPARE(page.shownText(), QStringLiteral("0 alan gösterilecek"));
        QVERIFY(page.findChild<QWidget *>("custom_veli_adi"));
        // A name of spaces is the first thing said, before anything else missing.
        page.nameController()->setText(QStringLiteral("   "));
        page.setCreateLead(true);
        // An unchanged count after the save shows that the refusal came from the page's own check
        // and that no request was sent.
        const int before = m_standin->requestCount("yeni-form-kaydet");
        QVERIFY(!save(&page));
        QCOMPARE(m_standin->requestCount("yeni-form-kaydet"), before);
        // A refused save must not leave the page in its loading state, or the user could not
        // correct the form.
        QVERIFY(!page.isLoading());
        // The category choice shows only while leads are created.
        QVERIFY(page.findChild<QWidget *>("categoryDrop")->isVisibleTo(&page));
        // isVisibleTo asks about visibility relative to the page, so the result doesn't depend on
        // whether the window itself is on screen.
        page.setCreateLead(false);
        QVERIFY(!page.findChild<QWidget *>("categoryDrop")->isVisibleTo(&page));
    }

    // Rows are updated in place: a label being typed keeps its field and its focus while the
    // switches of other rows change; a hidden field's required switch cannot be used.
    void rowsKeepTheirFieldsWhileSwitching()
    {
        crm::WebFormOlusturDuzenle page(std::nullopt, &m_branches);
        page.resize(1366, 900);
        page.show();
        // The focus check and the simulated clicks below need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), 10000);
        QWidget *ad = page.findChild<QWidget *>("std_ad");
        auto *visible = ad->findChild<crm::WebFormToggleChip *>("visibleSwitch");
        auto *required = ad->findChild<crm::WebFormToggleChip *>("requiredSwitch");
        QVERIFY(!required->isEnabled());
        // The switch is disabled while its field is hidden, so this click must leave the model as
        // it was.
        QTest::mouseClick(required, Qt::LeftButton);
        QVERIFY(!page.fields().standard.at(0).required);
        QTest::mouseClick(visible, Qt::LeftButton);
        QVERIFY(page.fields().standard.at(0).visible);
        QLineEdit *label = ad->findChild<QLineEdit *>();
        QVERIFY(label && label->isVisible());
        label->setFocus();
        // The keys are added after the existing label: "Ad" followed by " Soyisim" gives the "Ad
        // Soyisim" compared below.
        QTest::keyClicks(label, QStringLiteral(" Soyisim"));
        auto *other = page.findChild<QWidget *>("std_soyad")
                          ->findChild<crm::WebFormToggleChip *>("requiredSwitch");
        page.setStandardRequired(1, true); // as a tap on another row would
        // Compares pointers, not texts. A row built again would hold a different QLineEdit, and
        // the focus and cursor would be lost with the old one.
        QCOMPARE(ad->findChild<QLineEdit *>(), label);
        QVERIFY(label->hasFocus());
        QVERIFY(other->value());
        QCOMPARE(page.fields().standard.at(0).labelController->text(),
                 QStringLiteral("Ad Soyisim"));
        // Field 0 is visible but not required and field 1 has just been made required, so the
        // count is one.
        QCOMPARE(page.requiredText(), QStringLiteral("1 alan zorunlu"));
        // Hiding a required field clears its switch; "Sıfırla" then a save says no field shows.
        page.setStandardVisible(1, false);
        QVERIFY(!page.fields().standard.at(1).required);
        page.showAllFields();
        // Eleven standard fields plus the custom ones. The cast gives both sides the same type,
        // which QCOMPARE asks for.
        QCOMPARE(page.fields().shownCount(), int(11 + page.fields().custom.size()));
        page.resetFields();
        // Name, title, source and branch are all filled in, so the missing visible field is the
        // one thing left for the check to report.
        page.nameController()->setText(QStringLiteral("Form"));
        page.titleController()->setText(QStringLiteral("Başlık"));
        page.chooseSource(recordOf("LeadKaynak", "kaynakWeb"));
        page.toggleBranch(QStringLiteral("subeMerkez"));
        QCOMPARE(crm::webFormCheck(page.draft(), page.fields()).value_or(QString()),
                 QStringLiteral("en_az_bir_alan_gorunur_olmalidir"));
    }

    void createReopenOpenPublicPage()
    {
        core::Navigator navigator;
        navigator.resize(1366, 768);
        navigator.show();
        auto *list = new crm::CrmWebFormlari(&m_branches);
        openOn(navigator, list);
        report::ReportNotifier &engine = list->reportPage()->engine();
        QVERIFY(loaded(engine));
        QVERIFY2(!engine.error, qPrintable(engine.error.value_or(QString())));
        // These two figures are the baseline: after the save the list must have been asked for
        // again and hold one row more.
        const int listed = int(engine.items.size());
        const int queries = m_standin->requestCount("crm/web-form/liste");

        // A new form through the list's button.
        list->openDesigner(std::nullopt);
        // Depth 2 is the list with the designer on top of it.
        QTRY_VERIFY_WITH_TIMEOUT(navigator.depth() == 2, 10000);
        auto *designer = navigator.findChild<crm::WebFormOlusturDuzenle *>();
        QVERIFY(designer);
        QTRY_VERIFY_WITH_TIMEOUT(!designer->isLoading(), 10000);
        // The angle brackets and ampersands in these texts must come back unchanged in the
        // designer but escaped in the public page's HTML.
        designer->nameController()->setText(QStringLiteral("Bahar <formu>"));
        designer->titleController()->setText(QStringLiteral("Deneme & kayıt"));
        designer->setCreateLead(true);
        designer->chooseCategory(recordOf("LeadKategori", "leadSicak"));
        designer->chooseSource(recordOf("LeadKaynak", "kaynakWeb"));
        designer->toggleBranch(QStringLiteral("subeAtashr"));
        designer->setStandardRequired(4, true); // gsm_no
        designer->setCustomVisible(0, true);
        designer->fields().custom.at(0).labelController->setText(QStringLiteral("Veli <adı>"));
        QVERIFY(save(designer));
        // A successful save closes the designer by itself. The old pointer is not used after this
        // and is looked up again on reopening.
        QTRY_VERIFY_WITH_TIMEOUT(navigator.depth() == 1, 10000);
        // Asks for more requests than before, not for an exact number, and then waits separately
        // for the new row to arrive.
        QTRY_VERIFY_WITH_TIMEOUT(m_standin->requestCount("crm/web-form/liste") > queries, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(int(engine.items.size()), listed + 1, 10000);

        QJsonObject row;
        for (const QJsonObject &candidate : engine.items)
            if (candidate["name"].toString() == u"Bahar <formu>")
                row = candidate;
        QVERIFY(!row.isEmpty());
        const QString id = row["objectId"].toString();
        QCOMPARE(stored(id)["branchIdList"].toArray(), QJsonArray{"subeAtashr"});

        // Reopened from the list with everything kept.
        list->openDesigner(row);
        QTRY_VERIFY_WITH_TIMEOUT(navigator.depth() == 2, 10000);
        designer = navigator.findChild<crm::WebFormOlusturDuzenle *>();
        QTRY_VERIFY_WITH_TIMEOUT(designer && !designer->isLoading(), 10000);
        const crm::WebFormDraft reopened = designer->draft();
        QCOMPARE(reopened.name, QStringLiteral("Bahar <formu>"));
        QCOMPARE(reopened.title, QStringLiteral("Deneme & kayıt"));
        QVERIFY(reopened.createLead);
        QCOMPARE(reopened.categoryId.value_or(QString()), QStringLiteral("leadSicak"));
        QCOMPARE(reopened.sourceId.value_or(QString()), QStringLiteral("kaynakWeb"));
        QCOMPARE(reopened.branchIds, QStringList{"subeAtashr"});
        QVERIFY(designer->fields().standard.at(4).required);
        // The test set just the required switch on this field, yet it has to come back visible as
        // well.
        QVERIFY(designer->fields().standard.at(4).visible);
        QCOMPARE(designer->fields().custom.at(0).labelController->text(),
                 QStringLiteral("Veli <adı>"));
        // Closed without saving: the list still reads again.
        const int before = m_standin->requestCount("crm/web-form/liste");
        // Leaves the designer by the navigator, without a save.
        navigator.pop();
        QTRY_VERIFY_WITH_TIMEOUT(m_standin->requestCount("crm/web-form/liste") > before, 10000);

        // Its public page: the address handed to the launcher, then fetched.
        QVERIFY(list->openPublicPage(row));
        QCOMPARE(m_launched.size(), 1);
        QCOMPARE(m_launched.first().path(), QStringLiteral("/custom/") +
                                                StandinFixture::kDemoAccountNo +
                                                QStringLiteral("/webform/register/") + id);
        StandinClient browser;
        // Fetches the recorded address as it is, so a wrong host or port fails here even though
        // the path matched above.
        const HttpResult page = browser.getNow(m_launched.first());
        QCOMPARE(page.status, 200);
        const QString html = QString::fromUtf8(page.body);
        QVERIFY2(html.contains("Deneme &amp; kayıt"), qPrintable(html));
        QVERIFY(html.contains("Veli &lt;adı&gt;"));
        // The star marks the field that was made required, GSM No.
        QVERIFY(html.contains("GSM No *"));
    }

    void rootsThatOpenNothing_data()
    {
        // None of the three is an absolute http(s) address: one is empty, one has another scheme
        // and one has no scheme at all.
        QTest::addColumn<QByteArray>("root");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("ftp") << QByteArray("ftp://127.0.0.1/custom/");
        QTest::newRow("relative") << QByteArray("custom/");
    }
    void rootsThatOpenNothing()
    {
        QFETCH(QByteArray, root);
        const QByteArray kept = qgetenv("STRAVON_WEB_FORM_ROOT_URL");
        qputenv("STRAVON_WEB_FORM_ROOT_URL", root);
        crm::CrmWebFormlari list(&m_branches);
        const bool opened = list.openPublicPage({{"objectId", "webFormOrtak"}});
        // Restored before the checks, because a failing QVERIFY returns at once and would leave
        // the bad root in place for the tests that follow.
        qputenv("STRAVON_WEB_FORM_ROOT_URL", kept);
        QVERIFY(!opened);
        QVERIFY(m_launched.isEmpty());
    }

    // The user sees Ataşehir only; the form also serves Kadıköy, which stays after the edit.
    void editKeepsTheHiddenBranch()
    {
        // Stands in for the shared notifier, so this designer knows of one branch while the stored
        // form lists two.
        widget::BranchNotifier atasehir;
        atasehir.setTesisler({branchRecord("subeAtashr", "Ataşehir Şube")});
        core::Navigator navigator;
        navigator.show();
        QJsonObject row = stored(QStringLiteral("webFormOrtak"));
        // The id and class name tie the record to the stored form, so the save changes that form.
        row.insert("objectId", "webFormOrtak");
        row.insert("__className", "CrmWebFormTemplate");
        auto *designer =
            new crm::WebFormOlusturDuzenle(core::ServerRecord::fromJson(row), &atasehir);
        openOn(navigator, designer);
        QTRY_VERIFY_WITH_TIMEOUT(!designer->isLoading(), 10000);
        // The draft splits the stored ids in two: those the user can see and toggle, and those
        // carried along unseen.
        QCOMPARE(designer->draft().branchIds, QStringList{"subeAtashr"});
        QCOMPARE(designer->draft().hiddenBranchIds, QStringList{"subeMerkez"});
        QVERIFY(!designer->findChild<QWidget *>("branch_subeMerkez"));
        designer->titleController()->setText(QStringLiteral("Yeni başlık"));
        QVERIFY(save(designer));
        // The saved list is the visible ids followed by the hidden ones. The extra parentheses
        // around the expected array keep the preprocessor from splitting the macro's argument at
        // the comma.
        QCOMPARE(stored(QStringLiteral("webFormOrtak"))["branchIdList"].toArray(),
                 (QJsonArray{"subeAtashr", "subeMerkez"}));
        // The new title shows that the save reached the store, so the branch list above is not
        // just the old record left untouched.
        QCOMPARE(stored(QStringLiteral("webFormOrtak"))["title"].toString(),
                 QStringLiteral("Yeni başlık"));
    }

    void renders_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::newRow("wide") << QSize(1366, 768) << "tr";
        QTest::newRow("narrow") << QSize(700, 900) << "tr";
        QTest::newRow("arabic") << QSize(1366, 768) << "ar";
    }
    void renders()
    {
        // Without a render directory there is nothing to write, so the rows are skipped and don't
        // fail.
        if (!testsupport::rendering())
            QSKIP("STRAVON_RENDER_DIR is not set");
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // Created before the pages and kept until the function returns, so the language covers
        // both the building and the rendering.
        const testsupport::LanguageScope scope(language);
        const QString tag = language + QStringLiteral("-webform-");
        QJsonObject row = stored(QStringLiteral("webFormKadikoy"));
        row.insert("objectId", "webFormKadikoy");
        row.insert("__className", "CrmWebFormTemplate");
        crm::WebFormOlusturDuzenle designer(core::ServerRecord::fromJson(row), &m_branches);
        designer.resize(size);
        designer.show();
        QTRY_VERIFY_WITH_TIMEOUT(!designer.isLoading(), 10000);
        QTest::qWait(300);
        testsupport::renderAt(designer, tag + QStringLiteral("designer"), size);
        // The field table, scrolled to.
        auto *scroll = designer.findChild<QScrollArea *>();
        QVERIFY(scroll);
        // The blood group row may lie below the visible part of the form, so it is scrolled into
        // view before the second picture.
        scroll->ensureWidgetVisible(designer.findChild<QWidget *>("std_kan_grubu"));
        QTest::qWait(200);
        testsupport::renderAt(designer, tag + QStringLiteral("designer-fields"), size);
        crm::CrmWebFormlari list(&m_branches);
        list.resize(size);
        list.show();
        QVERIFY(loaded(list.reportPage()->engine()));
        QTest::qWait(300);
        testsupport::renderAt(list, tag + QStringLiteral("list"), size);
    }
};

// Supplies main with an application object, which widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestWebFormPages)
#include "tst_webform_pages.moc"
