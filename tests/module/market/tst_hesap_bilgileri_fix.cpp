// The shop's cashier-account pieces: the panel the point of sale shows an administrator without
// a cashier account (nothing for anyone else), its form creating an account over the stand-in
// that the till's start-up data then lists, refusals of unknown or foreign registers and
// warehouses (the form stays, nothing is called), the routes' administrator guard and body
// order, and the shop home's point-of-sale entry for each kind of user. With STRAVON_RENDER_DIR
// set the layout case writes the panel and the form as PNG files.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/market/api/market_kasiyer_api.h"
#include "module/market/public/hesap_bilgileri_fix.h"
#include "module/market/view/page/market_home_page.h"
#include "module/market/view/widget/kasiyer_ekle_form.h"
#include "page/framed_dialog.h"
#include "shell/app_root.h"
#include "shell/core_page.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/visible_widgets.h"
#include "template/theme/s_alert.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/dropdown/drop_down_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoroTask>
#include <QDir>
#include <QJsonArray>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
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

constexpr int kLimit = 10000;

core::ServerRecord branchRecord(const QString &id, const QString &name)
{
    return core::ServerRecord::fromJson(
        QJsonObject{{QStringLiteral("__className"), QStringLiteral("Sube")},
                    {QStringLiteral("objectId"), id},
                    {QStringLiteral("branchName"), name}});
}

QJsonObject record(const QString &className, const QString &id, const QString &labelKey,
                   const QString &label)
{
    return {{QStringLiteral("__className"), className},
            {QStringLiteral("objectId"), id},
            {labelKey, label}};
}

KasiyerEkleForm *openForm()
{
    core::FramedDialog *dialog = visible<core::FramedDialog>();
    return dialog ? dialog->findChild<KasiyerEkleForm *>() : nullptr;
}

// Chooses the entry labelled `label` as the user would: the plain drop-down's item is activated.
bool pick(widget::SParseDropDown *dropDown, const QString &label)
{
    if (!dropDown || !dropDown->button())
        return false;
    widget::DropDownButton *button = dropDown->button();
    const int index = button->findText(label);
    if (index < 0)
        return false;
    button->setCurrentIndex(index);
    emit button->activated(index);
    return true;
}

// The till's start-up list of cashier accounts, as the signed-in user gets it.
QJsonArray startupKasiyer()
{
    core::ApiRequest api;
    const core::RestResult result = QCoro::waitFor(
        api.get(QStringLiteral("norvik-market-panel"), QStringLiteral("device-startup")));
    return result.result.toObject().value(QStringLiteral("kasiyer")).toArray();
}

QJsonObject accountIn(const QJsonArray &list, const QString &userId, const QString &branchId)
{
    for (const QJsonValue &entry : list) {
        const QJsonObject account = entry.toObject();
        if (account.value(QStringLiteral("userId")).toString() == userId &&
            account.value(QStringLiteral("branchId")).toString() == branchId)
            return account;
    }
    return {};
}

} // namespace

class TstHesapBilgileriFix : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::optional<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<shell::AppNotifiers> m_notifiers;
    std::unique_ptr<QWidget> m_window;

    // A themed program with the branch state, `staff` signed in on the shared stand-in.
    void startProgram(const QJsonObject &staff, const testsupport::SignInAs &as = {})
    {
        m_theme.emplace();
        m_app = std::make_unique<SignedInApp>(SignedInApp::Options{
            .staff = staff, .as = as, .sharedServer = m_standin.get(), .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        auto &c = core::AppContext::instance();
        c.extraModule.clear();
        c.extraModule.push_back(app::runOptions().createBranchModule());
        app::installShell();
        m_notifiers = std::make_unique<shell::AppNotifiers>();
        widget::BranchNotifier *branches = branch::branchNotifier();
        QVERIFY(branches);
        branches->setTesisler(
            {branchRecord(QStringLiteral("subeMerkez"), QStringLiteral("Kadıköy Merkez Şube")),
             branchRecord(QStringLiteral("subeAtashr"), QStringLiteral("Ataşehir Şube"))});
    }

    // The panel in a shown window of `size`.
    QWidget *showPanel(std::function<void()> onSaved, KasiyerEkleForm::Calls calls = {},
                       QSize size = QSize(1000, 700))
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *column = new QVBoxLayout(m_window.get());
        auto *panel = new HesapBilgileriFix(std::move(onSaved), std::move(calls));
        column->addWidget(panel);
        column->addStretch(1);
        m_window->show();
        return panel;
    }

    // Opens the form from the panel and chooses `branch`; the form waits on its lists after.
    KasiyerEkleForm *openAndChooseBranch(QWidget *panel, const QString &branch)
    {
        auto *button =
            qobject_cast<QPushButton *>(static_cast<HesapBilgileriFix *>(panel)->defineButton());
        if (!button)
            return nullptr;
        button->click();
        KasiyerEkleForm *form = nullptr;
        if (!QTest::qWaitFor([&form] { return (form = openForm()) != nullptr; }, kLimit))
            return nullptr;
        if (!pick(form->branchDropDown(), branch))
            return nullptr;
        if (!QTest::qWaitFor([form] { return form->stage() == KasiyerEkleForm::Stage::form; },
                             kLimit))
            return nullptr;
        return form;
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanup()
    {
        if (core::FramedDialog *dialog = visible<core::FramedDialog>())
            dialog->closeWith(QVariant());
        // A turn of the event loop: the closed dialog's caller ends before the window goes.
        QTest::qWait(0);
        m_window.reset();
        testsupport::signOutLocally();
        m_notifiers.reset();
        m_app.reset();
        m_theme.reset();
    }
    void cleanupTestCase() { m_standin.reset(); }

    // Only administrators see the panel: a cashier or a manager gets an empty box.
    void onlyAdministratorsSeeThePanel_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("shown");
        QTest::newRow("administrator") << QJsonObject(Staff::admin()) << true;
        QTest::newRow("cashier") << QJsonObject(Staff().flag(QStringLiteral("isCashier"))) << false;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << false;
    }
    void onlyAdministratorsSeeThePanel()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, shown);
        startProgram(staff);
        std::unique_ptr<QWidget> panel(createHesapBilgileriFix([] {}));
        auto *alert = panel->findChild<tmpl::SAlert *>();
        QCOMPARE(alert != nullptr, shown);
        QCOMPARE(panel->findChild<QPushButton *>() != nullptr, shown);
        if (!shown) {
            QVERIFY(panel->findChildren<QWidget *>().isEmpty());
            return;
        }
        QVERIFY(alert->type() == tmpl::AlertType::warning);
        QCOMPARE(alert->message(), Lang::txt(QStringLiteral("hesap_bilgileri_tanimlanmamis")));
        QCOMPARE(panel->findChild<QPushButton *>()->text(),
                 Lang::txt(QStringLiteral("hesap_bilgileri_tanimla")));
    }

    // An administrator defines an account for himself in another branch over the stand-in: the
    // lists are the branch's, the defaults are the documented ones, the callback runs once after
    // the dialog closed, and the till's start-up data lists the account with its names.
    void administratorCreatesAnAccount()
    {
        startProgram(Staff::admin());
        int saved = 0;
        QWidget *panel = showPanel([&saved] { ++saved; });
        KasiyerEkleForm *form = openAndChooseBranch(panel, QStringLiteral("Ataşehir Şube"));
        QVERIFY(form);
        // Registers of the branch or of every branch; the Kadıköy and Bostancı ones are not.
        QCOMPARE(form->bindingDropDown(QStringLiteral("kasa"))->offeredValues(),
                 QStringList{QStringLiteral("kasaGenel01")});
        QCOMPARE(form->bindingDropDown(QStringLiteral("depo_adi"))->offeredValues(),
                 (QStringList{QStringLiteral("depoAtsAna"), QStringLiteral("depoAtsKafe")}));
        QVERIFY(form->bindingDropDown(QStringLiteral("hesap_adi"))
                    ->offeredValues()
                    .contains(QStringLiteral("hesapKuzey01")));
        for (const QString &key : KasiyerEkleForm::flagKeys())
            QCOMPARE(form->flagBox(key)->value(), key != QLatin1String("indirimYapabilir"));

        // Save without a warehouse does nothing.
        QVERIFY(pick(form->bindingDropDown(QStringLiteral("kasa")), QStringLiteral("Genel Kasa")));
        QVERIFY(pick(form->bindingDropDown(QStringLiteral("hesap_adi")),
                     QStringLiteral("Kuzey POS Hesabı")));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QVERIFY(
            expectNothingFor(50ms, [&] { return form->stage() != KasiyerEkleForm::Stage::form; }));
        QVERIFY(form->stage() == KasiyerEkleForm::Stage::form);
        QVERIFY(
            accountIn(startupKasiyer(), StandinFixture::kAdminUserId, QStringLiteral("subeAtashr"))
                .isEmpty());

        QVERIFY(pick(form->bindingDropDown(QStringLiteral("depo_adi")),
                     QStringLiteral("Ataşehir Kafe Deposu")));
        form->flagBox(QStringLiteral("kkTahsilat"))->box()->click();
        QCOMPARE(form->flagBox(QStringLiteral("kkTahsilat"))->value(), false);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(visible<core::FramedDialog>() == nullptr, kLimit);
        QTRY_COMPARE_WITH_TIMEOUT(saved, 1, kLimit);

        const QJsonObject account =
            accountIn(startupKasiyer(), StandinFixture::kAdminUserId, QStringLiteral("subeAtashr"));
        QVERIFY(!account.isEmpty());
        QCOMPARE(account.value(QStringLiteral("subeAdi")).toString(),
                 QStringLiteral("Ataşehir Şube"));
        QCOMPARE(account.value(QStringLiteral("kasaAdi")).toString(), QStringLiteral("Genel Kasa"));
        QCOMPARE(account.value(QStringLiteral("bankaHesapAdi")).toString(),
                 QStringLiteral("Kuzey POS Hesabı"));
        QCOMPARE(account.value(QStringLiteral("depoAdi")).toString(),
                 QStringLiteral("Ataşehir Kafe Deposu"));
        QCOMPARE(account.value(QStringLiteral("depo")).toObject().value("objectId").toString(),
                 QStringLiteral("depoAtsKafe"));
        QCOMPARE(account.value(QStringLiteral("kkTahsilat")).toBool(), false);
        QCOMPARE(account.value(QStringLiteral("nakitTahsilat")).toBool(), true);
        QCOMPARE(account.value(QStringLiteral("indirimYapabilir")).toBool(), false);

        // A second account of the same user in the same branch is refused by the server.
        MarketKasiyerApi api;
        const core::RestResult again = QCoro::waitFor(
            api.kasiyerEkle(StandinFixture::kAdminUserId, QStringLiteral("subeAtashr"),
                            {QStringLiteral("kasaGenel01"), QStringLiteral("hesapKuzey01"),
                             QStringLiteral("depoAtsAna")},
                            {}));
        QVERIFY(!again.success);
        QVERIFY(again.messageOr(QString()).contains(QStringLiteral("zaten")));
    }

    // A register or warehouse the server does not know, or one of another branch, is refused:
    // the form stays open with its values and the callback is not called.
    void refusedBindingsKeepTheForm_data()
    {
        QTest::addColumn<QString>("kasa");
        QTest::addColumn<QString>("depo");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("unknown register")
            << QStringLiteral("kasaYok") << QStringLiteral("depoAtsAna")
            << QStringLiteral("Kasa bulunamadı.");
        QTest::newRow("unknown warehouse")
            << QStringLiteral("kasaGenel01") << QStringLiteral("depoYok")
            << QStringLiteral("Depo bulunamadı.");
        QTest::newRow("register of another branch")
            << QStringLiteral("kasaMerkez1") << QStringLiteral("depoAtsAna")
            << QStringLiteral("Kasa bu şubeye ait değil.");
        QTest::newRow("warehouse of another branch")
            << QStringLiteral("kasaGenel01") << QStringLiteral("depoKdkAna")
            << QStringLiteral("Depo bu şubeye ait değil.");
    }
    void refusedBindingsKeepTheForm()
    {
        QFETCH(QString, kasa);
        QFETCH(QString, depo);
        QFETCH(QString, refusal);
        startProgram(Staff::admin());
        // The lists offer what the test names; the create goes to the stand-in.
        KasiyerEkleForm::Calls calls = KasiyerEkleForm::Calls::server();
        calls.prepare = [kasa, depo](std::optional<QString>) -> QCoro::Task<core::RestResult> {
            core::RestResult result = core::RestResult::ok();
            result.result = QJsonObject{
                {QStringLiteral("kasalar"),
                 QJsonArray{record(QStringLiteral("Kasa"), kasa, QStringLiteral("name"), kasa)}},
                {QStringLiteral("bankaHesaplari"),
                 QJsonArray{record(QStringLiteral("BankaHesap"), QStringLiteral("hesapKuzey01"),
                                   QStringLiteral("accountName"), QStringLiteral("Kuzey"))}},
                {QStringLiteral("depolar"), QJsonArray{record(QStringLiteral("Depo"), depo,
                                                              QStringLiteral("depoAdi"), depo)}}};
            co_return result;
        };
        int saved = 0;
        QWidget *panel = showPanel([&saved] { ++saved; }, calls);
        KasiyerEkleForm *form = openAndChooseBranch(panel, QStringLiteral("Ataşehir Şube"));
        QVERIFY(form);
        QVERIFY(pick(form->bindingDropDown(QStringLiteral("kasa")), kasa));
        QVERIFY(pick(form->bindingDropDown(QStringLiteral("hesap_adi")), QStringLiteral("Kuzey")));
        QVERIFY(pick(form->bindingDropDown(QStringLiteral("depo_adi")), depo));
        form->flagBox(QStringLiteral("indirimYapabilir"))->box()->click();
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(form->stage() == KasiyerEkleForm::Stage::form, kLimit);
        QCOMPARE(openForm(), form);
        QCOMPARE(form->bindings().kasaId.value_or(QString()), kasa);
        QCOMPARE(form->flags().indirimYapabilir, true);
        QVERIFY(expectNothingFor(50ms, [&] { return saved != 0; }));
        QCOMPARE(saved, 0);
        Q_UNUSED(refusal)
        // The refusal's text is the server's.
        MarketKasiyerApi api;
        const core::RestResult direct = QCoro::waitFor(
            api.kasiyerEkle(StandinFixture::kAdminUserId, QStringLiteral("subeAtashr"),
                            {kasa, QStringLiteral("hesapKuzey01"), depo}, {}));
        QVERIFY(!direct.success);
        QCOMPARE(direct.messageOr(QString()), refusal);
    }

    // The routes are for administrators: a staff user's create and preparation are refused.
    void staffUsersAreRefusedByTheServer()
    {
        startProgram(Staff().flag(QStringLiteral("isCashier")),
                     {.userId = StandinFixture::kStaffUserId});
        MarketKasiyerApi api;
        const core::RestResult created = QCoro::waitFor(
            api.kasiyerEkle(StandinFixture::kStaffUserId, QStringLiteral("subeAtashr"),
                            {QStringLiteral("kasaGenel01"), QStringLiteral("hesapKuzey01"),
                             QStringLiteral("depoAtsAna")},
                            {}));
        QVERIFY(!created.success);
        const core::RestResult prepared =
            QCoro::waitFor(api.kasiyerEkleHazirlik(QStringLiteral("subeAtashr")));
        QVERIFY(!prepared.success);
        QVERIFY(
            accountIn(startupKasiyer(), StandinFixture::kStaffUserId, QStringLiteral("subeAtashr"))
                .value(QStringLiteral("objectId"))
                .toString() == QStringLiteral("kasiyerPersonel1"));
    }

    // The bodies go out in the documented key order; a new account never sells outside the
    // stock and carries no discount limit, an update keeps the stored stock flag.
    void bodiesKeepTheirOrder()
    {
        const KasiyerBindings bindings{QStringLiteral("k"), QStringLiteral("h"),
                                       QStringLiteral("d")};
        KasiyerFlags flags;
        flags.stokDisiSatis = true;
        const core::OrderedJsonObject create =
            MarketKasiyerApi::ekleBody(QStringLiteral("u"), QStringLiteral("b"), bindings, flags);
        QCOMPARE(create.keys(),
                 (QStringList{"branchId", "userId", "nakitTahsilat", "kkTahsilat", "cariTahsilat",
                              "kuponKullanimi", "puanKullanimi", "indirimLimit", "depoId", "kasaId",
                              "bankAccountId", "sanalCuzdanTahsilat", "stokDisiSatis",
                              "indirimYapabilir", "aboneArama"}));
        QVERIFY(create.value("stokDisiSatis") == QJsonValue(false));
        QVERIFY(create.value("indirimLimit").isNull());
        QVERIFY(create.value("indirimYapabilir") == QJsonValue(false));
        const core::OrderedJsonObject update = MarketKasiyerApi::guncelleBody(bindings, flags);
        QCOMPARE(update.keys(),
                 (QStringList{"nakitTahsilat", "kkTahsilat", "cariTahsilat", "kuponKullanimi",
                              "puanKullanimi", "indirimLimit", "depoId", "kasaId", "bankAccountId",
                              "stokDisiSatis", "sanalCuzdanTahsilat", "indirimYapabilir",
                              "aboneArama"}));
        QVERIFY(update.value("stokDisiSatis") == QJsonValue(true));
    }

    // The shop home shows the point of sale to administrators and cashiers only; a tap opens
    // it; a cashier without "market-home" gets the frame's refusal, one without "homeContent"
    // an empty body.
    void homeShowsTheTillToSellers_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("denied");
        QTest::addColumn<bool>("tillShown");
        QTest::newRow("administrator") << QJsonObject(Staff::admin()) << false << true;
        QTest::newRow("cashier with market-home")
            << QJsonObject(
                   Staff().flag(QStringLiteral("isCashier")).grant(QStringLiteral("market-home")))
            << false << true;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << false << false;
        QTest::newRow("market-full, no cashier")
            << QJsonObject(Staff().grant(QStringLiteral("market-full"))) << false << false;
        QTest::newRow("cashier without market-home")
            << QJsonObject(Staff().flag(QStringLiteral("isCashier"))) << true << false;
    }
    void homeShowsTheTillToSellers()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, denied);
        QFETCH(bool, tillShown);
        m_theme.emplace();
        app::installShell();
        testsupport::signInLocally(staff);
        QList<QWidget *> opened;
        auto page = std::make_unique<MarketHomePage>(
            [&opened](core::Context context) { opened.append(context); });
        auto *frame = page->findChild<shell::CorePage *>();
        QVERIFY(frame);
        QCOMPARE(frame->args().moduleName, QStringLiteral("market"));
        QCOMPARE(frame->args().permissionKey.value_or(QString()), QStringLiteral("home"));
        QCOMPARE(frame->permissionDenied(), denied);
        if (denied)
            return;
        QVERIFY(!frame->navigationItems().isEmpty());
        auto *item = qobject_cast<shell::CorePageNavItem *>(frame->navigationItems().first());
        QVERIFY(item);
        QCOMPARE(item->objectName(), QStringLiteral("satis_ekrani"));
        QCOMPARE(!item->hiddenByPredicate(), tillShown);
        // The body needs "homeContent", which a cashier holding only "market-home" lacks.
        const bool homeContent = !staff.value(QStringLiteral("isCashier")).toBool();
        QCOMPARE(frame->body()->objectName() == QLatin1String("marketHomePageContent"),
                 homeContent);
        if (!tillShown)
            return;
        page->resize(1200, 700);
        page->show();
        QTest::mouseClick(item->child(), Qt::LeftButton, {}, item->child()->rect().center());
        QCOMPARE(opened.size(), 1);
    }

    // The panel and the form fit a laptop and a narrow window, also in Arabic.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        const testsupport::LanguageScope scope(language);
        startProgram(Staff::admin());
        QWidget *panel = showPanel([] {}, {}, size);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QVERIFY(panel->height() < size.height() / 2);
        const QString renders = testsupport::renderDir();
        const QString tag =
            QStringLiteral("%1x%2-%3").arg(size.width()).arg(size.height()).arg(language);
        if (!renders.isEmpty()) {
            m_window->grab().save(renders + QStringLiteral("/hesap-fix-panel-") + tag + ".png");
        }
        KasiyerEkleForm *form = openAndChooseBranch(panel, QStringLiteral("Kadıköy Merkez Şube"));
        QVERIFY(form);
        core::FramedDialog *dialog = visible<core::FramedDialog>();
        QVERIFY(dialog->card()->width() <= 560);
        QVERIFY(form->saveButton()->isVisible());
        if (!renders.isEmpty())
            dialog->grab().save(renders + QStringLiteral("/hesap-fix-form-") + tag + ".png");
    }
};

QTEST_MAIN(TstHesapBilgileriFix)
#include "tst_hesap_bilgileri_fix.moc"
