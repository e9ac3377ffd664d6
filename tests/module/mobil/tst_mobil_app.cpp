// The members' app pages against the stand-in, as a new user would use them: the switches load
// as the club set them, one tick saves its one key, a failed save reloads without undoing a
// change made after it, and a refused first load shows its error with a retry; an announcement
// is published to the branch chosen, two slides are published and one edited, its branch kept.

#include "app/app_assembly.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/mobil/mobil_module.h"
#include "module/mobil/public/icerik_pages.h"
#include "module/mobil/view/list/icerik_form_body.h"
#include "module/mobil/view/mobil_ayarlar_page.h"
#include "module/mobil/view/mobil_home_page.h"
#include "page/record_list/record_form_dialog.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "shell/core_page.h"
#include "standin/test_control.h"
#include "support/language_scope.h"
#include "support/module_registration.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/standin_fixture.h"
#include "widget/branch/branch_notifier.h"
#include "widget/input/s_date_input.h"
#include "widget/model/text_controller.h"
#include "widget/theme_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>

using namespace testsupport;
using namespace mobil;

namespace {

// Milliseconds. The waits end as soon as their condition holds, so a high limit costs time only
// when a test fails.
constexpr int kLimit = 15000;
const QString kDemo = StandinFixture::kDemoAccountNo;

} // namespace

// init() and cleanup() run around each test function and each data row, so a test starts from
// freshly seeded records and request counts of zero and does not depend on the tests before it.
class TestMobilApp : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;

    QJsonObject stored(const QString &className, const QString &id)
    {
        const auto record = m_standin->store().get(kDemo, className, id);
        return record ? record->fields : QJsonObject();
    }

    // Opens the form of `page` (none: a new record) and hands its body over.
    IcerikFormBody *openForm(recordlist::RecordListPage &page,
                             std::optional<QJsonObject> record = std::nullopt)
    {
        // The form's task goes on while the form is open, so it is started and left running, and
        // the wait below looks for the form itself. QVERIFY needs a void function, so a timeout is
        // handed back as null for the caller to check.
        core::fireAndForget(page.showForm(std::move(record)), "test form");
        if (!QTest::qWaitFor([&page] { return page.openForm() != nullptr; }, kLimit))
            return nullptr;
        return page.openForm()->findChild<IcerikFormBody *>();
    }

    // Needs an open form. The click returns before the server has answered, so callers wait for
    // the effect they expect: an error text, a stored record or a closed form.
    void save(recordlist::RecordListPage &page)
    {
        QTest::mouseClick(page.openForm()->saveButton(), Qt::LeftButton);
    }

private slots:
    // A row lists what one set of permissions opens in five places. The lists are compared whole,
    // so a page shown too many fails just like one missing, and their order counts.
    void whoSeesWhat_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("nav");
        QTest::addColumn<QStringList>("routes"); // named pages shown
        QTest::addColumn<QStringList>("web");
        QTest::addColumn<QStringList>("home"); // the home's entries shown
        // Turns permission keys into the JSON form of a staff record, which is what the data
        // column holds.
        const auto grant = [](const QStringList &keys) {
            Staff staff;
            for (const QString &key : keys)
                staff.grant(key);
            return QJsonObject(staff);
        };
        const QStringList all{"user_duyuru", "mobil_ayarlar", "user_slayt"};
        const QStringList everyEntry{"slayt", "duyurular", "ayarlar"};
        // mobil-home opens the navigation entry and the mobileuygulama web page; the announcement
        // key adds its own route and home entry.
        QTest::newRow("home and announcements only")
            << grant({"mobil-home", "mobil-userDuyuru"}) << true << QStringList{"user_duyuru"}
            << QStringList{"mobileuygulama"} << QStringList{"duyurular"};
        // A content permission without mobil-home still opens its named route, but the navigation
        // entry stays hidden and the home page refuses.
        QTest::newRow("no home") << grant({"mobil-userSlayt"}) << false << QStringList{"user_slayt"}
                                 << QStringList() << QStringList();
        // Compared with mobil-home, the extra key adds nothing to any of the lists.
        QTest::newRow("home content is no entry")
            << grant({"mobil-home", "mobil-homeContent"}) << true << QStringList()
            << QStringList{"mobileuygulama"} << QStringList();
        QTest::newRow("full") << grant({"mobil-full"}) << true << all
                              << QStringList{"mobilAyarlar", "mobileuygulama"} << everyEntry;
        // A manager is expected to see exactly what mobil-full gives.
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << true << all
                                 << QStringList{"mobilAyarlar", "mobileuygulama"} << everyEntry;
    }
    void whoSeesWhat()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, nav);
        QFETCH(QStringList, routes);
        QFETCH(QStringList, web);
        QFETCH(QStringList, home);
        // The app made by init() goes before the one for this row's staff is made, so two sign-ins
        // do not exist side by side. The new one is held in a local and lasts until the function
        // ends.
        m_app.reset();
        auto app = SignedInApp::local(staff);
        app::installShell();
        const MobilModule module;
        QCOMPARE(module.authorizations().size(), 5);
        QCOMPARE(module.authorizations().at(2).name, QStringLiteral("rl_mobil_ayarlar"));
        const auto entries = module.mainNavButonlari();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].key, QStringLiteral("mobile"));
        // isHide() answers the opposite question, hence the negation.
        QCOMPARE(!entries[0].isHide(), nav);
        QStringList shown;
        for (const core::CoreNamedRouter &route : module.namedRouterList())
            if (!route.isHide())
                shown.append(route.name);
        QCOMPARE(shown, routes);
        // The buttons are compared by number alone: as many visible buttons as visible routes.
        QCOMPARE(testsupport::visibleButtons(module).size(), routes.size());
        QStringList open;
        for (const core::WebViewRouter &router : module.webViewRouters())
            if (!router.isHide())
                open.append(router.page);
        QCOMPARE(open, web);
        MobilHomePage page;
        auto *frame = page.findChild<shell::CorePage *>();
        QVERIFY(frame);
        // A refused home is right only where the navigation entry is hidden too. There are no
        // entries to compare then, so the row ends here.
        if (frame->permissionDenied()) {
            QVERIFY(!nav);
            return;
        }
        QStringList names;
        // The entries are known by their object names. Widgets that are not navigation items give
        // null from the cast and are passed over, as are items hidden by their predicate.
        for (QWidget *item : frame->navigationItems()) {
            auto *navItem = qobject_cast<shell::CorePageNavItem *>(item);
            if (navItem && !navItem->hiddenByPredicate())
                names.append(item->objectName());
        }
        QCOMPARE(names, home);
        // Expected in every row that gets past the refusal above, full permission included.
        QVERIFY(page.findChild<shell::NoAuthContent *>());
    }

    void init()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        m_theme = std::make_unique<ThemeFixture>();
        m_app = SignedInApp::withServer(*m_standin, Staff::admin(),
                                        {.userId = StandinFixture::kAdminUserId});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        // Texts are looked up in the loaded language, so it is set again for each test.
        core::Lang::load(QStringLiteral("tr"));
    }
    void cleanup()
    {
        m_app.reset();
        m_theme.reset();
        m_standin.reset();
    }

    // The page loads by itself once it is made. The four values checked first cover the club's own
    // false and true, a null, and a key that is not set.
    void switchesLoadAndSaveOneKey()
    {
        MobilAyarlarPage page;
        QTRY_VERIFY_WITH_TIMEOUT(page.isLoaded(), kLimit);
        QCOMPARE(page.value("aAppPt"), false);            // set by the club
        QCOMPARE(page.value("aAppChat"), false);          // null: the described default
        QCOMPARE(page.value("aOnlinePackSale"), true);    // set by the club
        QCOMPARE(page.value("aOnlineRezervazyon"), true); // not set: the default
        QVERIFY(page.checkbox("aOnlineRezervazyon"));

        // The page shows the new value before the server has answered; isSaving() turns false once
        // the save is done.
        page.updateConfig("aOnlineRezervazyon", false);
        QCOMPARE(page.value("aOnlineRezervazyon"), false); // at once
        QTRY_VERIFY_WITH_TIMEOUT(!page.isSaving(), kLimit);
        const QJsonObject config = stored("MobilAppConfig", "appConfig");
        // Compared as a JSON value, so a missing key, which reads as undefined, does not pass for
        // false.
        QCOMPARE(config.value("a_online_rezervasyon"), QJsonValue(false));
        // The club's other setting is still there, so the save changed its one key and did not
        // replace the record.
        QCOMPARE(config.value("a_appPt"), QJsonValue(false));
        // One tick makes one request.
        QCOMPARE(m_standin->requestCount("app-config-update", "PATCH"), 1);
    }

    // The order is: the empty body is sent and refused, the page reloads, and the waiting aAppChat
    // save goes out. The reload brings the server's old value for aAppChat, which must not replace
    // the newer true.
    void failedSaveReloadsWithoutUndoingALaterChange()
    {
        MobilAyarlarPage page;
        QTRY_VERIFY_WITH_TIMEOUT(page.isLoaded(), kLimit);
        // A field the table does not know sends an empty body, which the server refuses; the
        // change made right after it waits its turn and survives the reload.
        page.updateConfig("aYok", true);
        page.updateConfig("aAppChat", true);
        QCOMPARE(page.value("aAppChat"), true);
        // Turns false only after both changes are dealt with, the refused one and the one waiting
        // behind it.
        QTRY_VERIFY_WITH_TIMEOUT(!page.isSaving(), kLimit);
        QCOMPARE(page.value("aAppChat"), true);
        // The page's value alone would not show that the waiting change was sent; the store does.
        QCOMPARE(stored("MobilAppConfig", "appConfig").value("a_appChat"), QJsonValue(true));
        QCOMPARE(m_standin->requestCount("app-config", "GET"), 2); // first load and the reload
    }

    void refusedFirstLoadShowsTheErrorWithRetry()
    {
        // Set before the page is made, because making the page starts the load. It answers one
        // request with 503, so the retry gets the normal answer.
        standin::Injection refused;
        refused.path = QStringLiteral("/api/100200/stravon-panel/mobile/app-config");
        refused.status = 503;
        refused.times = 1;
        m_standin->server().inject(refused);
        MobilAyarlarPage page;
        QWidget *error = nullptr;
        // The widget is looked up again on each pass, as it may not exist until the load has
        // failed. The page itself is not shown, so isVisible() would be false here; isVisibleTo()
        // asks whether it would show along with the page.
        QTRY_VERIFY_WITH_TIMEOUT((error = page.findChild<QWidget *>("mobilAyarlarError")) &&
                                     error->isVisibleTo(&page),
                                 kLimit);
        QVERIFY(!page.isLoaded());
        auto *retry = page.findChild<QWidget *>("mobilAyarlarRetry");
        QVERIFY(retry);
        // The retry loads again, now answered.
        QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(page.isLoaded(), kLimit);
    }

    // Announcements and slides, opened by their named route or their all-operations button,
    // show one title bar: their own, with the count and the way back.
    void contentPagesShowOneTitleBar_data()
    {
        // Both rows hold a route name, which is also the title of the matching all-operations
        // button.
        QTest::addColumn<QString>("route");
        QTest::newRow("announcements") << QStringLiteral("user_duyuru");
        QTest::newRow("slides") << QStringLiteral("user_slayt");
    }
    void contentPagesShowOneTitleBar()
    {
        QFETCH(QString, route);
        const MobilModule module;
        bool buttonFound = false;
        // noAppBar tells the opener to add no bar of its own; without it the page would come up
        // with two.
        for (const core::AppModuleTumIslemButonModel &button : module.tumIslemButtonlari()) {
            if (button.title == route) {
                buttonFound = true;
                QVERIFY(button.noAppBar);
            }
        }
        // Without this the loop could end with no match and its check would never have run.
        QVERIFY(buttonFound);

        app::installShell();
        // The module goes in before the index is built, so that the index holds the route opened
        // below.
        core::ModuleManager::append(std::make_unique<MobilModule>());
        core::ModuleManager::buildNamedRoutesIndex();
        PageWindow window;
        // The task is kept and not awaited yet: it ends when the page closes, and waiting here
        // would block before the back button is clicked.
        auto opened = core::Manager::openNamedPage(window.caller, route);
        // Two deep: the window's first page and the one just opened on it.
        QTRY_COMPARE(window.navigator->depth(), 2);
        core::PageShell *shell = window.topShell();
        QVERIFY(shell);
        QVERIFY(!shell->appBar());
        int bars = 0;
        // Counts the bars that would show within the shell, so a hidden one does not add to the
        // number.
        for (QWidget *bar : shell->findChildren<QWidget *>(QStringLiteral("pageAppBar")))
            bars += bar->isVisibleTo(shell) ? 1 : 0;
        QCOMPARE(bars, 1);
        QAbstractButton *back = shell->findChild<QAbstractButton *>(QStringLiteral("pageBack"));
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QTRY_COMPARE(window.navigator->depth(), 1);
        // The page has been left by now, so the task can finish. Going back hands over no result,
        // hence the empty QVariant.
        QCOMPARE(QCoro::waitFor(std::move(opened)), QVariant());
    }

    void announcementGoesToTheChosenBranch()
    {
        // The QPointer turns null if the page is destroyed elsewhere, and deleting null at the end
        // does nothing.
        QPointer<recordlist::RecordListPage> page =
            qobject_cast<recordlist::RecordListPage *>(createDuyuruPage());
        QVERIFY(page);
        page->resize(1000, 800);
        page->show();
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QCOMPARE(page->notifier().records().size(), 2);

        IcerikFormBody *body = openForm(*page);
        QVERIFY(body);
        body->chooseBranch("subeMerkez");
        body->title()->setText("Yeni yıl");
        body->text()->setText("Yeni yılda 09:00'da açığız.");
        body->buttonLabel()->setText("Tamam");
        // Refused by the form until the picture is given; the form stays with the text.
        save(*page);
        // The refusal leaves the form open and its body alive, so the same body takes the picture
        // and the form is saved again with the text typed before.
        QTRY_VERIFY(body->errorLabel()->isVisibleTo(body));
        QCOMPARE(body->errorLabel()->text(), core::Lang::txt("kapak_resim_urlsi_girin"));
        body->cover()->setText("private/100200/klasorGaleri/demo-salon.png");
        save(*page);
        // The store shows that the record reached the server; the wait after it shows that the
        // page's own list has caught up.
        QTRY_COMPARE_WITH_TIMEOUT(m_standin->store().count(kDemo, "MobilDuyuru"), qint64(3),
                                  kLimit);
        QTRY_COMPARE_WITH_TIMEOUT(page->notifier().records().size(), 3, kLimit);
        // The new record's id is not known here, so it is found by its title, and the flag makes
        // sure the checks inside the loop did run.
        const QList<standin::Record> all = m_standin->store().list(kDemo, "MobilDuyuru");
        bool found = false;
        for (const standin::Record &record : all)
            if (record.fields.value("title").toString() == "Yeni yıl") {
                found = true;
                QCOMPARE(record.fields.value("branchId").toString(), QString("subeMerkez"));
                QCOMPARE(record.fields.value("closeButtonLabel").toString(), QString("Tamam"));
            }
        QVERIFY(found);
        delete page;
    }

    void slidesPublishedAndOneEditedKeepsItsBranch()
    {
        QPointer<recordlist::RecordListPage> page =
            qobject_cast<recordlist::RecordListPage *>(createSlaytPage());
        page->resize(1000, 800);
        page->show();
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QCOMPARE(page->notifier().records().size(), 4);

        // Neither slide gets an order number or a branch, so both are left to the form's defaults.
        for (const QString &title : {QStringLiteral("Kış"), QStringLiteral("Yaz")}) {
            IcerikFormBody *body = openForm(*page);
            QVERIFY(body);
            body->title()->setText(title);
            body->text()->setText("Kampanya");
            body->cover()->setText("a.png");
            body->body()->setText("b.png");
            save(*page);
            // The closed form may be destroyed or merely hidden, and either counts.
            QTRY_VERIFY_WITH_TIMEOUT(!page->openForm() || !page->openForm()->isVisible(), kLimit);
            // The list has to be loaded again before the next slide: the next number comes from
            // the slides known so far, and the second gets 7 only once the first one's 6 is among
            // them.
            QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        }
        QCOMPARE(m_standin->store().count(kDemo, "MobilSlayt"), qint64(6));
        // An empty order field takes the next free number: 6, then 7.
        QList<int> rows;
        for (const standin::Record &record : m_standin->store().list(kDemo, "MobilSlayt"))
            rows.append(record.fields.value("row").toInt());
        // There were four slides, so counting them would give 5. The 6 shows that the number
        // follows the highest row.
        QVERIFY(rows.contains(6) && rows.contains(7));

        // Ataşehir's slide, edited by its title only, by a user who sees no branch: the form
        // shows every branch, and the slide keeps Ataşehir.
        QJsonObject pilates;
        // The record is taken from the page's list, as a user's edit would take it, and not from
        // the store.
        for (const QJsonObject &record : page->notifier().records())
            if (record.value("objectId").toString() == "mobilSlaytPilates")
                pilates = record;
        IcerikFormBody *body = openForm(*page, pilates);
        QVERIFY(body);
        // subeAtashr is not among the options this user gets, so the form falls back to "hepsi".
        // The choice is not touched.
        QCOMPARE(body->form().branch, QString("hepsi"));
        QCOMPARE(body->row()->text(), QString("2"));
        body->title()->setText("Pilates grupları");
        save(*page);
        // Waits for the new title first, so the branch checked next is that of the saved record
        // and not of the one before the edit.
        QTRY_COMPARE_WITH_TIMEOUT(
            stored("MobilSlayt", "mobilSlaytPilates").value("title").toString(),
            QString("Pilates grupları"), kLimit);
        // An untouched choice sends the record's own branch. Had the shown "hepsi" been sent, the
        // slide would have moved to every branch.
        QCOMPARE(stored("MobilSlayt", "mobilSlaytPilates").value("branchId").toString(),
                 QString("subeAtashr"));
        delete page;
    }

    // The three pages and a slide's form, wide and narrow, and once in Arabic; written only
    // when STRAVON_RENDER_DIR is set.
    void screens()
    {
        // The pictures are for people to look at, so an ordinary run skips them.
        if (!testsupport::rendering())
            QSKIP("STRAVON_RENDER_DIR is not set");
        // The size sets the widgets and the name ends the file names: "700x900" gives
        // mobil-ayarlar-700x900 for the settings page.
        const auto shoot = [this](const QSize &size, const QString &name) {
            MobilAyarlarPage settings;
            settings.resize(size);
            settings.show();
            QTRY_VERIFY_WITH_TIMEOUT(settings.isLoaded(), kLimit);
            QVERIFY(testsupport::saveLaidOut(&settings, QStringLiteral("mobil-ayarlar-") + name));
            using Create = recordlist::RecordListPage *(*)(recordlist::Calls);
            // Both pairs in the braced list must have one type, so the functions are cast to the
            // same pointer type. A pointer does not carry default arguments, which is why create
            // is called with an explicit {}.
            for (const auto &[create, file] :
                 {std::pair{Create(&createDuyuruPage), "mobil-duyurular-"},
                  std::pair{Create(&createSlaytPage), "mobil-slaytlar-"}}) {
                QPointer<recordlist::RecordListPage> page = create({});
                page->resize(size);
                page->show();
                QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
                QVERIFY(testsupport::saveLaidOut(page.data(), QLatin1String(file) + name));
                // first() needs a list that is not empty, so this has to come after the wait for
                // the load. Passing a record opens the form filled in.
                IcerikFormBody *body = openForm(*page, page->notifier().records().first());
                QVERIFY(body);
                // Pictures arrive after the form opens; a shot taken earlier would show their
                // places empty.
                QTRY_VERIFY_WITH_TIMEOUT(testsupport::picturesShown(page->openForm()), kLimit);
                QVERIFY(testsupport::saveLaidOut(
                    page->openForm(), QLatin1String(file) + QStringLiteral("form-") + name));
                // Closes the form before the page that opened it is deleted.
                page->openForm()->reject();
                delete page;
            }
        };
        shoot({1366, 768}, QStringLiteral("1366x768"));
        shoot({700, 900}, QStringLiteral("700x900"));
        // Lasts until the function ends and covers the language alone; the layout direction is set
        // separately.
        testsupport::LanguageScope arabic(QStringLiteral("ar"));
        QApplication::setLayoutDirection(Qt::RightToLeft);
        shoot({1366, 768}, QStringLiteral("ar"));
        // The direction belongs to the whole application, so it is put back for whatever runs
        // next.
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }
};

// Makes the application object the widgets need and runs the slots. The class sits in a .cpp file,
// so the moc output is included right after it.
QTEST_MAIN(TestMobilApp)
#include "tst_mobil_app.moc"
