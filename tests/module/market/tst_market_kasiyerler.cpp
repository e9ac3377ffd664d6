// The cashier definitions as a new user meets them: the cards' grouping and chips, the one
// editor (create, edit with the stored bindings chosen, a failed preparation told with a retry,
// "kaydet" disabled while a save runs), the cashier list over the stand-in (define, edit, delete,
// seen at the till's start-up) and the role page of the permission editor. With
// STRAVON_RENDER_DIR set the layout case writes the list and the editor as PNG files.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/market/api/market_kasiyer_api.h"
#include "module/market/view/list/market_kasiyerler.h"
#include "module/market/view/setting/kasiyer_role_fix.h"
#include "module/market/view/widget/kasiyer_card.h"
#include "module/market/view/widget/kasiyer_ekle_form.h"
#include "page/framed_dialog.h"
#include "page/record_list/record_list_page.h"
#include "shell/app_root.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/visible_widgets.h"
#include "template/theme/s_alert.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dropdown/drop_down_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoroSignal>
#include <QCoroTask>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

using namespace market;
using core::Lang;
using testsupport::expectNothingFor;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::visible;
using namespace std::chrono_literals;

namespace {

// Milliseconds a polled check may take before it fails. The QTRY_ macros run the event loop
// meanwhile and return as soon as the condition holds.
constexpr int kLimit = 10000;

// Builds a server record from plain fields. The class name overrides a "__className" among the
// fields, while an objectId given there is kept. Records made without one all share the id "id",
// so cases that tell records apart must pass their own.
core::ServerRecord record(const QString &className, const QJsonObject &fields)
{
    QJsonObject json = fields;
    json.insert(QStringLiteral("__className"), className);
    if (!json.contains(QStringLiteral("objectId")))
        json.insert(QStringLiteral("objectId"), QStringLiteral("id"));
    return core::ServerRecord::fromJson(json);
}

core::ServerRecord branchRecord(const QString &id, const QString &name)
{
    return record(QStringLiteral("Sube"), {{"objectId", id}, {"branchName", name}});
}

// Null while no framed dialog is visible or when the visible one holds no cashier form. Dialogs
// open some event loop turns after the click, so callers poll this function inside a QTRY_ check.
KasiyerEkleForm *openForm()
{
    core::FramedDialog *dialog = visible<core::FramedDialog>();
    return dialog ? dialog->findChild<KasiyerEkleForm *>() : nullptr;
}

// Chooses an entry as a user would. The label must be among the entries; otherwise nothing is
// changed and false comes back, which the callers turn into a failure with QVERIFY.
bool pick(widget::SParseDropDown *dropDown, const QString &label)
{
    if (!dropDown || !dropDown->button())
        return false;
    widget::DropDownButton *button = dropDown->button();
    const int index = button->findText(label);
    if (index < 0)
        return false;
    // A QComboBox does not emit activated() when code sets the index, so the signal is emitted by
    // hand. The index is set first, so that whoever listens already finds the new choice in place.
    button->setCurrentIndex(index);
    emit button->activated(index);
    return true;
}

// Keeps the order of the chips, so comparing the result with a list checks their order as well as
// their texts.
QStringList textsOf(const QList<KasiyerChip> &chips)
{
    QStringList texts;
    for (const KasiyerChip &chip : chips)
        texts.append(chip.text);
    return texts;
}

// Asks the server for what a till receives at start-up and returns its cashier list. Each call
// sends a new request and runs the event loop until the reply is there, so it shows the server's
// present state and not what the page holds. It needs a signed-in program. A reply without the
// list gives an empty array.
QJsonArray startupKasiyer()
{
    core::ApiRequest api;
    const core::RestResult result = QCoro::waitFor(
        api.get(QStringLiteral("norvik-market-panel"), QStringLiteral("device-startup")));
    return result.result.toObject().value(QStringLiteral("kasiyer")).toArray();
}

// An empty object means that no entry has this id; callers tell "defined" from "gone" with
// isEmpty().
QJsonObject byId(const QJsonArray &list, const QString &id)
{
    for (const QJsonValue &entry : list) {
        if (entry.toObject().value(QStringLiteral("objectId")).toString() == id)
            return entry.toObject();
    }
    return {};
}

// The lists a preparation call answers with: one cash desk k1, one bank account h1 and one depot
// d1. The label's key differs by list (name, accountName, depoAdi). A definition bound to another
// id, such as the depot "gone" further down, finds no match here.
QJsonObject choicesReply()
{
    const auto one = [](const char *cls, const char *id, const char *key, const char *label) {
        return QJsonArray{QJsonObject{{"__className", cls}, {"objectId", id}, {key, label}}};
    };
    return {{"kasalar", one("Kasa", "k1", "name", "Kasa Bir")},
            {"bankaHesaplari", one("BankaHesap", "h1", "accountName", "Hesap Bir")},
            {"depolar", one("Depo", "d1", "depoAdi", "Depo Bir")}};
}

} // namespace

// One server fixture serves all cases, while theme, app, notifiers and window are made and dropped
// per case. Cases either run against that server or hand the form or page their own Calls,
// coroutines that answer at once or when the case allows it. Changes made on the shared server
// last beyond a case, so a case that defines something there should remove it again.
class TstMarketKasiyerler : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::optional<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<shell::AppNotifiers> m_notifiers;
    std::unique_ptr<QWidget> m_window;

    // Relies on cleanup() having emptied the members: the new app is built before the assignment
    // would drop an old one. The order is theme, app, module, shell, notifiers, branches, and a
    // page or form that needs the branches comes after all of them.
    void startProgram(const QJsonObject &staff, const testsupport::SignInAs &as = {},
                      bool dark = false)
    {
        m_theme.emplace(QStringLiteral("standart"), dark);
        m_app = std::make_unique<SignedInApp>(SignedInApp::Options{
            .staff = staff, .as = as, .sharedServer = m_standin.get(), .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        auto &c = core::AppContext::instance();
        // Leaves the branch module as the one entry, whatever an earlier case put into the list.
        c.extraModule.clear();
        c.extraModule.push_back(app::runOptions().createBranchModule());
        app::installShell();
        m_notifiers = std::make_unique<shell::AppNotifiers>();
        widget::BranchNotifier *branches = branch::branchNotifier();
        QVERIFY(branches);
        // These two are the branches the user sees. Editing a definition of another branch, such
        // as "x" below, takes the path that asks for a branch first.
        branches->setTesisler(
            {branchRecord(QStringLiteral("subeMerkez"), QStringLiteral("Kadıköy Merkez Şube")),
             branchRecord(QStringLiteral("subeAtashr"), QStringLiteral("Ataşehir Şube"))});
    }

    // Takes ownership of the page and deletes the window shown before it. The returned pointer is
    // valid until the next show() or until cleanup(), so a case must not delete the page itself.
    template <typename Page> Page *show(Page *page, QSize size = QSize(1100, 760))
    {
        m_window.reset(page);
        page->resize(size);
        page->show();
        return page;
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanup()
    {
        // Dialogs can still be open here: layout() ends with the editor showing, and a failed
        // check leaves a case at once. They are closed first, the confirmation before the framed
        // dialog, so that coroutines waiting for an answer can finish.
        if (widget::ConfirmDialog *confirm = visible<widget::ConfirmDialog>())
            confirm->reject();
        if (core::FramedDialog *dialog = visible<core::FramedDialog>())
            dialog->closeWith(QVariant());
        // A turn of the event loop: the closed dialog's caller ends before the window goes.
        QTest::qWait(0);
        // The window goes while the session, the notifiers, the app and the theme it was built
        // with still exist; those follow in the reverse order of their making.
        m_window.reset();
        testsupport::signOutLocally();
        m_notifiers.reset();
        m_app.reset();
        m_theme.reset();
    }
    void cleanupTestCase() { m_standin.reset(); }

    // Definitions group under their user in the order the users first appear; one without a
    // user is left out.
    void groupsFollowTheFirstAppearance()
    {
        // An empty user leaves the userId key out, which is how a definition without a user is
        // made here.
        const auto def = [](const char *id, const char *user) {
            QJsonObject fields{{"objectId", id}};
            if (*user)
                fields.insert("userId", user);
            return record(QStringLiteral("MarketKasiyer"), fields);
        };
        // The users come as b, a, none, b. That gives two groups: b with definitions 1 and 4, then
        // a with 2. Definition 3 is in neither, and sorting by user would put a first.
        const QList<KasiyerGroup> groups =
            groupKasiyerler({def("1", "b"), def("2", "a"), def("3", ""), def("4", "b")});
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups.at(0).userId, QStringLiteral("b"));
        QCOMPARE(groups.at(0).definitions.size(), 2);
        QCOMPARE(groups.at(0).definitions.at(1).objectId(), QStringLiteral("4"));
        QCOMPARE(groups.at(1).userId, QStringLiteral("a"));
        QVERIFY(groupKasiyerler({def("3", "")}).isEmpty());
    }

    // Chips: only flags that are exactly true, the limit only above 0 with its plain value, and
    // the names' stand-ins when they are missing.
    void chips_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QStringList>("permissions");
        // The value follows the percent sign as it is: 12.5 gives "12.5" and 15 gives "15", with
        // no trailing ".0".
        const QString limit = Lang::txt(QStringLiteral("indirim_limit")) + QStringLiteral(": %");
        QTest::newRow("limit 0") << QJsonObject{{"indirimLimit", 0}, {"nakitTahsilat", true}}
                                 << QStringList{Lang::txt(QStringLiteral("nakit"))};
        QTest::newRow("limit 12.5")
            << QJsonObject{{"indirimLimit", 12.5}} << QStringList{limit + QStringLiteral("12.5")};
        QTest::newRow("limit 15") << QJsonObject{{"indirimLimit", 15}}
                                  << QStringList{limit + QStringLiteral("15")};
        // A null limit must behave like 0 and like a missing one: no chip.
        QTest::newRow("limit null")
            << QJsonObject{{"indirimLimit", QJsonValue::Null}} << QStringList{};
        // The text "true" in kkTahsilat is not the boolean and gives no chip, and stokDisiSatis
        // has none even when true. QJsonObject keeps its keys sorted, which would put
        // indirimYapabilir before puanKullanimi, so the expected order shows that the chips follow
        // their own sequence and not the record's.
        QTest::newRow("flags in dialog order, truthy texts ignored")
            << QJsonObject{{"puanKullanimi", true},
                           {"aboneArama", true},
                           {"kkTahsilat", "true"},
                           {"indirimYapabilir", true},
                           {"stokDisiSatis", true}}
            << QStringList{Lang::txt(QStringLiteral("aboneArama")),
                           Lang::txt(QStringLiteral("puan")),
                           Lang::txt(QStringLiteral("indirim_yapabilir"))};
    }
    void chips()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(QStringList, permissions);
        const core::ServerRecord definition = record(QStringLiteral("MarketKasiyer"), fields);
        QCOMPARE(textsOf(kasiyerPermissionChips(definition)), permissions);
        // No data row names a cash desk, depot or account, so all rows expect the same three
        // fallback texts, in the order desk, depot, account.
        QCOMPARE(textsOf(kasiyerInfoChips(definition)),
                 (QStringList{"Kasa Yok", "Depo Yok", "Hesap Yok"}));
        const core::ServerRecord named = record(
            QStringLiteral("MarketKasiyer"),
            {{"kasaAdi", "Genel Kasa"}, {"depoAdi", "Ana Depo"}, {"bankaHesapAdi", "Kuzey"}});
        QCOMPARE(textsOf(kasiyerInfoChips(named)),
                 (QStringList{"Genel Kasa", "Ana Depo", "Kuzey"}));
    }

    // Editing shows the stored bindings and flags; a binding the lists no longer offer stays
    // empty and "kaydet" does nothing until one is chosen; the update sends the stored limit and
    // stock flag and no branch.
    void editingStartsFromTheDefinition()
    {
        startProgram(Staff::admin());
        // Stays empty until update() is called, so it tells both whether something was sent and
        // what.
        std::optional<std::pair<KasiyerBindings, KasiyerFlags>> sent;
        KasiyerEkleForm::Calls calls;
        // Answers without a server. The id is taken by value, since a coroutine keeps copies of
        // such parameters for as long as it runs.
        calls.prepareEdit = [](QString) -> QCoro::Task<core::RestResult> {
            core::RestResult result = core::RestResult::ok();
            result.result = choicesReply();
            co_return result;
        };
        calls.update = [&sent](QString, KasiyerBindings bindings,
                               KasiyerFlags flags) -> QCoro::Task<core::RestResult> {
            sent = std::pair{bindings, flags};
            co_return core::RestResult::ok();
        };
        // The desk k1 and the account h1 are in choicesReply(), the depot "gone" is not. That one
        // binding must therefore come up empty while the other two are already chosen.
        const core::ServerRecord definition =
            record(QStringLiteral("MarketKasiyer"), {{"objectId", "def1"},
                                                     {"branchId", "subeMerkez"},
                                                     {"kasaId", "k1"},
                                                     {"bankAccountId", "h1"},
                                                     {"depoId", "gone"},
                                                     {"kkTahsilat", true},
                                                     {"stokDisiSatis", true},
                                                     {"indirimLimit", 15}});
        std::unique_ptr<KasiyerEkleForm> form(
            KasiyerEkleForm::editing(definition, kasiyerBranches(), calls));
        form->show();
        // The lists arrive through a coroutine, so the form stage is waited for before a drop-down
        // is read.
        QTRY_VERIFY_WITH_TIMEOUT(form->stage() == KasiyerEkleForm::Stage::form, kLimit);
        QCOMPARE(form->bindingDropDown(QStringLiteral("kasa"))->shownText(),
                 QStringLiteral("Kasa Bir"));
        QCOMPARE(form->flagBox(QStringLiteral("kkTahsilat"))->value(), true);
        QCOMPARE(form->flagBox(QStringLiteral("nakitTahsilat"))->value(), false);
        QVERIFY(!form->bindings().depoId);
        // save() is called directly, so the check covers the form's own refusal and not merely the
        // state of its button. It returns without calling update() because the depot is still
        // missing.
        QCoro::waitFor(form->save());
        QVERIFY(!sent);
        QVERIFY(
            pick(form->bindingDropDown(QStringLiteral("depo_adi")), QStringLiteral("Depo Bir")));
        QCoro::waitFor(form->save());
        QVERIFY(sent);
        QCOMPARE(sent->first.depoId.value_or(QString()), QStringLiteral("d1"));
        // The fallback -1 makes a missing limit fail the check instead of passing unnoticed.
        // Neither the limit nor the stock flag was touched in this case, so both must come from
        // the stored definition.
        QCOMPARE(sent->second.indirimLimit.value_or(-1), 15.0);
        QCOMPARE(sent->second.stokDisiSatis, true);
    }

    // A definition of a branch the user does not see starts with the branch drop-down; a
    // chosen branch opens the definition's own lists.
    void editingAnUnseenBranchAsksForOneFirst()
    {
        startProgram(Staff::admin());
        QStringList asked;
        KasiyerEkleForm::Calls calls;
        calls.prepareEdit = [&asked](QString id) -> QCoro::Task<core::RestResult> {
            asked.append(id);
            core::RestResult result = core::RestResult::ok();
            result.result = choicesReply();
            co_return result;
        };
        std::unique_ptr<KasiyerEkleForm> form(KasiyerEkleForm::editing(
            record(QStringLiteral("MarketKasiyer"), {{"objectId", "def2"}, {"branchId", "x"}}),
            kasiyerBranches(), calls));
        // No wait here: the form must be at this stage as soon as it is built, before a request is
        // made.
        QVERIFY(form->stage() == KasiyerEkleForm::Stage::branchChoice);
        QVERIFY(pick(form->branchDropDown(), QStringLiteral("Ataşehir Şube")));
        QTRY_VERIFY_WITH_TIMEOUT(form->stage() == KasiyerEkleForm::Stage::form, kLimit);
        // Exactly one preparation, asked with the definition's id and not with the chosen
        // branch's. A request before the choice would add a second entry.
        QCOMPARE(asked, QStringList{QStringLiteral("def2")});
    }

    // A failed preparation shows the server's text with a retry; the retry asks again and the
    // form follows. "kaydet" stays disabled until then and while a save runs, so a second tap
    // sends nothing.
    void failedPreparationOffersRetryAndSavingDisablesSave()
    {
        startProgram(Staff::admin());
        int prepared = 0;
        int created = 0;
        // Lets the case decide when the save ends. The function inside is empty until create() has
        // started and filled it; the shared pointer keeps it alive for both the coroutine and the
        // case.
        auto release = std::make_shared<std::function<void()>>();
        KasiyerEkleForm::Calls calls;
        calls.prepare = [&prepared](std::optional<QString>) -> QCoro::Task<core::RestResult> {
            // The first call fails and later ones succeed, so the count also tells whether the
            // retry really asked again.
            if (++prepared == 1)
                co_return core::RestResult::failure(QStringLiteral("Şube bulunamadı."));
            core::RestResult result = core::RestResult::ok();
            result.result = choicesReply();
            co_return result;
        };
        calls.create = [&created, release](QString, std::optional<QString>, KasiyerBindings,
                                           KasiyerFlags) -> QCoro::Task<core::RestResult> {
            ++created;
            // The timer lives in the suspended coroutine, and the function stored in release
            // refers to it. Calling release is therefore valid only while this save waits at
            // co_await.
            QTimer timer;
            timer.setSingleShot(true);
            *release = [&timer] { timer.start(0); };
            // The save hangs here until release starts the timer. The timeout then comes from the
            // event loop, so the coroutine resumes there and not inside the call to release.
            co_await qCoro(&timer, &QTimer::timeout);
            co_return core::RestResult::failure(QStringLiteral("Reddedildi."));
        };
        auto *form = show(new KasiyerEkleForm(record(QStringLiteral("_User"), {{"objectId", "u9"}}),
                                              kasiyerBranches(), calls));
        // Choosing the branch is what starts the preparation, and this first one is refused.
        QVERIFY(pick(form->branchDropDown(), QStringLiteral("Ataşehir Şube")));
        QTRY_VERIFY_WITH_TIMEOUT(form->stage() == KasiyerEkleForm::Stage::failed, kLimit);
        QVERIFY(form->failurePage()->isVisible());
        QVERIFY(!form->saveButton()->isEnabled());
        const QList<QLabel *> labels = form->failurePage()->findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel *label) {
            return label->text().contains(QStringLiteral("Şube bulunamadı."));
        }));
        auto *retry =
            form->failurePage()->findChild<widget::SButton *>(QStringLiteral("kasiyerRetry"));
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(form->stage() == KasiyerEkleForm::Stage::form, kLimit);
        // Once for the branch choice and once for the retry; a further call would mean that the
        // form asks by itself.
        QCOMPARE(prepared, 2);
        QVERIFY(form->saveButton()->isEnabled());

        // All three bindings are chosen, so the save gets past the form's own check and reaches
        // create().
        QVERIFY(pick(form->bindingDropDown(QStringLiteral("kasa")), QStringLiteral("Kasa Bir")));
        QVERIFY(
            pick(form->bindingDropDown(QStringLiteral("hesap_adi")), QStringLiteral("Hesap Bir")));
        QVERIFY(
            pick(form->bindingDropDown(QStringLiteral("depo_adi")), QStringLiteral("Depo Bir")));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(form->stage() == KasiyerEkleForm::Stage::saving, kLimit);
        QVERIFY(!form->saveButton()->isEnabled());
        // Two more attempts while the first save hangs: a click on the disabled button and a
        // direct save(). The direct one has to return without waiting for the first, because
        // release is called further down and the case would otherwise stand still here.
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QCoro::waitFor(form->save());
        QCOMPARE(created, 1);
        QTRY_VERIFY_WITH_TIMEOUT(static_cast<bool>(*release), kLimit);
        (*release)();
        // The refused save leads back to the form stage with the chosen bindings intact and the
        // button enabled, so the user can try again without filling the form anew.
        QTRY_VERIFY_WITH_TIMEOUT(form->stage() == KasiyerEkleForm::Stage::form, kLimit);
        QCOMPARE(form->bindings().kasaId.value_or(QString()), QStringLiteral("k1"));
        QVERIFY(form->saveButton()->isEnabled());
    }

    // As an administrator new to the page would: define a cashier for a staff user, edit it,
    // delete it; the list, the till's start-up and the user's role record follow the server.
    void defineEditAndDeleteACashier()
    {
        startProgram(Staff::admin());
        auto *page = show(new MarketKasiyerler);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        // Counts are compared with this value and not with fixed numbers, because the server is
        // shared with the other cases. The deletion at the end brings the count back to it.
        const qsizetype before = page->definitions().size();
        QVERIFY(before >= 2);
        QVERIFY(!page->emptyLabel()->isVisible());

        const core::ServerRecord zeynep =
            record(QStringLiteral("_User"), {{"objectId", "userSube01"}, {"uname", "Zeynep Kara"}});
        // create() does not finish until its dialog is closed. It is kept here, the case fills in
        // the form, and the result is awaited after the click on save; waiting for it at once
        // would block with nobody to answer the dialog.
        QCoro::Task<> creating = page->create(zeynep);
        KasiyerEkleForm *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = openForm()) != nullptr, kLimit);
        QVERIFY(pick(form->branchDropDown(), QStringLiteral("Ataşehir Şube")));
        QTRY_VERIFY_WITH_TIMEOUT(form->stage() == KasiyerEkleForm::Stage::form, kLimit);
        QVERIFY(pick(form->bindingDropDown(QStringLiteral("kasa")), QStringLiteral("Genel Kasa")));
        QVERIFY(pick(form->bindingDropDown(QStringLiteral("hesap_adi")),
                     QStringLiteral("Kuzey POS Hesabı")));
        QVERIFY(pick(form->bindingDropDown(QStringLiteral("depo_adi")),
                     QStringLiteral("Ataşehir Kafe Deposu")));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QCoro::waitFor(std::move(creating));
        // Polled, because the list may still be loading when create() returns.
        QTRY_COMPARE_WITH_TIMEOUT(page->definitions().size(), before + 1, kLimit);
        KasiyerCard *card = nullptr;
        for (KasiyerCard *shown : page->cards()) {
            if (shown->objectName() == QStringLiteral("kasiyerCard_userSube01"))
                card = shown;
        }
        QVERIFY(card);
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("kasiyerName"))->text(),
                 QStringLiteral("Zeynep Kara"));
        // Her seeded definitions (Kadıköy and Bostancı) and the new one, in one card.
        QCOMPARE(card->blocks().size(), 3);
        // The server chooses the new definition's id, so it is found by exclusion: the block's
        // name without its "kasiyerBlock_" prefix is the id, and the one that is neither of the
        // two seeded ids is new. For example, "kasiyerBlock_kasiyerSubeMerkez" yields
        // "kasiyerSubeMerkez" and is passed over.
        QString id;
        QWidget *created = nullptr;
        for (QWidget *block : card->blocks()) {
            const QString blockId = block->objectName().mid(QStringLiteral("kasiyerBlock_").size());
            if (blockId != QLatin1String("kasiyerSubeMerkez") &&
                blockId != QLatin1String("kasiyerSubeBostnc")) {
                id = blockId;
                created = block;
            }
        }
        QVERIFY(created);
        // Asked from the server and not read from the page, so this shows that the definition was
        // stored and reaches the till.
        QVERIFY(!byId(startupKasiyer(), id).isEmpty());

        // Edit: the stored bindings are chosen; clearing a flag is saved.
        QTest::mouseClick(created->findChild<QWidget *>("kasiyerEdit"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT((form = openForm()) != nullptr, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(form->stage() == KasiyerEkleForm::Stage::form, kLimit);
        QVERIFY(form->isEditing());
        QCOMPARE(form->bindingDropDown(QStringLiteral("kasa"))->shownText(),
                 QStringLiteral("Genel Kasa"));
        // A click toggles the box. The flag was on in the new definition, so this turns it off,
        // which is what the start-up reply must show below.
        form->flagBox(QStringLiteral("nakitTahsilat"))->box()->click();
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(visible<core::FramedDialog>() == nullptr, kLimit);
        // Each poll sends a new request. toBool(true) turns a missing entry or flag into true, so
        // nothing but a stored false ends the wait.
        QTRY_COMPARE_WITH_TIMEOUT(
            byId(startupKasiyer(), id).value(QStringLiteral("nakitTahsilat")).toBool(true), false,
            kLimit);

        // Delete: "no" sends nothing; "yes" deletes.
        const auto pressDelete = [&] {
            for (KasiyerCard *shown : page->cards()) {
                for (QWidget *block : shown->blocks()) {
                    if (block->objectName().endsWith(id))
                        QTest::mouseClick(block->findChild<QWidget *>("kasiyerDelete"),
                                          Qt::LeftButton);
                }
            }
        };
        pressDelete();
        widget::ConfirmDialog *confirm = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((confirm = visible<widget::ConfirmDialog>()) != nullptr, kLimit);
        confirm->cancelButton()->click();
        // Refusing must not reload the list, so the page is watched for a short while; the server
        // is then asked whether the definition is still there.
        QVERIFY(expectNothingFor(50ms, [&] { return page->isLoading(); }));
        QVERIFY(!byId(startupKasiyer(), id).isEmpty());
        // The refused dialog must be gone before the second press, or the lookup below could
        // return it in place of the new one.
        QTRY_VERIFY_WITH_TIMEOUT(visible<widget::ConfirmDialog>() == nullptr, kLimit);
        pressDelete();
        QTRY_VERIFY_WITH_TIMEOUT((confirm = visible<widget::ConfirmDialog>()) != nullptr, kLimit);
        confirm->confirmButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(page->definitions().size(), before, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        QVERIFY(byId(startupKasiyer(), id).isEmpty());
        // The cards of the lists before it are gone; only the shown ones remain.
        QTRY_COMPARE_WITH_TIMEOUT(page->findChildren<KasiyerCard *>().size(), page->cards().size(),
                                  kLimit);
    }

    // A failed first load shows the error with a retry instead of an empty list.
    void failedListOffersRetry()
    {
        startProgram(Staff::admin());
        int asked = 0;
        // Replaces the list request: the first answer is a failure, later ones are a success
        // without a result, which the page shows as an empty list.
        MarketKasiyerler::Calls calls;
        calls.list = [&asked]() -> QCoro::Task<core::RestResult> {
            if (++asked == 1)
                co_return core::RestResult::failure(QStringLiteral("Sunucu hatası."));
            co_return core::RestResult::ok();
        };
        auto *page = show(new MarketKasiyerler(calls));
        QTRY_VERIFY_WITH_TIMEOUT(page->errorView() && page->errorView()->isVisible(), kLimit);
        // A failed load must not look like a shop without cashiers, so the text for the empty list
        // stays hidden beside the error.
        QVERIFY(!page->emptyLabel()->isVisible());
        QVERIFY(testsupport::saveLaidOut(page, QStringLiteral("kasiyerler-hata")));
        auto *retry =
            page->errorView()->findChild<widget::SButton *>(QStringLiteral("kasiyerlerRetry"));
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(page->emptyLabel()->isVisible(), kLimit);
        // One request for opening the page and one for the retry.
        QCOMPARE(asked, 2);
        QVERIFY(testsupport::saveLaidOut(page, QStringLiteral("kasiyerler-bos")));
    }

    // The role page: nothing for a user who is neither administrator nor cashier; the warning
    // and the button without definitions; one block per definition; a delete asks the editor
    // to read the user again.
    void rolePageFollowsTheRecord()
    {
        startProgram(Staff::admin());
        const auto user = [](QJsonObject fields) {
            return record(QStringLiteral("_User"), fields);
        };
        {
            // The page is built but never shown, so the checks look at which widgets exist, not at
            // their visibility. For this user there must be no child widget at any depth.
            KasiyerRoleFix page(user({{"objectId", "u1"}}));
            QVERIFY(!page.defineButton());
            QVERIFY(page.findChildren<QWidget *>().isEmpty());
        }
        {
            // An administrator without definitions gets the warning and the button, but no card.
            KasiyerRoleFix page(user({{"objectId", "u1"}, {"isAdmin", true}}));
            QVERIFY(page.defineButton());
            QVERIFY(page.warning());
            QVERIFY(!page.card());
        }
        int refreshed = 0;
        QStringList deleted;
        // The second definition has no subeAdi, so its block must show the fallback branch text
        // checked below.
        const QJsonArray list{
            QJsonObject{{"__className", "MarketKasiyer"},
                        {"objectId", "a"},
                        {"userId", "u1"},
                        {"subeAdi", "Kadıköy"}},
            QJsonObject{{"__className", "MarketKasiyer"}, {"objectId", "b"}, {"userId", "u1"}},
        };
        // The delete call and the refresh are replaced with ones that record what they were asked.
        // The page itself receives its definitions inside the user record.
        auto *page = show(new KasiyerRoleFix(
            user({{"objectId", "u1"}, {"isCashier", true}, {"kasiyerSubeleri", list}}), {},
            [&deleted](QString id) -> QCoro::Task<core::RestResult> {
                deleted.append(id);
                co_return core::RestResult::ok();
            },
            [&refreshed](QWidget *) { ++refreshed; }));
        QVERIFY(!page->warning());
        QVERIFY(page->card());
        QCOMPARE(page->card()->blocks().size(), 2);
        QCOMPARE(page->card()->blocks().at(1)->findChild<QLabel *>("kasiyerBranchName")->text(),
                 QStringLiteral("Şube Belirtilmemiş"));
        // The second block is pressed, so the recorded id "b" proves that a block deletes its own
        // definition and not simply the first.
        QTest::mouseClick(page->card()->blocks().at(1)->findChild<QWidget *>("kasiyerDelete"),
                          Qt::LeftButton);
        widget::ConfirmDialog *confirm = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((confirm = visible<widget::ConfirmDialog>()) != nullptr, kLimit);
        confirm->confirmButton()->click();
        // The refresh comes after the confirmed delete and must happen exactly once.
        QTRY_COMPARE_WITH_TIMEOUT(refreshed, 1, kLimit);
        QCOMPARE(deleted, QStringList{QStringLiteral("b")});
        QVERIFY(!page->isLoading());
        // A definition without a user keeps the warning away but shows no block.
        KasiyerRoleFix orphan(
            user({{"objectId", "u1"},
                  {"isAdmin", true},
                  {"kasiyerSubeleri",
                   QJsonArray{QJsonObject{{"__className", "MarketKasiyer"}, {"objectId", "c"}}}}}));
        QVERIFY(!orphan.warning());
        QVERIFY(!orphan.card());
    }

    // The list and the editor fit a laptop and a narrow window, also in Arabic.
    void layout_data() { testsupport::addScreenRowsInBothModes(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        QFETCH(bool, dark);
        // Declared before the program starts, so the texts are made in this language; it is given
        // back when the case returns, before cleanup() takes the window down.
        const testsupport::LanguageScope scope(language);
        startProgram(Staff::admin(), {}, dark);
        auto *page = show(new MarketKasiyerler, size);
        // Positions are measured below, so the window must be on screen and laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(page));
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        QVERIFY(!page->cards().isEmpty());
        // Every card centred in the list's viewport, none under its scroll bar.
        QVERIFY(testsupport::laidOut(page));
        const QWidget *viewport = page->listPage()->listView()->viewport();
        for (KasiyerCard *card : page->cards()) {
            QVERIFY(card->width() <= size.width());
            // The card's position is converted to the viewport's coordinates, since it sits deeper
            // in the widget tree and its own position is relative to its parent.
            const QRect shown(card->mapTo(viewport, QPoint()), card->size());
            // QRect::right() is the last column inside the rectangle, hence the - 1. In a viewport
            // 1000 wide, a card 600 wide at 200 has right() = 799, so both gaps are 200. Measured
            // against the viewport, a scroll bar's width does not count as free space.
            QCOMPARE(viewport->width() - 1 - shown.right(), shown.left());
        }
        const QString renders = testsupport::renderDir();
        // Size, language and mode go into the name so that data rows do not overwrite one
        // another's pictures. Light mode adds nothing and dark mode adds "-dark".
        const QString tag = QStringLiteral("%1x%2-%3%4")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(language, dark ? QStringLiteral("-dark") : QString());
        if (!renders.isEmpty()) {
            page->grab().save(renders + QStringLiteral("/kasiyerler-") + tag + ".png");
        }
        // Opens the editor on the first definition shown, which is why the list was checked for
        // being non-empty above.
        QTest::mouseClick(
            page->cards().constFirst()->blocks().constFirst()->findChild<QWidget *>("kasiyerEdit"),
            Qt::LeftButton);
        KasiyerEkleForm *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = openForm()) != nullptr, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(form->stage() == KasiyerEkleForm::Stage::form, kLimit);
        // The dialog is grabbed by itself, apart from the page's picture. It is still open when
        // the case ends, and cleanup() closes it.
        if (!renders.isEmpty())
            visible<core::FramedDialog>()->grab().save(
                renders + QStringLiteral("/kasiyer-duzenle-") + tag + ".png");
    }
};

QTEST_MAIN(TstMarketKasiyerler)
#include "tst_market_kasiyerler.moc"
