// The system settings page: who is offered it (and the trigger settings), how a value is read
// from the server's records, the tabs the modules' sections make, a save that marks only its own
// code and shows the server's value afterwards, a first load that failed, and the stand-in's
// rules for the settings routes.
#include "app/app_assembly.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "kart_test_helpers.h"
#include "module/brinvale/brinvale_module.h"
#include "module/brinvale/public/sistem_ayar_reader.h"
#include "module/brinvale/view/page/sistem_home_page.h"
#include "module/brinvale/view/setting/sistem_ayarlari_page.h"
#include "page/manager.h"
#include "standin/record_store.h"
#include "standin/test_control.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"
#include "widget/dialog/toast.h"
#include "widget/theme_fixture.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

using brinvale::SistemAyarlari;
using brinvale::SistemAyarReader;
using brinvale::SistemAyarRow;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

// Milliseconds, the upper bound for each wait on the page. The waits return as soon as their
// condition holds, so a passing run does not spend this time.
constexpr int kLimit = 10000;
const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kAyarClass = QStringLiteral("SistemAyar");

//! A module whose settings sections show one field per code: a line for "string" codes, a
//! check box for "bool" ones, each wrapped by the page and saved on edit.
class SettingsModule final : public core::AppModule
{
public:
    // One section of the module: the key names the tab it goes under, and the list a code stands
    // in decides whether it gets a line edit or a check box.
    struct Section
    {
        QString key;
        QStringList textCodes;
        QStringList flagCodes;
    };

    // The sections are kept as given, so the order passed by a test is the order in which the
    // pages are handed out below.
    SettingsModule(QString name, QList<Section> sections)
        : m_name(std::move(name))
        , m_sections(std::move(sections))
    {}
    QString moduleName() const override { return m_name; }
    QList<core::SystemConfigPageModel> sistemAyarSayfasi() const override
    {
        QList<core::SystemConfigPageModel> pages;
        for (const Section &section : m_sections) {
            const QString owner = m_name;
            // The builder captures copies of the section and the module name because it is called
            // after this loop has ended. The section's widget is named from both, so "alfa" with
            // key "finans" gives "alfa_finans", which keeps two modules' sections of one tab apart
            // in a lookup.
            pages.append({section.key,
                          [section, owner](core::Context, const core::SystemConfigCallbacks &c) {
                              auto *box = new QWidget;
                              box->setObjectName(owner + u'_' + section.key);
                              auto *column = new QVBoxLayout(box);
                              for (const QString &code : section.textCodes) {
                                  // A code without a stored value reads as an invalid QVariant,
                                  // whose toString() is empty, so the field then starts out blank.
                                  auto *edit = new QLineEdit(c.readSetting(code).toString());
                                  edit->setObjectName(QStringLiteral("edit_") + code);
                                  // The save function is copied out of the callbacks because the
                                  // lambda runs long after the builder has returned, when the
                                  // reference c may no longer be valid. The edit is also the
                                  // connection's context, so the connection ends with it.
                                  const auto update = c.updateSetting;
                                  QObject::connect(edit, &QLineEdit::editingFinished, edit,
                                                   [update, code, edit] {
                                                       update(code, QStringLiteral("string"),
                                                              edit->text());
                                                   });
                                  // What goes into the layout is the row that wrapRow returns, not
                                  // the bare control. The save tests look that row up as "ayar_"
                                  // plus the code to see whether it is in its saving state.
                                  column->addWidget(c.wrapRow(code, edit));
                              }
                              for (const QString &code : section.flagCodes) {
                                  // Inside this loop the name box means the check box; the return
                                  // after the loop hands back the container declared at the top.
                                  auto *box = new QCheckBox(code);
                                  box->setObjectName(QStringLiteral("flag_") + code);
                                  box->setChecked(c.readSetting(code).toBool());
                                  column->addWidget(c.wrapRow(code, box));
                              }
                              return box;
                          }});
        }
        return pages;
    }

private:
    QString m_name;
    QList<Section> m_sections;
};

// Registers the module with the static ModuleManager, which takes ownership. The tests call it
// before openPage(), so that the sections are there when the page builds its tabs. No registration
// may outlive its test, since noContributorStillLoads() expects an empty tab list after an earlier
// test has added modules.
void addSettingsModule(QString name, QList<SettingsModule::Section> sections)
{
    core::ModuleManager::append(
        std::make_unique<SettingsModule>(std::move(name), std::move(sections)));
}

// Wraps bare fields in a record of the settings class, so that the reader can be tested on records
// made by hand, with no server running.
core::ServerRecord ayar(const QJsonObject &fields)
{
    return core::ServerRecord(kAyarClass, fields);
}

// Describes a refusal for one settings route. With "PATCH" and "sistem-ayar-guncelle" it matches a
// PATCH to "/api/", the demo account number, then "/sistem/sistem-ayar-guncelle". The text goes
// into the "error" field, and the tests expect to find it again in a toast or in the page's error
// label.
standin::Injection fault(QByteArray method, const QString &path, int status, const QString &text)
{
    standin::Injection injection;
    injection.method = std::move(method);
    injection.path = QStringLiteral("/api/") + kDemo + QStringLiteral("/sistem/") + path;
    injection.status = status;
    // Used up by a single request, so the next one to the same route gets the server's real
    // answer. The retry test depends on this.
    injection.times = 1;
    injection.body = {{QStringLiteral("success"), false}, {QStringLiteral("error"), text}};
    return injection;
}

} // namespace

// A test that shows the page calls startServer() first, then seed() and addSettingsModule() as
// needed, then openPage(). Faults are injected before or after openPage() depending on which load
// they should hit. The window and the app live in members so that cleanup() can take them down in
// a fixed order, even when a check has ended the test early.
class TestSistemAyarlari : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemedWindow> m_window;
    std::unique_ptr<SignedInApp> m_app;

    // Dereferences m_app, so it may be used only after startServer().
    StandinFixture &standin() { return m_app->standin(); }

    void startServer(const QJsonObject &staff = Staff::admin())
    {
        m_window = std::make_unique<ThemedWindow>();
        m_app = std::make_unique<SignedInApp>(
            SignedInApp::Options{.staff = staff,
                                 .as = {.userId = StandinFixture::kAdminUserId},
                                 .startServer = true,
                                 .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        core::Manager::setMainContext(m_window->window());
    }
    // Writes straight into the server's store and not through the update route, so seeding does
    // not add to the PATCH count that a test checks later. The type picks the field: "bool" fills
    // boolVal, anything else fills stringVal.
    void seed(const QString &code, const QString &type, const QJsonValue &value)
    {
        standin().store().create(kDemo, kAyarClass,
                                 {{QStringLiteral("code"), code},
                                  {QStringLiteral("type"), type},
                                  {type == QStringLiteral("bool") ? QStringLiteral("boolVal")
                                                                  : QStringLiteral("stringVal"),
                                   value}});
    }
    //! A settings page in the window, after its first load.
    SistemAyarlari *openPage()
    {
        // The window is the parent and deletes the page when cleanup() resets it, so the tests
        // never delete it themselves. A failed load counts as finished too: a non-null result
        // means that the first load has ended, not that it succeeded. Null means that the wait
        // timed out.
        auto *page = new SistemAyarlari(m_window->window());
        page->resize(760, 560);
        page->show();
        if (!QTest::qWaitFor([page] { return page->finishedLoads() > 0; }, kLimit))
            return nullptr;
        return page;
    }
    // Searches only the section area and gives null when nothing of that type and name is there.
    // Changing the tab or finishing a load can replace the controls, so look them up again
    // afterwards instead of keeping the pointer.
    template <typename T> static T *in(SistemAyarlari *page, const QString &name)
    {
        return page->sectionArea()->findChild<T *>(name);
    }

private slots:
    // Qt Test runs this after every test function and every data row, failed ones included. The
    // main context is cleared while its window still exists, then the app goes before the window.
    // Tests that never called startServer() have null pointers here, for which reset() does
    // nothing; the sign-out still matters to them, as they may have signed in locally.
    void cleanup()
    {
        core::Manager::setMainContext(nullptr);
        m_app.reset();
        m_window.reset();
        testsupport::signOutLocally();
    }

    // Administrators only: the home entry and the all-operations button, whatever other rights.
    void offeredToAdministratorsOnly_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("offered");
        QTest::newRow("administrator") << QJsonObject(Staff::admin()) << true;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << false;
        QTest::newRow("brinvale-full")
            << QJsonObject(Staff().grant(QStringLiteral("brinvale-full"))) << false;
        QTest::newRow("brinvale-home")
            << QJsonObject(Staff().grant(QStringLiteral("brinvale-home"))) << false;
    }
    void offeredToAdministratorsOnly()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, offered);
        ThemeFixture theme;
        app::installShell();
        // Signs in without a server, before the module and the home page are created, so that both
        // see this row's staff rights.
        testsupport::signInLocally(staff);
        brinvale::BrinvaleModule module;
        bool buttonShown = false;
        // The flag stays false both when the button is missing from the list and when it is there
        // but hidden, so either counts as not offered. For the administrator the button has to be
        // present and not hidden.
        for (const core::AppModuleTumIslemButonModel &button : module.tumIslemButtonlari()) {
            if (button.title != QStringLiteral("trigger_api_ayarlari"))
                continue;
            QCOMPARE(button.groupKey, QStringLiteral("ayar_sistem"));
            QVERIFY(!button.noAppBar);
            buttonShown = !button.isHide();
        }
        QCOMPARE(buttonShown, offered);
        brinvale::SistemHomePage home;
        QCOMPARE(home.visibleKeys().contains(QStringLiteral("sistem_ayarlari")), offered);
    }

    void reader_data()
    {
        QTest::addColumn<QJsonArray>("records");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QVariant>("value");
        const auto text = [](const char *code, const QJsonValue &value) {
            return QJsonObject({{QStringLiteral("code"), QLatin1String(code)},
                                {QStringLiteral("type"), QStringLiteral("string")},
                                {QStringLiteral("stringVal"), value}});
        };
        const auto flag = [](const char *code, const QJsonValue &value) {
            return QJsonObject({{QStringLiteral("code"), QLatin1String(code)},
                                {QStringLiteral("type"), QStringLiteral("bool")},
                                {QStringLiteral("boolVal"), value}});
        };
        // One list for three rows: a code found as text, a code found as a flag, and a code that
        // neither record has.
        const QJsonArray both{text("ad", QStringLiteral("Merkez")), flag("onay", false)};
        QTest::newRow("string") << both << "ad" << QVariant(QStringLiteral("Merkez"));
        // A stored false must come back as a valid QVariant holding false. An absent setting gives
        // an invalid one, and callers can tell the two apart only through isValid().
        QTest::newRow("bool false is a value") << both << "onay" << QVariant(false);
        QTest::newRow("unknown code") << both << "yok" << QVariant();
        QTest::newRow("no records") << QJsonArray() << "ad" << QVariant();
        // The type field decides, not the value that happens to be present: stringVal holds "1",
        // yet "number" is not a type the reader knows, so the result is invalid.
        QTest::newRow("other type")
            << QJsonArray{QJsonObject({{QStringLiteral("code"), QStringLiteral("ad")},
                                       {QStringLiteral("type"), QStringLiteral("number")},
                                       {QStringLiteral("stringVal"), QStringLiteral("1")}})}
            << "ad" << QVariant();
        QTest::newRow("duplicate code: the first")
            << QJsonArray{text("ad", QStringLiteral("ilk")), text("ad", QStringLiteral("ikinci"))}
            << "ad" << QVariant(QStringLiteral("ilk"));
        // The first record with the code settles the answer. Its type "int" cannot be read, and
        // the reader must not go on to the second record and return "ikinci".
        QTest::newRow("duplicate code: a first of another type decides")
            << QJsonArray{QJsonObject({{QStringLiteral("code"), QStringLiteral("ad")},
                                       {QStringLiteral("type"), QStringLiteral("int")}}),
                          text("ad", QStringLiteral("ikinci"))}
            << "ad" << QVariant();
        // Values are not converted: a JSON 12 under type "string" is not turned into "12", just as
        // the text "true" in the next row is not turned into a flag.
        QTest::newRow("string setting holding a number")
            << QJsonArray{text("ad", 12)} << "ad" << QVariant();
        QTest::newRow("bool setting holding a text")
            << QJsonArray{flag("onay", QStringLiteral("true"))} << "onay" << QVariant();
        // A default QJsonValue is JSON null, so the field is there but holds no text. That must
        // read as no value, not as an empty string.
        QTest::newRow("value missing")
            << QJsonArray{text("ad", QJsonValue())} << "ad" << QVariant();
    }
    void reader()
    {
        QFETCH(QJsonArray, records);
        QFETCH(QString, code);
        QFETCH(QVariant, value);
        QList<core::ServerRecord> list;
        for (const QJsonValue record : records)
            list.append(ayar(record.toObject()));
        const QVariant read = SistemAyarReader(list).value(code);
        // Validity is compared first because the rows that expect nothing have no type or value to
        // compare.
        QCOMPARE(read.isValid(), value.isValid());
        if (value.isValid()) {
            // QVariant equality may convert between numeric types, so an int 0 can equal false.
            // Comparing the type as well makes sure that a flag comes back as a bool.
            QCOMPARE(read.typeId(), value.typeId());
            QCOMPARE(read, value);
        }
    }

    // One tab per distinct key in module order; a tab shows every module's section of its key.
    void tabsFromTheModules()
    {
        startServer();
        addSettingsModule(QStringLiteral("alfa"),
                          {{QStringLiteral("finans"), {}, {}}, {QStringLiteral("genel"), {}, {}}});
        addSettingsModule(QStringLiteral("beta"), {{QStringLiteral("finans"), {}, {}}});
        SistemAyarlari *page = openPage();
        QVERIFY(page);
        // The modules give finans, genel and then finans again; the second finans joins the first
        // tab, which leaves two keys. The first of them is selected without a tap.
        QCOMPARE(page->tabKeys(), (QStringList{QStringLiteral("finans"), QStringLiteral("genel")}));
        QCOMPARE(page->selectedTab(), QStringLiteral("finans"));
        QVERIFY(page->tabStrip()->findChild<QWidget *>(QStringLiteral("tab_genel")));
        QVERIFY(in<QWidget>(page, QStringLiteral("alfa_finans")));
        QVERIFY(in<QWidget>(page, QStringLiteral("beta_finans")));
        // Only the selected tab's sections are built, so the genel section does not exist yet,
        // rather than being merely hidden.
        QVERIFY(!in<QWidget>(page, QStringLiteral("alfa_genel")));

        // A tab's tap rebuilds the strip it sits in; the tab outlives its own tap.
        QPointer<QWidget> tab(page->tabStrip()->findChild<QWidget *>(QStringLiteral("tab_genel")));
        // The tap is delivered synchronously, so the checks below see the state right after the
        // handler has run. The QPointer turns null when the tab is deleted. It must still be set
        // here, because deleting a widget inside its own mouse event would leave Qt working on
        // freed memory.
        QTest::mouseClick(tab, Qt::LeftButton, {}, tab->rect().center());
        QVERIFY(tab);
        // The old tab is out of sight at once although it still exists, so the old and new strips
        // are not shown together.
        QVERIFY(!tab->isVisibleTo(page));
        QCOMPARE(page->selectedTab(), QStringLiteral("genel"));
        // The deletion happens once the event loop runs again, which this macro lets it do while
        // it polls.
        QTRY_VERIFY(!tab);
        QVERIFY(in<QWidget>(page, QStringLiteral("alfa_genel")));
        QVERIFY(!in<QWidget>(page, QStringLiteral("alfa_finans")));
    }

    void noContributorStillLoads()
    {
        startServer();
        SistemAyarlari *page = openPage();
        QVERIFY(page);
        // With no sections there is no tab to select, so the selected key is empty. The page must
        // still finish its load, with exactly one GET, instead of staying in the loading state.
        QVERIFY(page->tabKeys().isEmpty());
        QCOMPARE(page->selectedTab(), QString());
        QVERIFY(!page->isLoading());
        QCOMPARE(standin().requestCount(QStringLiteral("sistem/tum-sistem-ayarlari"), "GET"), 1);
    }

    // A save turns only its own control into a progress line; the control comes back with the
    // server's value after the reload.
    void aSaveMarksOnlyItsCode()
    {
        startServer();
        seed(QStringLiteral("kasaAdi"), QStringLiteral("string"), QStringLiteral("Merkez"));
        seed(QStringLiteral("fisYazdir"), QStringLiteral("bool"), true);
        addSettingsModule(QStringLiteral("alfa"), {{QStringLiteral("finans"),
                                                    {QStringLiteral("kasaAdi")},
                                                    {QStringLiteral("fisYazdir")}}});
        SistemAyarlari *page = openPage();
        QVERIFY(page);
        QCOMPARE(in<QLineEdit>(page, QStringLiteral("edit_kasaAdi"))->text(),
                 QStringLiteral("Merkez"));
        QVERIFY(in<QCheckBox>(page, QStringLiteral("flag_fisYazdir"))->isChecked());
        QCOMPARE(page->getConfig(QStringLiteral("fisYazdir")), QVariant(true));

        // The marks are set before the request leaves; no answer can come before the checks.
        const int loads = page->finishedLoads();
        page->callbacks().updateSetting(QStringLiteral("kasaAdi"), QStringLiteral("string"),
                                        QStringLiteral("Şube 2"));
        // This callback answers whether a save of the code is under way, not whether the code has
        // a value: fisYazdir holds true on the server and still gives false here.
        QVERIFY(page->callbacks().hasSetting(QStringLiteral("kasaAdi")));
        QVERIFY(!page->callbacks().hasSetting(QStringLiteral("fisYazdir")));
        QVERIFY(in<SistemAyarRow>(page, QStringLiteral("ayar_kasaAdi"))->isSaving());
        auto *other = in<SistemAyarRow>(page, QStringLiteral("ayar_fisYazdir"));
        QVERIFY(!other->isSaving());
        QVERIFY(other->control()->isVisible() && other->control()->isEnabled());

        // The counter moves on only when the reload after the save has ended, so passing its old
        // value means that both the PATCH and the following GET are done.
        QTRY_VERIFY_WITH_TIMEOUT(page->finishedLoads() > loads, kLimit);
        QVERIFY(!page->isSaving(QStringLiteral("kasaAdi")));
        QVERIFY(!in<SistemAyarRow>(page, QStringLiteral("ayar_kasaAdi"))->isSaving());
        QCOMPARE(in<QLineEdit>(page, QStringLiteral("edit_kasaAdi"))->text(),
                 QStringLiteral("Şube 2"));
        // Reads the server's store directly, since the text in the field alone would not prove
        // that the value was stored.
        QCOMPARE(standin()
                     .store()
                     .list(kDemo, kAyarClass,
                           {.equals = {{QStringLiteral("code"), QStringLiteral("kasaAdi")}}})
                     .first()
                     .fields.value(QStringLiteral("stringVal")),
                 QJsonValue(QStringLiteral("Şube 2")));
        // Exactly one PATCH shows that filling the controls with the reloaded value did not set
        // off another save.
        QCOMPARE(standin().requestCount(QStringLiteral("sistem/sistem-ayar-guncelle"), "PATCH"), 1);
    }

    // A refused save shows the server's text, and the control shows what the server holds.
    void aFailedSaveShowsTheServersValue_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("message");
        // Status 0 means that no fault is injected. The refusal then comes from the server's own
        // rule: the code is stored as "string" and the save sends a "bool". The message must
        // therefore match the server's own text exactly.
        QTest::newRow("value of another type")
            << 0 << "bool" << QVariant(true) << QStringLiteral("Ayarın türü değiştirilemez.");
        QTest::newRow("server failure") << 500 << "string" << QVariant(QStringLiteral("Yeni"))
                                        << QStringLiteral("Ayar kaydedilemedi");
    }
    void aFailedSaveShowsTheServersValue()
    {
        QFETCH(int, status);
        QFETCH(QString, type);
        QFETCH(QVariant, value);
        QFETCH(QString, message);
        startServer();
        seed(QStringLiteral("kasaAdi"), QStringLiteral("string"), QStringLiteral("Merkez"));
        addSettingsModule(QStringLiteral("alfa"),
                          {{QStringLiteral("finans"), {QStringLiteral("kasaAdi")}, {}}});
        SistemAyarlari *page = openPage();
        QVERIFY(page);
        auto *edit = in<QLineEdit>(page, QStringLiteral("edit_kasaAdi"));
        // setText() does not emit editingFinished, so this leaves unsaved text in the field
        // without starting a save.
        edit->setText(QStringLiteral("yazılan ama kaydedilmeyen"));
        if (status)
            standin().server().inject(
                fault("PATCH", QStringLiteral("sistem-ayar-guncelle"), status, message));
        const int loads = page->finishedLoads();
        page->callbacks().updateSetting(QStringLiteral("kasaAdi"), type, value);
        // A refused save is followed by a reload as well, so the same counter tells when the page
        // has settled.
        QTRY_VERIFY_WITH_TIMEOUT(page->finishedLoads() > loads, kLimit);
        QVERIFY(testsupport::toastTexts(m_window->window()).contains(message));
        // Neither the typed text nor the refused value may remain; the field is back to "Merkez",
        // which the store has held all along.
        QCOMPARE(in<QLineEdit>(page, QStringLiteral("edit_kasaAdi"))->text(),
                 QStringLiteral("Merkez"));
        QCOMPARE(page->getConfig(QStringLiteral("kasaAdi")), QVariant(QStringLiteral("Merkez")));
    }

    // A reload that fails after a save keeps the values of the last load that succeeded.
    void aFailedReloadKeepsTheValues()
    {
        startServer();
        seed(QStringLiteral("kasaAdi"), QStringLiteral("string"), QStringLiteral("Merkez"));
        addSettingsModule(QStringLiteral("alfa"),
                          {{QStringLiteral("finans"), {QStringLiteral("kasaAdi")}, {}}});
        SistemAyarlari *page = openPage();
        QVERIFY(page);
        // Injected after openPage(), so the first load has already succeeded and the single fault
        // falls on the reload. The PATCH itself is not touched.
        standin().server().inject(fault("GET", QStringLiteral("tum-sistem-ayarlari"), 503,
                                        QStringLiteral("Sunucu meşgul")));
        const int loads = page->finishedLoads();
        page->callbacks().updateSetting(QStringLiteral("kasaAdi"), QStringLiteral("string"),
                                        QStringLiteral("Yeni"));
        QTRY_VERIFY_WITH_TIMEOUT(page->finishedLoads() > loads, kLimit);
        QVERIFY(
            testsupport::toastTexts(m_window->window()).contains(QStringLiteral("Sunucu meşgul")));
        // loadFailed() stands for having no loaded values to show. Here the earlier ones remain,
        // so it stays false and the error appears only as a toast.
        QVERIFY(!page->loadFailed());
        QVERIFY(!page->isSaving(QStringLiteral("kasaAdi")));
        QCOMPARE(page->getConfig(QStringLiteral("kasaAdi")), QVariant(QStringLiteral("Merkez")));
        QCOMPARE(in<QLineEdit>(page, QStringLiteral("edit_kasaAdi"))->text(),
                 QStringLiteral("Merkez"));
    }

    // Before a load has succeeded nothing is offered for saving: the failure and a retry.
    void aFailedFirstLoadOffersARetry()
    {
        startServer();
        seed(QStringLiteral("kasaAdi"), QStringLiteral("string"), QStringLiteral("Merkez"));
        addSettingsModule(QStringLiteral("alfa"),
                          {{QStringLiteral("finans"), {QStringLiteral("kasaAdi")}, {}}});
        // Injected before the page exists, so that its very first GET meets the fault.
        standin().server().inject(fault("GET", QStringLiteral("tum-sistem-ayarlari"), 503,
                                        QStringLiteral("Sunucu meşgul")));
        SistemAyarlari *page = openPage();
        QVERIFY(page);
        QVERIFY(page->loadFailed());
        QVERIFY(!page->isLoading());
        QCOMPARE(in<QLabel>(page, QStringLiteral("ayarLoadError"))->text(),
                 QStringLiteral("Sunucu meşgul"));
        // No control is built without loaded values, because an edit in a blank field could
        // overwrite a setting that the user has never seen.
        QVERIFY(!in<QLineEdit>(page, QStringLiteral("edit_kasaAdi")));
        QVERIFY(!page->getConfig(QStringLiteral("kasaAdi")).isValid());
        // Calls the save directly, past the missing controls. Until a load has succeeded the page
        // ignores it: the code is not marked, and the count at the end of the test shows that no
        // request left.
        page->updateSistemConfig(QStringLiteral("kasaAdi"), QStringLiteral("string"), QString());
        QVERIFY(!page->isSaving(QStringLiteral("kasaAdi")));

        QTest::mouseClick(in<QWidget>(page, QStringLiteral("ayarRetry")), Qt::LeftButton);
        // Two finished loads are the failed first one and the retry, which succeeds because the
        // fault was used up.
        QTRY_VERIFY_WITH_TIMEOUT(page->finishedLoads() == 2, kLimit);
        QVERIFY(!page->loadFailed());
        QCOMPARE(in<QLineEdit>(page, QStringLiteral("edit_kasaAdi"))->text(),
                 QStringLiteral("Merkez"));
        // Counted without a method, so a request of any kind to the update route would show.
        QCOMPARE(standin().requestCount(QStringLiteral("sistem/sistem-ayar-guncelle")), 0);
    }

    // The stand-in: administrators only; a value must be of its type, a setting keeps its type.
    void standinRules()
    {
        startServer();
        // A separate client with its own administrator session talks to the routes directly,
        // without the page in between.
        testsupport::StandinClient admin;
        admin.setSessionToken(standin().createAdminSession());
        const QUrl update = standin().tenantUrl(QStringLiteral("sistem/sistem-ayar-guncelle"));
        const auto patch = [&admin, &update](const QJsonObject &body) {
            return QCoro::waitFor(admin.send("PATCH", update, body));
        };
        const auto body = [](const QJsonValue &code, const QJsonValue &type,
                             const QJsonValue &value) {
            return QJsonObject{{QStringLiteral("code"), code},
                               {QStringLiteral("type"), type},
                               {QStringLiteral("value"), value}};
        };
        // These two saves create the settings, as nothing was seeded. The refusals below need
        // them: "ad" is now a string and "ac" a bool, so sending "ad" as a bool with a true value
        // fails only because a setting keeps its type.
        QCOMPARE(
            patch(body(QStringLiteral("ad"), QStringLiteral("string"), QStringLiteral("x"))).status,
            200);
        QCOMPARE(patch(body(QStringLiteral("ac"), QStringLiteral("bool"), false)).status, 200);
        // The first three bodies carry a value that does not fit the named type; 1 is not accepted
        // for true. Then come an unknown type, a change of type, an empty code and a null code.
        // Each must give status 400 with an error text, and a failed check prints the body
        // concerned.
        for (const QJsonObject &refused :
             {body(QStringLiteral("ad"), QStringLiteral("string"), true),
              body(QStringLiteral("ac"), QStringLiteral("bool"), QStringLiteral("true")),
              body(QStringLiteral("ac"), QStringLiteral("bool"), 1),
              body(QStringLiteral("ad"), QStringLiteral("number"), 3),
              body(QStringLiteral("ad"), QStringLiteral("bool"), true), // keeps its type
              body(QStringLiteral(""), QStringLiteral("string"), QStringLiteral("x")),
              body(QJsonValue(), QStringLiteral("string"), QStringLiteral("x"))}) {
            const testsupport::HttpResult answer = patch(refused);
            QVERIFY2(answer.status == 400, qPrintable(QJsonDocument(refused).toJson()));
            QVERIFY(!answer.json.value(QStringLiteral("error")).toString().isEmpty());
        }
        const testsupport::HttpResult all =
            admin.getNow(standin().tenantUrl(QStringLiteral("sistem/tum-sistem-ayarlari")));
        QCOMPARE(all.status, 200);
        const QList<core::ServerRecord> records = [&all] {
            QList<core::ServerRecord> list;
            for (const QJsonValue value : all.json.value(QStringLiteral("results")).toArray())
                list.append(core::ServerRecord::fromJson(value.toObject()));
            return list;
        }();
        // Read after the refused bodies, so the original values also show that none of them was
        // stored in spite of its 400.
        QCOMPARE(SistemAyarReader(records).value(QStringLiteral("ad")),
                 QVariant(QStringLiteral("x")));
        QCOMPARE(SistemAyarReader(records).value(QStringLiteral("ac")), QVariant(false));

        // Everyone else is refused, managers and holders of "brinvale-full" too.
        for (const QJsonObject &fields :
             {QJsonObject{{QStringLiteral("isManager"), true}},
              QJsonObject{{QStringLiteral("authorities"),
                           QJsonObject{{QStringLiteral("brinvale-full"), true}}}}}) {
            // Each client gets just one of the two rights, so neither is enough alone. Both the
            // reading and the saving route must answer 403.
            const auto client = standin().newStaffClient(fields);
            QCOMPARE(
                client->getNow(standin().tenantUrl(QStringLiteral("sistem/tum-sistem-ayarlari")))
                    .status,
                403);
            QCOMPARE(
                QCoro::waitFor(client->send("PATCH", update,
                                            body(QStringLiteral("ad"), QStringLiteral("string"),
                                                 QStringLiteral("y"))))
                    .status,
                403);
        }
        QCOMPARE(SistemAyarReader(records).value(QStringLiteral("ad")),
                 QVariant(QStringLiteral("x")));
    }
};

// Supplies main() with the application object that the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSistemAyarlari)
#include "tst_sistem_ayarlari.moc"
