// The member profile's home tab. Tables: the chat-link number and address, the lead status look,
// the money pairs a user's finance keys show, the reading of a reply with keys missing, the order
// of the detail rows. Against the stand-in: a member with every panel filled and one with
// nothing, the money figures the server leaves out by permission, a failed request or reply shown
// as an error with its retry (never as empty panels), a refresh while a load is under way
// dropping the earlier reply, the phone's copy and chat actions, a lead opened through "leadshow"
// reloading the tab, and the program installing the tab as the profile's home page.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/settings/setting_controller.h"
#include "module/musteri/model/profile_home_data.h"
#include "module/musteri/view/profile/user_profile_home_tab.h"
#include "standin/record_store.h"
#include "support/event_waits.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"
#include "support/test_app.h"
#include "support/widget_waits.h"
#include "widget/chart/column_chart.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/display/shrink_label.h"
#include "widget/model/s_phone.h"
#include "widget/theme_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

using core::Lang;
using core::ServerRecord;
using musteri::ProfileHome;
using musteri::UserProfileHomeTab;
using testsupport::expectNothingFor;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using namespace std::chrono_literals;
using testsupport::laidOut;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
// Seeded member with every panel filled. Several tests compare its texts literally, so a test that
// changes this record has to put it back.
const QString kFull = QStringLiteral("profilDolu");
// Seeded member with nothing but the basics, for the panels that must be absent.
const QString kEmpty = QStringLiteral("profilBos");

// Carries nothing but the id, so whatever the tab shows beyond that has to come from its own
// request.
ServerRecord memberRecord(const QString &id)
{
    return ServerRecord(QStringLiteral("_User"), QJsonObject{{QStringLiteral("objectId"), id}});
}

// Reads a text by object name whichever of three widget kinds shows it: a QLabel, then a
// QPushButton, then a ShrinkLabel. The invisible direction marks are taken out first, as expected
// texts in the tests are written without them.
QString labelText(QWidget *root, const QString &name)
{
    // The balance is kept left to right for right-to-left pages by isolation marks.
    if (auto *label = root->findChild<QLabel *>(name))
        return label->text().remove(QChar(0x2066)).remove(QChar(0x2069));
    // Some values are drawn as a button instead of a label, so the same name can need either
    // lookup.
    if (auto *button = root->findChild<QPushButton *>(name))
        return button->text();
    // The phone number carries a left-to-right mark for right-to-left pages.
    if (auto *shrink = root->findChild<widget::ShrinkLabel *>(name))
        return shrink->text().remove(QChar(0x200E));
    // Differs from an empty text on purpose: a widget that is not there fails a comparison with
    // QString(), and the message names it.
    return QStringLiteral("<missing %1>").arg(name);
}

// Collects all labels of one name in the order findChildren meets them, which the lead checks use
// as the order of the cards. Unlike labelText it leaves direction marks in.
QStringList texts(QWidget *root, const QString &name)
{
    QStringList out;
    for (QLabel *label : root->findChildren<QLabel *>(name))
        out.append(label->text());
    return out;
}

// A module that offers "leadshow" and records what it was asked.
class LeadModule final : public core::AppModule
{
public:
    // A name that differs from the real modules, so the tests know where "leadshow" comes from.
    QString moduleName() const override { return QStringLiteral("crmtest"); }
    QList<core::DynamicFunctionModel> dynamicFunctions() const override
    {
        // The function keeps `this`, so the index must not outlive the module; cleanup() empties
        // the module list and rebuilds the index for that reason.
        return {{QStringLiteral("leadshow"),
                 [this](core::Context, QVariantMap arguments) -> QCoro::Task<QVariant> {
                     // Recorded by the outer lambda, which is no coroutine, so the id is in the
                     // list as soon as the click has been handled.
                     opened.append(arguments.value(QStringLiteral("id")).toString());
                     // A separate coroutine without captures. Captures belong to the lambda object
                     // and not to the coroutine's frame, so a coroutine lambda with captures could
                     // not be used once that object is gone. This one suspends nowhere and is
                     // finished when it returns.
                     return []() -> QCoro::Task<QVariant> { co_return QVariant(); }();
                 }}};
    }
    // Mutable because dynamicFunctions is const, which makes the captured `this` point to a const
    // module.
    mutable QStringList opened;
};

} // namespace

class TestProfileHome : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // Signed in anew by init() and reset by cleanup(), while the server behind it stays up.
    TestApp m_app;

    // Makes the next GET for this member answer with the given status and body, after a delay in
    // milliseconds if one is given. Call it before the tab is opened, since opening starts the
    // request.
    void inject(const QString &memberId, int status, const QJsonObject &body, int delayMs = 0)
    {
        standin::Injection injection;
        injection.method = "GET";
        injection.path =
            QStringLiteral("/api/") + kDemo + QStringLiteral("/musteri/user/") + memberId;
        injection.status = status;
        injection.body = body;
        injection.delayMs = delayMs;
        // One reply only: the request after it, a retry or a refresh, gets the member's real
        // record again.
        injection.times = 1;
        m_standin->server().inject(injection);
    }

    // The caller owns the tab and must keep it alive while it waits. The load is already under way
    // on return, so a test can look at the progress state straight away.
    std::unique_ptr<UserProfileHomeTab> openTab(const QString &memberId)
    {
        auto tab = std::make_unique<UserProfileHomeTab>(memberRecord(memberId));
        tab->resize(1366, 900);
        tab->show();
        return tab;
    }

private slots:
    void initTestCase()
    {
        // Started once for all tests. A failed start stops the run here with the server's own
        // message instead of a timeout in every later test.
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void init()
    {
        // The tab's requests go out as this administrator, who may see every panel. Tests about
        // rights sign in again as somebody else.
        m_app.signIn({.staff = Staff::admin(),
                      .as = {.userId = StandinFixture::kAdminUserId},
                      .sharedServer = m_standin.get()});
    }
    void cleanup()
    {
        // The handlers set by the tests refer to local variables of those tests, so they must be
        // gone before the next test opens a link.
        widget::UrlLauncher::reset();
        core::AppContext::instance().extraModule.clear();
        // Follows the clear: the old index would still hold the "leadshow" entry, whose lambda
        // points to the destroyed LeadModule.
        core::ModuleManager::buildFunctionIndex();
        // The app goes before the server's test control is reset, so requests belong to the test
        // that made them.
        m_app.reset();
        m_standin->server().resetTestControl();
    }
    void cleanupTestCase() { m_standin.reset(); }

    void chatNumber_data();
    void chatNumber();
    void chatLinkOnlyToWebAddresses();
    void openWhatsAppThroughLauncher();
    void leadStatusLook_data();
    void leadStatusLook();
    void moneyPairsByPermission_data();
    void moneyPairsByPermission();
    void missingKeys();
    void detailRowsOrder();

    void fullMember();
    void customFieldsInTheServersOrder();
    void emptyMember();
    void serverLeavesOutMoneyByPermission_data();
    void serverLeavesOutMoneyByPermission();
    void statusFromMemberPackages_data();
    void statusFromMemberPackages();
    void unknownOrDeletedMemberRefused();
    void failureShowsErrorWithRetry_data();
    void failureShowsErrorWithRetry();
    void refreshWhileLoadingDropsEarlierReply();
    void phoneCopiesAndOpensChat();
    void leadOpensThroughLeadshowAndReloads();
    void programInstallsTheTab();
    void screenshots();
};

// ---------------------------------------------------------------------------------------------
// Tables

void TestProfileHome::chatNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // Blanks go, and the leading zero gives way to the country code: "0532 123 45 67" becomes
    // 05321234567 and then +905321234567.
    QTest::newRow("national with zero and blanks") << "0532 123 45 67"
                                                   << "+905321234567";
    // A number that already starts with 90 only gains the plus; adding the code again would give
    // +9090 and so on.
    QTest::newRow("starts with 90") << "905321234567"
                                    << "+905321234567";
    QTest::newRow("shown international") << "+90 532 123 45 67"
                                         << "+905321234567";
    // With a plus in front the country code is taken as given, so +49 is not turned into a Turkish
    // number.
    QTest::newRow("foreign stays") << "+49 30 1234567"
                                   << "+49301234567";
    QTest::newRow("national without zero") << "5321234567"
                                           << "+905321234567";
    // The blanks have to go before the zero is looked at: here a space comes first and another
    // follows the zero.
    QTest::newRow("padded") << "  0 532 1234567 "
                            << "+905321234567";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blank") << "   "
                           << "";
    // Nothing is left once the zero is taken off, so the result is empty and not a bare "+90". An
    // empty number in turn gives no link.
    QTest::newRow("only a zero") << "0"
                                 << "";
}

void TestProfileHome::chatNumber()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(widget::chatPhoneNumber(typed), expected);
}

// The base address is a setting; only http and https links are built, and the number cannot
// reach beyond its own path segment.
void TestProfileHome::chatLinkOnlyToWebAddresses()
{
    const QString base = QStringLiteral("https://wa.me/");
    QCOMPARE(widget::chatLink(QStringLiteral("0532 123 45 67"), base),
             QUrl(QStringLiteral("https://wa.me/+905321234567")));
    // The number is put behind the base as it stands, path included, so a configured base has to
    // bring its own closing slash or query.
    QCOMPARE(widget::chatLink(QStringLiteral("+90 532"), QStringLiteral("http://chat.local/c/"))
                 .toString(),
             QStringLiteral("http://chat.local/c/+90532"));
    // Without a number there is no link at all, instead of one that leads to the bare base
    // address.
    QVERIFY(!widget::chatLink(QString(), base).isValid());
    // Behind a query the "+" is encoded, or it would arrive as a blank.
    QCOMPARE(widget::chatLink(QStringLiteral("0532 123 45 67"),
                              QStringLiteral("https://api.whatsapp.com/send?phone="))
                 .toString(QUrl::FullyEncoded),
             QStringLiteral("https://api.whatsapp.com/send?phone=%2B905321234567"));
    // The scheme decides. The last two have none, "wa.me/" and the empty text, and are refused
    // like the foreign ones, so a base setting must be written out with http or https.
    for (const QString &refused :
         {QStringLiteral("javascript:alert(1)//"), QStringLiteral("file:///tmp/"),
          QStringLiteral("ftp://wa.me/"), QStringLiteral("wa.me/"), QString()})
        QVERIFY2(!widget::chatLink(QStringLiteral("5321234567"), refused).isValid(),
                 qPrintable(refused));
    // Slashes, a question mark and a hash in the number must not turn into parts of the address:
    // the host stays, query and fragment are empty, and the path has just the slash of the base.
    const QUrl odd = widget::chatLink(QStringLiteral("532/../x?y#z"), base);
    QCOMPARE(odd.host(), QStringLiteral("wa.me"));
    QVERIFY(odd.query().isEmpty());
    QVERIFY(odd.fragment().isEmpty());
    QCOMPARE(odd.path(QUrl::FullyEncoded).count(u'/'), 1);

    // The default and a configured base.
    QCOMPARE(widget::chatLinkBase(), QStringLiteral("https://wa.me/"));
    // The setting is read when the link is made, so it takes effect without a restart. It is
    // removed again below, because other tests expect the default address.
    core::AppContext::instance().preferences().setValue(
        QStringLiteral("deployment/chatLinkBaseUrl"), QStringLiteral("https://chat.example/"));
    // Gives a text instead of a QUrl, and normalises the number like chatLink does.
    QCOMPARE(widget::SPhone::whatsAppUrl(QStringLiteral("+90 532 123 45 67")),
             QStringLiteral("https://chat.example/+905321234567"));
    core::AppContext::instance().preferences().remove(QStringLiteral("deployment/chatLinkBaseUrl"));
}

void TestProfileHome::openWhatsAppThroughLauncher()
{
    QList<QUrl> opened;
    bool canOpen = true;
    // Stands in for the desktop's browser. It refers to `canOpen`, so changing that variable later
    // changes the answer of the same handler.
    widget::UrlLauncher::setHandler([&](const QUrl &url) {
        opened.append(url);
        return canOpen;
    });
    QString error;
    // No number is not a failure: the call reports success and opens nothing, so no error is shown
    // for it.
    QVERIFY(UserProfileHomeTab::openWhatsApp(QString(), &error));
    QVERIFY(opened.isEmpty());
    QVERIFY(UserProfileHomeTab::openWhatsApp(QStringLiteral("0532 123 45 67"), &error));
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://wa.me/+905321234567"))});
    canOpen = false;
    // The launcher's refusal is what makes the call fail and fills the error text.
    QVERIFY(!UserProfileHomeTab::openWhatsApp(QStringLiteral("0532 123 45 67"), &error));
    QCOMPARE(error, QStringLiteral("WhatsApp açılamadı!"));
}

void TestProfileHome::leadStatusLook_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("translate");
    QTest::addColumn<QColor>("color");
    // A known status gives a translation key and a colour of its own. The key can differ from the
    // status, as "new" becomes "yeni".
    QTest::newRow("new") << "new"
                         << "yeni" << true << QColor(0x1E88E5);
    QTest::newRow("contacted") << "contacted"
                               << "iletisime_gecildi" << true << QColor(0xFB8C00);
    QTest::newRow("qualified") << "qualified"
                               << "nitelikli" << true << QColor(0x8E24AA);
    // This one and "negotiation" use the status word itself as the key, so `translate` is what
    // separates them from an unknown word.
    QTest::newRow("proposal") << "proposal"
                              << "proposal" << true << QColor(0x00897B);
    QTest::newRow("negotiation") << "negotiation"
                                 << "negotiation" << true << QColor(0xFFB300);
    QTest::newRow("won") << "won"
                         << "kazanildi" << true << QColor(0x43A047);
    QTest::newRow("lost") << "lost"
                          << "kaybedildi" << true << QColor(0xE53935);
    // An unknown status is shown as it was sent, untranslated and in grey, so a new word from the
    // server still appears.
    QTest::newRow("other word") << "beklemede"
                                << "beklemede" << false << QColor(0x757575);
    // The comparison respects case: "Won" is an unknown word.
    QTest::newRow("case differs") << "Won"
                                  << "Won" << false << QColor(0x757575);
}

void TestProfileHome::leadStatusLook()
{
    QFETCH(QString, status);
    QFETCH(QString, text);
    QFETCH(bool, translate);
    QFETCH(QColor, color);
    const musteri::LeadStatusLook look = musteri::leadStatusLook(status);
    QCOMPARE(look.text, text);
    QCOMPARE(look.translate, translate);
    QCOMPARE(look.color, color);
}

void TestProfileHome::moneyPairsByPermission_data()
{
    QTest::addColumn<QStringList>("granted");
    QTest::addColumn<bool>("balance");
    QTest::addColumn<bool>("wallet");
    QTest::addColumn<bool>("instalment");
    // The three flags stand in the order of MoneyPairs: balance, wallet, instalment.
    QTest::newRow("none") << QStringList{} << false << false << false;
    // The summary key opens all three pairs by itself; the other two keys divide them between
    // wallet and the rest.
    QTest::newRow("only profilFinansOzet")
        << QStringList{"profilFinansOzet"} << true << true << true;
    QTest::newRow("only st_cuzdan_page") << QStringList{"st_cuzdan_page"} << false << true << false;
    // The report key brings balance and instalment together but leaves the wallet out, which needs
    // the key of its own.
    QTest::newRow("only st_profile_report_page")
        << QStringList{"st_profile_report_page"} << true << false << true;
    QTest::newRow("report and wallet")
        << QStringList{"st_profile_report_page", "st_cuzdan_page"} << true << true << true;
    QTest::newRow("another module's key")
        << QStringList{"musteriGuncelle"} << false << false << false;
}

void TestProfileHome::moneyPairsByPermission()
{
    QFETCH(QStringList, granted);
    QFETCH(bool, balance);
    QFETCH(bool, wallet);
    QFETCH(bool, instalment);
    // The callback answers whether the right is missing, so true means refused. For "only
    // st_cuzdan_page" it returns false for that key alone, which leaves the wallet visible. A
    // question about another module than "finans" is refused too.
    const musteri::MoneyPairs pairs =
        musteri::visibleMoneyPairs([&granted](const QString &module, const QString &key) {
            return module != QStringLiteral("finans") || !granted.contains(key);
        });
    QCOMPARE(pairs, (musteri::MoneyPairs{balance, wallet, instalment}));

    // The same through the client's own rule, for a signed-in user with those keys.
    Staff staff;
    // The codes in the table are bare; a user's rights carry the module in front, as in
    // "finans-st_cuzdan_page".
    for (const QString &key : granted)
        staff.grant(QStringLiteral("finans-") + key);
    testsupport::signInLocally(staff);
    // yetkiHatasi has the same sense as the callback above, true for a missing right, so it can be
    // passed on without turning it round.
    QCOMPARE(musteri::visibleMoneyPairs([](const QString &module, const QString &key) {
                 return core::AccountService::yetkiHatasi(module, key);
             }),
             (musteri::MoneyPairs{balance, wallet, instalment}));
    // Managers see all three.
    testsupport::signInLocally(Staff::manager());
    QCOMPARE(musteri::visibleMoneyPairs([](const QString &module, const QString &key) {
                 return core::AccountService::yetkiHatasi(module, key);
             }),
             (musteri::MoneyPairs{true, true, true}));
}

// A reply with keys missing reads as the tab's rules say; an empty warning is no warning; the
// visits exist only with "mesaj"; an interview that is an empty text says none was recorded.
void TestProfileHome::missingKeys()
{
    // The two texts are the units put behind the day and minute figures.
    const ProfileHome empty =
        ProfileHome::fromResult({}, QStringLiteral("gün"), QStringLiteral("dk"));
    QVERIFY(empty.warning.isEmpty());
    QVERIFY(empty.blacklistReasons.isEmpty());
    QVERIFY(empty.status.isEmpty());
    QVERIFY(!empty.representative && !empty.trainer && !empty.referrer);
    // No "gorusme" key means no interview at all; an empty text for it, tested below, means one
    // that says none was recorded.
    QVERIFY(!empty.interview);
    QVERIFY(!empty.visits);
    QVERIFY(empty.leads.isEmpty());
    // Missing amounts read as zero, and without a currency nothing follows the figure.
    QCOMPARE(empty.balanceText, QStringLiteral("0,00"));

    // Mixes the forms a value may take: an amount as a text with a decimal comma, one as a number,
    // a map with only an id, a text where a map belongs, and list entries that are no objects.
    const QJsonObject result{
        {"bilgiler", QJsonObject{{"uyari", ""},
                                 {"gorusme", ""},
                                 {"antrenor", QJsonObject{{"objectId", "c1"}}},
                                 {"temsilci", "not a map"}}},
        {"abonelik", QJsonObject{{"other", "x"}}},
        {"finans", QJsonObject{{"balance", "1234,5"},
                               {"credit", 10},
                               {"currency", QJsonObject{{"currencyIcon", "₺"}}}}},
        {"ziyaret", QJsonObject{{"pass", QJsonArray{QJsonObject{{"date", "2025-03-07"},
                                                                {"total_minutes", 44.6},
                                                                {"estimated", true}}}},
                                {"mesaj", "Dün"}}},
        {"leads", QJsonArray{QJsonObject{{"objectId", "l1"}, {"description", "   "}}, 5}},
        {"karaliste", QJsonArray{QJsonObject{}, QJsonObject{{"reason", "borç"}}}}};
    const ProfileHome home =
        ProfileHome::fromResult(result, QStringLiteral("gün"), QStringLiteral("dk"));
    QVERIFY(home.warning.isEmpty());
    QVERIFY(home.interview && !home.interview->recorded);
    // An id alone is enough for a person, who then has an empty name. The representative sent as a
    // plain text is dropped.
    QVERIFY(home.trainer);
    QCOMPARE(home.trainer->nameSurname, QString());
    QVERIFY(!home.representative);
    QVERIFY(home.status.isEmpty());
    // "1234,5" is read with a decimal comma and written with a thousands dot, two decimals and the
    // currency sign. The number 10 takes the same path, and the instalment that was not sent
    // becomes zero.
    QCOMPARE(home.balanceText, QStringLiteral("1.234,50₺"));
    QCOMPARE(home.walletText, QStringLiteral("10,00₺"));
    QCOMPARE(home.instalmentText, QStringLiteral("0,00₺"));
    // A blacklist entry without a reason is kept as an empty text, so the number of entries stays
    // right.
    QCOMPARE(home.blacklistReasons, (QStringList{QString(), QStringLiteral("borç")}));
    // The 5 in the list is no object and is skipped. The remaining lead gets the status "new" for
    // want of one, and its description of blanks counts as empty.
    QCOMPARE(home.leads.size(), 1);
    QCOMPARE(home.leads.first().status, QStringLiteral("new"));
    QVERIFY(!home.leads.first().categoryName);
    QVERIFY(home.leads.first().description.isEmpty());
    QVERIFY(!home.leads.first().createdAt);
    // The visits exist because "mesaj" has a text; the two 30-day figures were not sent and show
    // as a dash.
    QVERIFY(home.visits);
    QCOMPARE(home.visits->days30, QStringLiteral(" - "));
    QCOMPARE(home.visits->minutes30, QStringLiteral(" - "));
    QCOMPARE(home.visits->days.size(), 1);
    // The minutes are rounded, 44.6 to 45, and the word for estimated goes in front since the day
    // is marked so.
    QCOMPARE(musteri::visitTooltip(home.visits->days.first(), QStringLiteral("Tahmini")),
             QStringLiteral("2025-03-07\nTahmini: 45 dk"));
    // Not estimated: no word in front, and 60.4 is rounded down to 60.
    QCOMPARE(musteri::visitTooltip({QStringLiteral("2025-03-08"), 60.4, false}, QString()),
             QStringLiteral("2025-03-08\n60 dk"));

    // Dates that are no dates read as none instead of failing the tab.
    const ProfileHome badDates = ProfileHome::fromResult(
        {{"bilgiler", QJsonObject{{"createdAt", "dün"},
                                  {"birthday", QJsonObject{{"iso", "bad"}}},
                                  {"gorusme", QJsonObject{{"gorusmeTarihi", "31-02"}}}}},
         {"leads", QJsonArray{QJsonObject{{"createdAt", "bad"}}}}},
        {}, {});
    QVERIFY(!badDates.leads.first().createdAt);
    QCOMPARE(badDates.interview->dateText, QString());
    // Row 1 is the registration date. An unreadable date leaves the row in place with an empty
    // value.
    QCOMPARE(musteri::profileDetailRows(badDates, QStringLiteral("m")).at(1).value, QString());

    // Visits without "mesaj" (or with a null one) make no panel, whatever "pass" holds.
    QJsonObject noMessage = result;
    // Two visit days are sent along, so it is the null "mesaj" and nothing else that removes the
    // panel.
    noMessage.insert("ziyaret", QJsonObject{{"pass", QJsonArray{QJsonObject{}, QJsonObject{}}},
                                            {"mesaj", QJsonValue()}});
    QVERIFY(!ProfileHome::fromResult(noMessage, {}, {}).visits);

    QCOMPARE(musteri::membershipStatusColor(QStringLiteral("aktif")), QColor(0x2E7D32));
    QCOMPARE(musteri::membershipStatusColor(QStringLiteral("potansiyel")), QColor(0xEF6C00));
    QCOMPARE(musteri::membershipStatusColor(QStringLiteral("pasif")), QColor(0xC62828));
    // Any status without a colour of its own is drawn in black.
    QCOMPARE(musteri::membershipStatusColor(QStringLiteral("dondurulmus")), QColor(Qt::black));
}

// Custom fields come between the referrer and the birthday, labelled by their keys as sent;
// missing texts stay empty and the relatives join name and phone with a blank.
void TestProfileHome::detailRowsOrder()
{
    // "Not" is null on purpose: its row has to appear all the same, with a blank for its value.
    const QJsonObject result{
        {"bilgiler",
         QJsonObject{{"customFields", QJsonObject{{"Boy (cm)", "168"}, {"Not", QJsonValue()}}},
                     {"yakiniAdi", "Ahmet"},
                     {"referans", QJsonObject{{"objectId", "r1"}, {"nameSurname", "Zeynep"}}},
                     {"birthday", "1992-06-18T12:00:00.000Z"}}}};
    const QList<musteri::ProfileDetailRow> rows =
        musteri::profileDetailRows(ProfileHome::fromResult(result, {}, {}), QStringLiteral("m1"));
    QStringList labels;
    for (const musteri::ProfileDetailRow &row : rows)
        labels.append(row.label);
    // Ties labels to positions for the checks below. The custom fields take indexes 3 and 4 here
    // and push the rest down by two.
    QCOMPARE(
        labels,
        (QStringList{"id",          "kayit_tarihi",   "referans",      "Boy (cm)",      "Not",
                     "dogum_tarih", "eposta",         "meslek",        "musteri_grubu", "adres",
                     "kan_grubu",   "vatandaslik_no", "yakini_1",      "yakini_2",      "sicil_id",
                     "sozlesme_no", "baglanti_id",    "kullanici_adi", "aciklama",      "detay"}));
    QCOMPARE(rows.at(0).value, QStringLiteral("m1"));
    // The referrer has an id, so the row can link to that member's profile.
    QVERIFY(rows.at(2).link);
    QCOMPARE(rows.at(2).link->objectId, QStringLiteral("r1"));
    // A custom field's label is the key as the server sent it, so it must not go through the
    // translations.
    QVERIFY(!rows.at(3).translate);
    QCOMPARE(rows.at(4).value, QStringLiteral(" "));
    QCOMPARE(rows.at(5).value, QStringLiteral("18-06-1992"));
    // Name and phone are joined with a blank even when one is missing: "Ahmet" without a phone
    // keeps the blank at its end, and the second relative is just the blank.
    QCOMPARE(rows.at(12).value, QStringLiteral("Ahmet "));
    QCOMPARE(rows.at(13).value, QStringLiteral(" "));

    const QList<musteri::ProfileDetailRow> bare =
        musteri::profileDetailRows(ProfileHome::fromResult({}, {}, {}), QStringLiteral("m2"));
    // Without a referrer the row stays with a dash and no link.
    QCOMPARE(bare.at(2).value, QStringLiteral(" - "));
    QVERIFY(!bare.at(2).link);
    // With no custom fields the birthday follows the referrer directly, at index 3 instead of 5.
    QCOMPARE(bare.at(3).label, QStringLiteral("dogum_tarih"));
}

// ---------------------------------------------------------------------------------------------
// Over the stand-in

void TestProfileHome::fullMember()
{
    auto tab = openTab(kFull);
    // Holds right after opening, before the event loop has had a chance to deliver a reply.
    QVERIFY(tab->isShowingProgress());
    // Keeps the event loop running while it waits, which the reply needs to arrive at all.
    // content() is read after it, since there is none before.
    QTRY_VERIFY_WITH_TIMEOUT(tab->isShowingContent(), 10000);
    QWidget *body = tab->content();

    QCOMPARE(labelText(body, "profileWarningText"),
             QStringLiteral("Diz sakatlığı var; ağır squat programı verilmesin."));
    QCOMPARE(texts(body, "profileBlacklistReason"),
             QStringList{QStringLiteral("Dolap anahtarını iade etmedi.")});
    // Shown with its blanks, as it was stored; only the chat link uses the compact form.
    QCOMPARE(labelText(body, "profilePhoneText"), QStringLiteral("+90 532 444 12 34"));
    QCOMPARE(labelText(body, "profileStatus"), QStringLiteral("aktif"));
    QCOMPARE(labelText(body, "profileRepresentative"), QStringLiteral("Nazlı Güneş"));
    // The seeded debt of 350 on the account's side, as the statement shows it; the member has
    // no instalments, so nothing a record might store counts as one.
    QCOMPARE(labelText(body, "profileBalance"), QStringLiteral("-350,00₺"));
    QCOMPARE(labelText(body, "profileWallet"), QStringLiteral("120,50₺"));
    QCOMPARE(labelText(body, "profileInstalment"), QStringLiteral("0,00₺"));
    // Coloured as on the statement: the debt red, the wallet's credit green.
    const auto colourOf = [body](const char *name) {
        // The colour is read from the label's palette, so it has to be set there and not by a
        // style sheet. A missing label would crash here, but the texts above have already shown
        // that both exist.
        return body->findChild<QLabel *>(QLatin1String(name))
            ->palette()
            .color(QPalette::WindowText);
    };
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // The expected colour is asked from the same helper with the same background, so the check
    // follows the theme instead of a fixed value.
    QCOMPARE(colourOf("profileBalance"),
             tmpl::Template::balanceColor(tmpl::BalanceSide::Debt, QColor(), colors.surface));
    QCOMPARE(colourOf("profileWallet"),
             tmpl::Template::balanceColor(tmpl::BalanceSide::Credit, QColor(), colors.surface));

    // Leads, newest first: a known status translated, another shown as sent.
    QCOMPARE(texts(body, "leadStatus"),
             (QStringList{QStringLiteral("İletişime geçildi"), QStringLiteral("beklemede")}));
    // A lead without a category or an owner gets a text that says so, which keeps both lists at
    // one entry per lead.
    QCOMPARE(texts(body, "leadCategory"),
             (QStringList{QStringLiteral("Sıcak"), QStringLiteral("Kategori yok")}));
    QCOMPARE(texts(body, "leadOwner"),
             (QStringList{QStringLiteral("Nazlı Güneş"), QStringLiteral("Temsilci atanmamış")}));
    // Two leads but one description: an empty one makes no label.
    QCOMPARE(texts(body, "leadDescription").size(), 1);

    // "dd-MM-yyyy HH:mm - <who held it>".
    const QString interview = labelText(body, "profileInterviewLine");
    // Only the form of date and time is checked, together with the name behind it, so the test
    // does not depend on when the interview was seeded.
    QVERIFY2(
        QRegularExpression(QStringLiteral("^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d - Mehmet Demir$"))
            .match(interview)
            .hasMatch(),
        qPrintable(interview));
    QCOMPARE(labelText(body, "profileInterviewMessage"),
             QStringLiteral("Üyelik yenileme için arandı; ay sonunda yenileyecek."));

    // Five visit days, one estimated: five columns, the estimated one red.
    auto *chart = body->findChild<widget::ColumnChart *>(QStringLiteral("profileVisitChart"));
    QVERIFY(chart);
    QCOMPARE(chart->categories().size(), 5);
    const widget::ChartSeries series = chart->series().value(0);
    QCOMPARE(series.name, QStringLiteral("Süre (dk)"));
    // Exactly one column is red, the estimated day; the chart carries one colour per point for
    // that.
    QCOMPARE(series.pointColors.count(QColor(0xE5, 0x39, 0x35)), 1);
    QCOMPARE(series.values.size(), 5);
    const QStringList dates = [&] {
        QStringList out;
        for (const musteri::ProfileVisitDay &day : tab->shown()->visits->days)
            out.append(day.date);
        return out;
    }();
    // Compared with the tab's own data for the first visit, so columns and days have to run in the
    // same order.
    QCOMPARE(chart->categories().first(), widget::chartDayLabel(dates.first()));
    QVERIFY(chart->categories().first().contains(u'/'));
    QCOMPARE(labelText(body, "profileDays30"), QStringLiteral("5 gün"));
    QCOMPARE(labelText(body, "profileMinutes30"), QStringLiteral("350 dk"));

    QCOMPARE(labelText(body, "profileTrainer"), QStringLiteral("Kaan Yıldız"));
    // Detail rows are named "detail_" and the row's label. Custom fields use their raw key, blanks
    // and brackets included.
    QCOMPARE(labelText(body, "detail_id"), kFull);
    QCOMPARE(labelText(body, "detail_referans"), QStringLiteral("Zeynep Kaya"));
    QCOMPARE(labelText(body, "detail_Hedef program"), QStringLiteral("Kondisyon"));
    QCOMPARE(labelText(body, "detail_Boy (cm)"), QStringLiteral("168"));
    QCOMPARE(labelText(body, "detail_meslek"), QStringLiteral("Mimar"));
    QCOMPARE(labelText(body, "detail_musteri_grubu"), QStringLiteral("Sabah Grubu"));
    // The joining of name and phone that detailRowsOrder tests with parts missing, here with both
    // present.
    QCOMPARE(labelText(body, "detail_yakini_1"), QStringLiteral("Ahmet Aksoy +90 533 444 55 66"));
    QCOMPARE(labelText(body, "detail_dogum_tarih"), QStringLiteral("18-06-1992"));
    // The server never hands out the staff rights or hashes of a record.
    QVERIFY(!tab->shown()->details.contains(QStringLiteral("authorities")));
    QVERIFY(!tab->shown()->details.contains(QStringLiteral("passwordHash")));
}

// Regression: the custom fields were listed in the order of their keys (the parsed map sorts
// them) instead of the order the server writes them in.
void TestProfileHome::customFieldsInTheServersOrder()
{
    standin::Injection injection;
    injection.method = "GET";
    injection.path = QStringLiteral("/api/") + kDemo + QStringLiteral("/musteri/user/") + kEmpty;
    injection.status = 200;
    // Written as raw bytes because a QJsonObject sorts its keys: a body built from one would go
    // out as Alfa, Orta, Zeta. The order used here is neither sorted nor reversed, so neither of
    // the two can pass by chance.
    injection.rawBody =
        QByteArray("{\"success\":true,\"result\":{\"bilgiler\":{\"objectId\":\"profilBos\","
                   "\"customFields\":{\"Zeta\":\"1\",\"Alfa\":\"2\",\"Orta\":null},"
                   "\"nameSurname\":\"Boş Üye\"}}}");
    injection.rawContentType = "application/json";
    injection.times = 1;
    m_standin->server().inject(injection);
    auto tab = openTab(kEmpty);
    QTRY_VERIFY_WITH_TIMEOUT(tab->isShowingContent(), 10000);
    QStringList custom;
    // Custom fields are the rows whose label is not translated. The id row is left out by name.
    for (const musteri::ProfileDetailRow &row : musteri::profileDetailRows(*tab->shown(), kEmpty))
        if (!row.translate && row.label != QLatin1String("id"))
            custom.append(row.label);
    QCOMPARE(custom, (QStringList{"Zeta", "Alfa", "Orta"}));
    // As drawn: each row below the one before.
    QWidget *body = tab->content();
    // Gives the height of a row within the body, or -1 if it is not there. The check on "Zeta"
    // comes first, so that a missing row is not mistaken for one at the top.
    const auto top = [body](const char *label) {
        QWidget *cell =
            body->findChild<QWidget *>(QStringLiteral("detail_") + QLatin1String(label));
        return cell ? cell->mapTo(body, QPoint()).y() : -1;
    };
    QVERIFY(top("Zeta") >= 0);
    // Waits, because the rows get their places only when the layout has run, which can be after
    // the content is reported as shown.
    QTRY_VERIFY_WITH_TIMEOUT(top("Zeta") < top("Alfa") && top("Alfa") < top("Orta"), 5000);
    QCOMPARE(labelText(body, "detail_Zeta"), QStringLiteral("1"));
}

void TestProfileHome::emptyMember()
{
    auto tab = openTab(kEmpty);
    QTRY_VERIFY_WITH_TIMEOUT(tab->isShowingContent(), 10000);
    QWidget *body = tab->content();
    // findChild also meets hidden widgets, so these panels must not have been made at all.
    for (const char *absent : {"profileWarningPanel", "profileBlacklistPanel", "profileLeadsPanel",
                               "profileVisitsPanel", "profileTrainerPanel"})
        QVERIFY2(!body->findChild<QWidget *>(QLatin1String(absent)), absent);
    // Summary and details are there for every member, with dashes or blanks for what is missing.
    QVERIFY(body->findChild<QWidget *>(QStringLiteral("profileSummaryPanel")));
    QVERIFY(body->findChild<QWidget *>(QStringLiteral("profileDetailsPanel")));
    QCOMPARE(labelText(body, "profileInterviewLine"), QStringLiteral("Görüşme kaydı bulunmuyor"));
    QCOMPARE(labelText(body, "profileStatus"), QString());
    QCOMPARE(labelText(body, "profileRepresentative"), QStringLiteral(" - "));
    QCOMPARE(labelText(body, "detail_referans"), QStringLiteral(" - "));
    // The currency sign is there although no amount is: the reply names the currency even for a
    // member without any money figures.
    QCOMPARE(labelText(body, "profileBalance"), QStringLiteral("0,00₺"));
}

void TestProfileHome::serverLeavesOutMoneyByPermission_data()
{
    QTest::addColumn<QStringList>("grants");
    QTest::addColumn<QStringList>("figures");
    // No finance key: the customers' right alone opens the profile.
    QTest::newRow("none") << QStringList{"musteri-full"} << QStringList{};
    // The grants are whole keys with their module in front. The figures use the reply's names,
    // where "credit" is the wallet and "vade" the instalment.
    QTest::newRow("profilFinansOzet")
        << QStringList{"finans-profilFinansOzet"} << QStringList{"balance", "credit", "vade"};
    QTest::newRow("st_cuzdan_page")
        << QStringList{"finans-st_cuzdan_page"} << QStringList{"credit"};
    QTest::newRow("st_profile_report_page")
        << QStringList{"finans-st_profile_report_page"} << QStringList{"balance", "vade"};
    QTest::newRow("finans-full") << QStringList{"finans-full"}
                                 << QStringList{"balance", "credit", "vade"};
}

// The server sends only the figures the caller's finance keys show, and the tab shows the
// pairs of those keys.
void TestProfileHome::serverLeavesOutMoneyByPermission()
{
    QFETCH(QStringList, grants);
    QFETCH(QStringList, figures);
    QJsonObject authorities;
    for (const QString &grant : grants)
        authorities.insert(grant, true);
    // Asks the server directly first, so that a figure the tab merely hides cannot pass for one
    // that was left out of the reply.
    auto client = m_standin->newStaffClient({{"authorities", authorities}});
    const testsupport::HttpResult reply =
        client->getNow(m_standin->tenantUrl(QStringLiteral("musteri/user/") + kFull));
    QCOMPARE(reply.status, 200);
    const QJsonObject result = reply.json.value(QStringLiteral("result")).toObject();
    QStringList sent;
    // The fixed order of keys gives `sent` the same order as the column `figures`, which the
    // comparison needs.
    for (const char *key : {"balance", "credit", "vade"}) {
        if (result.value(QStringLiteral("finans")).toObject().contains(QLatin1String(key)))
            sent.append(QLatin1String(key));
    }
    QCOMPARE(sent, figures);
    // With no figure to send the whole section is missing, not just empty.
    QCOMPARE(result.contains(QStringLiteral("finans")), !figures.isEmpty());

    // The tab of a user with the same keys (on the server's record of that user too).
    m_standin->store().update(kDemo, QStringLiteral("_User"), StandinFixture::kStaffUserId,
                              {{QStringLiteral("authorities"), authorities}});
    Staff staff;
    for (const QString &grant : grants)
        staff.grant(grant);
    // Takes the place of the administrator from init(), who would see every figure.
    m_app->signIn(staff, {.userId = StandinFixture::kStaffUserId});
    auto tab = openTab(kFull);
    QTRY_VERIFY_WITH_TIMEOUT(tab->isShowingContent(), 10000);
    QWidget *body = tab->content();
    // The labels are absent, not blank, when a figure is not allowed: an empty or zero amount
    // would read as a real one.
    QCOMPARE(bool(body->findChild<QLabel *>(QStringLiteral("profileBalance"))),
             figures.contains(QStringLiteral("balance")));
    QCOMPARE(bool(body->findChild<QLabel *>(QStringLiteral("profileWallet"))),
             figures.contains(QStringLiteral("credit")));
    QCOMPARE(bool(body->findChild<QLabel *>(QStringLiteral("profileInstalment"))),
             figures.contains(QStringLiteral("vade")));
    if (figures.contains(QStringLiteral("credit")))
        QCOMPARE(labelText(body, "profileWallet"), QStringLiteral("120,50₺"));
}

void TestProfileHome::statusFromMemberPackages_data()
{
    // Each package as {start, end} in days from today, and whether it is cancelled.
    QTest::addColumn<QList<QList<int>>>("packages");
    QTest::addColumn<QString>("status");
    // Began ten days ago and ends in twenty, not cancelled. The third number is 1 for a cancelled
    // package.
    QTest::newRow("running package") << QList<QList<int>>{{-10, 20, 0}} << "aktif";
    QTest::newRow("ended and running") << QList<QList<int>>{{-70, -40, 0}, {-10, 20, 0}} << "aktif";
    // A package that has ended makes the member "pasif".
    QTest::newRow("ended only") << QList<QList<int>>{{-70, -40, 0}} << "pasif";
    // A cancelled package counts for nothing, so the status is empty, as it is for a member
    // without packages.
    QTest::newRow("running but cancelled") << QList<QList<int>>{{-10, 20, 1}} << "";
    // A package still to come does not make a member active, nor does it make them "pasif".
    QTest::newRow("not begun yet") << QList<QList<int>>{{5, 35, 0}} << "";
}

// A member with a package sold at the desk has a status, as one with a membership record has.
void TestProfileHome::statusFromMemberPackages()
{
    QFETCH(QList<QList<int>>, packages);
    QFETCH(QString, status);
    // A new member for each row, so the packages of earlier rows do not count here.
    const standin::Record member = m_standin->store().create(
        kDemo, QStringLiteral("_User"),
        {{"tip", "musteri"}, {"isStaff", false}, {"nameSurname", "Paketli Üye"}});
    // Taken once, so all packages of a row are measured from the same moment, and in UTC like the
    // stored dates.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QList<int> &pack : packages) {
        // The package's own "status" is "aktif" in every row. The differing results therefore come
        // from the dates and the cancel flag, not from this field.
        m_standin->store().create(
            kDemo, QStringLiteral("GymUserPackets"),
            {{"userId", member.objectId},
             {"packName", "Aylık"},
             {"status", "aktif"},
             {"cancel", pack.at(2) == 1},
             {"startDate", now.addDays(pack.at(0)).toString(Qt::ISODateWithMs)},
             {"expiryDate", now.addDays(pack.at(1)).toString(Qt::ISODateWithMs)}});
    }
    // Checked on the reply first and then on the tab, so a failure tells which side has it wrong.
    auto admin = m_standin->newStaffClient({{"isAdmin", true}});
    const testsupport::HttpResult reply =
        admin->getNow(m_standin->tenantUrl(QStringLiteral("musteri/user/") + member.objectId));
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.json.value(QStringLiteral("result"))
                 .toObject()
                 .value(QStringLiteral("abonelik"))
                 .toObject()
                 .value(QStringLiteral("status"))
                 .toString(),
             status);

    auto tab = openTab(member.objectId);
    QTRY_VERIFY_WITH_TIMEOUT(tab->isShowingContent(), 10000);
    QCOMPARE(labelText(tab->content(), "profileStatus"), status);
}

void TestProfileHome::unknownOrDeletedMemberRefused()
{
    auto admin = m_standin->newStaffClient({{"isAdmin", true}});
    QCOMPARE(admin->getNow(m_standin->tenantUrl(QStringLiteral("musteri/user/yokBoyle1"))).status,
             404);
    const standin::Record gone = m_standin->store().create(
        kDemo, QStringLiteral("_User"),
        {{"tip", "musteri"}, {"isStaff", false}, {"nameSurname", "Silinen"}, {"isDeleted", true}});
    // A deleted member gives the same answer as an id that does not exist.
    QCOMPARE(
        admin->getNow(m_standin->tenantUrl(QStringLiteral("musteri/user/") + gone.objectId)).status,
        404);

    // A member's own session is not staff.
    testsupport::StandinClient member;
    member.setSessionToken(m_standin->createSession(kDemo, QStringLiteral("musteri001")));
    // The session is valid but belongs to a member, so the answer is 403 and not a missing record,
    // although kFull exists.
    QCOMPARE(member.getNow(m_standin->tenantUrl(QStringLiteral("musteri/user/") + kFull)).status,
             403);

    // The tab shows the refusal with its retry.
    auto tab = openTab(QStringLiteral("yokBoyle1"));
    QTRY_VERIFY_WITH_TIMEOUT(tab->isShowingError(), 10000);
    // An error leaves no content behind that could be taken for a member with nothing recorded.
    QVERIFY(!tab->content());
}

void TestProfileHome::failureShowsErrorWithRetry_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonObject>("body");
    QTest::newRow("server error") << 500
                                  << QJsonObject{{"success", false}, {"error", "Sunucu hatası"}};
    // The status alone does not decide: a reply with 200 and "success" false is a failure as well.
    QTest::newRow("failed reply with 200")
        << 200 << QJsonObject{{"success", false}, {"error", "Üye okunamadı"}};
}

// A failed request or reply is an error with a retry, never a member with empty panels.
void TestProfileHome::failureShowsErrorWithRetry()
{
    QFETCH(int, status);
    QFETCH(QJsonObject, body);
    // Valid for one request, so the click on retry further down reaches the seeded record and can
    // succeed.
    inject(kFull, status, body);
    auto tab = openTab(kFull);
    QTRY_VERIFY_WITH_TIMEOUT(tab->isShowingError(), 10000);
    QVERIFY(!tab->content());
    QVERIFY(tab->retryButton());
    const QString message = body.value(QStringLiteral("error")).toString();
    QVERIFY(!tab->findChildren<QLabel *>().isEmpty());
    // The server's message may be part of a longer text, so it is searched for in every label of
    // the tab.
    bool shown = false;
    for (QLabel *label : tab->findChildren<QLabel *>())
        shown = shown || label->text().contains(message);
    // Gathered for the failure message, which then shows what the tab said instead.
    QStringList seen;
    for (QLabel *label : tab->findChildren<QLabel *>())
        seen.append(label->text());
    QVERIFY2(shown, qPrintable(seen.join(u'|')));

    QTest::mouseClick(tab->retryButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(tab->isShowingContent(), 10000);
    QVERIFY(!tab->isShowingError());
    // The content after the retry is the member's real data, not something left from the failed
    // reply.
    QCOMPARE(labelText(tab->content(), "profileStatus"), QStringLiteral("aktif"));
}

// The first load's reply comes late and differs; the refresh's reply is the one that stays.
void TestProfileHome::refreshWhileLoadingDropsEarlierReply()
{
    // Delayed by 1.5 seconds and with a warning of its own, so it arrives after the refresh's
    // reply and would be noticed if it were drawn.
    inject(kFull, 200,
           QJsonObject{{"success", true},
                       {"result", QJsonObject{{"bilgiler", QJsonObject{{"uyari", "ESKİ YANIT"}}}}}},
           1500);
    auto tab = openTab(kFull);
    // The first request leaves before the refresh; the stand-in logs it only on answering: a pause.
    QTest::qWait(100);
    // Makes sure the first load is still open; otherwise the refresh would not overlap with it and
    // the test would show nothing.
    QVERIFY(tab->isShowingProgress());
    tab->refreshPage();
    QTRY_VERIFY_WITH_TIMEOUT(tab->isShowingContent(), 10000);
    // Kept as a pointer: a body built again would be another widget, even if its texts were the
    // same.
    QWidget *shown = tab->content();
    QCOMPARE(labelText(shown, "profileWarningText"),
             QStringLiteral("Diz sakatlığı var; ağır squat programı verilmesin."));
    // The late reply comes 1.5 s after its request and changes nothing. The stand-in logs a
    // request as it answers it (one the client gave up is never logged), so this waits for the
    // log at most as long as the delay, then for nothing more to change.
    const bool lateAnswered = QTest::qWaitFor(
        [&] {
            return m_standin->requestCount(QStringLiteral("/musteri/user/") + kFull, "GET") >= 2;
        },
        1800);
    Q_UNUSED(lateAnswered)
    QVERIFY(expectNothingFor(200ms, [&] { return tab->content() != shown; }));
    QCOMPARE(tab->content(), shown);
    QCOMPARE(labelText(tab->content(), "profileWarningText"),
             QStringLiteral("Diz sakatlığı var; ağır squat programı verilmesin."));
    // One load from opening the tab and one from refreshPage.
    QCOMPARE(tab->loadCount(), 2);
    QCOMPARE(m_standin->requestCount(QStringLiteral("musteri/user/") + kFull, "GET"), 2);

    // A refresh after the panels were shown goes back to the progress bar and shows the new
    // reply.
    m_standin->store().update(kDemo, QStringLiteral("_User"), kFull,
                              {{QStringLiteral("uyari"), QStringLiteral("Yeni uyarı")}});
    tab->refreshPage();
    // The refresh takes the old panels away at once instead of leaving them up until the reply
    // comes.
    QVERIFY(tab->isShowingProgress());
    QTRY_VERIFY_WITH_TIMEOUT(tab->isShowingContent(), 10000);
    QCOMPARE(labelText(tab->content(), "profileWarningText"), QStringLiteral("Yeni uyarı"));
    // The store lasts for the whole run and fullMember compares this very text, so the seeded
    // warning is written back.
    m_standin->store().update(
        kDemo, QStringLiteral("_User"), kFull,
        {{QStringLiteral("uyari"),
          QStringLiteral("Diz sakatlığı var; ağır squat programı verilmesin.")}});
}

// A tap copies the number and says so; a long press opens the chat link.
void TestProfileHome::phoneCopiesAndOpensChat()
{
    QList<QUrl> opened;
    widget::UrlLauncher::setHandler([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    auto tab = openTab(kFull);
    QTRY_VERIFY_WITH_TIMEOUT(tab->isShowingContent(), 10000);
    auto *phone = tab->content()->findChild<QWidget *>(QStringLiteral("profilePhone"));
    QVERIFY(phone);
    // Emptied first, so the text found after the click can only have come from it.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(phone, Qt::LeftButton);
    // Copied in the shown form with its blanks, and without the invisible mark the label carries.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("+90 532 444 12 34"));
    const QList<widget::Toast *> toasts = widget::ToastLayer::of(tab.get())->toasts();
    QCOMPARE(toasts.size(), 1);
    QCOMPARE(toasts.first()->text(), QStringLiteral("Numara kopyalandı: +90 532 444 12 34"));
    QCOMPARE(toasts.first()->durationMs(), 1500);
    // A short click must not open the chat as well.
    QVERIFY(opened.isEmpty());

    // Pressed and held: the link opens while the button is still down, so the wait comes before
    // the release.
    QTest::mousePress(phone, Qt::LeftButton);
    QTRY_COMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://wa.me/+905324441234"))});
    // Emptied once more, so a copy made on release would show up below.
    QGuiApplication::clipboard()->clear();
    QTest::mouseRelease(phone, Qt::LeftButton);
    // The end of a long press is not a tap.
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
}

// Without "leadshow" a tap does nothing; with it the lead opens and the tab reloads.
void TestProfileHome::leadOpensThroughLeadshowAndReloads()
{
    auto tab = openTab(kFull);
    QTRY_VERIFY_WITH_TIMEOUT(tab->isShowingContent(), 10000);
    auto *card = tab->content()->findChild<QWidget *>(QStringLiteral("leadCard_leadProfil1"));
    QVERIFY(card);
    // The tab shows the card even when no module offers "leadshow". The click then leaves the load
    // count at 1, the load from opening.
    QTest::mouseClick(card, Qt::LeftButton);
    QCOMPARE(tab->loadCount(), 1);

    auto module = std::make_unique<LeadModule>();
    // Taken before the module moves into the list, which owns it from then on; needed to read what
    // it was asked.
    LeadModule *leads = module.get();
    core::AppContext::instance().extraModule.push_back(std::move(module));
    // Without a new index the function would not be found, and the second click would do as little
    // as the first.
    core::ModuleManager::buildFunctionIndex();
    QTest::mouseClick(card, Qt::LeftButton);
    QCOMPARE(leads->opened, QStringList{QStringLiteral("leadProfil1")});
    // The reload follows when the opened lead is closed again, which here is at once. It replaces
    // the panels, so `card` is not to be used after this.
    QTRY_COMPARE(tab->loadCount(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(tab->isShowingContent(), 10000);
}

// The program's profile-home factory returns this tab for the member's record.
void TestProfileHome::programInstallsTheTab()
{
    core::RunOptions options = app::runOptions();
    QVERIFY(options.profileHomePage);
    // The factory's page has no parent, so the test owns it.
    std::unique_ptr<QWidget> page(options.profileHomePage(memberRecord(kEmpty)));
    auto *tab = qobject_cast<UserProfileHomeTab *>(page.get());
    QVERIFY(tab);
    QCOMPARE(tab->member().objectId(), kEmpty);
    // This page is not shown, unlike those of openTab, so the load must not wait for the widget to
    // become visible.
    QTRY_VERIFY_WITH_TIMEOUT(tab->isShowingContent(), 10000);
}

// Renders the tab (full and empty member, two sizes, once in Arabic) into
// STRAVON_SCREENSHOT_DIR for a person to look at; skipped without it.
void TestProfileHome::screenshots()
{
    const QString dir = qEnvironmentVariable("STRAVON_SCREENSHOT_DIR");
    // Leaves the test before anything is loaded, so an ordinary run costs nothing here.
    if (dir.isEmpty())
        QSKIP("STRAVON_SCREENSHOT_DIR not set");
    struct Shot
    {
        const char *name;
        QString member;
        QSize size;
        bool arabic;
    };
    // The name goes into the file name, so two entries with the same name would overwrite each
    // other.
    const Shot shots[] = {{"full-1366x768", kFull, {1366, 768}, false},
                          {"full-700x900", kFull, {700, 900}, false},
                          {"empty-1366x768", kEmpty, {1366, 768}, false},
                          {"empty-700x900", kEmpty, {700, 900}, false},
                          {"full-ar-1366x768", kFull, {1366, 768}, true},
                          {"full-ar-700x900", kFull, {700, 900}, true}};
    for (const Shot &shot : shots) {
        // Language and direction are set before the tab is made, because its texts are put in
        // while it is built.
        Lang::load(shot.arabic ? QStringLiteral("ar") : QStringLiteral("tr"));
        QGuiApplication::setLayoutDirection(shot.arabic ? Qt::RightToLeft : Qt::LeftToRight);
        auto tab = openTab(shot.member);
        // Replaces the size openTab gave it, before the wait, so the content is laid out for the
        // width of the picture.
        tab->resize(shot.size);
        QTRY_VERIFY_WITH_TIMEOUT(tab->isShowingContent(), 10000);
        QVERIFY(laidOut(tab.get()));
        const QString base = dir + QStringLiteral("/home-") + QLatin1String(shot.name);
        QVERIFY(tab->grab().save(base + QStringLiteral(".png")));
        // The whole column, as it scrolls.
        QWidget *body = tab->content();
        // heightForWidth is negative for a widget whose height does not depend on its width; the
        // size hint is used then. Growing the body to its whole height brings the part below the
        // window into the second picture.
        body->resize(body->width(), body->heightForWidth(body->width()) > 0
                                        ? body->heightForWidth(body->width())
                                        : body->sizeHint().height());
        QVERIFY(body->grab().save(base + QStringLiteral("-all.png")));
    }
    // Both settings hold for the whole program and the last shot is in Arabic, so they go back to
    // what the other tests expect.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    Lang::load(QStringLiteral("tr"));
}

QTEST_MAIN(TestProfileHome)
#include "tst_profile_home.moc"
