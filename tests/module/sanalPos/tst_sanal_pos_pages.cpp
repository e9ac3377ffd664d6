// The virtual POS pages as a user meets them. The POS account forms never hold a stored secret
// and send one only when it was typed again; the update form's failed bank account load shows
// why with a retry. The link creation page refuses an unreadable amount beside its field and
// sends the end of the picked day. Over the stand-in, as a new user would: a POS account is
// defined, a link made for a member with one POS account and copied, the test control pays it
// and it moves to the completed list, a waiting link is cancelled, and a holder of the
// statement's key runs it. Screens at 1366×768 and 700×900, and once in Arabic.

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/sanalPos/public/sanal_pos_lists.h"
#include "module/sanalPos/view/link/odeme_link_olustur.h"
#include "module/sanalPos/view/list/odeme_link_listeleri.h"
#include "module/sanalPos/view/pos/sanal_pos_form.h"
#include "module/sanalPos/view/report/sanal_pos_raporlari.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "report/model/report_row_model.h"
#include "report/page/core_auto_report_page.h"
#include "report/view/report_table_view.h"
#include "standin/record_store.h"
#include "support/language_scope.h"
#include "support/log_capture.h"
#include "support/render.h"
#include "support/report_window.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"
#include "support/test_app.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace sanalPos;
using recordlist::RecordListPage;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

// Milliseconds given to the QTRY waits. They return as soon as their condition holds, so the full
// time is spent just on a failure.
constexpr int kLimit = 8000;

// Wraps a ready result as the task the pages' calls must return. The result is taken by value, so
// the coroutine keeps its own copy and does not depend on the caller's temporary. It awaits
// nothing and therefore finishes within the call.
QCoro::Task<core::RestResult> reply(core::RestResult result)
{
    co_return result;
}

// A successful answer carrying the given records. An empty array would still be a success, unlike
// the failure results other tests pass to reply().
core::RestResult listOf(const QJsonArray &records)
{
    core::RestResult r = core::RestResult::ok();
    r.results = records;
    return r;
}

// The record the update form is opened with. It carries a merchantPassword on purpose of the check
// that the form neither shows nor sends it; it has no secureToken. bankAccountId "hesap1" must
// match an account offered by the test's bankAccounts call for the form to count as complete.
const QJsonObject kStored{{"__className", "SanalPosHesap"},
                          {"objectId", "pos1"},
                          {"name", "Ana POS"},
                          {"branchId", "subeMerkez"},
                          {"merchant", "1001"},
                          {"merchantUser", "api"},
                          {"merchantPassword", "stored-secret"},
                          {"bankAccountId", "hesap1"}};

// The id is read as Latin-1 and the name as UTF-8, because names such as "Ayşe Yılmaz" hold
// letters that Latin-1 would garble.
core::ServerRecord member(const char *id, const char *name)
{
    return core::ServerRecord(QStringLiteral("_User"),
                              {{QStringLiteral("objectId"), QLatin1String(id)},
                               {QStringLiteral("uname"), QString::fromUtf8(name)}});
}

} // namespace

// One TestApp serves the whole class; a test signs in on it and cleanup() resets it. Pages are
// shown through host() or push(), which build a window around a navigator, and are driven by their
// own methods or by mouse clicks.
class TestSanalPosPages : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Owns the navigator, its child widget. Resetting the window destroys the navigator as well,
    // so m_navigator and page pointers taken from the old window must not be used until host() has
    // run again.
    std::unique_ptr<QWidget> m_window;
    core::Navigator *m_navigator = nullptr;

    // Shows root as the bottom page of a new navigator in a new window, replacing the previous
    // window. The depth is then 1, the value newUserEndToEnd() waits for when a pushed form should
    // have closed.
    void host(QWidget *root, QSize size = {1366, 768})
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_navigator = new core::Navigator(root, m_window.get());
        layout->addWidget(m_navigator);
        // Makes this navigator the application-wide one, so code that asks for the root navigator
        // reaches the window under test. cleanup() clears it again.
        core::Navigator::setRoot(m_navigator);
        m_window->show();
    }
    // Puts the page above an empty root, so it has something to return to if it closes itself. The
    // pointer handed back is for convenience: the page belongs to the navigator and lasts no
    // longer than the window.
    template <typename W> W *push(W *page)
    {
        host(new QWidget);
        (void)m_navigator->push(page);
        return page;
    }
    // Renders the current window at the wide and the narrow size under one name.
    void render(const QString &name)
    {
        for (const QSize size : {QSize(1366, 768), QSize(700, 900)})
            testsupport::renderAt(*m_window, name, size);
        // The narrow size comes last in the loop, so the wide one is set again for the clicks and
        // checks that follow a render.
        m_window->resize(1366, 768);
    }
    // Clicks an action that the list exposes as a rectangle and not as a widget of its own. The
    // caller's function turns a row number into that rectangle, so the same helper serves the
    // copy, open and cancel areas.
    void pressArea(RecordListPage *list, const QString &id,
                   const std::function<QRect(RecordListPage &, int)> &which)
    {
        QTRY_VERIFY_WITH_TIMEOUT(list->notifier().isLoaded(), kLimit);
        // -1 means the id was not found. The loop has no break, so with a repeated id the last
        // matching row would be pressed.
        int row = -1;
        for (int i = 0; i < list->model()->rowCount(); ++i) {
            if (recordlist::idOf(list->model()
                                     ->index(i, 0)
                                     .data(recordlist::RecordListModel::RecordRole)
                                     .toJsonObject()) == id)
                row = i;
        }
        QVERIFY(row >= 0);
        // Scrolling comes before asking for the area: the rectangle is in viewport coordinates and
        // moves with the scroll position. For a row outside the visible part the click would miss
        // the viewport.
        list->listView()->scrollTo(list->model()->index(row, 0));
        const QRect area = which(*list, row);
        // A null rectangle is how the list says that the action is not offered on this row.
        QVERIFY(!area.isNull());
        QTest::mouseClick(list->listView()->viewport(), Qt::LeftButton, {}, area.center());
    }

private slots:
    // QtTest runs this after each test function and data row, failed ones included. The global
    // navigator is cleared before the window that holds it is destroyed, and the application is
    // reset last, when no page is left that could use it.
    void cleanup()
    {
        core::Navigator::setRoot(nullptr);
        m_window.reset();
        m_navigator = nullptr;
        m_app.reset();
    }

    // The update form shows no stored secret, masks both, and sends one only when typed.
    void updateFormNeverHoldsSecrets()
    {
        QVERIFY(m_app.signIn(Staff::admin()));
        QList<core::OrderedJsonObject> sent;
        PosFormCalls calls;
        calls.bankAccounts = [] {
            return reply(listOf({QJsonObject{{"__className", "BankaHesap"},
                                             {"objectId", "hesap1"},
                                             {"accountName", "Ana Hesap"}}}));
        };
        // Records the body and answers with a refusal, so the same form can be saved a second time
        // below with a token typed in.
        calls.update = [&sent](QString, core::OrderedJsonObject body) {
            sent.append(body);
            return reply(core::RestResult::failure(QStringLiteral("Reddedildi")));
        };
        calls.branches = [] {
            return QList<core::ServerRecord>{core::ServerRecord(
                QStringLiteral("Sube"),
                {{"objectId", "subeMerkez"}, {"branchName", "Kadıköy Merkez Şube"}})};
        };
        auto *form = push(new SanalPosGuncelle(kStored, calls));
        // The bank accounts load asynchronously; until that ends the form is busy and its choices
        // are not settled.
        QTRY_VERIFY_WITH_TIMEOUT(!form->isBusy(), kLimit);
        QCOMPARE(form->name()->text(), QStringLiteral("Ana POS"));
        // The record does hold "stored-secret", so an empty field here shows that the form dropped
        // it and not that there was nothing to show.
        QCOMPARE(form->merchantPassword()->text(), QString());
        QCOMPARE(form->secureToken()->text(), QString());
        for (const char *name : {"sanalPosMerchantPassword", "sanalPosSecureKey"})
            QCOMPARE(
                form->findChild<widget::STextInput *>(QLatin1String(name))->lineEdit()->echoMode(),
                QLineEdit::Password);
        // Nothing is missing because both stored ids match an offered record: "subeMerkez" among
        // the branches and "hesap1" among the bank accounts.
        QVERIFY(form->missingChoice().isEmpty());
        {
            // A QCoro task starts when it is called and runs on after its task object is gone, so
            // the short scope does not cancel the save. The wait below picks up its effect.
            QCoro::Task<> saving = form->save();
        }
        QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 1, kLimit);
        // The key itself must be absent. An empty string in its place would be a value sent to the
        // server, not the lack of a change.
        QVERIFY(!sent[0].contains(QStringLiteral("merchantPassword")));
        QVERIFY(!sent[0].contains(QStringLiteral("secureToken")));
        // Searches the whole serialised body, so the secret cannot slip through under another key
        // either.
        QVERIFY(!sent[0].toJson().contains("stored-secret"));
        // The refusal has to be handled before the next save, since the form is still busy with
        // the first one until then.
        QTRY_VERIFY_WITH_TIMEOUT(!form->isBusy(), kLimit);
        // The spaces around the token are part of the test: " yeni-anahtar " must go out as
        // "yeni-anahtar".
        form->secureToken()->setText(QStringLiteral(" yeni-anahtar "));
        {
            QCoro::Task<> saving = form->save();
        }
        QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 2, kLimit);
        QCOMPARE(sent[1].value(QStringLiteral("secureToken")).toString(),
                 QStringLiteral("yeni-anahtar"));
        // The two secrets are decided separately: typing the token does not bring the untouched
        // password along.
        QVERIFY(!sent[1].contains(QStringLiteral("merchantPassword")));
        render(QStringLiteral("sanalpos-guncelle"));
    }

    // A failed bank account load shows why with a retry; a record without a bank account waits
    // for one and says so.
    void updateFormLoadFails()
    {
        QVERIFY(m_app.signIn(Staff::admin()));
        // The bankAccounts call captures this variable by reference, so assigning a new result
        // later changes what the next load gets without building another form.
        core::RestResult offered =
            core::RestResult::failure(QStringLiteral("Sunucuya ulaşılamadı"));
        PosFormCalls calls;
        calls.branches = [] {
            return QList<core::ServerRecord>{core::ServerRecord(
                QStringLiteral("Sube"), {{"objectId", "subeMerkez"}, {"branchName", "Merkez"}})};
        };
        calls.bankAccounts = [&offered] { return reply(offered); };
        QJsonObject record = kStored;
        // With no stored id the form cannot select an account by itself, even once the list has
        // loaded.
        record.remove("bankAccountId");
        auto *form = push(new SanalPosGuncelle(record, calls));
        // The pointer is tested first because the form has an error view just while a load has
        // failed.
        QTRY_VERIFY_WITH_TIMEOUT(form->errorView() && form->errorView()->isVisible(), kLimit);
        // Must be assigned before the click, because the retry asks bankAccounts again and reads
        // whatever is offered at that moment.
        offered = listOf({QJsonObject{
            {"__className", "BankaHesap"}, {"objectId", "hesap1"}, {"accountName", "Ana Hesap"}}});
        auto *retry = form->errorView()->findChild<widget::SButton *>();
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        // A successful retry removes the error view altogether; errorView() is then null rather
        // than pointing at a hidden widget.
        QTRY_VERIFY_WITH_TIMEOUT(!form->isBusy() && !form->errorView(), kLimit);
        // missingChoice() gives a language key, not the displayed text. It names the bank account
        // since the branch is already matched by "subeMerkez".
        QCOMPARE(form->missingChoice(), QStringLiteral("banka_hesabi_secin"));
        form->chooseBankAccount(QStringLiteral("hesap1"));
        QVERIFY(form->missingChoice().isEmpty());
    }

    // "abc" never goes out as 0; an untouched expiry is the end of today.
    void linkCreationAmountAndExpiry()
    {
        QVERIFY(m_app.signIn(Staff::admin()));
        QList<QJsonObject> sent;
        LinkOlusturCalls calls;
        // Answers the page's preparation request with a single POS account, whichever member it is
        // asked for. The test never chooses a POS, so the page must take this one by itself.
        calls.hazirlik = [](QString) {
            core::RestResult r = core::RestResult::ok();
            r.result =
                QJsonObject{{"poslar", QJsonArray{QJsonObject{{"__className", "SanalPosHesap"},
                                                              {"objectId", "posKdk1"},
                                                              {"name", "Demo POS"}}}}};
            return reply(r);
        };
        // The idempotency key arrives as a separate argument. It is folded into the recorded body
        // so that one list holds everything a request carried. The refusal keeps the page open for
        // the checks and the render.
        calls.olustur = [&sent](core::OrderedJsonObject body, QString key) {
            QJsonObject json = body.toObject();
            json.insert("idempotencyKey", key);
            sent.append(json);
            return reply(core::RestResult::failure(QStringLiteral("Reddedildi")));
        };
        // Replaces the address dialog by a coroutine that ends at once, so nothing could wait for
        // a user.
        calls.showAddress = [](QWidget *, QString) -> QCoro::Task<> { co_return; };
        auto *page = push(new OdemeLinkOlustur(calls));
        page->chooseMember(member("musteri005", "Ayşe Yılmaz"));
        // pos() stays null until the preparation has answered, and create() needs it, so both
        // conditions are awaited.
        QTRY_VERIFY_WITH_TIMEOUT(!page->isBusy() && page->pos(), kLimit);
        page->amount()->setText(QStringLiteral("abc"));
        page->statementName()->setText(QStringLiteral("Aidat"));
        {
            QCoro::Task<> creating = page->create();
        }
        // There is no wait here: the amount is refused before create() gives control back, so the
        // error is already set and no request has been recorded.
        QVERIFY(!page->amountError().isEmpty());
        QVERIFY(sent.isEmpty());
        // Turkish notation: the dot groups thousands and the comma starts the decimals, so the
        // text is read as 1250.5.
        page->amount()->setText(QStringLiteral("1.250,50"));
        {
            QCoro::Task<> creating = page->create();
        }
        QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 1, kLimit);
        // The error of the first attempt must be gone after a readable amount, otherwise it would
        // stand beside a value that was accepted.
        QVERIFY(page->amountError().isEmpty());
        QCOMPARE(sent[0].value("amount").toDouble(), 1250.5);
        // The key's value is not predictable for the test, so its presence is what gets checked.
        QVERIFY(!sent[0].value("idempotencyKey").toString().isEmpty());
        // The expected text uses the local date, has no zone suffix and ends in the last
        // millisecond of the day. A UTC date could name the neighbouring day around midnight.
        QCOMPARE(sent[0].value("expiryDate").toString(),
                 QDate::currentDate().toString(Qt::ISODate) + QStringLiteral("T23:59:59.999"));
        QTRY_VERIFY_WITH_TIMEOUT(!page->isBusy(), kLimit);
        render(QStringLiteral("sanalpos-link-olustur"));
    }

    // The card's "Kopyala" and "Aç" hand over the encoded address; a token with "/" and "?" stays
    // one segment. The completed list offers no cancel.
    void cardActionsHandOverTheAddress()
    {
        QVERIFY(m_app.signIn(Staff::admin()));
        // The base address ends in a slash while the expected address has a single slash before
        // "100200", so joining the two must not double it.
        qputenv("STRAVON_PAYMENT_LINK_BASE_URL", "https://pay.example.test/api/");
        QList<QUrl> opened;
        // Collects the addresses instead of starting a browser; returning true reports them as
        // opened.
        widget::UrlLauncher::setHandler([&opened](const QUrl &url) {
            opened.append(url);
            return true;
        });
        // The token is chosen for its reserved characters: unencoded, "/" would split it into two
        // path segments and "?" would begin a query. Encoded, "a/b?c" becomes "a%2Fb%3Fc".
        const QJsonObject link{{"__className", "SanalPosOdemeLinki"},
                               {"objectId", "l1"},
                               {"userId", "musteri005"},
                               {"publicToken", "a/b?c"},
                               {"uname", "Ayşe Yılmaz"},
                               {"name", "Aidat"},
                               {"amount", 1000},
                               {"odenen", 1200}};
        // The list function copies the record, so these calls can be handed to several lists in
        // turn.
        const recordlist::Calls calls{
            .list = [link] { return reply(listOf({link})); },
            .remove = [](QString) { return reply(core::RestResult::ok()); }};
        for (const OdemeLinkListesi liste :
             {OdemeLinkListesi::aktif, OdemeLinkListesi::tamamlanan}) {
            // A completed link is not cancelled: that list has no cancel call to stand in for.
            auto *list = createOdemeLinkleri(liste, liste == OdemeLinkListesi::aktif
                                                        ? calls
                                                        : recordlist::Calls{.list = calls.list});
            host(list);
            QTRY_VERIFY_WITH_TIMEOUT(list->notifier().isLoaded(), kLimit);
            // Compares in both directions: the waiting list must offer the cancel area and the
            // completed list must not.
            QCOMPARE(list->deleteArea(0).isNull(), liste == OdemeLinkListesi::tamamlanan);
            const QString address = QStringLiteral(
                "https://pay.example.test/api/100200/sanalpos/link/odeme/musteri005/a%2Fb%3Fc");
            pressArea(list, QStringLiteral("l1"), [](RecordListPage &page, int row) {
                return page.actionArea(row, linkAction(page, LinkAction::copy));
            });
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::clipboard()->text(), address, kLimit);
            pressArea(list, QStringLiteral("l1"), [](RecordListPage &page, int row) {
                return page.actionArea(row, linkAction(page, LinkAction::open));
            });
            // opened is kept across the two rounds, so the expected size is 1 after the waiting
            // list and 2 after the completed one.
            QTRY_COMPARE_WITH_TIMEOUT(opened.size(), liste == OdemeLinkListesi::aktif ? 1 : 2,
                                      kLimit);
            // Compared in fully encoded form, so that the percent escapes are seen as they would
            // go out.
            QCOMPARE(opened.last().toString(QUrl::FullyEncoded), address);
            // Without clearing, the second round could pass on the text copied in the first, as
            // both lists yield the same address.
            QApplication::clipboard()->clear();
            m_window.reset();
        }
        // Without a payment page address "Kopyala" tells so in the user's words, looked up once
        // as the key it is (the text itself was looked up as a key and logged as missing).
        qunsetenv("STRAVON_PAYMENT_LINK_BASE_URL");
        {
            // The capture covers just this block, so the search for "missing key" concerns this
            // list and its message, not what the lists before it logged.
            const testsupport::LogCapture log;
            auto *list = createOdemeLinkleri(OdemeLinkListesi::aktif, calls);
            host(list);
            pressArea(list, QStringLiteral("l1"), [](RecordListPage &page, int row) {
                return page.actionArea(row, linkAction(page, LinkAction::copy));
            });
            QTRY_VERIFY_WITH_TIMEOUT(testsupport::toastTexts(list).contains(
                                         core::Lang::txt(QStringLiteral("odeme_linki_adresi_yok"))),
                                     kLimit);
            QVERIFY(QApplication::clipboard()->text().isEmpty());
            QVERIFY2(!log.contains(QStringLiteral("missing key")),
                     qPrintable(log.lines().join(u'\n')));
            m_window.reset();
        }
        // The handler refers to the local variable opened, which ends with this test, so the
        // handler is taken out first.
        widget::UrlLauncher::reset();
    }

    // On the invalid list an expired link keeps its cancel and address actions, a cancelled one
    // reads as cancelled and offers none of them: pressing where they would be does nothing.
    void cancelledLinkOffersNoActions()
    {
        QVERIFY(m_app.signIn(Staff::admin()));
        qputenv("STRAVON_PAYMENT_LINK_BASE_URL", "https://pay.example.test/api/");
        QList<QUrl> opened;
        widget::UrlLauncher::setHandler([&opened](const QUrl &url) {
            opened.append(url);
            return true;
        });
        // One day in the past, in UTC, so the link has expired whatever the local time zone is.
        const QString past = QDateTime::currentDateTimeUtc().addDays(-1).toString(Qt::ISODate);
        const QJsonObject expired{{"__className", "SanalPosOdemeLinki"},
                                  {"objectId", "l1"},
                                  {"userId", "musteri005"},
                                  {"publicToken", "t1"},
                                  {"uname", "Ayşe Yılmaz"},
                                  {"amount", 1000},
                                  {"odenen", 0},
                                  {"expiryDate", past}};
        // The cancelled link is a copy with a different id, an expiry three days ahead and "iptal"
        // set. It is invalid through the cancellation alone, since its date is still good.
        QJsonObject cancelled = expired;
        cancelled.insert("objectId", "l2");
        cancelled.insert("expiryDate",
                         QDateTime::currentDateTimeUtc().addDays(3).toString(Qt::ISODate));
        cancelled.insert("iptal", true);
        // Counts calls to remove, so the test can tell that nothing tried to cancel the link that
        // is already cancelled.
        int cancels = 0;
        auto *list = createOdemeLinkleri(OdemeLinkListesi::gecersiz,
                                         {.list =
                                              [expired, cancelled] {
                                                  return reply(listOf({expired, cancelled}));
                                              },
                                          .remove =
                                              [&cancels](QString) {
                                                  ++cancels;
                                                  return reply(core::RestResult::ok());
                                              }});
        host(list);
        QTRY_VERIFY_WITH_TIMEOUT(list->notifier().isLoaded(), kLimit);
        // Row 0 is the expired link and row 1 the cancelled one, in the order the list call
        // returns them.
        QVERIFY(!list->deleteArea(0).isNull());
        QVERIFY(!list->actionArea(0, linkAction(*list, LinkAction::copy)).isNull());
        QVERIFY(list->deleteArea(1).isNull());
        QVERIFY(list->actionArea(1, linkAction(*list, LinkAction::copy)).isNull());
        QVERIFY(list->actionArea(1, linkAction(*list, LinkAction::open)).isNull());
        // Asks for the card's layout without painting it, so the badge, address and chips can be
        // checked directly. The rectangle gives a width of 800; its height is 0.
        const LinkCardParts parts =
            linkCardParts(cancelled, QRect(0, 0, 800, 0), Qt::LeftToRight, true,
                          QApplication::font(), QDateTime::currentDateTime());
        QCOMPARE(parts.badgeText, core::Lang::txt(QStringLiteral("iptal_edildi")));
        QVERIFY(parts.address.isNull());
        QVERIFY(parts.chips.isEmpty());
        // The card's own action, asked directly, hands over nothing for a cancelled link.
        QApplication::clipboard()->clear();
        // Calls the actions on the record itself and bypasses the hit areas, which are null for
        // this row. The guard must therefore sit in the action as well as in the layout.
        recordlist::triggerOn(linkAction(*list, LinkAction::copy), cancelled);
        recordlist::triggerOn(linkAction(*list, LinkAction::open), cancelled);
        // Nor does its menu offer them.
        QVERIFY(!list->actionsFor(1).contains(linkAction(*list, LinkAction::copy)));
        // Covers both direct calls at once: copy would have filled the clipboard, open would have
        // added an address to the handler's list.
        QVERIFY(QApplication::clipboard()->text().isEmpty());
        QVERIFY(opened.isEmpty());
        QCOMPARE(cancels, 0);
        render(QStringLiteral("sanalpos-link-gecersiz"));
        {
            // Arabic applies within this block. The same window is rendered again here, not
            // rebuilt.
            const testsupport::LanguageScope arabic(QStringLiteral("ar"));
            render(QStringLiteral("sanalpos-link-gecersiz-ar"));
        }
        m_window.reset();
        widget::UrlLauncher::reset();
        qunsetenv("STRAVON_PAYMENT_LINK_BASE_URL");
    }

    // ---- over the stand-in
    // -----------------------------------------------------------------------

    void newUserEndToEnd()
    {
        // Declared first, so that it also covers the sign-in and stays in place until the search
        // for secrets at the end.
        testsupport::LogCapture logs;
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        qputenv("STRAVON_PAYMENT_LINK_BASE_URL", "https://pay.example.test/api/");
        standin::RecordStore &store = m_app->standin().store();
        const QString club = StandinFixture::kDemoAccountNo;

        // The POS account list, then a new account through its form.
        auto *list = qobject_cast<RecordListPage *>(createSanalPoslar());
        host(list);
        QTRY_VERIFY_WITH_TIMEOUT(list->notifier().isLoaded(), kLimit);
        // The seeded number of accounts is read and not written down here, so a change to the seed
        // does not break the "before + 1" check.
        const qsizetype before = list->notifier().records().size();
        render(QStringLiteral("sanalposlar"));
        PosFormCalls posCalls = posFormCalls();
        posCalls.branches = [] {
            return QList<core::ServerRecord>{
                core::ServerRecord(QStringLiteral("Sube"), {{"objectId", "subeMerkez"},
                                                            {"branchName", "Kadıköy Merkez Şube"}}),
                core::ServerRecord(QStringLiteral("Sube"),
                                   {{"objectId", "subeBostnc"}, {"branchName", "Bostancı Şube"}})};
        };
        // Pushed above the list on the same navigator: the depth goes from 1 to 2, and the form
        // closing itself brings the list back.
        auto *form = new SanalPosEkle(posCalls);
        (void)m_navigator->push(form);
        form->chooseBranch(QStringLiteral("subeBostnc"));
        form->name()->setText(QStringLiteral("Bostancı POS"));
        form->merchant()->setText(QStringLiteral("90210"));
        form->merchantUser()->setText(QStringLiteral("bostanci-api"));
        form->merchantPassword()->setText(QStringLiteral("e2e-merchant-secret"));
        form->secureToken()->setText(QStringLiteral("e2e-secure-key"));
        {
            QCoro::Task<> saving = form->save();
        }
        // Back at depth 1 means the form has closed after the save; the list can now be asked for
        // the new account.
        QTRY_COMPARE_WITH_TIMEOUT(m_navigator->depth(), 1, kLimit);
        // The list was loaded before the account existed, so the test starts a fresh load itself
        // and then waits for the count to change.
        core::fireAndForget(list->notifier().load(), "test reload");
        QTRY_COMPARE_WITH_TIMEOUT(list->notifier().records().size(), before + 1, kLimit);

        // A link for a member whose branch has one POS account, copied from the dialog.
        QString address;
        LinkOlusturCalls calls = linkOlusturCalls();
        calls.showAddress = [&address](QWidget *, QString shown) -> QCoro::Task<> {
            address = shown;
            co_return;
        };
        auto *create = new OdemeLinkOlustur(calls);
        (void)m_navigator->push(create);
        create->chooseMember(member("musteri005", "Ayşe"));
        QTRY_VERIFY_WITH_TIMEOUT(!create->isBusy() && create->pos(), kLimit);
        // No POS was chosen in the test: the page took "posKdk1" on its own from the preparation
        // answer for this member.
        QCOMPARE(create->pos()->objectId(), QStringLiteral("posKdk1"));
        create->amount()->setText(QStringLiteral("300"));
        create->statementName()->setText(QStringLiteral("Mayıs aidatı"));
        {
            QCoro::Task<> creating = create->create();
        }
        // The page closes after a successful creation. By then showAddress must already have run,
        // because the address is checked next without a further wait.
        QTRY_COMPARE_WITH_TIMEOUT(m_navigator->depth(), 1, kLimit);
        QVERIFY(address.startsWith(
            QStringLiteral("https://pay.example.test/api/100200/sanalpos/link/odeme/musteri005/")));
        // Builds the dialog's content alone, without opening a dialog. It has no parent here, so
        // the test deletes it by hand once the copy button has been tried.
        QWidget *body = linkAdresiBody(address);
        body->findChild<QPushButton *>(QStringLiteral("odemeLinkiKopyala"))->click();
        QCOMPARE(QApplication::clipboard()->text(), address);
        delete body;
        // The part after the last slash is the token: ".../musteri005/t1" would give "t1". It is
        // compared below with the stored value, which works as long as the token needs no percent
        // encoding.
        const QString token = address.section(u'/', -1);
        // The page reveals an address but no record id, so the id is looked up in the store by
        // token. It stays empty if no record matches, which the check after the loop catches.
        QString linkId;
        for (const standin::Record &link : store.list(club, QStringLiteral("SanalPosOdemeLinki"))) {
            if (link.fields.value("publicToken").toString() == token)
                linkId = link.objectId;
        }
        QVERIFY(!linkId.isEmpty());

        // The waiting list shows it; the test control pays it and it moves to the completed list.
        m_window.reset();
        auto *waiting =
            qobject_cast<RecordListPage *>(createOdemeLinkleri(OdemeLinkListesi::aktif));
        host(waiting);
        QTRY_VERIFY_WITH_TIMEOUT(waiting->notifier().isLoaded(), kLimit);
        // The list also holds seeded links, so the new one is searched by id instead of relying on
        // a count or a position.
        QVERIFY(std::any_of(waiting->notifier().records().cbegin(),
                            waiting->notifier().records().cend(),
                            [&](const QJsonObject &r) { return recordlist::idOf(r) == linkId; }));
        render(QStringLiteral("sanalpos-bekleyen-linkler"));
        {
            testsupport::StandinClient control;
            const auto paid =
                control.postNow(m_app->standin().controlUrl(QStringLiteral("sanalpos-link-pay")),
                                {{"accountNo", club}, {"linkId", linkId}, {"paymentId", "pay1"}});
            QCOMPARE(paid.status, 200);
        }
        // The payment happened behind the list's back, so it must load again before the link can
        // disappear from it.
        core::fireAndForget(waiting->notifier().load(), "test reload");
        // The whole search is repeated until it fails to find the link, because the records are
        // replaced when the load ends and not when it starts.
        QTRY_VERIFY_WITH_TIMEOUT(
            !std::any_of(waiting->notifier().records().cbegin(),
                         waiting->notifier().records().cend(),
                         [&](const QJsonObject &r) { return recordlist::idOf(r) == linkId; }),
            kLimit);

        // Cancelling a waiting link: the question, "onayla", and it leaves the list.
        pressArea(waiting, QStringLiteral("lnkBekliyorAts"),
                  [](RecordListPage &page, int row) { return page.deleteArea(row); });
        // Filled in by the assignments inside the wait below. They run again on each poll: first a
        // dialog of that name under the window, then whichever modal dialog is active.
        QDialog *question = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (question = m_window->findChild<QDialog *>(QStringLiteral("odemeLinkiIptalDialog"))) ||
                (question = qobject_cast<QDialog *>(QApplication::activeModalWidget())),
            kLimit);
        render(QStringLiteral("sanalpos-link-iptal"));
        // The confirm button is looked up by object name first; if there is none, by its
        // translated "onayla" label.
        auto *confirm = question->findChild<QAbstractButton *>(QStringLiteral("deleteConfirm"));
        if (!confirm) {
            for (QAbstractButton *button : question->findChildren<QAbstractButton *>()) {
                if (button->text() == core::Lang::txt(QStringLiteral("onayla")))
                    confirm = button;
            }
        }
        QVERIFY(confirm);
        QTest::mouseClick(confirm, Qt::LeftButton);
        // The store is asked, not the list: cancelling keeps the record and sets its "iptal"
        // field. The result is dereferenced at once, so the record has to exist.
        QTRY_VERIFY_WITH_TIMEOUT(
            store.get(club, QStringLiteral("SanalPosOdemeLinki"), QStringLiteral("lnkBekliyorAts"))
                ->fields.value("iptal")
                .toBool(),
            kLimit);

        m_window.reset();
        auto *completed =
            qobject_cast<RecordListPage *>(createOdemeLinkleri(OdemeLinkListesi::tamamlanan));
        host(completed);
        QTRY_VERIFY_WITH_TIMEOUT(completed->notifier().isLoaded(), kLimit);
        // The link paid above must now be on this list, under the id found through its token.
        QVERIFY(std::any_of(completed->notifier().records().cbegin(),
                            completed->notifier().records().cend(),
                            [&](const QJsonObject &r) { return recordlist::idOf(r) == linkId; }));
        QVERIFY(completed->deleteArea(0).isNull());
        render(QStringLiteral("sanalpos-tamamlanan-linkler"));
        {
            // Unlike the invalid list's render, the page is built anew inside the language scope,
            // so text and direction fixed during construction are Arabic too.
            const testsupport::LanguageScope arabic(QStringLiteral("ar"));
            m_window.reset();
            auto *rtl =
                qobject_cast<RecordListPage *>(createOdemeLinkleri(OdemeLinkListesi::tamamlanan));
            host(rtl);
            QTRY_VERIFY_WITH_TIMEOUT(rtl->notifier().isLoaded(), kLimit);
            render(QStringLiteral("sanalpos-tamamlanan-linkler-ar"));
        }
        // Two of the secrets were typed into the form above; the third is looked for as well. The
        // secret itself is the failure message, so a hit tells which one was logged.
        for (const char *secret : {"e2e-merchant-secret", "e2e-secure-key", "seed-merchant-secret"})
            QVERIFY2(!logs.contains(QLatin1String(secret)), secret);
        qunsetenv("STRAVON_PAYMENT_LINK_BASE_URL");
    }

    // A staff user holding only the statement's key runs it against the stand-in.
    void keyHolderRunsTheStatement()
    {
        // The statement's key is the single right granted, so a page that also asked for the home
        // key or the account key would fail this test.
        QVERIFY(
            m_app.signIn({.staff = Staff().grant(QStringLiteral("sanalpos-sanalPosIslemDokumu")),
                          .as = {.userId = StandinFixture::kStaffUserId},
                          .startServer = true}));
        standin::RecordStore &store = m_app->standin().store();
        const QString club = StandinFixture::kDemoAccountNo;
        const auto staff = store.get(club, QStringLiteral("_User"), StandinFixture::kStaffUserId);
        // The right is added to a copy of the stored authorities, and the whole object is written
        // back. Writing an object with this key alone would lose the entries already there.
        QJsonObject authorities = staff->fields.value("authorities").toObject();
        authorities.insert("sanalpos-sanalPosIslemDokumu", true);
        store.update(club, QStringLiteral("_User"), StandinFixture::kStaffUserId,
                     {{"authorities", authorities}});
        auto *page = new SanalPosIslemDokumu;
        host(page);
        // reportPage() can still be null at first, so it is tested before the engine is read.
        // Ready and not loading together mean the report has settled.
        QTRY_VERIFY_WITH_TIMEOUT(page->reportPage() && page->reportPage()->engine().ready &&
                                     !page->reportPage()->engine().loading,
                                 kLimit);
        // The three seeded POS accounts must reach this user although the key for the accounts
        // page was not granted. The number follows the seed and has to change with it.
        QTRY_COMPARE_WITH_TIMEOUT(page->poslar().size(), 3, kLimit);
        // value_or() keeps the message valid when there is no error to take it from.
        QVERIFY2(!page->reportPage()->engine().error.has_value(),
                 qPrintable(page->reportPage()->engine().error.value_or(QString())));
        render(QStringLiteral("sanalpos-islem-dokumu"));
    }

    // The log and the statement over the seeded month at a laptop's and a narrow window's size,
    // in Turkish and Arabic: every header and cell whole, the columns across the table's width
    // rather than beside an empty half; written as PNG files with STRAVON_RENDER_DIR set.
    void reportsReadWhole_data() { testsupport::addScreenRows(); }
    void reportsReadWhole()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        // Set before the pages are built, so headers and cells are created in the row's language.
        const testsupport::LanguageScope scope(language);
        // Sets the range from midnight thirty days ago to the last millisecond of today, which
        // spans 31 calendar days. The model is handed back to the engine before fetch(), so the
        // query runs with the new dates.
        const auto lastMonth = [](report::AutoReport &page) {
            report::ReportNotifier &engine = page.reportPage()->engine();
            const report::ReportModelPtr model = engine.model();
            model->startDate = QDateTime(QDate::currentDate().addDays(-30), QTime(0, 0));
            model->endDate = QDateTime(QDate::currentDate(), QTime(23, 59, 59, 999));
            engine.setModel(model);
            engine.fetch();
        };
        // Serves both waits: for the page to build its report, and for the fetch started by
        // lastMonth().
        const auto settled = [](report::AutoReport &page) {
            return page.reportPage() && page.reportPage()->engine().ready &&
                   !page.reportPage()->engine().loading;
        };
        auto *log = new SanalPosLoglari;
        host(log, size);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*log), kLimit);
        lastMonth(*log);
        // A row count is required besides the settled state, so the cut check does not run on an
        // empty table, where it would have no cells to measure.
        QTRY_VERIFY_WITH_TIMEOUT(settled(*log) && log->reportPage()->engine().shownRowCount() >= 5,
                                 kLimit);
        // Gives one text per header or cell that does not fit; an empty list is the pass, and a
        // failure prints the texts line by line.
        QStringList cuts = testsupport::tableCuts(log);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(u'\n')));
        const report::ReportTableView *table = log->reportPage()->table();
        // The columns together must reach the viewport's width, less 5 pixels: a viewport of 1300
        // needs at least 1295. Wider columns pass as well, since the table can then scroll.
        QVERIFY2(table->horizontalHeader()->length() >= table->viewport()->width() - 5,
                 qPrintable(QStringLiteral("%1 of %2")
                                .arg(table->horizontalHeader()->length())
                                .arg(table->viewport()->width())));
        testsupport::renderAt(*m_window, QStringLiteral("sanalpos-loglar-") + language, size);

        auto *statement = new SanalPosIslemDokumu;
        // Replaces the window, which destroys the log page and its table; the pointers to them are
        // not used past this point.
        host(statement, size);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*statement), kLimit);
        lastMonth(*statement);
        // A single row is enough for the statement, where the log had to show five.
        QTRY_VERIFY_WITH_TIMEOUT(
            settled(*statement) && statement->reportPage()->engine().shownRowCount() > 0, kLimit);
        cuts = testsupport::tableCuts(statement);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(u'\n')));
        testsupport::renderAt(*m_window, QStringLiteral("sanalpos-dokum-") + language, size);
    }
};

QTEST_MAIN(TestSanalPosPages)
#include "tst_sanal_pos_pages.moc"
