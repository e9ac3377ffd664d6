// The lead settings' five lookup editors: the kit's shared behaviours for each page; the rules
// by tables (the duplicate-platform check, the sources' grouping, the bodies sent); and, against
// the stand-in as a new user would, a social source for Instagram (a second is refused before
// anything is sent), the sources' headed groups with their counts, a reason that needs its
// status, and a playbook whose HTML survives the edit and the view.

#include "module/crm/model/lead_ayar/lead_lookup_rules.h"
#include "module/crm/public/lead_lookups.h"
#include "module/crm/view/list/lead_lookup_forms.h"
#include "page/record_list/record_form_dialog.h"
#include "page/record_list/record_group_model.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "support/language_scope.h"
#include "support/record_list_page_tester.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/model/text_controller.h"

#include <QAction>
#include <QJsonArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

using recordlist::RecordListPage;
using testsupport::createdPage;
using testsupport::PageRecipe;

namespace {

const QString kDemo = testsupport::StandinFixture::kDemoAccountNo;

// Makes a source record whose name equals its id. An Undefined code leaves the key out, while a
// null code is stored as null, so the tables can cover both.
QJsonObject source(const char *id, QJsonValue isSocial, QJsonValue code)
{
    QJsonObject record{{"objectId", id}, {"name", id}, {"isSocial", isSocial}};
    if (!code.isUndefined())
        record.insert("code", code);
    return record;
}

} // namespace

class TestLeadLookups : public testsupport::ListPagesTest
{
    Q_OBJECT

    std::unique_ptr<RecordListPage> openPage(QWidget *made)
    {
        // The widget has to be a RecordListPage, as the cast result is used at once. Ownership
        // passes to the returned pointer, so the page goes when the calling test ends.
        auto *page = qobject_cast<RecordListPage *>(made);
        page->resize(900, 700);
        page->show();
        return std::unique_ptr<RecordListPage>(page);
    }
    bool signInAdmin()
    {
        // The app borrows the server that the fixture owns, so store counts and request counts are
        // taken from the same server the page talks to.
        return m_app.signIn(
            {.staff = testsupport::Staff::admin(), .sharedServer = m_standin.get()});
    }
    qint64 count(const char *className)
    {
        // Counts on the server's side, independent of what the page has loaded or shows.
        return m_standin->store().count(kDemo, QLatin1String(className));
    }
    //! Saves the open form and waits for it to close; false when it stayed open.
    bool saved(RecordListPage &page)
    {
        // The dialog may be deleted as it closes. QPointer turns null then, so the wait below can
        // ask about it without touching a dead object; a form that is merely hidden counts as
        // closed too.
        QPointer<recordlist::RecordFormDialog> form = page.openForm();
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        return QTest::qWaitFor([&] { return !form || !form->isVisible(); }, 10000);
    }

private slots:
    // QTest pairs a table with its test by name. This one feeds the sharedBehaviours test of the
    // base class, so it must keep that name, and a new lookup page gets the shared checks by
    // adding a row.
    void sharedBehaviours_data()
    {
        QTest::addColumn<PageRecipe>("page");
        QTest::newRow("sources") << createdPage(crm::createLeadSourcePage);
        QTest::newRow("categories") << createdPage(crm::createLeadCategoryPage);
        QTest::newRow("status reasons") << createdPage(crm::createLeadStatusReasonPage);
        QTest::newRow("playbooks") << createdPage(crm::createLeadPlaybookPage);
        QTest::newRow("action templates") << createdPage(crm::createLeadActionTemplatePage);
    }

    void duplicatePlatform_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("exclude"); // empty: none
        QTest::addColumn<bool>("duplicate");
        QTest::newRow("held by a social source") << "instagram"
                                                 << "" << true;
        // Editing a source must not collide with itself: the one holder of "instagram" is the
        // excluded "insta", so nothing is left to clash with.
        QTest::newRow("the same source keeps its key") << "instagram"
                                                       << "insta" << false;
        QTest::newRow("a non-social holder blocks") << "facebook"
                                                    << "" << true;
        // Excluding "insta" does not help here, since "facebook" is held by another record,
        // "eskiFb". That this holder is not social makes no difference.
        QTest::newRow("a non-social holder blocks an edit") << "facebook"
                                                            << "insta" << true;
        QTest::newRow("free platform") << "tiktok"
                                       << "" << false;
        // Keys are compared letter by letter, so "Instagram" does not match the stored
        // "instagram".
        QTest::newRow("exact comparison") << "Instagram"
                                          << "" << false;
        // Two of the sources below have no code, one absent and one null, and both would read as
        // an empty string. An empty key must still not be taken as held by them.
        QTest::newRow("an empty key is never held") << ""
                                                    << "" << false;
    }
    void duplicatePlatform()
    {
        QFETCH(QString, code);
        QFETCH(QString, exclude);
        QFETCH(bool, duplicate);
        // One social holder, one plain holder, one source without a code and one with a null code;
        // every row of the table is checked against these four.
        const QList<QJsonObject> sources{
            source("insta", true, "instagram"), source("eskiFb", false, "facebook"),
            source("web", false, QJsonValue::Undefined), source("bos", false, QJsonValue::Null)};
        // An empty cell stands for no exclusion and is passed as nullopt, not as an empty id.
        QCOMPARE(crm::isDuplicatePlatform(sources, code,
                                          exclude.isEmpty() ? std::nullopt
                                                            : std::optional<QString>(exclude)),
                 duplicate);
    }

    // Only the boolean true puts a source in the social group. Text such as "true" and the number
    // 1 do not, nor does a missing flag.
    void sourceGroup_data()
    {
        QTest::addColumn<QJsonValue>("isSocial");
        QTest::addColumn<bool>("social");
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("false") << QJsonValue(false) << false;
        QTest::newRow("\"true\" as text") << QJsonValue("true") << false;
        QTest::newRow("1") << QJsonValue(1) << false;
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << false;
    }
    void sourceGroup()
    {
        QFETCH(QJsonValue, isSocial);
        QFETCH(bool, social);
        QJsonObject record{{"name", "x"}};
        // The absent case has no key at all, unlike a key holding false.
        if (!isSocial.isUndefined())
            record.insert("isSocial", isSocial);
        // Compares two booleans, so a false row passes for whatever other group the record falls
        // into.
        QCOMPARE(crm::leadSourceGroup(record) == crm::LeadSourceGroup::social, social);
    }

    // Each row gives the form's values and the body expected from them. The keys are listed apart
    // because a QJsonObject sorts its keys and so cannot show the order in which they are sent.
    void bodies_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QJsonObject>("values");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QJsonObject>("body");
        const QJsonValue null(QJsonValue::Null);
        // The name is trimmed, and the branch, which the form did not give, is sent as null
        // instead of being left out.
        QTest::newRow("social source")
            << "source"
            << QJsonObject{{"name", " Insta "}, {"isSocial", true}, {"socialCode", "instagram"}}
            << QStringList{"name", "branchId", "isSocial", "socialCode"}
            << QJsonObject{{"name", "Insta"},
                           {"branchId", null},
                           {"isSocial", true},
                           {"socialCode", "instagram"}};
        // The form may still hold a platform after the social tick is cleared. The flag wins:
        // "instagram" in the values becomes null in the body.
        QTest::newRow("social cleared")
            << "source"
            << QJsonObject{{"name", "Insta"}, {"isSocial", false}, {"socialCode", "instagram"}}
            << QStringList{"name", "branchId", "isSocial", "socialCode"}
            << QJsonObject{{"name", "Insta"},
                           {"branchId", null},
                           {"isSocial", false},
                           {"socialCode", null}};
        QTest::newRow("category") << "category" << QJsonObject{{"name", " Sıcak "}}
                                  << QStringList{"name", "code", "branchId"}
                                  << QJsonObject{
                                         {"name", "Sıcak"}, {"code", null}, {"branchId", null}};
        // The form's field is called reasonName, but the body sends it as name.
        QTest::newRow("reason") << "reason"
                                << QJsonObject{{"reasonName", " Aradı "}, {"statusKey", "won"}}
                                << QStringList{"name", "statusKey", "branchId"}
                                << QJsonObject{
                                       {"name", "Aradı"}, {"statusKey", "won"}, {"branchId", null}};
        // The HTML is trimmed at its ends only, a trailing line break included; the markup inside
        // stays as typed.
        QTest::newRow("playbook") << "playbook"
                                  << QJsonObject{{"name", "İlk"}, {"description", " <p>a</p> \n"}}
                                  << QStringList{"name", "code", "branchId", "description"}
                                  << QJsonObject{{"name", "İlk"},
                                                 {"code", null},
                                                 {"branchId", null},
                                                 {"description", "<p>a</p>"}};
        // A type that was not chosen arrives as an empty string and is sent as null.
        QTest::newRow("template without a type")
            << "template" << QJsonObject{{"name", "Ara"}, {"actionType", ""}}
            << QStringList{"name", "actionType", "branchId"}
            << QJsonObject{{"name", "Ara"}, {"actionType", null}, {"branchId", null}};
    }
    void bodies()
    {
        QFETCH(QString, member);
        QFETCH(QJsonObject, values);
        QFETCH(QStringList, keys);
        QFETCH(QJsonObject, body);
        // The first column picks the function under test. Any word other than the four named ones
        // falls through to the template body, so a new member needs its own branch here.
        const core::OrderedJsonObject made = member == u"source"     ? crm::leadSourceBody(values)
                                             : member == u"category" ? crm::leadCategoryBody(values)
                                             : member == u"reason"   ? crm::leadReasonBody(values)
                                             : member == u"playbook"
                                                 ? crm::leadPlaybookBody(values)
                                                 : crm::leadTemplateBody(values);
        // Order first, then content: toObject() loses the order, and comparing keys alone would
        // miss a wrong value.
        QCOMPARE(made.keys(), keys);
        QCOMPARE(made.toObject(), body);
    }

    // A new user's round: a social source for Instagram; a second is refused on the client;
    // the headed groups count their rows; the tick cleared sends no platform.
    void socialSourceRound()
    {
        QVERIFY(signInAdmin());
        auto page = openPage(crm::createLeadSourcePage());
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), 10000);
        // The list is shown through a grouping model in which headings are rows too. Row 0 is
        // therefore a heading, and its icon tells that the social group comes first.
        recordlist::RecordGroupModel *groups = page->groups();
        QVERIFY(groups);
        QVERIFY(recordlist::RecordGroupModel::isHeading(groups->index(0, 0)));
        QCOMPARE(groups->index(0, 0).data(recordlist::RecordGroupModel::HeadingIconRole).toString(),
                 QStringLiteral("share"));
        // Kept as a starting value, so the later check is for one more and not for a fixed number.
        const int socialBefore =
            groups->index(0, 0).data(recordlist::RecordGroupModel::HeadingCountRole).toInt();
        QVERIFY(socialBefore >= 2);

        const qint64 before = count("LeadKaynak");
        page->requestAdd();
        // The form is waited for, as it need not be open when requestAdd() returns.
        QTRY_VERIFY(page->openForm());
        auto *body = qobject_cast<crm::LeadSourceFormBody *>(page->openForm()->body());
        QVERIFY(body);
        // isVisibleTo() asks whether the box would show if the body did, so the answer does not
        // depend on the state of the window around it.
        QVERIFY(!body->platformBox()->isVisibleTo(body));
        // The first controller is the name. The spaces around the text are deliberate input for
        // the round through the server.
        body->controllers().first()->setText(QStringLiteral("  Instagram hesabı "));
        body->setSocial(true);
        QVERIFY(body->platformBox()->isVisibleTo(body));
        // Saving as social without a platform asks for one.
        QTest::mouseClick(page->openForm()->saveButton(), Qt::LeftButton);
        // The refused save leaves the form open, so the same form can go on with a platform
        // chosen.
        QVERIFY(page->openForm()->isVisible());
        QCOMPARE(body->findChild<QLabel *>("leadSourceRefusal")->text(),
                 core::Lang::txt(QStringLiteral("platform_secmelisiniz")));
        body->choosePlatform(QStringLiteral("instagram"));
        QVERIFY(saved(*page));
        // Three things are awaited in turn: the record on the server, the end of the page's
        // reload, and the heading's count. With 2 social sources before, the heading has to read
        // 3.
        QTRY_COMPARE_WITH_TIMEOUT(count("LeadKaynak"), before + 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), 10000);
        QTRY_COMPARE(
            groups->index(0, 0).data(recordlist::RecordGroupModel::HeadingCountRole).toInt(),
            socialBefore + 1);

        // A second Instagram source: refused before anything is sent.
        const int sent = m_standin->requestCount(QStringLiteral("crm/lead/source/add"));
        page->requestAdd();
        QTRY_VERIFY(page->openForm());
        body = qobject_cast<crm::LeadSourceFormBody *>(page->openForm()->body());
        body->controllers().first()->setText(QStringLiteral("İkinci"));
        body->setSocial(true);
        body->choosePlatform(QStringLiteral("instagram"));
        // Clicked directly and not through saved(), which would spend its full ten seconds waiting
        // for a form that is meant to stay open.
        QTest::mouseClick(page->openForm()->saveButton(), Qt::LeftButton);
        QCOMPARE(body->findChild<QLabel *>("leadSourceRefusal")->text(),
                 core::Lang::txt(QStringLiteral("bu_platform_zaten_kayitli")));
        // The platform chosen before is known from the list, so the refusal comes from the client
        // and the count stays the same.
        QCOMPARE(m_standin->requestCount(QStringLiteral("crm/lead/source/add")), sent);
        // Cleared after a platform was chosen: a plain source.
        body->setSocial(false);
        // Clearing the tick empties the form's own value as well; leadSourceBody() then turns this
        // into a null.
        QCOMPARE(body->values().value("socialCode").toString(), QString());
        QVERIFY(saved(*page));
        // Two more than at the start: the first source and this one. The refused attempt added
        // nothing.
        QTRY_COMPARE_WITH_TIMEOUT(count("LeadKaynak"), before + 2, 10000);
        bool plain = false;
        // Looks at the stored record itself. isNull() is true for a stored null but not for an
        // absent key, so the code must really have been sent as null.
        for (const auto &record : m_standin->store().list(kDemo, "LeadKaynak", {})) {
            if (record.fields.value("name").toString() == u"İkinci")
                plain = record.fields.value("isSocial") == QJsonValue(false) &&
                        record.fields.value("code").isNull();
        }
        QVERIFY(plain);
    }

    void reasonNeedsItsStatus()
    {
        QVERIFY(signInAdmin());
        auto page = openPage(crm::createLeadStatusReasonPage());
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), 10000);
        // Taken before the form is opened; a refused save must not change it and the accepted one
        // adds exactly one.
        const qint64 before = count("LeadDurumSebebi");
        page->requestAdd();
        QTRY_VERIFY(page->openForm());
        recordlist::RecordFormDialog *form = page->openForm();
        form->controller(QStringLiteral("reasonName"))->setText(QStringLiteral("Fiyat sordu"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTest::qWait(200);
        QVERIFY(form->isVisible());
        // Compared with zero and not with an earlier count as in socialSourceRound(), so this
        // relies on no earlier request to this endpoint having been counted.
        QCOMPARE(m_standin->requestCount(QStringLiteral("crm/lead/status-reason/add")), 0);
        // The six statuses as they are stored, in order.
        QStringList offered;
        for (const widget::SDropDownModel &entry :
             form->dropDown(QStringLiteral("statusKey"))->shownEntries())
            if (!entry.objectId.isEmpty())
                offered.append(entry.label);
        QCOMPARE(offered, crm::leadReasonStatuses());
        // The drop-down is set through its controller with the stored word, the same form in which
        // the status is sent.
        form->controller(QStringLiteral("statusKey"))->setText(QStringLiteral("proposal"));
        QVERIFY(saved(*page));
        QTRY_COMPARE_WITH_TIMEOUT(count("LeadDurumSebebi"), before + 1, 10000);
    }

    void playbookHtmlSurvives()
    {
        QVERIFY(signInAdmin());
        auto page = openPage(crm::createLeadPlaybookPage());
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), 10000);
        const QString html = QStringLiteral("<h3>Karşılama</h3><p><b>Hoş</b> geldiniz</p>");
        page->requestAdd();
        QTRY_VERIFY(page->openForm());
        auto *body = qobject_cast<crm::LeadPlaybookFormBody *>(page->openForm()->body());
        QVERIFY(body);
        body->controllers().first()->setText(QStringLiteral("Karşılama"));
        // A plain text editor shows the markup as characters, so what is typed is what is saved,
        // with nothing rewritten by a rich text document.
        auto *editor = qobject_cast<QPlainTextEdit *>(body->editor());
        QVERIFY(editor);
        editor->setPlainText(html);
        QVERIFY(saved(*page));
        QString id;
        // Runs again until the record appears, and keeps its id on the way. Name and HTML must
        // both match, so a record saved with altered markup leaves the id empty and the wait
        // fails.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const auto &record : m_standin->store().list(kDemo, "LeadPlaybook", {}))
                    if (record.fields.value("name").toString() == u"Karşılama" &&
                        record.fields.value("description") == html)
                        id = record.objectId;
                return !id.isEmpty();
            }(),
            10000);
        // The page reloads after a save, and the next step reads its records, which must already
        // include the new playbook.
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), 10000);
        // The edit starts from the stored HTML and keeps it.
        QJsonObject stored;
        // Uses the record as the page has it, not as the store has it, since the edit and the view
        // are given the page's copy.
        for (const QJsonObject &record : page->notifier().records())
            if (record.value("objectId").toString() == id)
                stored = record;
        // Asks for the edit through the page's own signal, so no row has to be found and clicked.
        emit page->editRequested(stored);
        QTRY_VERIFY(page->openForm());
        body = qobject_cast<crm::LeadPlaybookFormBody *>(page->openForm()->body());
        QCOMPARE(qobject_cast<QPlainTextEdit *>(body->editor())->toPlainText(), html);
        // Saved without a change: opening and saving alone must not alter the HTML.
        QVERIFY(saved(*page));
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), 10000);
        // Read by the same id, which shows that the edit updated the record.
        QCOMPARE(m_standin->store().get(kDemo, "LeadPlaybook", id)->fields.value("description"),
                 QJsonValue(html));
        // The view renders it read-only.
        auto *view = page->findChild<QAction *>(QStringLiteral("leadPlaybookView"));
        QVERIFY(view);
        // The action is run on the given record, so the test does not depend on which row is
        // selected.
        recordlist::triggerOn(view, stored);
        QTextBrowser *browser = nullptr;
        // Searched from the window, not from the page, because the view need not be a child of the
        // page. It is retried until the view has opened.
        QTRY_VERIFY((browser = page->window()->findChild<QTextBrowser *>(
                         QStringLiteral("leadPlaybookView"))) != nullptr);
        QVERIFY(browser->isReadOnly());
        // In the source a closing tag stands between the two words. Finding "Hoş geldiniz" in the
        // plain text therefore shows that the HTML was rendered and not printed as it is.
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Hoş geldiniz")));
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
        if (!testsupport::rendering())
            QSKIP("STRAVON_RENDER_DIR is not set");
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // Signed in first, then the language is set, so the pages below are created in the chosen
        // language.
        QVERIFY(signInAdmin());
        const testsupport::LanguageScope scope(language);
        const QString tag = language + QStringLiteral("-lookup-");
        // The pages are kept as functions and not as widgets, so each is made only when its turn
        // comes and is gone before the next one.
        const std::pair<const char *, std::function<QWidget *()>> pages[] = {
            {"source", [] { return crm::createLeadSourcePage(); }},
            {"reason", [] { return crm::createLeadStatusReasonPage(); }},
            {"playbook", [] { return crm::createLeadPlaybookPage(); }}};
        for (const auto &[name, make] : pages) {
            auto page = openPage(make());
            // Replaces the size openPage() gave, before the wait, so the layout has settled by the
            // time of the picture.
            page->resize(size);
            QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), 10000);
            QTest::qWait(300);
            testsupport::renderAt(*page, tag + QLatin1String(name), size);
            // The source form is drawn as well, with the social tick set, as the platform box is
            // hidden without it.
            if (QLatin1String(name) == QLatin1String("source")) {
                page->requestAdd();
                QTRY_VERIFY(page->openForm());
                auto *body = qobject_cast<crm::LeadSourceFormBody *>(page->openForm()->body());
                body->setSocial(true);
                body->choosePlatform(QStringLiteral("tiktok"));
                QTest::qWait(300);
                testsupport::renderAt(*page->openForm(), tag + QStringLiteral("source-form"), size);
                // Closed without saving, so the round leaves no record behind and the form is gone
                // before its page is destroyed.
                page->openForm()->reject();
            }
        }
    }
};

QTEST_MAIN(TestLeadLookups)
#include "tst_lead_lookups.moc"
