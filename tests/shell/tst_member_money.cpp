// A member's money as the program shows it over the stand-in: after a package sale with
// instalments (one of them already overdue) and a collection taken on an instalment, the
// profile's home tab and its finance tab (the statement) show the same balance, signed and
// coloured alike, and the profile's instalment figure is what the statement's instalments still
// owe. Once the profile showed the seeded member's stored figure (0,00 after a collection while
// instalments were open) and a debt without its sign.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/notifier/profile_nav_notifier.h"
#include "shell/core_profile_page.h"
#include "standin/record_store.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/theme_fixture.h"

#include <QJsonArray>
#include <QLabel>
#include <QtTest>
#include <algorithm>

using testsupport::HttpResult;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinClient;
using testsupport::StandinFixture;

namespace {

constexpr int kLimit = 10000;
const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kBranch = QStringLiteral("subeMerkez");
const QString kMember = QStringLiteral("paraUye1");

QString isoInDays(int days)
{
    return QDateTime::currentDateTimeUtc().addDays(days).toString(Qt::ISODateWithMs);
}

QJsonObject instalment(double amount, int dueInDays)
{
    return {{"vadeTutar", amount}, {"vadeTarih", isoInDays(dueInDays)}};
}

// "gymAylik" for 1500 in Kadıköy: 300 in cash now, three instalments of 400 (five days overdue),
// 300 and 300; the last 200 stays on the account unscheduled.
QJsonObject sale()
{
    return {
        {"aktifLeadId", QJsonValue::Null},
        {"yeniLeadKategoriId", QJsonValue::Null},
        {"branch", kBranch},
        {"packId", "gymAylik"},
        {"invoiceType", "manuel"},
        {"invoiceDate", isoInDays(0)},
        {"invoiceNo", ""},
        {"currencyId", "dovizTRY"},
        {"price", "1500.00"},
        {"startDate", isoInDays(0)},
        {"expiryDate", isoInDays(30)},
        {"creditCount", ""},
        {"description", "Taksitli satış"},
        {"payments", QJsonArray{QJsonObject{
                         {"source", "cash"}, {"price", "300.00"}, {"kasaId", "kasaMerkez1"}}}},
        {"installments", QJsonArray{instalment(400, -5), instalment(300, 30), instalment(300, 60)}},
        {"freezeRight", 0},
        {"freezeDurationPerRight", 0},
        {"salesRepresentativeId", QJsonValue::Null},
        {"offerId", QJsonValue::Null},
        {"packGroupId", QJsonValue::Null},
        {"discountPrice", QJsonValue::Null},
        {"discountPercent", QJsonValue::Null},
        {"sanalPosData", QJsonValue::Null},
        {"aylikAbonelik", false}};
}

// 250 in cash into Kadıköy's register today, all of it on the instalment `taksitId`.
QJsonObject collection(const QString &taksitId)
{
    return {
        {"direction", "in"},
        {"tahsilatDagit", true},
        {"orderId", QJsonValue::Null},
        {"aciklama", "Taksit tahsilatı"},
        {"cariId", kMember},
        {"tarih", QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))},
        {"sourceType", "nakit"},
        {"branch", kBranch},
        {"meblag", "250.00"},
        {"kasaId", "kasaMerkez1"},
        {"hesapId", QJsonValue::Null},
        {"currencyId", "dovizTRY"},
        {"kurDeger", "1.0"},
        {"kurAlisSatis", "alis"},
        {"taksitler", QJsonArray{QJsonObject{{"id", taksitId},
                                             {"orderId", QJsonValue::Null},
                                             {"price", "250.00"},
                                             {"vade_tarih", QJsonValue::Null}}}},
        {"tahakkukTurId", QJsonValue::Null}};
}

QLabel *labelNamed(QWidget *root, const QString &name)
{
    return root->findChild<QLabel *>(name);
}

// The label's text without the marks that keep a figure left to right in an Arabic line.
QString shownText(const QLabel *label)
{
    return label ? label->text().remove(QChar(0x2066)).remove(QChar(0x2069)) : QString();
}

QColor shownColor(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

} // namespace

class TestMemberMoney : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;

private slots:
    void init()
    {
        m_theme = std::make_unique<ThemeFixture>();
        // The program's modules and factories first: preparing them sets the server addresses
        // of a deployment, which the signed-in app then points at its stand-in.
        app::appendModules();
        app::recordNavigationOrder();
        core::ModuleManager::prepare(app::runOptions());
        app::installShell();
        m_app = std::make_unique<SignedInApp>(SignedInApp::Options{
            .staff = Staff::admin(), .startServer = true, .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        core::Lang::load(QStringLiteral("tr"));
    }
    void cleanup()
    {
        m_app.reset();
        m_theme.reset();
    }

    void profileAndStatementAgreeAfterSaleAndCollection()
    {
        StandinFixture &standin = m_app->standin();
        standin.store().create(
            kDemo, QStringLiteral("_User"),
            {{"tip", "musteri"},
             {"isStaff", false},
             {"isCustomer", true},
             {"nameSurname", "Para Üye"},
             {"uname", "Para Üye"},
             {"branchId", kBranch},
             {"branch", QJsonObject{{"objectId", kBranch}, {"branchName", "Kadıköy Merkez Şube"}}}},
            kMember);
        StandinClient admin;
        admin.setSessionToken(standin.createAdminSession());
        const HttpResult sold = admin.postNow(
            standin.tenantUrl(QStringLiteral("stravon-panel/abone/abone-paket-ekle/") + kMember),
            sale());
        QVERIFY2(sold.status == 200, sold.body.constData());

        // The overdue instalment gets the collection.
        QList<standin::Record> instalments = standin.store().list(
            kDemo, QStringLiteral("Taksit"), {.equals = {{QStringLiteral("userId"), kMember}}});
        QCOMPARE(instalments.size(), 3);
        std::sort(instalments.begin(), instalments.end(), [](const auto &a, const auto &b) {
            return a.fields.value(QStringLiteral("vadeTarih")).toString() <
                   b.fields.value(QStringLiteral("vadeTarih")).toString();
        });
        const HttpResult collected =
            admin.postNow(standin.tenantUrl(QStringLiteral("finans/tahsilat-kaydet")),
                          collection(instalments.first().objectId));
        QVERIFY2(collected.status == 200, collected.body.constData());

        // What the statement's schedule lists by default (neither cancelled nor paid) still owes
        // 150 + 300 + 300; the account owes 1500 - 300 - 250.
        QUrl statementUrl = standin.tenantUrl(QStringLiteral("finans/hesap-extresi/") + kMember);
        statementUrl.setQuery(
            QStringLiteral("pageSize=30&page=1&iptalGoster=false&calculateBalance=1"));
        const HttpResult statement = admin.getNow(statementUrl);
        QCOMPARE(statement.status, 200);
        double listedOpen = 0;
        for (const QJsonValue entry :
             statement.json[QStringLiteral("result")][QStringLiteral("vadeListesi")].toArray()) {
            const double open = entry[QStringLiteral("kalanTutar")].toDouble();
            if (!entry[QStringLiteral("cancel")].toBool() && open > 0)
                listedOpen += open;
        }
        QCOMPARE(listedOpen, 750.0);
        const QString openText = tmpl::Template::toMoney(listedOpen) + QStringLiteral("₺");

        shell::CoreProfilePage profile(kMember);
        profile.resize(1366, 900);
        profile.show();
        QTRY_VERIFY_WITH_TIMEOUT(!profile.notifier().isLoading(), kLimit);
        QLabel *homeInstalment = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (homeInstalment = labelNamed(&profile, QStringLiteral("profileInstalment"))), kLimit);
        QLabel *homeBalance = labelNamed(&profile, QStringLiteral("profileBalance"));
        QVERIFY(homeBalance);
        QCOMPARE(shownText(homeInstalment), openText);
        const QString homeBalanceText = shownText(homeBalance);
        QCOMPARE(homeBalanceText, QStringLiteral("-950,00₺"));
        const tmpl::ColorScheme &colors = tmpl::getColors();
        const QColor debtRed =
            tmpl::Template::balanceColor(tmpl::BalanceSide::Debt, colors.onSurface, colors.surface);
        QCOMPARE(shownColor(homeBalance), debtRed);

        // The finance tab is rebuilt as its statement arrives: its figures are looked up anew.
        profile.notifier().changePage(QStringLiteral("finans"));
        const auto figure = [&profile](const char *key) {
            return shownText(
                labelNamed(&profile, QStringLiteral("extreFigure_") + QString::fromLatin1(key)));
        };
        QTRY_COMPARE_WITH_TIMEOUT(figure("kalan_taksit"), openText, kLimit);
        QCOMPARE(figure("bakiye"), homeBalanceText);
        const QLabel *statementBalance = labelNamed(&profile, QStringLiteral("extreFigure_bakiye"));
        QVERIFY2(statementBalance->styleSheet().contains(debtRed.name(QColor::HexArgb),
                                                         Qt::CaseInsensitive),
                 qPrintable(statementBalance->styleSheet()));
    }
};

QTEST_MAIN(TestMemberMoney)
#include "tst_member_money.moc"
