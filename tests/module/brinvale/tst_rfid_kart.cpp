// Members' RFID cards end to end against the stand-in: the card tab (defaults, the fee read by
// the money parser, the payment source only for a fee taken now, cards read by a keyboard-wedge
// reader, cancellation by its own key), the movements report and the desk's emptying page.
// No log line may hold a full card number.
#include "core/i18n/lang.h"
#include "kart_test_helpers.h"
#include "module/brinvale/notifier/profile_rfid_notifier.h"
#include "module/brinvale/view/page/kart_bosalt_page.h"
#include "module/brinvale/view/profile/user_rfid_tab.h"
#include "module/brinvale/view/report/rfid_hareketleri_rapor.h"
#include "page/manager.h"
#include "report/model/report_row_model.h"
#include "standin/record_store.h"
#include "support/log_capture.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QTest>

using brinvale::ProfileRfidNotifier;
using brinvale::UserRfidTab;
using testsupport::LogCapture;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kMember = QStringLiteral("musteri001");
// The define route of this one member. requestCount(kDefine) therefore does not count cards
// defined for other members.
const QString kDefine = QStringLiteral("rfid-kart-tanimla/") + kMember;

// A member record with nothing but its id, which is all these tests give the tab about the member.
core::ServerRecord member(const QString &id = kMember)
{
    return core::ServerRecord(QStringLiteral("_User"), {{QStringLiteral("objectId"), id}});
}

// Finds the first visible widget with this object name. Null means missing or hidden alike, so
// !part(...) is how the tests say "not shown". It works only after the root widget has been shown,
// since children of an unshown window are not visible. Look a widget up again after a reload
// instead of keeping the pointer.
template <typename T = QWidget> T *part(QWidget *root, const char *name)
{
    const auto found = root->findChildren<T *>(QString::fromLatin1(name));
    for (T *widget : found) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

// False for a box that is not shown as well as for an unticked one; the tests that expect true
// thereby also check that the box is visible.
bool ticked(QWidget *root, const char *name)
{
    auto *box = part<widget::SCheckbox>(root, name);
    return box && box->value();
}

// Clicks with the mouse as a user would, so the handlers run. A failed check in here leaves only
// this helper, and the calling test goes on.
void tick(QWidget *root, const char *name)
{
    auto *box = part<widget::SCheckbox>(root, name);
    QVERIFY2(box, name);
    QTest::mouseClick(box->box(), Qt::LeftButton);
}

// The card number's line edit, or null while the form is not shown. Tests wait on it together with
// loaded(), because the tab can also end up showing the cancel panel or the error view.
QLineEdit *numberEdit(QWidget *root)
{
    auto *input = part<widget::STextInput>(root, "rfidNumber");
    return input ? input->lineEdit() : nullptr;
}

// Reads the server's store directly, so a test sees what was really saved and not what the tab
// displays.
QList<standin::Record> records(SignedInApp &app, const char *className,
                               const QJsonObject &equals = {})
{
    return app.standin().store().list(kDemo, QString::fromLatin1(className),
                                      {.equals = equals, .limit = 1000});
}

// Only records with active set to true count, so a card record left behind after a cancellation
// does not pass as a card.
bool hasCard(SignedInApp &app, const QString &userId)
{
    return !records(app, "RfidKart",
                    {{QStringLiteral("userId"), userId}, {QStringLiteral("active"), true}})
                .isEmpty();
}

} // namespace

class TestRfidKart : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInApp> m_app;

    // The tab is shown at once because part() sees only visible widgets. It may still be loading
    // on return, so wait for loaded() before touching it. The caller owns it, and it must be gone
    // before m_app is reset.
    std::unique_ptr<UserRfidTab> openTab(const QString &id = kMember)
    {
        auto tab = std::make_unique<UserRfidTab>(member(id));
        tab->resize(700, 900);
        tab->show();
        return tab;
    }

    // Tells only that no request is running, not that the last one succeeded. The tests add a
    // widget they expect, such as the number field or the error view.
    static bool loaded(UserRfidTab &tab) { return !tab.notifier()->isLoading(); }

    // Starts server and app with the given rights, an administrator by default. Call it first in
    // each test: m_app is null until then, and openTab() and records() count on it.
    void start(const QJsonObject &staff = Staff::admin(), const QString &userId = {})
    {
        m_app = SignedInApp::withServer(staff, {.userId = userId});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }

private slots:
    // Runs after the test function has returned, when its local tabs and pages are already
    // destroyed, so no widget outlives the app it uses.
    void cleanup() { m_app.reset(); }

    // A new tab: a charged card at the product's price, collected now, the source shown; the
    // defaults survive a server without a card product (100).
    void defaults()
    {
        start();
        auto tab = openTab(QStringLiteral("musteri003")); // a branch without a bound card product
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*tab), karttest::kWait);
        QVERIFY(ticked(tab.get(), "odemeli"));
        QVERIFY(!ticked(tab.get(), "ucretsiz"));
        QVERIFY(ticked(tab.get(), "odendi"));
        QVERIFY(part(tab.get(), "kasaBankaForm"));
        QCOMPARE(tab->notifier()->priceField()->text(), QStringLiteral("150.0"));
        QCOMPARE(part<QLabel>(tab.get(), "priceHint")->text(),
                 core::Lang::txt(QStringLiteral("kart_ucreti")));
        QVERIFY(part(tab.get(), "rfidNoMovements"));

        // With the product removed, a newly opened tab has to fall back to the fixed default.
        // Another member is used, so nothing carries over from the first tab.
        m_app->standin().store().remove(kDemo, QStringLiteral("KartUrun"),
                                        QStringLiteral("kartUrunu1"));
        auto second = openTab(QStringLiteral("musteri004"));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*second), karttest::kWait);
        QCOMPARE(second->notifier()->priceField()->text(), QStringLiteral("100.0"));
        // Money is held in kuruş: 10000 is 100.00. Text and parsed value are both checked, as the
        // field's text is what gets parsed.
        QCOMPARE(second->notifier()->price(), core::Money::fromKurus(10000));
    }

    // "ucretsiz" hides the fee, the hint, the paid pair and the source; "odenmedi" hides the
    // source and changes the hint. Unticking a ticked box does nothing.
    void freeAndUnpaidHideTheirFields()
    {
        start();
        auto tab = openTab();
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*tab), karttest::kWait);
        // This box is ticked by default. The two boxes form a pair, and a click on the ticked one
        // must not leave both empty.
        tick(tab.get(), "odemeli");
        QVERIFY(ticked(tab.get(), "odemeli"));

        tick(tab.get(), "odenmedi");
        QTRY_VERIFY(!part(tab.get(), "kasaBankaForm"));
        QCOMPARE(part<QLabel>(tab.get(), "priceHint")->text(),
                 core::Lang::txt(QStringLiteral("ucret_aboneyi_borclandirir")));
        QVERIFY(!tab->notifier()->collectsFeeNow());

        tick(tab.get(), "ucretsiz");
        QTRY_VERIFY(ticked(tab.get(), "ucretsiz"));
        // Every field that concerns money has to disappear; the name is passed as the message, so
        // a failure tells which one stayed.
        for (const char *name : {"rfidPrice", "priceHint", "odendi", "odenmedi", "kasaBankaForm"})
            QVERIFY2(!part(tab.get(), name), name);
        // The body is checked without sending it. The price is 0 although the price field was
        // filled before, and sourceType has to be an explicit null: a missing key would be
        // undefined and fail the comparison.
        const QJsonObject body = tab->notifier()->definitionBody();
        QCOMPARE(body.value(QStringLiteral("price")).toDouble(), 0.0);
        QCOMPARE(body.value(QStringLiteral("tahsilEdildi")), false);
        QCOMPARE(body.value(QStringLiteral("sourceType")), QJsonValue(QJsonValue::Null));
    }

    // A read with blanks around it is defined trimmed; Enter on an empty field sends nothing;
    // after the definition the field is empty and the cancel panel shows.
    void readerDefinesTrimmed()
    {
        start();
        auto tab = openTab();
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*tab) && numberEdit(tab.get()), karttest::kWait);
        // A free card needs neither a fee nor a payment source, so only the number can stop the
        // definition. Several tests take this short way to a card.
        tick(tab.get(), "ucretsiz");
        QTRY_VERIFY(numberEdit(tab.get()));

        // Neither an empty read nor one of blanks may reach the server. isLoading() is checked
        // too, so a request that is only just starting does not go unnoticed.
        karttest::readCard(numberEdit(tab.get()), QString());
        karttest::readCard(numberEdit(tab.get()), QStringLiteral("   "));
        QCOMPARE(m_app->standin().requestCount(kDefine), 0);
        QVERIFY(!tab->notifier()->isLoading());

        // Removes the blanks of the refused read; otherwise the next number would be typed behind
        // them.
        numberEdit(tab.get())->clear();
        karttest::readCard(numberEdit(tab.get()), QStringLiteral("  0001122334455 "));
        QTRY_VERIFY_WITH_TIMEOUT(part(tab.get(), "rfidCancelPanel"), karttest::kWait);
        QCOMPARE(m_app->standin().requestCount(kDefine), 1);
        QVERIFY(hasCard(*m_app, kMember));
        QCOMPARE(tab->notifier()->cardNumberField()->text(), QString());
        // Thirteen digits give nine stars and the last four, 4455. Had the blanks been counted, 16
        // characters would give twelve stars, so this also shows that the number was trimmed
        // before it was masked.
        QCOMPARE(records(*m_app, "RfidKart", {{QStringLiteral("userId"), kMember}})
                     .first()
                     .fields.value(QStringLiteral("maskedRfid"))
                     .toString(),
                 QStringLiteral("*********4455"));
        QVERIFY(part(tab.get(), "kartIptalEt")); // an administrator may cancel
        QCOMPARE(part<QLabel>(tab.get(), "rfidMovementCount")->text(),
                 QStringLiteral("1 ") + core::Lang::txt(QStringLiteral("hareket")));

        // The same number on another member: refused, the error view, the number kept.
        auto other = openTab(QStringLiteral("musteri002"));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*other) && numberEdit(other.get()), karttest::kWait);
        tick(other.get(), "ucretsiz");
        QTRY_VERIFY(numberEdit(other.get()));
        karttest::readCard(numberEdit(other.get()), QStringLiteral("0001122334455"));
        QTRY_VERIFY_WITH_TIMEOUT(part(other.get(), "rfidError"), karttest::kWait);
        QCOMPARE(other->notifier()->cardNumberField()->text(), QStringLiteral("0001122334455"));
        // Trying again brings the form back with the number still in it, so staff can correct it
        // without having the card read again.
        QTest::mouseClick(part<QPushButton>(other.get(), "tekrarDene"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*other) && numberEdit(other.get()), karttest::kWait);
        QCOMPARE(numberEdit(other.get())->text(), QStringLiteral("0001122334455"));
    }

    // The fee goes through the money parser: "150,50" is 150.5 (not 0, a free card); an
    // unreadable fee is refused before anything is sent.
    void feeIsReadAsMoney()
    {
        start();
        // One register, so the one the form preselects is known.
        for (const standin::Record &kasa : records(*m_app, "Kasa")) {
            if (kasa.objectId != u"kasaMerkez1")
                m_app->standin().store().remove(kDemo, QStringLiteral("Kasa"), kasa.objectId);
        }
        auto tab = openTab();
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*tab) && numberEdit(tab.get()), karttest::kWait);
        QLineEdit *price = part<widget::STextInput>(tab.get(), "rfidPrice")->lineEdit();

        // Selects the preset price so that the typed text replaces it instead of being added to
        // it.
        price->selectAll();
        // Three digits after the comma are not a readable fee. It is refused with a toast, and the
        // request count stays 0: the check happens before sending.
        QTest::keyClicks(price, QStringLiteral("12,345"));
        karttest::readCard(numberEdit(tab.get()), QStringLiteral("77889900"));
        QCOMPARE(m_app->standin().requestCount(kDefine), 0);
        QVERIFY(!testsupport::toastTexts(tab.get()).isEmpty());
        QVERIFY(!hasCard(*m_app, kMember));

        price->selectAll();
        QTest::keyClicks(price, QStringLiteral("150,50"));
        // "150,50" is 15050 kuruş. A plain number conversion that fails on the comma would give 0,
        // and a fee of 0 would make the card free.
        QCOMPARE(tab->notifier()->price(), core::Money::fromKurus(15050));
        // Only Enter is pressed, because the refused attempt left 77889900 in the field. Reading
        // the card again would append a second number to it.
        QTest::keyClick(numberEdit(tab.get()), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(part(tab.get(), "rfidCancelPanel"), karttest::kWait);
        const QList<standin::Record> fees = records(*m_app, "RfidKartUcret");
        QCOMPARE(fees.size(), 1);
        QCOMPARE(fees.first().fields.value(QStringLiteral("price")).toDouble(), 150.5);
        QCOMPARE(fees.first().fields.value(QStringLiteral("kasaId")).toString(),
                 QStringLiteral("kasaMerkez1"));
    }

    // Without any register: a free card and a card charged to the member's account are defined;
    // a fee taken now is stopped by the payment-source check, and nothing is sent.
    void sourceOnlyForFeeTakenNow()
    {
        start();
        // With no register left, the payment form has nothing to preselect, so a fee collected now
        // cannot name its source.
        for (const standin::Record &kasa : records(*m_app, "Kasa"))
            m_app->standin().store().remove(kDemo, QStringLiteral("Kasa"), kasa.objectId);
        auto tab = openTab();
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*tab) && numberEdit(tab.get()), karttest::kWait);
        karttest::readCard(numberEdit(tab.get()), QStringLiteral("11112222"));
        QVERIFY(testsupport::toastTexts(tab.get()).contains(
            core::Lang::txt(QStringLiteral("kasa_secin"))));
        QCOMPARE(m_app->standin().requestCount(kDefine), 0);

        tick(tab.get(), "odenmedi");
        QTRY_VERIFY(!part(tab.get(), "kasaBankaForm"));
        // The number from the stopped attempt is still in the field, so Enter alone sends it. The
        // source is no longer asked for once the fee is not collected now.
        QTest::keyClick(numberEdit(tab.get()), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(part(tab.get(), "rfidCancelPanel"), karttest::kWait);
        const QList<standin::Record> fees = records(*m_app, "RfidKartUcret");
        // A card charged to the account still writes its fee record, marked as not collected; that
        // is how it differs from a free card.
        QCOMPARE(fees.size(), 1);
        QCOMPARE(fees.first().fields.value(QStringLiteral("tahsilEdildi")), false);

        auto free = openTab(QStringLiteral("musteri002"));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*free) && numberEdit(free.get()), karttest::kWait);
        tick(free.get(), "ucretsiz");
        QTRY_VERIFY(numberEdit(free.get()));
        karttest::readCard(numberEdit(free.get()), QStringLiteral("33334444"));
        QTRY_VERIFY_WITH_TIMEOUT(part(free.get(), "rfidCancelPanel"), karttest::kWait);
        QVERIFY(hasCard(*m_app, QStringLiteral("musteri002")));
    }

    // The cancel button needs "st_user_rifd_destroy"; after a cancellation the form is back.
    void cancelNeedsItsKey()
    {
        start(Staff().grant(QStringLiteral("brinvale-st_user_rifd_update")),
              QStringLiteral("userSube01"));
        // On the server the user holds both keys, while the app is signed in with the update key
        // alone. The button missing below therefore follows from the rights the app knows, and the
        // server would accept the later cancellation.
        m_app->standin().store().update(
            kDemo, QStringLiteral("_User"), QStringLiteral("userSube01"),
            {{QStringLiteral("authorities"),
              QJsonObject{{QStringLiteral("brinvale-st_user_rifd_update"), true},
                          {QStringLiteral("brinvale-st_user_rifd_destroy"), true}}}});
        {
            // The block destroys the first tab before the second sign-in, so no widget built with
            // the old rights is still open.
            auto tab = openTab();
            QTRY_VERIFY_WITH_TIMEOUT(loaded(*tab) && numberEdit(tab.get()), karttest::kWait);
            tick(tab.get(), "ucretsiz");
            QTRY_VERIFY(numberEdit(tab.get()));
            karttest::readCard(numberEdit(tab.get()), QStringLiteral("55556666"));
            QTRY_VERIFY_WITH_TIMEOUT(part(tab.get(), "rfidCancelPanel"), karttest::kWait);
            // The member has a card, so the panel is visible, but its button is not: seeing a card
            // and cancelling it are separate rights.
            QVERIFY(!part(tab.get(), "kartIptalEt"));
        }
        m_app->signIn(Staff()
                          .grant(QStringLiteral("brinvale-st_user_rifd_update"))
                          .grant(QStringLiteral("brinvale-st_user_rifd_destroy")),
                      {.userId = QStringLiteral("userSube01")});
        auto tab = openTab();
        // No card is read this time. The tab opens directly on the cancel panel because the card
        // from the first part is already stored.
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*tab) && part(tab.get(), "kartIptalEt"), karttest::kWait);
        auto *button = part<widget::SButton>(tab.get(), "kartIptalEt");
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        // The cancellation waits for a confirmation; without this answer the card would stay and
        // the wait below would time out.
        QVERIFY(karttest::answerConfirmation(true));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*tab) && numberEdit(tab.get()), karttest::kWait);
        QVERIFY(!hasCard(*m_app, kMember));
        // Two movements: the definition and the cancellation. Cancelling adds to the history and
        // does not remove the earlier entry.
        QCOMPARE(part<QLabel>(tab.get(), "rfidMovementCount")->text(),
                 QStringLiteral("2 ") + core::Lang::txt(QStringLiteral("hareket")));
    }

    // The report: 30 rows from the start, no gender; the action column reads the direction.
    void movementsReport()
    {
        start();
        // Each of the two records lacks one field: this one has no direction, the next no masked
        // number. Between them they cover the fallbacks of both columns.
        m_app->standin().store().create(
            kDemo, QStringLiteral("RfidKartHareket"),
            {{QStringLiteral("user"), kMember},
             {QStringLiteral("maskedRfid"), QStringLiteral("****1234")},
             {QStringLiteral("message"), QStringLiteral("Eski kayıt")}});
        m_app->standin().store().create(
            kDemo, QStringLiteral("RfidKartHareket"),
            {{QStringLiteral("user"), kMember},
             {QStringLiteral("direction"), QStringLiteral("add")},
             {QStringLiteral("message"), QStringLiteral("Kart tanımlandı.")}});
        // Declared before the report because the report keeps using it; locals are destroyed in
        // reverse order, so it outlives the report.
        widget::BranchNotifier branches;
        brinvale::RfidHareketleriRapor report(&branches);
        report.resize(1200, 700);
        report.show();
        QTRY_VERIFY_WITH_TIMEOUT(report.reportPage()->engine().ready &&
                                     !report.reportPage()->engine().loading,
                                 karttest::kWait);
        QCOMPARE(report.lastQuery().value(QStringLiteral("limit")).toInt(), 30);
        QCOMPARE(report.lastQuery().value(QStringLiteral("skip")).toInt(), 0);
        // The key has to be present with null; an absent key would be undefined and not equal to
        // it.
        QCOMPARE(report.lastQuery().value(QStringLiteral("gender")), QJsonValue(QJsonValue::Null));
        report::ReportRowModel *rows = report.reportPage()->engine().rowModel();
        QCOMPARE(rows->rowCount(), 2);
        // The action column reads the direction; an absent one (an old record) reads as cancelled.
        const auto text = [rows](const QString &message, int column) {
            // The row is looked up by its message, so the check does not depend on the order of
            // the rows. A missing row returns "<no row>", since an empty text would pass for an
            // empty cell.
            for (int row = 0; row < rows->rowCount(); ++row) {
                if (rows->rows().at(row).value(QStringLiteral("message")).toString() == message)
                    return rows->index(row, column)
                        .data(report::ReportRowModel::CellTextRole)
                        .toString();
            }
            return QStringLiteral("<no row>");
        };
        QCOMPARE(text(QStringLiteral("Kart tanımlandı."), 4),
                 core::Lang::txt(QStringLiteral("eklendi")));
        QCOMPARE(text(QStringLiteral("Eski kayıt"), 4),
                 core::Lang::txt(QStringLiteral("iptal_edildi")));
        QCOMPARE(text(QStringLiteral("Kart tanımlandı."), 1), QString());
        QCOMPARE(text(QStringLiteral("Eski kayıt"), 1), QStringLiteral("****1234"));
    }

    // The desk: each read is one request with its own number; an empty Enter is one request
    // too, answered by the server.
    void emptyingPage()
    {
        start();
        // Two members get a card each through the tab, so the page below empties cards that were
        // defined in the normal way.
        for (const auto &[id, number] :
             {std::pair{QStringLiteral("musteri001"), QStringLiteral("90001111")},
              std::pair{QStringLiteral("musteri002"), QStringLiteral("90002222")}}) {
            auto tab = openTab(id);
            QTRY_VERIFY_WITH_TIMEOUT(loaded(*tab) && numberEdit(tab.get()), karttest::kWait);
            tick(tab.get(), "ucretsiz");
            QTRY_VERIFY(numberEdit(tab.get()));
            karttest::readCard(numberEdit(tab.get()), number);
            QTRY_VERIFY_WITH_TIMEOUT(part(tab.get(), "rfidCancelPanel"), karttest::kWait);
        }
        brinvale::KartBosaltPage page;
        // The page is the main context only for this test. It is a local object, so the context is
        // set back to null at the end, before the page is destroyed.
        core::Manager::setMainContext(&page);
        page.show();
        QLineEdit *edit = page.input()->lineEdit();
        karttest::readCard(edit, QStringLiteral("90001111"));
        QTRY_VERIFY_WITH_TIMEOUT(!page.isBusy(), karttest::kWait);
        // After the answer the number stays visible but selected, so the next read overwrites it.
        // Otherwise 90002222 would be typed behind 90001111 and sent as one number.
        QCOMPARE(edit->selectedText(), QStringLiteral("90001111"));
        karttest::readCard(edit, QStringLiteral("90002222"));
        QTRY_VERIFY_WITH_TIMEOUT(!page.isBusy(), karttest::kWait);
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("sistem/rfid-bosalt")), 2);
        QVERIFY(!hasCard(*m_app, QStringLiteral("musteri001")));
        QVERIFY(!hasCard(*m_app, QStringLiteral("musteri002")));
        QVERIFY(testsupport::toastTexts(&page).contains(
            core::Lang::txt(QStringLiteral("islem_tamamlandi"))));

        // An empty read types nothing, so the old number has to be cleared first or Enter would
        // send it again.
        edit->clear();
        karttest::readCard(edit, QString());
        QTRY_COMPARE_WITH_TIMEOUT(
            m_app->standin().requestCount(QStringLiteral("sistem/rfid-bosalt")), 3,
            karttest::kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!page.isBusy(), karttest::kWait);
        // Unlike the card tab, the page sends an empty number and leaves the refusal to the
        // server, which answers 400.
        QCOMPARE(m_app->standin().requestLog().constLast().status, 400);
        core::Manager::setMainContext(nullptr);
    }

    // Defining, refusing, cancelling and emptying a card leave no full card number in any log
    // line, debug lines included.
    void logsHoldNoCardNumber()
    {
        start();
        const QString number = QStringLiteral("4455667788990011");
        // Capturing starts before the first card is read and lasts until the checks, so it covers
        // every step that handles the number.
        LogCapture logs;
        auto tab = openTab();
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*tab) && numberEdit(tab.get()), karttest::kWait);
        tick(tab.get(), "ucretsiz");
        QTRY_VERIFY(numberEdit(tab.get()));
        karttest::readCard(numberEdit(tab.get()), number);
        QTRY_VERIFY_WITH_TIMEOUT(part(tab.get(), "rfidCancelPanel"), karttest::kWait);

        // The same number on a second member is refused. Error paths matter most here, as they are
        // the ones that log details of a request.
        auto other = openTab(QStringLiteral("musteri002"));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*other) && numberEdit(other.get()), karttest::kWait);
        tick(other.get(), "ucretsiz");
        QTRY_VERIFY(numberEdit(other.get()));
        karttest::readCard(numberEdit(other.get()), number);
        QTRY_VERIFY_WITH_TIMEOUT(part(other.get(), "rfidError"), karttest::kWait);

        brinvale::RfidHareketleriRapor report(nullptr);
        report.show();
        QTRY_VERIFY_WITH_TIMEOUT(report.reportPage()->engine().ready &&
                                     !report.reportPage()->engine().loading,
                                 karttest::kWait);
        brinvale::KartBosaltPage page;
        page.show();
        karttest::readCard(page.input()->lineEdit(), number);
        // Waits for the request first and for the idle page second; the page could still be idle
        // in the moment before the request starts.
        QTRY_COMPARE_WITH_TIMEOUT(
            m_app->standin().requestCount(QStringLiteral("sistem/rfid-bosalt")), 1,
            karttest::kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!page.isBusy(), karttest::kWait);

        // Proves that the capture works and that the refusal was logged. Without it, the next
        // check would also pass on an empty capture.
        QVERIFY(logs.contains(QStringLiteral("RFID tanımlama hatası: ")));
        // Looks for the complete number, so a masked form with the last digits is allowed. On
        // failure all captured lines are printed to show where it came from.
        QVERIFY2(!logs.contains(number), qPrintable(logs.lines().join(u'\n')));
    }
};

// As the class carries Q_OBJECT and lives in this .cpp, its moc output has to be included after
// it.
QTEST_MAIN(TestRfidKart)
#include "tst_rfid_kart.moc"
