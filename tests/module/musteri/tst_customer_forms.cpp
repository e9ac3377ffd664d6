// The new and edit customer forms against the in-process stand-in: what opens at once, what a
// save leads to, what is refused and shown, that typing survives the form's own refreshes and a
// branch change, and that a record that failed to load cannot be saved.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "module/musteri/notifier/edit_customer_notifier.h"
#include "module/musteri/notifier/new_customer_notifier.h"
#include "module/musteri/view/page/customer_pages.h"
#include "module/musteri/view/page/musteri_duzenle_page.h"
#include "module/musteri/view/page/yeni_musteri_page.h"
#include "module/musteri/view/widget/custom_field_builder.h"
#include "page/manager.h"
#include "page/page_shell.h"
#include "shell/app_root.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/widget_waits.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/dialog/toast.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/phone_input.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using testsupport::laidOut;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

const QString kMerkez = QStringLiteral("subeMerkez");
const QString kAtasehir = QStringLiteral("subeAtashr");

core::ServerRecord branchRecord(const QString &id, const QString &name)
{
    return core::ServerRecord(
        QStringLiteral("Branch"),
        QJsonObject{{QStringLiteral("objectId"), id}, {QStringLiteral("branchName"), name}});
}

// The tests expect the branch drop-down to show exactly this name. This branch has one trainer,
// "antrenorKdk1", so the form can choose for the user.
core::ServerRecord merkez()
{
    return branchRecord(kMerkez, QStringLiteral("Kadıköy Merkez Şube"));
}

// The counterpart for the cases where nothing may be preselected: it has two representatives, and
// its rule requires the e-mail.
core::ServerRecord atasehir()
{
    return branchRecord(kAtasehir, QStringLiteral("Ataşehir Şube"));
}

// Keeps what a pushed page closed with.
struct PageOutcome
{
    // Kept apart from the result, because a page may also be popped without a value, and an empty
    // result alone would not tell that from a page still open.
    bool closed = false;
    QVariant result;
};

// Both arguments are taken by value and live in the coroutine's frame. The outcome therefore stays
// valid until the page closes, even when a test ignores the pointer that push() returned.
QCoro::Task<> formsAwaitPage(QCoro::Task<QVariant> pushed, std::shared_ptr<PageOutcome> outcome)
{
    QVariant result = co_await pushed;
    outcome->result = result;
    // Set last, so whoever sees it true can read the result.
    outcome->closed = true;
}

// Searches the whole tree below `root`. Null means that no such name exists or that the widget is
// not a T.
template <typename T> T *childNamed(QWidget *root, const QString &name)
{
    return root->findChild<T *>(name);
}

// Null when the form has no such field at the moment. Tests use this to tell whether a part of the
// form is there, such as the company name.
QLineEdit *lineOf(QWidget *root, const QString &name)
{
    auto *input = childNamed<widget::STextInput>(root, name);
    return input ? input->lineEdit() : nullptr;
}

// Key presses for each character, Turkish letters too (keyClicks takes only ASCII).
void typeInto(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        // In "ayşe" the a, y and e go the simple way, while ş (351) is over the limit of 128 and
        // is sent as an event that carries its text without a known key.
        if (ch.unicode() < 128)
            QTest::keyClick(widget, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Chooses the entry `index` of a custom drop-down field, as a click in its list does.
void chooseCustom(QWidget *content, const QString &key, int index)
{
    // findChild() looks only below a widget and not at the widget itself, so a cell passed
    // directly is recognised first. `key` has no effect in that case.
    auto *cell = qobject_cast<musteri::CustomFieldCell *>(content);
    if (!cell)
        cell = content->findChild<musteri::CustomFieldCell *>(QStringLiteral("customField_") + key);
    QVERIFY(cell && cell->comboBox());
    // Setting the index by code does not emit activated(), which Qt keeps for choices made by the
    // user. It is emitted by hand so that the cell's handling of a real choice runs.
    cell->comboBox()->setCurrentIndex(index);
    emit cell->comboBox()->activated(index);
}

// A tap as the user makes it, on the middle of the widget.
void tap(QWidget *widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace

// Each test pushes a form onto a Navigator in a real window, drives it with key presses and
// clicks, and then looks at three places: the widgets, the form's notifier, and the PageOutcome
// filled when the page closes. The server is shared by all tests; sign-in, notifiers, window and
// navigator are made anew in init(). Members are destroyed in reverse order of declaration, so
// what uses the server is gone before it.
class TstCustomerForms : public QObject
{
    Q_OBJECT

private:
    StandinFixture m_server;
    TestApp m_app;
    std::unique_ptr<shell::AppNotifiers> m_notifiers;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window through its layout, so it can be used only between init() and cleanup().
    core::Navigator *m_navigator = nullptr;
    // The ids for which a profile was asked, in order. It stays empty when a form closes without
    // opening one.
    QStringList m_profilesOpened;

    // Puts the branch module's state in place with `branches` as the user's branches.
    void useBranches(const QList<core::ServerRecord> &branches)
    {
        branch::branchNotifier()->setTesisler(branches);
    }

    // Pushes a page on the window's navigator; the outcome fills when it is popped.
    std::shared_ptr<PageOutcome> push(QWidget *page)
    {
        auto outcome = std::make_shared<PageOutcome>();
        core::fireAndForget(formsAwaitPage(m_navigator->push(page), outcome), "test page");
        return outcome;
    }

    // Waits until the form shows (no spinner).
    static bool formShown(musteri::CustomerFormContent *content)
    {
        return content && !content->isShowingSpinner() && content->form();
    }

    // Types into a field as the user would, the field having the focus.
    static void type(QLineEdit *line, const QString &text)
    {
        QVERIFY(line);
        // Widgets may treat a field differently while it has the focus, and a user cannot type
        // without it.
        line->setFocus();
        typeInto(line, text);
    }

private slots:
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.errorString())); }

    void init()
    {
        QVERIFY(
            m_app.signIn({.staff = Staff::admin(), .sharedServer = &m_server}, {.language = {}}));
        auto &context = core::AppContext::instance();
        // The context is one object for the whole process and still holds the module of the test
        // before, so it is emptied to leave exactly one branch module.
        context.extraModule.clear();
        context.extraModule.push_back(app::runOptions().createBranchModule());
        // Registered before the notifiers are made; the check two lines further down makes sure
        // that the branch notifier really came out of it.
        m_notifiers = std::make_unique<shell::AppNotifiers>();
        QVERIFY(branch::branchNotifier());
        m_profilesOpened.clear();
        // A plain label stands for the profile page and shows the id it was asked for, so a test
        // can read from the page on top which customer was opened.
        context.getUserPage = [this](const QString &id) {
            m_profilesOpened.append(id);
            auto *profile = new QLabel(id);
            profile->setObjectName(QStringLiteral("profile"));
            return profile;
        };

        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        auto *layout = new QVBoxLayout(m_window.get());
        // The home page is the bottom entry, which gives a depth of 1 with no form open and 2 with
        // one page on it.
        m_navigator = new core::Navigator(new QLabel(QStringLiteral("home")));
        layout->addWidget(m_navigator);
        core::Navigator::setRoot(m_navigator);
        core::Manager::setMainContext(m_window.get());
        m_window->show();
        // Focus, clicks and key presses need a window that is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        // The reverse of init(): the pages go while their notifiers still exist, and those go
        // while the app is still signed in.
        m_window.reset();
        m_notifiers.reset();
        m_app.reset();
    }

    // One branch: the whole form at once with the branch, its sole trainer and representative
    // chosen; typing builds nothing; a saved person opens the profile and the page closes with
    // true.
    void soleBranchFormSavesPersonAndOpensProfile()
    {
        useBranches({merkez()});
        auto *page = new musteri::YeniMusteri(false, false);
        const auto outcome = push(page);
        musteri::MusteriOlusturContent *content = page->content();
        QTRY_VERIFY_WITH_TIMEOUT(formShown(content), 10000);

        musteri::NewCustomerNotifier *n = page->notifier();
        // Nobody chose anything so far. Branch, trainer and representative are set because there
        // is one of each.
        QCOMPARE(n->selectedBranch->objectId(), kMerkez);
        auto *branchDrop =
            childNamed<widget::SParseDropDown>(content, QStringLiteral("branchDropDown"));
        QVERIFY(branchDrop);
        QCOMPARE(branchDrop->shownText(), QStringLiteral("Kadıköy Merkez Şube"));
        QVERIFY(n->selectedAntrenor);
        QCOMPARE(n->selectedAntrenor->objectId(), QStringLiteral("antrenorKdk1"));
        QCOMPARE(childNamed<widget::SParseDropDown>(content, QStringLiteral("antrenorDropDown"))
                     ->shownText(),
                 QStringLiteral("Cem Yücel"));
        QVERIFY(n->selectedTemsilci);
        QVERIFY(content->saveButton()->isVisibleTo(page));

        // The rule of the branch marks the mobile number for a person.
        auto *gsmLabel =
            childNamed<musteri::FormFieldLabel>(content, QStringLiteral("label_gsm_no"));
        QVERIFY(gsmLabel);
        // The star at the end of the label is how the form shows that a field is required.
        QVERIFY2(gsmLabel->text().endsWith(QLatin1Char('*')), qPrintable(gsmLabel->text()));

        // Taken once the form is complete. Everything up to the comparison below, from typing to
        // clearing the referrer, must update the existing widgets and leave this number as it is.
        const int builds = content->buildCount();
        // Typed in small letters on purpose: the form raises names to capitals, and "ayşe" is
        // later expected as "AYŞE".
        type(lineOf(content, QStringLiteral("ad")), QStringLiteral("ayşe"));
        QLineEdit *surname = lineOf(content, QStringLiteral("soyad"));
        type(surname, QStringLiteral("yılmaz"));
        auto *gsm = childNamed<widget::PhoneInput>(content, QStringLiteral("gsmNo"));
        QVERIFY(gsm);
        typeInto(gsm->numberEdit(), QStringLiteral("5321234567"));
        type(lineOf(content, QStringLiteral("eposta")), QStringLiteral("ayse@ornek.com.tr"));
        // The required program has no empty entry; the choice goes into the state.
        auto *program = content->findChild<musteri::CustomFieldCell *>(
            QStringLiteral("customField_hedef_program"));
        QVERIFY(program);
        // Three entries for three options. The index of -1 means that nothing is chosen, so the
        // user has to pick one.
        QCOMPARE(program->comboBox()->count(), 3);
        QCOMPARE(program->comboBox()->currentIndex(), -1);
        QVERIFY(program->label()->text().endsWith(QLatin1Char('*')));
        // Index 1 is the second option, since no empty entry comes before the options here. The
        // state must hold the option's value and not its label.
        chooseCustom(content, QStringLiteral("hedef_program"), 1);
        QCOMPARE(n->customFieldValues.value(QStringLiteral("hedef_program")),
                 QJsonValue(QStringLiteral("kas_kazanimi")));
        // A picked referrer shows by name, as plain text, with a clear button that removes it.
        n->selectedReferans = core::ServerRecord(
            QStringLiteral("_User"),
            QJsonObject{{QStringLiteral("objectId"), QStringLiteral("r1")},
                        {QStringLiteral("nameSurname"), QStringLiteral("<b>Ali</b> Veli")}});
        n->notifyListeners();
        auto *referrerName = childNamed<QLabel>(content, QStringLiteral("referrerName"));
        QVERIFY(referrerName && referrerName->isVisibleTo(content));
        // A name is data and not markup. Left to itself a QLabel would take this text for rich
        // text and show a bold Ali, so the tags have to stay visible.
        QCOMPARE(referrerName->text(), QStringLiteral("<b>Ali</b> Veli"));
        QCOMPARE(referrerName->textFormat(), Qt::PlainText);
        tap(childNamed<QWidget>(content, QStringLiteral("referrerClear")));
        // Clearing must empty the state and also bring back the button for picking someone.
        QVERIFY(!n->selectedReferans);
        QVERIFY(childNamed<QWidget>(content, QStringLiteral("referrerPick"))->isVisibleTo(content));
        QCOMPARE(content->buildCount(), builds);
        QCOMPARE(lineOf(content, QStringLiteral("ad"))->text(), QStringLiteral("AYŞE"));
        QCOMPARE(n->soyadController->text(), QStringLiteral("YILMAZ"));
        // The field holds ten digits, while the state holds the number with its dial code:
        // 5321234567 becomes +905321234567.
        QCOMPARE(n->gsmNoController->text(), QStringLiteral("+905321234567"));
        QVERIFY(n->isEmailValid);
        QCOMPARE(childNamed<QLabel>(content, QStringLiteral("emailMark"))->property("mark"),
                 QVariant(QStringLiteral("check_circle")));

        tap(content->saveButton());
        // If the page stays open, the toasts become the failure message, so the log shows why the
        // save was refused.
        QTRY_VERIFY2_WITH_TIMEOUT(
            outcome->closed, qPrintable(testsupport::toastTexts(m_window.get()).join(u'|')), 10000);
        QCOMPARE(outcome->result, QVariant(true));
        // Waited for separately, because the profile is opened after the form has closed.
        QTRY_COMPARE_WITH_TIMEOUT(m_profilesOpened.size(), 1, 5000);
        // The navigator wraps what it shows in a shell, so the label is inside it and is not the
        // top page itself.
        auto *shellPage = qobject_cast<core::PageShell *>(m_navigator->topPage());
        QVERIFY(shellPage);
        auto *profile = qobject_cast<QLabel *>(shellPage->content());
        QVERIFY(profile);
        QVERIFY(!profile->text().isEmpty());
        // Home and the profile. A depth of 3 would mean that the form is still below the profile
        // and that going back leads to it.
        QCOMPARE(m_navigator->depth(), 2);
    }

    // Opened to hand its record back ("yeni-musteri"): the page closes with the reply's result
    // object and opens no profile.
    void returnResultClosesWithRecord()
    {
        useBranches({merkez()});
        // The first flag is what makes the page hand its record back instead of opening the
        // profile.
        auto *page = new musteri::YeniMusteri(true, false);
        const auto outcome = push(page);
        QTRY_VERIFY_WITH_TIMEOUT(formShown(page->content()), 10000);
        type(lineOf(page->content(), QStringLiteral("ad")), QStringLiteral("Kaan"));
        type(lineOf(page->content(), QStringLiteral("soyad")), QStringLiteral("Demir"));
        typeInto(
            childNamed<widget::PhoneInput>(page->content(), QStringLiteral("gsmNo"))->numberEdit(),
            QStringLiteral("5329876543"));
        chooseCustom(page->content(), QStringLiteral("hedef_program"), 0);
        tap(page->content()->saveButton());
        QTRY_VERIFY2_WITH_TIMEOUT(
            outcome->closed, qPrintable(testsupport::toastTexts(m_window.get()).join(u'|')), 10000);
        // A result of another kind, such as plain true, turns into an empty object here, and the
        // check for an id then fails with the content printed.
        const QJsonObject record = outcome->result.toJsonObject();
        QVERIFY2(!record.value(QStringLiteral("objectId")).toString().isEmpty(),
                 qPrintable(QString::fromUtf8(QJsonDocument(record).toJson())));
        QVERIFY(m_profilesOpened.isEmpty());
        // Only home is left, so no other page was put in the form's place.
        QCOMPARE(m_navigator->depth(), 1);
    }

    // Refusals are shown in red and the page stays open with every value: a company without
    // the tax number its rule requires, a CRM prospect without representative, then without
    // lead category.
    void refusalsAreShownAndValuesKept()
    {
        // A company on the branch whose rule requires the tax number.
        useBranches({merkez()});
        auto *page = new musteri::YeniMusteri(false, false);
        const auto outcome = push(page);
        QTRY_VERIFY_WITH_TIMEOUT(formShown(page->content()), 10000);
        auto *company = childNamed<widget::SCheckbox>(page->content(), QStringLiteral("kurumsal"));
        QVERIFY(company);
        // Clicks the inner box, as the outer widget is a wrapper around it.
        company->box()->click();
        // The company fields appear only after the switch, and typing has to wait for them.
        QTRY_VERIFY(lineOf(page->content(), QStringLiteral("companyName")));
        type(lineOf(page->content(), QStringLiteral("companyName")), QStringLiteral("spor ltd"));
        tap(page->content()->saveButton());
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::toastTexts(m_window.get())
                                     .contains(QStringLiteral("Vergi numarası zorunludur")),
                                 10000);
        // The form may be behind its spinner while the save is on its way, so the values are
        // compared once it is back.
        QTRY_VERIFY(formShown(page->content()));
        QCOMPARE(lineOf(page->content(), QStringLiteral("companyName"))->text(),
                 QStringLiteral("SPOR LTD"));
        QVERIFY(!outcome->closed);
        // The refused page is still open and has to go before the second half puts its own page on
        // top.
        m_navigator->pop();

        // A prospect on the branch with two representatives (none chosen) and a required e-mail.
        useBranches({atasehir()});
        // The second flag opens the form for a CRM prospect, which brings the lead category and
        // the need for a representative.
        auto *crm = new musteri::YeniMusteri(false, true);
        const auto crmOutcome = push(crm);
        QTRY_VERIFY_WITH_TIMEOUT(formShown(crm->content()), 10000);
        musteri::NewCustomerNotifier *n = crm->notifier();
        // With two to choose from the form must not decide. Compare the sole representative of the
        // other branch, who is chosen at once.
        QVERIFY(!n->selectedTemsilci);
        QVERIFY(childNamed<widget::SParseDropDown>(crm->content(), QStringLiteral("leadDropDown")));
        type(lineOf(crm->content(), QStringLiteral("ad")), QStringLiteral("Deniz"));
        type(lineOf(crm->content(), QStringLiteral("soyad")), QStringLiteral("Kaya"));
        typeInto(
            childNamed<widget::PhoneInput>(crm->content(), QStringLiteral("gsmNo"))->numberEdit(),
            QStringLiteral("5320001122"));
        type(lineOf(crm->content(), QStringLiteral("eposta")), QStringLiteral("deniz@ornek.com"));
        // Everything else that is required gets a value, so the missing representative is what the
        // refusal is about.
        chooseCustom(crm->content(), QStringLiteral("hedef_program"), 2);
        tap(crm->content()->saveButton());
        const QString noRepresentative = core::Lang::txt(QStringLiteral("temsilci_secin"));
        QTRY_VERIFY2_WITH_TIMEOUT(
            testsupport::toastTexts(m_window.get()).contains(noRepresentative),
            qPrintable(testsupport::toastTexts(m_window.get()).join(u'|')), 10000);

        QVERIFY(!n->branchTemsilciler.isEmpty());
        // Set in the state and announced, without the drop-down. The next save then gets past this
        // check and stops at the lead category.
        n->selectedTemsilci = n->branchTemsilciler.first();
        n->notifyListeners();
        QTRY_VERIFY(formShown(crm->content()));
        tap(crm->content()->saveButton());
        const QString noCategory = core::Lang::txt(QStringLiteral("lead_kategori_secin"));
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::toastTexts(m_window.get()).contains(noCategory),
                                 10000);
        QTRY_VERIFY(formShown(crm->content()));
        // Turkish capitals: the i in "Deniz" becomes İ and not I, also after two refusals.
        QCOMPARE(lineOf(crm->content(), QStringLiteral("ad"))->text(), QStringLiteral("DENİZ"));
        QVERIFY(!crmOutcome->closed);
    }

    // The branch chosen in the app bar is the new form's branch, among several.
    void appBarBranchIsTheDefault()
    {
        useBranches({merkez(), atasehir()});
        // Must come before the form is made, since the form takes its default from the app bar's
        // branch when it opens.
        branch::branchNotifier()->presetTesis(atasehir());
        auto *page = new musteri::YeniMusteri(false, false);
        push(page);
        QTRY_VERIFY_WITH_TIMEOUT(formShown(page->content()), 10000);
        // Taken back so that the choice does not stay behind. The form has its branch by now and
        // must keep it, as the next checks show.
        branch::branchNotifier()->presetTesis(std::nullopt);
        QVERIFY(page->notifier()->selectedBranch);
        QCOMPARE(page->notifier()->selectedBranch->objectId(), kAtasehir);
        QVERIFY(page->content()->saveButton()->isVisibleTo(page));
        m_navigator->pop();
    }

    // With several branches only the branch shows, without the save button; picking a branch
    // and then another keeps what was typed, in the very same widgets.
    void branchChangeKeepsTypedText()
    {
        useBranches({merkez(), atasehir()});
        auto *page = new musteri::YeniMusteri(false, false);
        push(page);
        musteri::MusteriOlusturContent *content = page->content();
        QTRY_VERIFY_WITH_TIMEOUT(formShown(content), 10000);
        // With two branches and none chosen in the app bar the form has nothing to go by, so it
        // stops at the branch.
        QVERIFY(!page->notifier()->selectedBranch);
        QVERIFY(!content->saveButton()->isVisibleTo(page));
        QVERIFY(!lineOf(content, QStringLiteral("ad")));

        auto *branchDrop =
            childNamed<widget::SParseDropDown>(content, QStringLiteral("branchDropDown"));
        QVERIFY(branchDrop && branchDrop->button());
        // The entries: the empty one, then the two branches.
        emit branchDrop->button()->activated(1);
        QTRY_VERIFY_WITH_TIMEOUT(formShown(content) && lineOf(content, QStringLiteral("ad")),
                                 10000);
        QCOMPARE(page->notifier()->selectedBranch->objectId(), kMerkez);

        // Kept to compare the pointer later: the same text in a new widget would have lost the
        // cursor and the focus, and that must not pass.
        QLineEdit *name = lineOf(content, QStringLiteral("ad"));
        type(name, QStringLiteral("Elif"));
        type(lineOf(content, QStringLiteral("unvan")), QStringLiteral("Mühendis"));
        // Counted after the first choice, which has to add the fields. It is the change from one
        // branch to another that may not build the form again.
        const int builds = content->buildCount();

        // Looked up again, as the form was built anew when the first branch was chosen.
        branchDrop = childNamed<widget::SParseDropDown>(content, QStringLiteral("branchDropDown"));
        emit branchDrop->button()->activated(2);
        // Both conditions are needed: the old form would satisfy the second one before the change
        // has begun.
        QTRY_VERIFY_WITH_TIMEOUT(
            page->notifier()->selectedBranch->objectId() == kAtasehir && formShown(content), 10000);
        QCOMPARE(content->buildCount(), builds);
        QCOMPARE(lineOf(content, QStringLiteral("ad")), name);
        // The name is raised to Turkish capitals, "Elif" to "ELİF", while the title below keeps
        // its spelling.
        QCOMPARE(name->text(), QStringLiteral("ELİF"));
        QCOMPARE(lineOf(content, QStringLiteral("unvan"))->text(), QStringLiteral("Mühendis"));
        // The new branch's rule marks the e-mail.
        QVERIFY(childNamed<musteri::FormFieldLabel>(content, QStringLiteral("label_eposta"))
                    ->text()
                    .endsWith(QLatin1Char('*')));
        QVERIFY(content->saveButton()->isVisibleTo(page));
    }

    // The edit form whose load fails shows the error with a retry and no save button; the
    // retry loads the record and only then can it be saved.
    void failedEditLoadShowsRetryAndNoSave()
    {
        useBranches({merkez()});
        StandinFixture &standin = m_server;
        standin::Injection refusal;
        // The star at the end stands for the customer's id, so the rule catches the load of the
        // record opened below.
        refusal.path = QStringLiteral("/api/") + StandinFixture::kDemoAccountNo +
                       QStringLiteral("/musteri/init-edit-customer/*");
        refusal.status = 500;
        refusal.times = 1;
        standin.server().inject(refusal);

        auto *page = new musteri::MusteriDuzenle(QStringLiteral("musteri001"));
        push(page);
        musteri::MusteriDuzenleContent *content = page->content();
        // An error view alone could still be covered by the spinner, so the load has to be over
        // too.
        QTRY_VERIFY_WITH_TIMEOUT(content->errorView() && !content->isShowingSpinner(), 10000);
        QVERIFY(content->retryButton());
        QVERIFY(!content->saveButton()->isVisibleTo(page));
        // The notifier must know that it has no record. Saving from this state would send empty
        // fields over the customer's data.
        QVERIFY(!page->notifier()->loaded);

        tap(content->retryButton());
        // The flag and the form are awaited together, as the record can be in the state before it
        // is on the screen.
        QTRY_VERIFY_WITH_TIMEOUT(page->notifier()->loaded && formShown(content), 10000);
        QVERIFY(!content->errorView());
        QVERIFY(content->saveButton()->isVisibleTo(page));
        // The name comes from the record, which shows that the retry filled the form and did not
        // just open an empty one.
        QVERIFY(!lineOf(content, QStringLiteral("ad"))->text().isEmpty());
    }

    // The club's own fields: a drop-down offers the empty entry only when optional, shows no
    // entry for a held value that matches no option, and its empty entry removes the choice;
    // a checkbox reads held values as flags; a phone field stores dial code and number.
    void customFieldControls()
    {
        // The cells work on this notifier directly, with no page, window or server. It is declared
        // before them and so outlives them.
        musteri::NewCustomerNotifier n;
        // Two fields that differ only in key and required flag, so any difference between their
        // controls comes from the flag.
        const auto dropdown = [](const QString &key, bool required) {
            return QJsonObject{
                {QStringLiteral("fieldKey"), key},
                {QStringLiteral("fieldLabel"), QStringLiteral("Seviye")},
                {QStringLiteral("fieldType"), QStringLiteral("dropdown")},
                {QStringLiteral("isRequired"), required},
                {QStringLiteral("options"),
                 QJsonArray{QJsonObject{{QStringLiteral("value"), QStringLiteral("a")},
                                        {QStringLiteral("label"), QStringLiteral("Başlangıç")}},
                            QJsonObject{{QStringLiteral("value"), QStringLiteral("b")},
                                        {QStringLiteral("label"), QStringLiteral("İleri")}}}}};
        };
        // Given as JSON, like fields from the server. The checkbox and the phone field leave out
        // the required flag.
        n.replaceCustomFields(
            {dropdown(QStringLiteral("zorunlu"), true), dropdown(QStringLiteral("istege"), false),
             QJsonObject{{QStringLiteral("fieldKey"), QStringLiteral("onay")},
                         {QStringLiteral("fieldLabel"), QStringLiteral("Onay")},
                         {QStringLiteral("fieldType"), QStringLiteral("checkbox")}},
             QJsonObject{{QStringLiteral("fieldKey"), QStringLiteral("tel")},
                         {QStringLiteral("fieldLabel"), QStringLiteral("Tel")},
                         {QStringLiteral("fieldType"), QStringLiteral("phone")}}});
        QCOMPARE(n.customFields.size(), 4);
        // The cells get no parent here, so the list owns them. Their places follow the fields: 0
        // is "zorunlu", 1 "istege", 2 "onay" and 3 "tel".
        std::vector<std::unique_ptr<musteri::CustomFieldCell>> cells;
        for (const musteri::CustomField &field : std::as_const(n.customFields))
            cells.emplace_back(musteri::CustomFieldBuilder::buildCustomField(&n, field));
        QComboBox *required = cells[0]->comboBox();
        QComboBox *optional = cells[1]->comboBox();
        QCOMPARE(cells[0]->label()->text(), QStringLiteral("Seviye*"));
        QCOMPARE(cells[1]->label()->text(), QStringLiteral("Seviye"));
        // Two options make two entries when required and three when optional, where the empty one
        // comes first. That also explains the start: -1 for no choice on the required one, 0 for
        // the empty entry on the other.
        QCOMPARE(required->count(), 2);
        QCOMPARE(optional->count(), 3);
        QCOMPARE(required->currentIndex(), -1);
        QCOMPARE(optional->currentIndex(), 0);

        // A held value no option has: nothing selected, also on the optional one.
        n.customFieldValues.insert(QStringLiteral("zorunlu"), QStringLiteral("silinmis"));
        n.customFieldValues.insert(QStringLiteral("istege"), QStringLiteral("silinmis"));
        // The values were put in behind the cells' backs, so each cell is told to read the state
        // again.
        for (const auto &cell : cells)
            cell->refresh();
        QCOMPARE(required->currentIndex(), -1);
        // Not 0: the empty entry would claim that nothing is stored, although a value is still
        // held.
        QCOMPARE(optional->currentIndex(), -1);
        // Index 2 is "b", as the empty entry takes place 0 and "a" place 1.
        chooseCustom(cells[1].get(), QStringLiteral("istege"), 2);
        QCOMPARE(n.customFieldValues.value(QStringLiteral("istege")),
                 QJsonValue(QStringLiteral("b")));
        chooseCustom(cells[1].get(), QStringLiteral("istege"), 0);
        // The key itself has to go. An empty text left in its place would be a stored value.
        QVERIFY(!n.customFieldValues.contains(QStringLiteral("istege")));

        // Blanks and capitals do not matter in " Evet ", a number other than zero counts as
        // ticked, and a missing value as not ticked. The texts "0" and "no" are there because they
        // are not empty and still mean false.
        const QList<QPair<QJsonValue, bool>> flags{{QStringLiteral(" Evet "), true},
                                                   {QStringLiteral("0"), false},
                                                   {QStringLiteral("no"), false},
                                                   {2, true},
                                                   {QJsonValue(), false}};
        for (const auto &[held, ticked] : flags) {
            n.customFieldValues.insert(QStringLiteral("onay"), held);
            cells[2]->refresh();
            QCOMPARE(cells[2]->checkbox()->value(), ticked);
        }

        auto *phone = qobject_cast<widget::PhoneInput *>(cells[3]->control());
        QVERIFY(phone);
        typeInto(phone->numberEdit(), QStringLiteral("5321112233"));
        // The controller is the one the notifier keeps for this key, so this is the value a save
        // would read.
        QCOMPARE(n.customFieldControllers.value(QStringLiteral("tel"))->text(),
                 QStringLiteral("+905321112233"));
    }

    // Renders both forms for a person and a company, the edit form with its name lock, at two
    // window sizes and once in Arabic, into STRAVON_SCREENSHOT_DIR (skipped without it).
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("STRAVON_SCREENSHOT_DIR");
        // Without a folder the test counts as skipped and not as passed, and no picture is
        // written.
        if (dir.isEmpty())
            QSKIP("STRAVON_SCREENSHOT_DIR not set");
        // The language is set here so that the pictures do not depend on what was loaded before.
        core::Lang::load(QStringLiteral("tr"));
        useBranches({merkez()});
        // Each call writes one picture per size, for example forms-new-person-1366x768.png. The
        // tall sizes give a long form room to show without scrolling. The layout has to settle
        // after each resize, or the picture would show the old arrangement.
        const auto shoot = [&](const QString &name) {
            for (const QSize size :
                 {QSize(1366, 768), QSize(700, 900), QSize(1366, 2600), QSize(700, 3600)}) {
                m_window->resize(size);
                QVERIFY(laidOut(m_window.get()));
                m_window->grab().save(QStringLiteral("%1/forms-%2-%3x%4.png")
                                          .arg(dir, name)
                                          .arg(size.width())
                                          .arg(size.height()));
            }
        };
        auto *page = new musteri::YeniMusteri(false, false);
        push(page);
        QTRY_VERIFY_WITH_TIMEOUT(formShown(page->content()), 10000);
        type(lineOf(page->content(), QStringLiteral("ad")), QStringLiteral("Ayşe"));
        type(lineOf(page->content(), QStringLiteral("eposta")), QStringLiteral("ayse@ornek"));
        shoot(QStringLiteral("new-person"));
        childNamed<widget::SCheckbox>(page->content(), QStringLiteral("kurumsal"))->box()->click();
        QTRY_VERIFY(lineOf(page->content(), QStringLiteral("companyName")));
        shoot(QStringLiteral("new-company"));
        m_navigator->pop();

        auto *edit = new musteri::MusteriDuzenle(QStringLiteral("musteri001"));
        push(edit);
        QTRY_VERIFY_WITH_TIMEOUT(edit->notifier()->loaded && formShown(edit->content()), 10000);
        edit->notifier()->isNameLocked = true;
        edit->notifier()->notifyListeners();
        shoot(QStringLiteral("edit-locked"));
        m_navigator->pop();

        core::Lang::load(QStringLiteral("ar"));
        // The direction belongs to the whole application and is set before the form is made, so
        // the form is laid out from right to left from the start.
        qApp->setLayoutDirection(Qt::RightToLeft);
        auto *arabic = new musteri::YeniMusteri(false, false);
        push(arabic);
        QTRY_VERIFY_WITH_TIMEOUT(formShown(arabic->content()), 10000);
        shoot(QStringLiteral("new-person-ar"));
        m_navigator->pop();
        // Direction and language are both shared by the process, so they are put back once the
        // Arabic form is gone.
        qApp->setLayoutDirection(Qt::LeftToRight);
        core::Lang::load(QStringLiteral("tr"));
    }
};

// Runs the slots in the order of their declaration, so the pictures come last.
QTEST_MAIN(TstCustomerForms)
#include "tst_customer_forms.moc"
