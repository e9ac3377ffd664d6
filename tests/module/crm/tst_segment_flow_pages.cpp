// The flow detail page and its preview against the stand-in, as a new user would try them: the
// seeded flow's tree, counts and depth; a new flow written question by question (one press
// sends once, order numbers from the loaded items), the preview walked to its end and started
// again; an add accepted whose reload fails closes as done and offers the reload again; a
// failed first load offers a retry; no add control without the right; a stored cycle drawn
// once.

#include "module/crm/controller/segment/crm_akis_controller.h"
#include "module/crm/notifier/segment/crm_akis_notifier.h"
#include "module/crm/view/page/segment/crm_akis_detay_page.h"
#include "module/crm/view/page/segment/crm_akis_tree_delegate.h"
#include "module/crm/view/page/segment/crm_akis_tree_model.h"
#include "module/crm/view/page/segment/crm_akis_widget.h"
#include "page/overlay_dialog.h"
#include "standin/standin_server.h"
#include "support/log_capture.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"
#include "widget/button/s_button.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

using namespace testsupport;
using namespace crm;

namespace {

// Milliseconds. The waits end as soon as their condition holds, so this ceiling costs time only
// when a test is about to fail.
constexpr int kLimit = 15000;
const QString kDemo = StandinFixture::kDemoAccountNo;

// Searches the application's top-level windows rather than the page's children. A match needs the
// class, the object name and visibility, so a hidden dialog counts as closed. Null means no add
// dialog is showing, which fillAndSave waits for after saving and the rights test expects
// throughout.
core::OverlayDialog *openDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(widget);
            dialog && dialog->isVisible() && dialog->objectName() == u"akisKalemDialog")
            return dialog;
    }
    return nullptr;
}

// The label texts in the order the page lists them: questions, answers, depth. Comparing text
// checks what the user reads, for example "4", "7", "3" for the seeded flow.
QStringList figures(const CrmAkisDetayPage &page)
{
    QStringList shown;
    for (const QLabel *label : page.statistics())
        shown.append(label->text());
    return shown;
}

// Lists only the direct children of the parent, first column, top to bottom. The default invalid
// index stands for the top of the tree, so it gives the root questions; deeper levels need the
// index of their parent row.
QStringList rowsOf(const QAbstractItemModel &model, const QModelIndex &parent = {})
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(parent); ++row)
        texts.append(model.index(row, 0, parent).data().toString());
    return texts;
}

} // namespace

class TestSegmentFlowPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // Declared after the server it talks to. Members are destroyed in reverse order, so the app
    // goes first.
    std::unique_ptr<SignedInApp> m_app;

    // Returns the page once its first load has ended, whether it succeeded or failed. The test of
    // a failed first load depends on that, so a caller needing data must check for it.
    std::unique_ptr<CrmAkisDetayPage> openPage(const QString &id)
    {
        auto page = std::make_unique<CrmAkisDetayPage>(id);
        page->resize(900, 700);
        page->show();
        page->start();
        // On failure the macro runs a bare return, which would not compile in a function returning
        // a pointer. Inside the lambda it leaves only the lambda, so the failure is recorded and
        // the page is still handed back.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit); }();
        return page;
    }

    // Types into the open add dialog and presses save twice at once.
    void fillAndSave(const QString &text)
    {
        core::OverlayDialog *dialog = nullptr;
        // The assignment sits inside the condition because the macro evaluates it again on each
        // try; the pointer is set when the dialog appears.
        QTRY_VERIFY_WITH_TIMEOUT((dialog = openDialog()), kLimit);
        // The field present tells which kind of dialog is open: a multi-line question text or a
        // single-line answer text.
        if (auto *question = dialog->findChild<QPlainTextEdit *>("soru_metni"))
            question->setPlainText(text);
        else
            dialog->findChild<QLineEdit *>("cevap_metni")->setText(text);
        auto *save = dialog->findChild<QPushButton *>("akisKalemKaydet");
        // Both presses are delivered before the test waits for anything, so the second arrives
        // before the first can have been answered. The request and record counts in the tests rely
        // on this.
        QTest::mouseClick(save, Qt::LeftButton);
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!openDialog(), kLimit);
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void init()
    {
        m_standin->server().resetTestControl();
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        // A failed check in init makes Qt Test skip the test function, so no test runs with an app
        // that is not signed in.
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    void cleanup() { m_app.reset(); }

    void seededTree()
    {
        const auto page = openPage("crmAkisMemnuniyet");
        // Questions, answers, and the depth of the root listed first (three levels).
        QCOMPARE(figures(*page), (QStringList{"4", "7", "3"}));
        const CrmAkisTreeModel &model = *page->treeModel();
        // Roots by order number: the one listed first is numbered 2.
        QCOMPARE(rowsOf(model), (QStringList{"Tesisimizi nasıl buluyorsunuz?",
                                             "Kulübümüzden genel olarak memnun musunuz?"}));
        // Row 1 is the general question because rows follow the order numbers, not the order in
        // which the items are listed.
        const QModelIndex general = model.index(1, 0);
        QCOMPARE(rowsOf(model, general), (QStringList{"Evet, memnunum", "Hayır, memnun değilim"}));
        const QModelIndex no = model.index(1, 0, general);
        QCOMPARE(no.data(CrmAkisTreeModel::TakesChildRole), QVariant(false)); // has its follow-up
        const QModelIndex why = model.index(0, 0, no);
        QCOMPARE(rowsOf(model, why), (QStringList{"Salonlar kalabalık", "Fiyatlar"}));
        // 4 questions and 7 answers: every counted item has exactly one node.
        QCOMPARE(model.nodeCount(), 11);
        QVERIFY(page->findChild<QWidget *>("yeniSoruEkle"));
        QCOMPARE(page->findChild<QLabel *>("akisTipi")->text().endsWith(": memnuniyet"), true);

        const auto other = openPage("crmAkisYeniMusteri");
        // The label ends in the type's code as stored, checked with a second flow so that a fixed
        // text would not pass.
        QVERIFY(other->findChild<QLabel *>("akisTipi")->text().endsWith(": yenimusteri"));
    }

    void writeAFlowThenWalkIt()
    {
        StandinClient admin;
        m_standin->signInAdmin(admin);
        // The header is created by a direct request; the page under test then adds the items.
        const HttpResult created =
            admin.sendNow("POST", "crm/akis/ekle", {{"name", "Deneme"}, {"type", "satis"}});
        QCOMPARE(created.status, 200);
        // The id is new, so the request counts below start at 0 and can be compared exactly.
        const QString id = created.json["result"].toObject()["objectId"].toString();

        const auto page = openPage(id);
        QCOMPARE(figures(*page), (QStringList{"0", "0", "0"}));
        QVERIFY(page->findChild<QWidget *>("akisBos")->isVisible());
        const QString items = QStringLiteral("/api/") + kDemo + "/crm/akis/kalem-ekle/" + id;

        // No parent and true ask for a root question. The answers below pass the question's id and
        // false, and the follow-up passes an answer's id and true.
        page->openAddDialog(std::nullopt, true);
        fillAndSave("  Nasıl duydunuz?  ");
        QCOMPARE(m_standin->requestCount(items, "POST"), 1); // two presses, one request
        // The dialog's closing does not show that the tree has been loaded again, so the figures
        // are waited for. Without this wait the id read next could come from an empty model.
        QTRY_COMPARE_WITH_TIMEOUT(figures(*page), (QStringList{"1", "0", "1"}), kLimit);
        const QString root =
            page->treeModel()->index(0, 0).data(CrmAkisTreeModel::ItemIdRole).toString();

        page->openAddDialog(root, false);
        fillAndSave("Arkadaş");
        QTRY_COMPARE_WITH_TIMEOUT(figures(*page), (QStringList{"1", "1", "1"}), kLimit);
        // The wait before this matters: the second answer gets number 2 only if the first is
        // already among the loaded items.
        page->openAddDialog(root, false);
        fillAndSave("İnternet");
        QTRY_COMPARE_WITH_TIMEOUT(figures(*page), (QStringList{"1", "2", "1"}), kLimit);
        // Row 0 under the root is the answer numbered 1. Its id is read before the next add, since
        // a reload may leave a model index stale.
        const QModelIndex friendAnswer =
            page->treeModel()->index(0, 0, page->treeModel()->index(0, 0));
        QCOMPARE(friendAnswer.data().toString(), QStringLiteral("Arkadaş"));
        page->openAddDialog(friendAnswer.data(CrmAkisTreeModel::ItemIdRole).toString(), true);
        fillAndSave("Kim önerdi?");
        // Depth counts questions along a path: the root, then the follow-up under "Arkadaş", gives
        // 2.
        QTRY_COMPARE_WITH_TIMEOUT(figures(*page), (QStringList{"2", "2", "2"}), kLimit);
        // Four saves with two presses each make 4 requests, not 8.
        QCOMPARE(m_standin->requestCount(items, "POST"), 4);

        // Stored as sent: trimmed, numbered from the loaded items.
        const QJsonArray stored = admin.sendNow("GET", "crm/akis/detay/" + id)
                                      .json["result"]
                                      .toObject()["kalemler"]
                                      .toArray();
        QCOMPARE(stored.size(), 4);
        QCOMPARE(stored.at(0).toObject()["questionText"], QJsonValue("Nasıl duydunuz?"));
        // Position 2 holds "İnternet", the second answer: the highest number among its siblings
        // was 1, so it was sent with 2.
        QCOMPARE(stored.at(2).toObject()["orderNo"], QJsonValue(2));

        // The preview: first question, an answer with a follow-up, then one without: the end.
        CrmAkisWidget preview(page->notifier().detay()->kalemler);
        QCOMPARE(preview.questionLabel()->text(), QStringLiteral("Nasıl duydunuz?"));
        QCOMPARE(preview.answerButtons().size(), 2);
        QCOMPARE(preview.answerButtons().at(0)->text(), QStringLiteral("Arkadaş"));
        preview.answerButtons().at(0)->click();
        QCOMPARE(preview.questionLabel()->text(), QStringLiteral("Kim önerdi?"));
        QVERIFY(preview.answerButtons().isEmpty()); // a question without answers: no way on
        QVERIFY(!preview.atEnd());

        // A second preview takes the other branch, because the first one now stands at a question
        // with no answers to press.
        CrmAkisWidget other(page->notifier().detay()->kalemler);
        other.answerButtons().at(1)->click();
        QVERIFY(other.atEnd());
        other.findChild<QPushButton *>("akisOnizlemeBastan")->click();
        QVERIFY(!other.atEnd());
        QCOMPARE(other.questionLabel()->text(), QStringLiteral("Nasıl duydunuz?"));
    }

    void emptyFlowPreviewEndsAtOnce()
    {
        // With no items there is no first question, so the preview is at its end from the start.
        // Starting again must cope with the missing question too.
        CrmAkisWidget preview({});
        QVERIFY(preview.atEnd());
        preview.findChild<QPushButton *>("akisOnizlemeBastan")->click();
        QVERIFY(preview.atEnd());
    }

    void acceptedAddWhoseReloadFailsClosesAsDone()
    {
        const auto page = openPage("crmAkisDestek");
        // Injected only after the page has loaded, and for one request, so it hits the reload that
        // follows the add and leaves the later retry to succeed.
        standin::Injection failure;
        failure.method = "GET";
        failure.path = QStringLiteral("/api/") + kDemo + "/crm/akis/detay/crmAkisDestek";
        failure.status = 500;
        failure.times = 1;
        m_standin->server().inject(failure);
        page->openAddDialog(std::nullopt, true);
        fillAndSave("Sorun nedir?"); // closes: the item is stored
        // Read from the store, not the page: one record shows that neither the double press nor
        // the failed reload stored the item again.
        QCOMPARE(m_standin->store()
                     .list(kDemo, "CrmAkisItem", {.equals = {{"akisId", "crmAkisDestek"}}})
                     .size(),
                 1);
        QWidget *retryPanel = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (retryPanel = page->findChild<QWidget *>("akisYenidenYuklemeHatasi")), kLimit);
        QCOMPARE(figures(*page), (QStringList{"0", "0", "0"})); // the tree as it was
        auto *retry = retryPanel->findChild<widget::SButton *>();
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
        QTRY_COMPARE_WITH_TIMEOUT(figures(*page), (QStringList{"1", "0", "1"}), kLimit);
        // The panel must go once the reload has succeeded, otherwise it would offer a retry for a
        // tree that is up to date.
        QTRY_VERIFY_WITH_TIMEOUT(!page->findChild<QWidget *>("akisYenidenYuklemeHatasi"), kLimit);
    }

    void failedFirstLoadOffersRetry()
    {
        // No flow has this id, so the first load fails without an injected error.
        const auto page = openPage("yokBoyleAkis");
        QWidget *panel = page->findChild<QWidget *>("akisDetayHata");
        // A different panel from the one for a failed reload: here there is no earlier tree to
        // keep on show.
        QVERIFY(panel && panel->isVisible());
        QVERIFY(panel->findChild<widget::SButton *>());
        QVERIFY(!page->notifier().detay());
    }

    void withoutTheRightNoAddControl()
    {
        // The stored user and the signed-in staff get the same single right, so the server's data
        // and the app agree on who is asking.
        m_standin->store().update(kDemo, "_User", StandinFixture::kStaffUserId,
                                  {{"authorities", QJsonObject{{"crm-akislar", true}}}});
        // Replaces the administrator's app made by init.
        m_app = SignedInApp::withServer(*m_standin, Staff().grant("crm-akislar"),
                                        {.userId = StandinFixture::kStaffUserId});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        const auto page = openPage("crmAkisMemnuniyet");
        QCOMPARE(figures(*page), (QStringList{"4", "7", "3"}));
        QVERIFY(page->findChild<widget::SButton *>("akisOnizleme"));
        QVERIFY(!page->findChild<QWidget *>("yeniSoruEkle"));
        // The rows' add controls belong to the delegate and are not child widgets, so a search by
        // object name would not find them; the delegate is asked directly.
        auto *delegate = qobject_cast<CrmAkisTreeDelegate *>(page->tree()->itemDelegate());
        QVERIFY(delegate && !delegate->canAdd());
        // Called directly, past the missing button, to show that the page itself refuses to open
        // the dialog.
        page->openAddDialog(std::nullopt, true);
        QVERIFY(!openDialog());
    }

    // Stored items whose ids repeat lead back to an item already drawn: it is drawn once.
    void aStoredCycleIsDrawnOnce()
    {
        // Must exist before the page loads, since the message checked at the end is logged while
        // the tree is handled.
        testsupport::LogCapture log;
        CrmAkisDetayPage page("dongu");
        // Set before start, so the page's first load takes this reply instead of asking the
        // server.
        page.notifier().setDetailLoad([](QString) -> QCoro::Task<core::RestResult> {
            core::RestResult reply = core::RestResult::ok();
            const auto item = [](const char *id, bool question, QJsonValue parent) {
                return QJsonObject{{"objectId", id},
                                   {"isQuestion", question},
                                   {"parentId", parent},
                                   {question ? "questionText" : "answerText", id},
                                   {"orderNo", 1}};
            };
            reply.result =
                QJsonObject{{"detay", QJsonObject{{"objectId", "dongu"}, {"name", "Döngü"}}},
                            {"kalemler", QJsonArray{item("q", true, QJsonValue()),
                                                    item("a", false, "q"), item("q", true, "a")}}};
            co_return reply;
        });
        page.show();
        page.start();
        QTRY_VERIFY_WITH_TIMEOUT(page.notifier().detay().has_value(), kLimit);
        // Three items give three nodes: q, a and the second q. Going on from that second q would
        // lead to a again, and so on without end.
        QCOMPARE(page.treeModel()->nodeCount(), 3);
        // Both items with the id q count as questions, so the figures are 2 questions, 1 answer
        // and depth 2.
        QCOMPARE(figures(page), (QStringList{"2", "1", "2"}));
        QVERIFY(log.contains(QStringLiteral("ikinci kez")));
    }
};

// Creates a QApplication, which the widgets in these tests need.
QTEST_MAIN(TestSegmentFlowPages)
#include "tst_segment_flow_pages.moc"
