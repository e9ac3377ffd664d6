// The app-wide notifiers and the all-operations notifier over a small module list.
#include "../core/fresh_context.h"
#include "core/app_context.h"
#include "core/async/latest_request.h"
#include "core/module/module_manager.h"
#include "core/notifier/app_notifiers.h"
#include "core/notifier/profile_nav_notifier.h"
#include "core/notifier/tum_islemler_notifier.h"

#include <QCoroTimer>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <optional>

using namespace core;
using namespace std::chrono_literals;

namespace {

// Drives the notifiers with in-memory modules and canned loader replies. The grouping, favourites
// and search cases register the same two fake modules, fetch, and compare button titles in order,
// so a wrong order fails as surely as a missing button. The profile cases swap the user loader for
// coroutines that answer after a chosen delay or with a failure. Each case runs between `init` and
// `cleanup`, which build and drop its context.
AppModuleTumIslemButonModel button(const QString &group, const QString &title, bool hidden = false)
{
    AppModuleTumIslemButonModel model;
    model.groupKey = group;
    model.title = title;
    // Visibility is a callable, not a flag. It captures `hidden` by value because the model
    // outlives this function's parameter.
    model.isHide = [hidden] { return hidden; };
    return model;
}

class FakeModule final : public AppModule
{
public:
    FakeModule(QString name, QList<AppModuleTumGroupModel> groups,
               QList<AppModuleTumIslemButonModel> buttons)
        : m_name(std::move(name))
        , m_groups(std::move(groups))
        , m_buttons(std::move(buttons))
    {}
    QString moduleName() const override { return m_name; }
    QList<AppModuleTumGroupModel> tumIslemButtonGrubu() const override { return m_groups; }
    QList<AppModuleTumIslemButonModel> tumIslemButtonlari() const override { return m_buttons; }

private:
    QString m_name;
    QList<AppModuleTumGroupModel> m_groups;
    QList<AppModuleTumIslemButonModel> m_buttons;
};

QStringList titles(const QList<AppModuleTumIslemButonModel> &buttons)
{
    QStringList out;
    for (const auto &b : buttons)
        out << b.title;
    return out;
}

// Two modules: "paket" declares the group "satis" first, so its heading wins over "stok"'s.
void appendModules()
{
    // Each entry covers one rule: "bos_grup" has no button yet must still be listed, "yok" is
    // declared by neither module, and "gizli_buton" sits in a valid group so that only its hidden
    // state can drop it.
    ModuleManager::append(std::make_unique<FakeModule>(
        QStringLiteral("paket"),
        QList<AppModuleTumGroupModel>{{QStringLiteral("paket_satis"), QStringLiteral("satis")},
                                      {QStringLiteral("bos"), QStringLiteral("bos_grup")}},
        QList<AppModuleTumIslemButonModel>{
            button(QStringLiteral("satis"), QStringLiteral("paket_kategorileri")),
            button(QStringLiteral("yok"), QStringLiteral("grupsuz_buton")),
            button(QStringLiteral("satis"), QStringLiteral("gizli_buton"), true)}));
    // The "depo" button comes before the "satis" one on purpose. Module order then gives
    // paket_kategorileri, depo_sayim, urun_satis_iade, while reading group by group would put
    // urun_satis_iade second, so the two orders can be told apart.
    ModuleManager::append(std::make_unique<FakeModule>(
        QStringLiteral("stok"),
        QList<AppModuleTumGroupModel>{{QStringLiteral("stok_satis"), QStringLiteral("satis")},
                                      {QStringLiteral("stok"), QStringLiteral("depo")}},
        QList<AppModuleTumIslemButonModel>{
            button(QStringLiteral("depo"), QStringLiteral("depo_sayim")),
            button(QStringLiteral("satis"), QStringLiteral("urun_satis_iade"))}));
}

// `name` is taken by value so that it lives in the coroutine's frame; a reference could dangle
// once the caller has returned and the timer is still running.
QCoro::Task<RestResult> replyAfter(std::chrono::milliseconds delay, QString name)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(delay);
    // Suspends until the timer fires, which needs a running event loop; `QCoro::waitFor` in the
    // tests provides it.
    co_await timer;
    RestResult result = RestResult::ok();
    result.resultObject =
        ServerRecord(QStringLiteral("_User"), QJsonObject{{QStringLiteral("objectId"), name}});
    co_return result;
}

} // namespace

class TestPageNotifiers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so a row does
    // not start with what the row before it left behind.
    void init() { m_context.emplace(); }
    void cleanup() { m_context.reset(); }

    void allOperationsGrouping()
    {
        appendModules();
        TumIslemlerNotifier notifier;
        notifier.fetch();
        const auto &groups = notifier.groups();
        // Four declarations make three groups, since both modules declare "satis". A wrong count
        // returns from the test here, before the indexing below could run past the end.
        QCOMPARE(groups.size(), 3);
        QCOMPARE(groups[0].key, QStringLiteral("satis"));
        QCOMPARE(groups[0].title, QStringLiteral("paket_satis")); // first declaration wins
        QCOMPARE(titles(groups[0].buttons), QStringList({QStringLiteral("paket_kategorileri"),
                                                         QStringLiteral("urun_satis_iade")}));
        QCOMPARE(groups[1].key, QStringLiteral("bos_grup"));
        QVERIFY(groups[1].buttons.isEmpty());
        QCOMPARE(titles(groups[2].buttons), QStringList({QStringLiteral("depo_sayim")}));
        // Undeclared groups and hidden buttons are left out; the rest in module order.
        QCOMPARE(titles(notifier.allButtons()),
                 QStringList({QStringLiteral("paket_kategorileri"), QStringLiteral("depo_sayim"),
                              QStringLiteral("urun_satis_iade")}));
    }

    void favouritesPersistAndFollowModuleOrderAfterReopening()
    {
        appendModules();
        {
            // The inner scope destroys this notifier before `reopened` is built, so the second one
            // can know the favourites only from what was stored.
            TumIslemlerNotifier notifier;
            notifier.fetch();
            QVERIFY(notifier.favoriteButtons().isEmpty());
            QCoro::waitFor(notifier.favoriEkle(QStringLiteral("urun_satis_iade")));
            QCoro::waitFor(notifier.favoriEkle(QStringLiteral("paket_kategorileri")));
            // Added a second time on purpose: the key must stay in the list once, both on screen
            // and in the stored value.
            QCoro::waitFor(notifier.favoriEkle(QStringLiteral("paket_kategorileri")));
            QVERIFY(notifier.isFavorite(QStringLiteral("paket_kategorileri")));
            // Added while open: listed last.
            QCOMPARE(titles(notifier.favoriteButtons()),
                     QStringList({QStringLiteral("urun_satis_iade"),
                                  QStringLiteral("paket_kategorileri")}));
        }
        // The stored list keeps the order of adding. Module order is applied on reading, which is
        // why `reopened` shows the same two keys the other way round.
        QCOMPARE(
            AppContext::instance()
                .preferences()
                .value(QStringLiteral("tum_islemler_favoriler"))
                .toStringList(),
            QStringList({QStringLiteral("urun_satis_iade"), QStringLiteral("paket_kategorileri")}));
        TumIslemlerNotifier reopened;
        reopened.fetch();
        QCOMPARE(
            titles(reopened.favoriteButtons()),
            QStringList({QStringLiteral("paket_kategorileri"), QStringLiteral("urun_satis_iade")}));
        QSignalSpy changed(&reopened, &ChangeNotifier::changed);
        // Removing a key that is no favourite still emits one change.
        QCoro::waitFor(reopened.favoriCikart(QStringLiteral("yok_boyle")));
        QCOMPARE(changed.size(), 1);
        QCoro::waitFor(reopened.favoriCikart(QStringLiteral("urun_satis_iade")));
        QCOMPARE(titles(reopened.favoriteButtons()),
                 QStringList({QStringLiteral("paket_kategorileri")}));
        QVERIFY(!reopened.isFavorite(QStringLiteral("urun_satis_iade")));
    }

    void searchFoldsTurkishLetters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("spaces only empty the results") << QStringLiteral("   ") << QStringList();
        QTest::newRow("label key, not its translation")
            << QStringLiteral("paket") << QStringList{QStringLiteral("paket_kategorileri")};
        // The capital "I" must match the dotted "i" of "depo_sayim", although Turkish lower-casing
        // would turn it into "ı".
        QTest::newRow("Turkish capitals fold")
            << QStringLiteral("SAYIM") << QStringList{QStringLiteral("depo_sayim")};
        QTest::newRow("Turkish letters fold")
            << QStringLiteral("ÜRÜN") << QStringList{QStringLiteral("urun_satis_iade")};
        QTest::newRow("hidden buttons are not searched")
            << QStringLiteral("gizli") << QStringList();
    }
    void searchFoldsTurkishLetters()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        appendModules();
        TumIslemlerNotifier notifier;
        notifier.fetch();
        // All three visible titles contain an "a", so the search that follows has earlier results
        // to replace. Without this the blank row would also pass if `search` did nothing.
        notifier.search(QStringLiteral("a"));
        notifier.search(text);
        QCOMPARE(titles(notifier.searchResults()), found);
    }

    void profileDropsALateReplyOfAnEarlierMember()
    {
        ProfileNavNotifier notifier;
        notifier.setUserLoader([](QString id) {
            // The first member answers after the second.
            return replyAfter(id == QStringLiteral("first") ? 150ms : 10ms, id);
        });
        // A QCoro task starts running when it is called, so both requests are in flight before
        // either is waited for: "second" is due after 10 ms, "first" after 150 ms.
        auto first = notifier.fetchUserData(QStringLiteral("first"));
        auto second = notifier.fetchUserData(QStringLiteral("second"));
        QCoro::waitFor(std::move(second));
        QCOMPARE(notifier.user()->objectId(), QStringLiteral("second"));
        // Loading has ended although the older request is still pending; only the newest one
        // counts.
        QVERIFY(!notifier.isLoading());
        // Waits until the stale reply has really arrived, otherwise the checks below would run
        // before it had a chance to overwrite the member.
        QCoro::waitFor(std::move(first));
        QCOMPARE(notifier.user()->objectId(), QStringLiteral("second"));
        QCOMPARE(notifier.userId(), QStringLiteral("second"));
    }

    void profileFailureKeepsTheMemberAndEndsLoading()
    {
        ProfileNavNotifier notifier;
        notifier.setUserLoader([](QString id) { return replyAfter(1ms, id); });
        // A successful load first, so that the failure has a member to keep.
        QCoro::waitFor(notifier.fetchUserData(QStringLiteral("m1")));
        notifier.setUserLoader([](QString) {
            // This inner coroutine lambda captures nothing: the closure is a temporary that is
            // gone once the task is returned, and captures would go with it.
            return []() -> QCoro::Task<RestResult> {
                co_return RestResult::failure(QStringLiteral("Üye bulunamadı"));
            }();
        });
        QSignalSpy changed(&notifier, &ChangeNotifier::changed);
        QCoro::waitFor(notifier.fetchUserData(QStringLiteral("m2")));
        // The spy is attached after the "m1" load, so both changes belong to the failed fetch.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(notifier.user()->objectId(), QStringLiteral("m1"));
        QCOMPARE(notifier.errorText(),
                 std::optional<QString>(QStringLiteral("Bir hata oluştu: Üye bulunamadı")));
        QVERIFY(!notifier.isLoading());
    }

    void clearOperationsDoNotNotify()
    {
        SelectedPageNotifier page;
        MenuNotifier menu;
        page.selectPage(QStringLiteral("ayarlar"));
        menu.setMenuBadge(QStringLiteral("3"));
        // The badge was set without naming a menu, and it is read back under "chat".
        QCOMPARE(menu.getBadge(QStringLiteral("chat")),
                 std::optional<QString>(QStringLiteral("3")));
        // The spies are attached after the setup calls, so a signal from selecting the page or
        // setting the badge is not counted against `clear`.
        QSignalSpy pageSpy(&page, &ChangeNotifier::changed);
        QSignalSpy menuSpy(&menu, &ChangeNotifier::changed);
        page.clear();
        menu.clear();
        // Clearing returns to the "anasayfa" page, not to an empty name.
        QCOMPARE(page.selectedPage(), QStringLiteral("anasayfa"));
        QCOMPARE(menu.getBadge(QStringLiteral("chat")), std::nullopt);
        QCOMPARE(pageSpy.size(), 0);
        QCOMPARE(menuSpy.size(), 0);
    }

    void latestRequestNumbersGoStale()
    {
        // Taking a new number makes the one before it stale, so a caller can keep its number
        // across a wait and drop its reply when `isCurrent` turns false.
        LatestRequest requests;
        const auto first = requests.next();
        QVERIFY(requests.isCurrent(first));
        const auto second = requests.next();
        QVERIFY(!requests.isCurrent(first));
        QVERIFY(requests.isCurrent(second));
    }

private:
    // Optional so that the context lives for one case, not as long as the test object.
    std::optional<FreshContext> m_context;
};

// The `Q_OBJECT` class is defined in a .cpp, so its moc output has to be included below, after the
// class.
QTEST_MAIN(TestPageNotifiers)
#include "tst_page_notifiers.moc"
