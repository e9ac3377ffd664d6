// The lead detail page against the stand-in: the seeded lead's columns, tabs and record times in
// local time, a won lead opening on its revenue tab with the closed entry heading the timeline,
// a removed lead, a slow first load overtaken by a reload, a failed first load with its retry,
// a refused task completion that says why, and the whole path a new user takes: create a lead,
// plan a task, log a call and answer the follow-up question, complete the task and log its
// activity, win the lead, reopen it. With STRAVON_RENDER_DIR set the layout case writes PNGs.

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/crm/model/lead/lead_rules.h"
#include "module/crm/view/page/lead/lead_action_form.h"
#include "module/crm/view/page/lead/lead_detail_page.h"
#include "module/crm/view/page/lead/yeni_mevcut_lead.h"
#include "page/framed_dialog.h"
#include "standin/test_control.h"
#include "support/answer_hold.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/dropdown/drop_down_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace testsupport;

namespace {

// Milliseconds. The QTRY macros return as soon as their condition holds, so a generous limit costs
// time only when a case fails.
constexpr int kLimit = 15000;

// Searches the whole subtree and returns the last visible match, or null when there is none. A
// call without a name matches on the type alone. Hidden widgets are passed over, so a control that
// exists but is not shown counts as absent.
template <typename T> T *visibleChild(QWidget *root, const QString &name = {})
{
    T *found = nullptr;
    for (T *child : root->findChildren<T *>(name)) {
        if (child->isVisible())
            found = child;
    }
    return found;
}

// Null when no dialog is shown, so the same call serves to wait for a dialog to open and, negated,
// for it to close.
core::FramedDialog *openDialog(QWidget *window)
{
    return visibleChild<core::FramedDialog>(window);
}

// Takes no root, unlike openDialog: the question is looked for among the visible widgets and not
// below a given page.
widget::ConfirmDialog *openQuestion()
{
    return visible<widget::ConfirmDialog>();
}

//! Chooses the entry labelled `label` in the visible drop-down `name` inside `root`.
bool pick(QWidget *root, const QString &name, const QString &label)
{
    // False means that the drop-down is not visible or has no entry with exactly this label;
    // callers wrap the call in QVERIFY.
    auto *drop = visibleChild<widget::SParseDropDown>(root, name);
    if (!drop)
        return false;
    // The drop-down comes in two forms: with button() it is an ordinary combo box, without it the
    // entries sit in the list of a search field.
    if (QComboBox *plain = drop->button()) {
        const int index = plain->findText(label);
        if (index < 0)
            return false;
        plain->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt sends only for a choice by the
        // user, so it is emitted here.
        emit plain->activated(index);
        return true;
    }
    // The field is opened before its list is asked for, and the list may still be null, which
    // counts as not found.
    drop->searchField()->open();
    QListWidget *list = drop->searchField()->list();
    const auto items = list ? list->findItems(label, Qt::MatchExactly) : QList<QListWidgetItem *>();
    if (items.isEmpty())
        return false;
    emit list->itemClicked(items.first());
    return true;
}

void press(QWidget *root, const QString &name)
{
    QWidget *button = visibleChild<QWidget>(root, name);
    QVERIFY2(button, qPrintable(name));
    // click() goes through the button's own logic and does nothing on a disabled button. Other
    // widgets have no such call and get a real mouse click in their centre.
    if (auto *plain = qobject_cast<QAbstractButton *>(button))
        plain->click();
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestLeadDetailPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<SignedInApp> m_app;

    std::unique_ptr<crm::LeadDetailPage> open(const QString &id, std::optional<QString> tab = {},
                                              QSize size = {1366, 768})
    {
        // The page starts loading by itself and open() does not wait for it, so callers wait for
        // data() before they look at anything.
        auto page = std::make_unique<crm::LeadDetailPage>(id, tab);
        page->resize(size);
        page->show();
        return page;
    }

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the cases, so they can rely on a running server.
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }

    void init()
    {
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }

    void cleanup()
    {
        // The seam is static and may hold a lambda with a reference to a local AnswerHold.
        // Clearing it here, which also happens after a failed case, keeps the next page from
        // calling into a dead object.
        crm::LeadDetailPage::setLoadSeam({});
        m_app.reset();
    }

    void seededLead()
    {
        auto page = open(QStringLiteral("crmLeadYeni"));
        QTRY_VERIFY_WITH_TIMEOUT(page->data().has_value(), kLimit);
        // No tab was asked for, so this is the default for an open lead; wonLeadOpensOnRevenue
        // covers the other choice.
        QCOMPARE(page->selectedTab(), crm::tab::aktiviteler);
        QCOMPARE(page->findChild<QLabel *>("leadOwner")->text(), QStringLiteral("Nazlı Güneş"));
        // Record times in local time.
        const QDateTime created =
            crm::recordTime(page->data()->lead.get(QStringLiteral("createdAt")));
        // The expected text is made with the same helpers at run time, so the check holds in
        // whatever time zone the machine is set to.
        QCOMPARE(page->findChild<QLabel *>("leadCreatedAt")->text(), crm::formatDateTime(created));
        QVERIFY(page->findChild<QWidget *>("leadNextAction"));
        QVERIFY(page->findChild<QWidget *>("leadMoreTasks"));
        // An open lead with an owner offers all nine actions; removedLead checks which of them go
        // away without one.
        for (const char *action :
             {"iletisim", "etkilesim", "not_ekle", "gorev_planla", "durum_degistir", "kazanildi",
              "kaybedildi", "sorumlu_degistir", "sil"})
            QVERIFY2(page->findChild<QPushButton *>(QStringLiteral("leadAction_") + action),
                     action);
        // findChildren compares the whole object name, so the widget named leadTimelineLast is not
        // among these five.
        QCOMPARE(page->findChildren<QWidget *>("leadTimelineEntry").size(), 5);
        QCOMPARE(page->findChildren<QWidget *>("leadTimelineLast").size(), 1);
        // The number on the tab is 2 although the tab lists four cards below, so it is not the
        // total: cards under other headings, such as the cancelled ones, are shown too.
        QVERIFY(page->findChild<QPushButton *>("leadTab_gorevler")
                    ->text()
                    .endsWith(QStringLiteral("2")));
        // The tab's content is there when selectTab returns, so the counts are read without a
        // wait.
        page->selectTab(crm::tab::gorevler);
        QCOMPARE(page->findChildren<QWidget *>("leadTaskCard").size(), 4);
        QVERIFY(page->findChild<QWidget *>("leadTaskHeader_bekleyen_gorevler"));
        QVERIFY(page->findChild<QWidget *>("leadTaskHeader_iptal_edilen_gorevler"));
        page->selectTab(crm::tab::iletisimler);
        QCOMPARE(page->findChildren<QWidget *>("leadActivityRow").size(), 2);
        if (const QString renders = testsupport::renderDir(); !renders.isEmpty()) {
            for (const QString &language : {QStringLiteral("tr"), QStringLiteral("ar")}) {
                LanguageScope scope(language);
                for (const QSize size : {QSize(1366, 768), QSize(700, 900)}) {
                    // Arabic is drawn at the wide size only, which gives three combinations and,
                    // with two pictures each, six files.
                    if (language == u"ar" && size.width() == 700)
                        continue;
                    // A new page is opened inside the language scope, so its texts are built in
                    // that language; the page checked above was built before it.
                    auto shown = open(QStringLiteral("crmLeadYeni"), {}, size);
                    QTRY_VERIFY_WITH_TIMEOUT(shown->data().has_value(), kLimit);
                    // The layout has to be settled before grab(), or the picture could show
                    // widgets at provisional sizes.
                    QVERIFY(laidOut(&*shown));
                    shown->grab().save(renders + QStringLiteral("/lead-%1x%2-%3.png")
                                                     .arg(size.width())
                                                     .arg(size.height())
                                                     .arg(language));
                    shown->selectTab(crm::tab::gorevler);
                    QVERIFY(laidOut(&*shown));
                    shown->grab().save(renders + QStringLiteral("/lead-tasks-%1x%2-%3.png")
                                                     .arg(size.width())
                                                     .arg(size.height())
                                                     .arg(language));
                }
            }
        }
    }

    void wonLeadOpensOnRevenue()
    {
        // The activities tab is asked for on purpose: a won lead opens on its revenue tab all the
        // same.
        auto page = open(QStringLiteral("crmLeadKazanildi"), crm::tab::aktiviteler);
        QTRY_VERIFY_WITH_TIMEOUT(page->data().has_value(), kLimit);
        QCOMPARE(page->selectedTab(), crm::tab::ciro);
        QVERIFY(page->findChild<QPushButton *>("leadTab_ciro"));
        // A closed lead has no action bar; the switch back to active takes its place.
        QVERIFY(!page->findChild<QWidget *>("leadActionBar"));
        QVERIFY(page->findChild<QPushButton *>("leadActiveSwitch"));
        page->selectTab(crm::tab::aktiviteler);
        auto *timeline = page->findChild<QWidget *>("leadTimeline");
        QVERIFY(timeline->findChild<QWidget *>("leadClosedEntry"));
        QCOMPARE(timeline->findChild<QLabel *>("leadClosedReason")->text(),
                 QStringLiteral("Kampanyadan yararlandı"));
    }

    void removedLead()
    {
        // A removed lead still loads as data, so it gets its own notice and not the error view
        // that a missing id leads to.
        auto page = open(QStringLiteral("crmLeadSilinmis"));
        QTRY_VERIFY_WITH_TIMEOUT(page->data().has_value(), kLimit);
        QVERIFY(page->findChild<QWidget *>("leadRemoved"));
        QVERIFY(!page->findChild<QWidget *>("leadActionBar"));
        // A lead without an owner cannot be worked on, so the contact action is gone, while giving
        // it an owner and deleting it stay possible.
        auto unowned = open(QStringLiteral("crmLeadSahipsiz"));
        QTRY_VERIFY_WITH_TIMEOUT(unowned->data().has_value(), kLimit);
        QVERIFY(!unowned->findChild<QPushButton *>("leadAction_iletisim"));
        QVERIFY(unowned->findChild<QPushButton *>("leadAction_sorumlu_degistir"));
        QVERIFY(unowned->findChild<QPushButton *>("leadAction_sil"));
    }

    void slowFirstLoadOvertakenByReload()
    {
        // Declared before the page so that it outlives it: the seam's lambda keeps a reference to
        // it for as long as loads may run.
        AnswerHold hold;
        crm::LeadDetailPage::setLoadSeam(
            [&hold](std::function<QCoro::Task<core::RestResult>()> call) {
                return hold.pass(call());
            });
        // Armed before open(), because opening the page already starts the load that is to be
        // held.
        hold.holdNext();
        auto page = open(QStringLiteral("crmLeadNitelikli"));
        // The store is changed only once the first load is known to be held, so that the reload is
        // the one expected to bring the new description.
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit);
        m_standin->store().update(
            StandinFixture::kDemoAccountNo, QStringLiteral("CrmLead"),
            QStringLiteral("crmLeadNitelikli"),
            {{QStringLiteral("description"), QStringLiteral("Yeniden yüklendi")}});
        page->reload();
        QTRY_VERIFY_WITH_TIMEOUT(page->data().has_value(), kLimit);
        QCOMPARE(page->data()->lead.get(QStringLiteral("description")).toString(),
                 QStringLiteral("Yeniden yüklendi"));
        // Now the older answer arrives after the newer one. The page has to drop it, or the
        // description would go back to the earlier text.
        hold.release();
        // Two answers passed means that the late one has really been let through, so the
        // comparison below is not made too early.
        QTRY_COMPARE(hold.passed(), 2);
        QCOMPARE(page->data()->lead.get(QStringLiteral("description")).toString(),
                 QStringLiteral("Yeniden yüklendi"));
    }

    void failedFirstLoadOffersRetry()
    {
        // No lead has this id, so the load fails without an injected error, and the retry fails
        // again in the same way.
        auto page = open(QStringLiteral("yokBoyleLead"));
        QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QWidget *>("leadErrorView"), kLimit);
        QVERIFY(!page->data());
        // Counted after the first failure, so that only requests caused by the retry exceed it.
        const int before = m_standin->requestCount(QStringLiteral("get-info/yokBoyleLead"));
        // Searched by type alone, so this takes the first SButton on the page; another one placed
        // before the retry would be found instead.
        auto *retry = page->findChild<widget::SButton *>();
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            m_standin->requestCount(QStringLiteral("get-info/yokBoyleLead")) > before, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QWidget *>("leadErrorView"), kLimit);
    }

    void newUserWorksALead()
    {
        // Create the lead.
        QWidget window;
        window.resize(1366, 768);
        // Owned by the window as its parent, which is why it is never deleted here.
        auto *create = new crm::YeniMevcutLead(QStringLiteral("musteri007"), &window);
        create->resize(1366, 768);
        window.show();
        // The spies are set up before the first choice, so no signal of the form is missed.
        QSignalSpy prepared(create, &crm::YeniMevcutLead::prepared);
        QSignalSpy created(create, &crm::YeniMevcutLead::created);
        create->chooseBranch(core::ServerRecord(
            QStringLiteral("Sube"), {{"objectId", "subeMerkez"}, {"branchName", "Kadıköy"}}));
        // Choosing a branch makes the form fetch its data, and choosing a category does so again;
        // hence the wait for one prepared signal here and for two further down, each with loading
        // finished.
        QTRY_VERIFY_WITH_TIMEOUT(prepared.count() >= 1 && !create->isLoading(), kLimit);
        QVERIFY(!create->categories().isEmpty());
        core::ServerRecord hot;
        // If the category is not offered, hot stays an empty record and the steps that follow
        // fail.
        for (const core::ServerRecord &category : create->categories())
            if (category.objectId() == u"leadSicak")
                hot = category;
        create->chooseCategory(hot);
        QTRY_VERIFY_WITH_TIMEOUT(prepared.count() >= 2 && !create->isLoading(), kLimit);
        // The rest needs a member who has no active lead in this category, since the server
        // refuses a second open one.
        QVERIFY(!create->hasActiveLead());
        for (const core::ServerRecord &staff : create->staffList())
            if (staff.objectId() == u"userAdmin1")
                create->chooseStaff(staff);
        create->saveLead();
        QTRY_VERIFY_WITH_TIMEOUT(created.count() == 1, kLimit);
        // The created signal carries the new lead's id as its first argument, which is what the
        // detail page is opened with.
        const QString leadId = created.first().first().toString();
        QVERIFY(!leadId.isEmpty());

        auto page = open(leadId);
        QTRY_VERIFY_WITH_TIMEOUT(page->data().has_value(), kLimit);

        // Plan a task.
        core::fireAndForget(page->createActionDialog(), "test");
        crm::LeadActionForm *form = nullptr;
        // The assignment sits inside the condition so that each poll looks the form up afresh; the
        // extra parentheses keep it an intended assignment.
        QTRY_VERIFY_WITH_TIMEOUT(
            (form = visibleChild<crm::LeadActionForm>(page.get())) && !form->isLoading(), kLimit);
        QVERIFY(!form->templates().isEmpty());
        form->save(); // no date yet: refused, nothing sent
        QVERIFY(!form->isLoading());
        form->setSelectedTemplate(form->templates().first());
        form->setDueDate(QDateTime::currentDateTime().addDays(1));
        form->save();
        // No reload is called here: the page itself has to show the planned task after the save.
        QTRY_VERIFY_WITH_TIMEOUT(page->data()->tasks.pending.size() == 1, kLimit);

        // Log a call and decline the follow-up task.
        core::fireAndForget(page->showCommunicationDialog(), "test");
        core::FramedDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = openDialog(page.get())), kLimit);
        QVERIFY(
            pick(dialog, "leadCommunicationKind", core::Lang::txt(QStringLiteral("giden_arama"))));
        // The result drop-down appears only after a call has been chosen as the kind, so it is
        // waited for before it is used.
        QTRY_VERIFY(visibleChild<widget::SParseDropDown>(dialog, "leadCommunicationResult"));
        QVERIFY(pick(dialog, "leadCommunicationResult", core::Lang::txt(QStringLiteral("mesgul"))));
        press(dialog, "leadCommunicationSave");
        widget::ConfirmDialog *question = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((question = openQuestion()), kLimit);
        // Declining the follow-up task must not lose the call: the communication is still expected
        // in the next line.
        question->cancelButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(page->data()->communications.size() == 1, kLimit);
        const QJsonObject payload = page->data()->communications.first().get("payload").toObject();
        // The chosen label is translated text, while the payload holds a fixed key; this checks
        // that the key is sent.
        QCOMPARE(payload.value("result").toString(), QStringLiteral("line_busy"));

        // Complete the task, then log its activity.
        const core::ServerRecord task = page->data()->tasks.pending.first();
        core::fireAndForget(page->completeAction(task), "test");
        QTRY_VERIFY_WITH_TIMEOUT((question = openQuestion()), kLimit);
        question->confirmButton()->click();
        // data() is tested before it is used, since the page may be between two loads, and loading
        // has to be over before widgets are looked up.
        QTRY_VERIFY_WITH_TIMEOUT(page->data() && page->data()->tasks.completed.size() == 1 &&
                                     !page->isLoading(),
                                 kLimit);
        page->selectTab(crm::tab::gorevler);
        // A completed task with no activity yet offers to log one; passing the task's id to the
        // dialog links the two, which leadLinkedActivity confirms at the end of this step.
        QVERIFY(page->findChild<QWidget *>("leadTaskOffer"));
        core::fireAndForget(page->showCommunicationDialog(task.objectId()), "test");
        QTRY_VERIFY_WITH_TIMEOUT((dialog = openDialog(page.get())), kLimit);
        QVERIFY(pick(dialog, "leadCommunicationKind", QStringLiteral("WhatsApp")));
        QTRY_VERIFY(visibleChild<widget::SParseDropDown>(dialog, "leadCommunicationDirection"));
        QVERIFY(
            pick(dialog, "leadCommunicationDirection", core::Lang::txt(QStringLiteral("giden"))));
        press(dialog, "leadCommunicationSave");
        QTRY_VERIFY_WITH_TIMEOUT((question = openQuestion()), kLimit);
        question->cancelButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QWidget *>("leadLinkedActivity"), kLimit);

        // Win the lead with a reason and no note.
        core::fireAndForget(
            [](crm::LeadDetailPage *p) -> QCoro::Task<> {
                QCoro::Task<bool> won = p->kazanildiDialog();
                co_await std::move(won);
            }(page.get()),
            "test");
        // The reason list is waited for as well as the dialog, since the dialog can be open before
        // its reasons have loaded.
        QTRY_VERIFY_WITH_TIMEOUT(
            (dialog = openDialog(page.get())) &&
                visibleChild<widget::SParseDropDown>(dialog, "leadStatusReason"),
            kLimit);
        // A reason alone is enough. With neither a reason nor a note the save is refused, as the
        // "won" entry in dialogsRefuseWhatIsMissing shows.
        QVERIFY(pick(dialog, "leadStatusReason", QStringLiteral("Fiyat uygun bulundu")));
        press(dialog, "leadStatusSave");
        QTRY_VERIFY_WITH_TIMEOUT(!openDialog(page.get()), kLimit);
        page->reload();
        QTRY_VERIFY_WITH_TIMEOUT(page->data()->status() == u"won", kLimit);

        // Reopened, the timeline heads with the won entry.
        auto reopened = open(leadId, crm::tab::aktiviteler);
        QTRY_VERIFY_WITH_TIMEOUT(reopened->data().has_value(), kLimit);
        QCOMPARE(reopened->selectedTab(), crm::tab::ciro);
        reopened->selectTab(crm::tab::aktiviteler);
        auto *timeline = reopened->findChild<QWidget *>("leadTimeline");
        auto *closed = timeline->findChild<QWidget *>("leadClosedEntry");
        QVERIFY(closed);
        QCOMPARE(closed->findChild<QLabel *>("leadClosedTitle")->text(),
                 core::Lang::txt(QStringLiteral("lead_kazanildi")));
        // Only direct children, so that the position below counts the rows of the timeline and not
        // widgets nested in them.
        const auto entries =
            timeline->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(!entries.isEmpty());
        // The closed entry may be in the first row or the second, which leaves room for one widget
        // above it.
        QVERIFY(entries.first()->findChild<QWidget *>("leadClosedEntry") ||
                entries.at(1)->findChild<QWidget *>("leadClosedEntry"));
    }

    void refusedCompletionSaysWhy()
    {
        auto page = open(QStringLiteral("crmLeadIletisim"));
        QTRY_VERIFY_WITH_TIMEOUT(page->data().has_value(), kLimit);
        core::ServerRecord task = page->data()->tasks.pending.first();
        // Completed meanwhile elsewhere: the server refuses, the page says so and reloads.
        m_standin->store().update(StandinFixture::kDemoAccountNo, QStringLiteral("LeadAction"),
                                  task.objectId(),
                                  {{QStringLiteral("status"), QStringLiteral("completed")}});
        // The toasts are looked for among the page's children, so the page is made the main
        // context before anything can be shown.
        core::Manager::setMainContext(page.get());
        // Created after the first load, so a count of one means that the refusal itself caused a
        // reload.
        QSignalSpy loads(page.get(), &crm::LeadDetailPage::loadFinished);
        core::fireAndForget(page->completeAction(task), "test");
        widget::ConfirmDialog *question = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((question = openQuestion()), kLimit);
        question->confirmButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(loads.count() >= 1, kLimit);
        QVERIFY(!page->findChildren<widget::Toast *>().isEmpty());
        // The task was pending in the data loaded first; finding it completed shows that the
        // reloaded data has reached the page.
        QCOMPARE(page->data()->tasks.completed.size(), 1);
        // The context is global, so it is cleared before the page it points to is destroyed at the
        // end of the case.
        core::Manager::setMainContext(nullptr);
    }
    // A refused switch back to active said nothing: it says why, and the page reloads.
    void refusedActiveSwitchSaysWhy()
    {
        auto page = open(QStringLiteral("crmLeadKazanildi"), crm::tab::aktiviteler);
        QTRY_VERIFY_WITH_TIMEOUT(page->data().has_value(), kLimit);
        standin::Injection refusal;
        refusal.path = QStringLiteral("/api/100200/crm/lead/status-active-status-change/*");
        refusal.status = 400;
        refusal.times = 1;
        refusal.body = {{QStringLiteral("success"), false},
                        {QStringLiteral("error"), QStringLiteral("Lead kapatılamaz.")}};
        m_standin->server().inject(refusal);
        core::Manager::setMainContext(page.get());
        QSignalSpy loads(page.get(), &crm::LeadDetailPage::loadFinished);
        auto *toggle = page->findChild<QPushButton *>(QStringLiteral("leadActiveSwitch"));
        QVERIFY(toggle);
        toggle->click();
        // The refused switch must still end in a reload, so that the page goes back to showing
        // what the server holds.
        QTRY_VERIFY_WITH_TIMEOUT(loads.count() >= 1, kLimit);
        QStringList shown;
        for (const widget::Toast *toast : page->findChildren<widget::Toast *>())
            shown.append(toast->text());
        // The server's own sentence has to appear, not a general message. All toasts are joined
        // into the failure text to show what came instead.
        QVERIFY2(shown.contains(QStringLiteral("Lead kapatılamaz.")), qPrintable(shown.join(u'|')));
        QVERIFY(!page->isLoading());
        core::Manager::setMainContext(nullptr);
    }

    void statusPopupChangesTheStatus()
    {
        auto page = open(QStringLiteral("crmLeadPazarlik"));
        QTRY_VERIFY_WITH_TIMEOUT(page->data().has_value(), kLimit);
        core::fireAndForget(page->showChangeStatusDialog(), "test");
        QWidget *popup = nullptr;
        // The popup is looked up by name as a plain widget, because it is not a FramedDialog and
        // openDialog would not find it.
        QTRY_VERIFY_WITH_TIMEOUT((popup = visibleChild<QWidget>(page.get(), "leadStatusPopup")),
                                 kLimit);
        // "negotiation" is the current one: marked and not tappable; "new" is not offered.
        QVERIFY(!visibleChild<QPushButton>(popup, "leadStatusOption_negotiation")->isEnabled());
        QVERIFY(!visibleChild<QPushButton>(popup, "leadStatusOption_new"));
        visibleChild<QPushButton>(popup, "leadStatusOption_qualified")->click();
        core::FramedDialog *dialog = nullptr;
        // Tapping an option does not change the status yet; it leads to the dialog that asks for a
        // reason.
        QTRY_VERIFY_WITH_TIMEOUT(
            (dialog = openDialog(page.get())) &&
                visibleChild<widget::SParseDropDown>(dialog, "leadStatusReason"),
            kLimit);
        // 29 characters with a reason are refused in the change dialog.
        QVERIFY(pick(dialog, "leadStatusReason", QStringLiteral("Bütçesi ve zamanı uygun")));
        auto *note = visibleChild<QPlainTextEdit>(dialog);
        QVERIFY(note);
        note->setPlainText(QString(29, u'a'));
        press(dialog, "leadStatusSave");
        // The check follows the press at once and compares pointers, so the very same dialog must
        // still be open, not a new one.
        QVERIFY(openDialog(page.get()) == dialog);
        // The text is 34 characters long but 30 without the spaces at its ends, the smallest
        // length that is accepted.
        note->setPlainText(QStringLiteral("  ") + QString(30, u'b') + QStringLiteral("  "));
        press(dialog, "leadStatusSave");
        QTRY_VERIFY_WITH_TIMEOUT(!visibleChild<QWidget>(page.get(), "leadStatusPopup"), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(page->data()->status() == u"qualified", kLimit);
        // The newest activity comes first, so the change just made is at the head of the list.
        QCOMPARE(page->data()->activities.first().get("newStatus").toString(),
                 QStringLiteral("qualified"));
    }

    void noteIsSentOnce()
    {
        auto page = open(QStringLiteral("crmLeadIletisim"));
        QTRY_VERIFY_WITH_TIMEOUT(page->data().has_value(), kLimit);
        const int notesBefore = int(page->data()->notes.size());
        const int sent = m_standin->requestCount(QStringLiteral("not-ekle/crmLeadIletisim"));
        core::fireAndForget(page->showNoteDialog(), "test");
        core::FramedDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = openDialog(page.get())), kLimit);
        visibleChild<QPlainTextEdit>(dialog)->setPlainText(
            QStringLiteral("Fiyat listesi gönderildi."));
        // A QPointer turns null when the button is deleted, so the second press is skipped if the
        // dialog has already gone by then.
        QPointer<QWidget> save = visibleChild<QWidget>(dialog, "leadNoteSave");
        QVERIFY(save);
        QTest::mouseClick(save, Qt::LeftButton);
        // A second press while the note is on its way sends nothing.
        if (save)
            QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!openDialog(page.get()), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(page->data()->notes.size() == notesBefore + 1, kLimit);
        // Exactly one more request: a second one would have stored the same note twice.
        QCOMPARE(m_standin->requestCount(QStringLiteral("not-ekle/crmLeadIletisim")), sent + 1);
    }

    // Each dialog refuses a form that lacks what it needs, says why and stays open with what was
    // chosen; with STRAVON_RENDER_DIR set every dialog is written as it stands.
    void dialogsRefuseWhatIsMissing()
    {
        using Open = std::function<void(crm::LeadDetailPage *)>;
        using Fill = std::function<bool(QWidget *)>;
        // Turns a dialog method that returns Task<bool> into the plain callable the table needs.
        // The method is passed as a member pointer, and the task is handed to the inner coroutine
        // by value so that it lives in that frame until the dialog ends.
        const auto awaitBool = [](QCoro::Task<bool> (crm::LeadDetailPage::*dialog)()) -> Open {
            return [dialog](crm::LeadDetailPage *p) {
                core::fireAndForget(
                    [](QCoro::Task<bool> shown) -> QCoro::Task<> {
                        co_await std::move(shown);
                    }((p->*dialog)()),
                    "test");
            };
        };
        // Builds a fill step that picks one entry and, if next is given, waits until the drop-down
        // that depends on it is visible. Without that wait the save could be refused for a form
        // that is still changing.
        const auto choose = [](const char *drop, QString label, const char *next = nullptr) {
            return [drop, label, next](QWidget *dialog) {
                if (!pick(dialog, QString::fromLatin1(drop), label))
                    return false;
                return !next || QTest::qWaitFor([&] {
                    return visibleChild<widget::SParseDropDown>(dialog, QString::fromLatin1(next));
                });
            };
        };
        const auto txt = [](const char *key) { return core::Lang::txt(QString::fromLatin1(key)); };
        struct Case
        {
            const char *name;
            Open open;
            const char *ready; // a control the dialog shows once it is ready
            Fill fill;
            const char *save;
            const char *refusal; // none: the form is only shown
        };
        // Each call opens a new dialog, so the entries that share this function start from an
        // empty form.
        const Open interaction = [](auto *p) {
            core::fireAndForget(p->showInteractionDialog(), "test");
        };
        const Open communication = [](auto *p) {
            core::fireAndForget(p->showCommunicationDialog(), "test");
        };
        // Each refusal is reached by filling in everything before the missing part: "call" has its
        // kind but no result, "message" its kind but no direction. Entries without a refusal key
        // are only opened, checked for width and drawn.
        const QList<Case> cases{
            {"interaction",
             interaction,
             "leadInteractionKind",
             {},
             "leadInteractionSave",
             "etkilesim_tipi_secin"},
            {"appointment", interaction, "leadInteractionKind",
             choose("leadInteractionKind", txt("randevu_olusturuldu")), "leadInteractionSave",
             "randevu_tarihi_secmelisiniz"},
            {"communication",
             communication,
             "leadCommunicationKind",
             {},
             "leadCommunicationSave",
             "iletisim_tipi_secin"},
            {"call", communication, "leadCommunicationKind",
             choose("leadCommunicationKind", txt("giden_arama"), "leadCommunicationResult"),
             "leadCommunicationSave", "arama_sonucu_secmelisiniz"},
            {"message", communication, "leadCommunicationKind",
             choose("leadCommunicationKind", QStringLiteral("WhatsApp"),
                    "leadCommunicationDirection"),
             "leadCommunicationSave", "iletisim_yonu_secin"},
            {"social", communication, "leadCommunicationKind",
             [&](QWidget *dialog) {
                 // The channel is asked for last, so both the kind and the direction have to be
                 // chosen before its absence is the reason given; && keeps the second pick from
                 // running if the first failed.
                 return choose("leadCommunicationKind", txt("sosyal_medya"),
                               "leadCommunicationDirection")(dialog) &&
                        choose("leadCommunicationDirection", txt("giden"))(dialog);
             },
             "leadCommunicationSave", "sosyal_medya_kanali_secin"},
            {"lost",
             awaitBool(&crm::LeadDetailPage::kaybedildiDialog),
             "leadStatusReason",
             {},
             "leadStatusSave",
             "en_az_30_karakter_sebep_ekleyin"},
            {"won",
             awaitBool(&crm::LeadDetailPage::kazanildiDialog),
             "leadStatusReason",
             {},
             "leadStatusSave",
             "en_az_30_karakter_sebep_ekleyin"},
            {"owner",
             [](auto *p) { core::fireAndForget(p->ownerChange(), "test"); },
             "leadOwnerCandidates",
             {},
             "leadOwnerSave",
             nullptr},
            {"delete",
             [](auto *p) { core::fireAndForget(p->showDeleteConfirmation(), "test"); },
             "leadDeleteMessage",
             {},
             "leadDeleteConfirm",
             nullptr},
            {"note",
             [](auto *p) { core::fireAndForget(p->showNoteDialog(), "test"); },
             "leadNoteFilePicker",
             {},
             "leadNoteSave",
             nullptr},
        };
        // One page serves all entries, since no dialog here is saved with success and the lead
        // stays as it was.
        auto page = open(QStringLiteral("crmLeadIletisim"));
        QTRY_VERIFY_WITH_TIMEOUT(page->data().has_value(), kLimit);
        core::Manager::setMainContext(page.get());
        const QString renders = testsupport::renderDir();
        for (const Case &c : cases) {
            const QString name = QString::fromLatin1(c.name);
            c.open(page.get());
            core::FramedDialog *dialog = nullptr;
            // The dialog frame can be there before its content, so the entry's own control has to
            // be visible as well.
            QTRY_VERIFY2_WITH_TIMEOUT((dialog = openDialog(page.get())) &&
                                          visibleChild<QWidget>(dialog, c.ready),
                                      qPrintable(name), kLimit);
            // An empty Fill is false here: the form is then tested just as it opened.
            if (c.fill)
                QVERIFY2(c.fill(dialog), qPrintable(name));
            if (c.refusal) {
                // Toasts left by the previous entry are deleted first, or an old message could
                // pass for this one.
                qDeleteAll(page->findChildren<widget::Toast *>());
                press(dialog, QString::fromLatin1(c.save));
                QStringList shown;
                // The texts are read directly after the press, so the refusal has to come without
                // a round trip to the server.
                for (const widget::Toast *toast : page->findChildren<widget::Toast *>())
                    shown.append(toast->text());
                QVERIFY2(shown.contains(txt(c.refusal)), qPrintable(name + shown.join(u'|')));
                QCOMPARE(openDialog(page.get()), dialog);
                QVERIFY2(visibleChild<QWidget>(dialog, c.save), qPrintable(name));
            }
            // The whole form is in view across on a laptop's 1366 × 768: the interaction,
            // communication and note forms scrolled sideways.
            QVERIFY(laidOut(dialog));
            // A maximum of 0 on the horizontal bar means that there is nothing to scroll to
            // sideways.
            for (const QScrollArea *scroll : dialog->findChildren<QScrollArea *>()) {
                if (scroll->isVisible())
                    QVERIFY2(scroll->horizontalScrollBar()->maximum() == 0, qPrintable(name));
            }
            if (!renders.isEmpty()) {
                dialog->grab().save(renders + QStringLiteral("/lead-dialog-%1.png").arg(name));
            }
            // Closed with an empty result, as if given up, so nothing is sent. The wait below
            // matters because the next entry would otherwise find this dialog still open.
            dialog->closeWith({});
            QTRY_VERIFY_WITH_TIMEOUT(!openDialog(page.get()), kLimit);
        }
        core::Manager::setMainContext(nullptr);
    }

    void failedReasonLoadStillShowsTheForm()
    {
        auto page = open(QStringLiteral("crmLeadPazarlik"));
        QTRY_VERIFY_WITH_TIMEOUT(page->data().has_value(), kLimit);
        core::Manager::setMainContext(page.get());
        // The server knows no reasons for this key and refuses: the dialog says so and offers
        // the form without reasons instead of spinning.
        core::fireAndForget(
            [](crm::LeadDetailPage *p) -> QCoro::Task<> {
                QCoro::Task<bool> change = p->changeStatusDialog(QStringLiteral("converted"));
                co_await std::move(change);
            }(page.get()),
            "test");
        core::FramedDialog *dialog = nullptr;
        // The reason drop-down has to appear even though it has no reasons to show; a dialog still
        // waiting would run into the limit.
        QTRY_VERIFY_WITH_TIMEOUT(
            (dialog = openDialog(page.get())) &&
                visibleChild<widget::SParseDropDown>(dialog, "leadStatusReason"),
            kLimit);
        QVERIFY(visibleChild<QPlainTextEdit>(dialog));
        // The failure must be told as well: an empty list without a message would look like a
        // status that has no reasons.
        QVERIFY(!page->findChildren<widget::Toast *>().isEmpty());
        // Given up without saving, so the status of this lead does not change.
        dialog->closeWith({});
        core::Manager::setMainContext(nullptr);
    }

    // A failed load of the staff to choose from showed a toast over an empty choice with nothing
    // to try again: the dialog shows the server's text with a retry, offers no save, and the
    // retry brings the choice with the present owner chosen.
    void failedOwnerCandidatesOfferRetry()
    {
        auto page = open(QStringLiteral("crmLeadYeni"));
        QTRY_VERIFY_WITH_TIMEOUT(page->data().has_value(), kLimit);
        core::Manager::setMainContext(page.get());
        standin::Injection refusal;
        refusal.path = QStringLiteral("/api/100200/crm/lead/owner-degisim-hazirla/*");
        refusal.status = 400;
        refusal.times = 1;
        refusal.body = {{QStringLiteral("success"), false},
                        {QStringLiteral("error"), QStringLiteral("Personel listesi alınamadı.")}};
        m_standin->server().inject(refusal);
        core::fireAndForget(page->ownerChange(), "test");
        core::FramedDialog *dialog = nullptr;
        QWidget *failure = nullptr;
        // The error is searched inside the dialog found by the same poll; && keeps the search from
        // running on a null dialog.
        QTRY_VERIFY_WITH_TIMEOUT(
            (dialog = openDialog(page.get())) &&
                (failure = visibleChild<QWidget>(dialog, "leadOwnerLoadError")),
            kLimit);
        QStringList texts;
        for (const QLabel *label : failure->findChildren<QLabel *>())
            texts.append(label->text());
        QVERIFY2(texts.contains(QStringLiteral("Personel listesi alınamadı.")),
                 qPrintable(texts.join(u'|')));
        QVERIFY(!visibleChild<widget::SParseDropDown>(dialog, "leadOwnerCandidates"));
        QVERIFY(!visibleChild<QWidget>(dialog, "leadOwnerSave"));
        // The message stands in the dialog, where the retry is, so it must not come up a second
        // time as a toast.
        QVERIFY(page->findChildren<widget::Toast *>().isEmpty());
        if (const QString renders = testsupport::renderDir(); !renders.isEmpty()) {
            QVERIFY(laidOut(dialog));
            dialog->grab().save(renders + QStringLiteral("/lead-dialog-owner-failed.png"));
        }
        // Read after the failed load, so the retry has to add exactly one request.
        const int loads =
            m_standin->requestCount(QStringLiteral("owner-degisim-hazirla/crmLeadYeni"));
        // Searched within the error view only, so no other button of the dialog can be taken for
        // the retry.
        auto *retry = visibleChild<widget::SButton>(failure);
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        widget::SParseDropDown *choice = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (choice = visibleChild<widget::SParseDropDown>(dialog, "leadOwnerCandidates")), kLimit);
        QCOMPARE(m_standin->requestCount(QStringLiteral("owner-degisim-hazirla/crmLeadYeni")),
                 loads + 1);
        // The choice takes the place of the error view in the same dialog, and only then is saving
        // offered.
        QVERIFY(!visibleChild<QWidget>(dialog, "leadOwnerLoadError"));
        QVERIFY(visibleChild<QWidget>(dialog, "leadOwnerSave"));
        QCOMPARE(choice->shownText(), QStringLiteral("Nazlı Güneş"));
        dialog->closeWith({});
        core::Manager::setMainContext(nullptr);
    }
};

QTEST_MAIN(TestLeadDetailPage)
#include "tst_lead_detail_page.moc"
