// The lookup editors of the food catalogue: the Turkish sort of names and the order of meal
// kinds, the order field read as a whole number, blank names refused in the dialog; over the
// stand-in each of the three editors adds, renames and deletes, shows the server's refusal
// (a duplicate, a category in use) and reloads; a failed load shows its error with a retry, and
// of two overlapping loads only the latest is shown.
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/diyetisyen/notifier/beslenme_lookup_notifier.h"
#include "module/diyetisyen/view/pages/beslenme_lookup_page.h"
#include "support/answer_hold.h"
#include "support/signed_in_app.h"
#include "widget/model/text_controller.h"
#include "widget/theme_fixture.h"

#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QTest>

using namespace diyetisyen;
using core::Lang;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

QList<QJsonObject> named(const QStringList &names)
{
    QList<QJsonObject> records;
    for (const QString &name : names)
        records.append({{"objectId", name}, {"name", name}});
    return records;
}

QStringList namesOf(const QList<QJsonObject> &records)
{
    QStringList names;
    for (const QJsonObject &record : records)
        names.append(record.value("name").toString());
    return names;
}

core::RestResult listOf(const QList<QJsonObject> &records)
{
    core::RestResult result = core::RestResult::ok();
    for (const QJsonObject &record : records)
        result.results.append(record);
    return result;
}

} // namespace

class TestBeslenmeLookup : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<SignedInApp> m_app;

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanupTestCase() { m_standin.reset(); }
    void init()
    {
        m_theme = std::make_unique<ThemeFixture>();
        m_app = SignedInApp::withServer(*m_standin, Staff::admin(),
                                        {.userId = StandinFixture::kAdminUserId});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        Lang::load(QStringLiteral("tr"));
    }
    void cleanup()
    {
        m_app.reset();
        m_theme.reset();
    }

    void sortOrder_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("Turkish letters") << QStringList{"Şekerli", "sebze", "Çorba", "ceviz"}
                                         << QStringList{"ceviz", "Çorba", "sebze", "Şekerli"};
        QTest::newRow("capital I")
            << QStringList{"Kahvaltılık", "Izgara"} << QStringList{"Izgara", "Kahvaltılık"};
        QTest::newRow("units") << QStringList{"Su bardağı", "Dilim", "Çay bardağı"}
                               << QStringList{"Çay bardağı", "Dilim", "Su bardağı"};
    }
    void sortOrder()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, sorted);
        QCOMPARE(namesOf(sortLookupRecords(named(names), false)), sorted);
    }

    void mealOrder()
    {
        const QList<QJsonObject> meals{{{"name", "iki"}, {"row", 2}},
                                       {{"name", "yok"}},
                                       {{"name", "bin"}, {"row", 1000}},
                                       {{"name", "bir"}, {"row", 1}}};
        QCOMPARE(namesOf(sortLookupRecords(meals, true)),
                 (QStringList{"bir", "iki", "yok", "bin"}));
        QCOMPARE(BeslenmeLookupNotifier::orderText(meals[1]), QStringLiteral("-"));
        QCOMPARE(readLookupOrder(QString()), std::optional<int>(0));
        QCOMPARE(readLookupOrder(QStringLiteral(" 3 ")), std::optional<int>(3));
        QCOMPARE(readLookupOrder(QStringLiteral("üç")), std::nullopt);
        QCOMPARE(readLookupOrder(QStringLiteral("2.5")), std::nullopt);
    }

    void dialogRefusesBlankNamesAndLetterOrders()
    {
        BeslenmeLookupNotifier::Calls calls;
        calls.list = []() -> QCoro::Task<core::RestResult> { co_return core::RestResult::ok(); };
        BeslenmeLookupPage page(new BeslenmeLookupNotifier(ogunKind(), calls));
        QTRY_VERIFY(!page.notifier().isLoading());
        const int sent = m_standin->requestCount(QStringLiteral("beslenme/ogun/ekle"));
        core::fireAndForget(page.showNameDialog(std::nullopt), "dialog");
        QTRY_VERIFY(page.openDialog());
        BeslenmeLookupDialog *dialog = page.openDialog();
        QVERIFY(dialog->orderInput());
        dialog->save();
        QCOMPARE(dialog->refusalLabel()->text(), Lang::txt("ad_bos_birakilamaz"));
        QVERIFY(dialog->isVisible());
        dialog->findChildren<widget::TextController *>().at(0)->setText(QStringLiteral("   "));
        dialog->save();
        QVERIFY(dialog->isVisible());
        dialog->findChildren<widget::TextController *>().at(0)->setText(QStringLiteral("Brunch"));
        dialog->findChildren<widget::TextController *>().at(1)->setText(QStringLiteral("iki"));
        dialog->save();
        QCOMPARE(dialog->refusalLabel()->text(), Lang::txt("sira_tam_sayi_olmali"));
        QVERIFY(dialog->isVisible());
        dialog->reject();
        QCOMPARE(m_standin->requestCount(QStringLiteral("beslenme/ogun/ekle")), sent);
    }

    void editorsAddRenameAndDelete_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("categories") << 0;
        QTest::newRow("meal kinds") << 1;
        QTest::newRow("portion units") << 2;
    }
    void editorsAddRenameAndDelete()
    {
        QFETCH(int, which);
        const BeslenmeLookupKind &kind =
            which == 0 ? kategoriKind() : (which == 1 ? ogunKind() : porsiyonKind());
        QStringList messages;
        BeslenmeLookupPage page(kind);
        page.notifier().setMessageCallback(
            [&messages](const QString &text, bool) { messages.append(text); });
        QTRY_VERIFY(!page.notifier().isLoading());
        const int before = page.notifier().records().size();
        QVERIFY(before > 0);
        QCOMPARE(page.shownPanel(), page.listView());

        QCoro::waitFor(page.notifier().add(QStringLiteral("  Deneme  "), QStringLiteral("9")));
        QTRY_VERIFY(!page.notifier().isLoading());
        QCOMPARE(messages.last(), Lang::txt(kind.addedKey));
        QCOMPARE(page.notifier().records().size(), before + 1);
        QJsonObject added;
        for (const QJsonObject &record : page.notifier().records()) {
            if (record.value("name") == QStringLiteral("Deneme"))
                added = record;
        }
        QVERIFY2(!added.isEmpty(), "the name went trimmed");
        if (kind.hasOrder)
            QCOMPARE(added.value("row").toInt(), 9);

        // A second record of the same name: the server's refusal in the message; reloaded.
        QCoro::waitFor(page.notifier().add(QStringLiteral("deneme"), QString()));
        QTRY_VERIFY(!page.notifier().isLoading());
        QVERIFY2(messages.last().startsWith(Lang::txt(kind.addFailedKey) + ": ") &&
                     messages.last().contains("zaten var"),
                 qPrintable(messages.last()));
        QCOMPARE(page.notifier().records().size(), before + 1);

        const QString id = BeslenmeLookupNotifier::idOf(added);
        QCoro::waitFor(page.notifier().update(id, QStringLiteral("Deneme 2"), QStringLiteral("3")));
        QTRY_VERIFY(!page.notifier().isLoading());
        QCOMPARE(messages.last(), Lang::txt(kind.updatedKey));
        QVERIFY(namesOf(page.notifier().records()).contains(QStringLiteral("Deneme 2")));

        QCoro::waitFor(page.notifier().remove(id));
        QTRY_VERIFY(!page.notifier().isLoading());
        QCOMPARE(messages.last(), Lang::txt(kind.deletedKey));
        QCOMPARE(page.notifier().records().size(), before);
    }

    void categoryInUseStays()
    {
        QStringList messages;
        BeslenmeLookupPage page(kategoriKind());
        page.notifier().setMessageCallback(
            [&messages](const QString &text, bool) { messages.append(text); });
        QTRY_VERIFY(!page.notifier().isLoading());
        QCoro::waitFor(page.notifier().remove(QStringLiteral("besinKatCorba")));
        QTRY_VERIFY(!page.notifier().isLoading());
        QVERIFY2(messages.last().contains("silinemez"), qPrintable(messages.last()));
        QVERIFY(namesOf(page.notifier().records()).contains(QStringLiteral("Çorbalar")));
    }

    void failedLoadShowsARetry()
    {
        int asked = 0;
        BeslenmeLookupNotifier::Calls calls;
        calls.list = [&asked]() -> QCoro::Task<core::RestResult> {
            if (++asked == 1)
                co_return core::RestResult::failure(QStringLiteral("Bağlantı Süresi Doldu"));
            co_return listOf(named({"Tek"}));
        };
        BeslenmeLookupPage page(new BeslenmeLookupNotifier(porsiyonKind(), calls));
        QTRY_VERIFY(page.errorView());
        QCOMPARE(page.shownPanel(), page.errorView());
        QVERIFY(page.shownPanel() != page.emptyPanel());
        QVERIFY(page.errorView()->findChild<QLabel *>() != nullptr);
        QTest::mouseClick(page.retryButton(), Qt::LeftButton);
        QTRY_COMPARE(page.shownPanel(), page.listView());
        QCOMPARE(page.model()->rowCount(), 1);
        QVERIFY(!page.errorView());
    }

    void onlyTheLatestLoadIsShown()
    {
        testsupport::AnswerHold hold;
        int asked = 0;
        BeslenmeLookupNotifier::Calls calls;
        calls.list = [&]() -> QCoro::Task<core::RestResult> {
            const int number = ++asked;
            const QList<QJsonObject> records = named({number == 1 ? "eski" : "yeni"});
            return hold.pass([](core::RestResult r) -> QCoro::Task<core::RestResult> {
                co_return r;
            }(listOf(records)));
        };
        hold.holdNext();
        BeslenmeLookupPage page(new BeslenmeLookupNotifier(kategoriKind(), calls));
        QTRY_VERIFY(hold.isHolding());
        QCoro::waitFor(page.notifier().load());
        QCOMPARE(namesOf(page.notifier().records()), QStringList{"yeni"});
        hold.release();
        QTRY_COMPARE(hold.passed(), 2);
        QCOMPARE(namesOf(page.notifier().records()), QStringList{"yeni"});
        QVERIFY(!page.notifier().isLoading());
    }
};

QTEST_MAIN(TestBeslenmeLookup)
#include "tst_beslenme_lookup.moc"
