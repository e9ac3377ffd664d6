// The special codes, the templates and their items over the stand-in: its rules (names, day
// counts, unknown and removed records, the template search, the item description cleared or
// removed), a new user's round (a code, a template with two items, one item's description
// emptied), a change the server accepted whose reload fails told as saved with the reload's own
// failure, and the home page's counters, each failing on its own with its retry. With
// STRAVON_RENDER_DIR set the screens case writes the pages as PNG files.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "module/evraktakip/public/ozel_kodlar.h"
#include "module/evraktakip/public/sablonlar.h"
#include "module/evraktakip/view/pages/evrak_takip_home_content.h"
#include "module/evraktakip/view/pages/evrak_takip_home_page.h"
#include "page/record_list/record_form_dialog.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "shell/app_root.h"
#include "standin/record_store.h"
#include "standin/test_control.h"
#include "support/kit_page_harness.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dialog/toast.h"
#include "widget/display/count_panel.h"
#include "widget/display/display_components.h"
#include "widget/display/shrink_label.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/model/text_controller.h"

#include <QApplication>
#include <QJsonArray>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace evraktakip;
using recordlist::RecordListPage;
using testsupport::kLimit;
using testsupport::Staff;
using testsupport::StandinClient;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

const QString kAccount = StandinFixture::kDemoAccountNo;
const QString kCodes = QStringLiteral("EvrakOzelKod");
const QString kTemplates = QStringLiteral("EvrakSablon");
const QString kItems = QStringLiteral("EvrakSablonKalem");

// Gathers the texts of all toasts that exist at the moment. Callers poll with contains() and not
// with equality, because a toast of an earlier step may still be there.
QStringList toasts()
{
    QStringList texts;
    for (const widget::Toast *toast : testsupport::everyWidget<widget::Toast>())
        texts.append(toast->text());
    return texts;
}

// Compares the whole name exactly, so a name stored with its surrounding blanks would not be
// found. Duplicates are all returned, which lets a size of 1 prove that a record was made once.
// The list is empty when nothing matches, so wait for the record before taking [0].
QList<standin::Record> named(standin::RecordStore &store, const QString &className,
                             const QString &name)
{
    QList<standin::Record> found;
    for (const standin::Record &record : store.list(kAccount, className)) {
        if (record.fields.value("name").toString() == name)
            found.append(record);
    }
    return found;
}

// Looks in the records the page has loaded and not in the server's store, so a record just saved
// is found only after the reload. No match gives an empty object, which the callers poll with
// isEmpty(); of two equal names the first wins.
QJsonObject recordNamed(const RecordListPage *page, const QString &name)
{
    for (const QJsonObject &record : page->notifier().records()) {
        if (record.value("name").toString() == name)
            return record;
    }
    return {};
}

} // namespace

class TestEvrakTakipPages : public QObject
{
    Q_OBJECT

    TestApp m_app;
    std::unique_ptr<QWidget> m_window;
    core::Navigator *m_navigator = nullptr;

    // Puts the page under a Navigator that becomes the root, so that pages opened from it have
    // somewhere to go. Each call replaces the window of the call before: pointers to an earlier
    // page or its widgets must not be used afterwards.
    QWidget *show(QWidget *page, QSize size = {1366, 768})
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        // Without margins the page gets the full size asked for, so a 700x900 picture shows a page
        // 700 wide.
        layout->setContentsMargins(0, 0, 0, 0);
        m_navigator = new core::Navigator(page, m_window.get());
        layout->addWidget(m_navigator);
        core::Navigator::setRoot(m_navigator);
        m_window->show();
        return page;
    }

    // Gives null both when the page is not a RecordListPage and when its first load has not
    // finished within kLimit, so callers check the result before using it. A page that is returned
    // already has its records.
    RecordListPage *showList(QWidget *page, QSize size = {1366, 768})
    {
        auto *list = qobject_cast<RecordListPage *>(show(page, size));
        if (list && !QTest::qWaitFor([list] { return list->notifier().isLoaded(); }, kLimit))
            return nullptr;
        return list;
    }

    // Opens the form for `record` (none: an add), types `values` and saves.
    recordlist::RecordFormDialog *fillForm(RecordListPage *page, std::optional<QJsonObject> record,
                                           const QJsonObject &values)
    {
        // The signals stand for the tap on a card's edit or on the add button, so the form opens
        // by the page's own path. The form is returned open with the values typed; pressing the
        // button is left to save().
        if (record)
            emit page->editRequested(*record);
        else
            emit page->addRequested();
        recordlist::RecordFormDialog *form = nullptr;
        // QTRY_VERIFY leaves its function with a plain return, which does not compile where a
        // pointer has to be returned. The lambda returns nothing, so the macro fits there, and the
        // null check after it carries the failure on to the caller.
        [&] { QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kLimit); }();
        if (!form)
            return nullptr;
        // Values have to be strings: toString() on a JSON number gives an empty text, so a day
        // count is passed as "7" and not as 7. Each key must name a field of the form, since its
        // controller is used unchecked.
        for (auto it = values.begin(); it != values.end(); ++it)
            form->controller(it.key())->setText(it.value().toString());
        return form;
    }

    // The shell's branch state, as the home page's branch-aware body needs it.
    std::unique_ptr<shell::AppNotifiers> m_notifiers;
    void installHomeShell()
    {
        // The list is emptied first because this runs more than once in a case, as in screens(),
        // and the branch module would otherwise be added each time. It has to be in place before
        // installShell().
        auto &context = core::AppContext::instance();
        context.extraModule.clear();
        context.extraModule.push_back(app::runOptions().createBranchModule());
        app::installShell();
        m_notifiers = std::make_unique<shell::AppNotifiers>();
        branch::branchNotifier()->setTesisler(
            {core::ServerRecord::fromJson(QJsonObject{{"__className", "Sube"},
                                                      {"objectId", "subeMerkez"},
                                                      {"branchName", "Kadıköy Merkez Şube"}})});
    }

    // Waits until the form has closed, which a refused save would not do. A closed form does not
    // mean that the list has reloaded, so callers poll for the new records themselves. The form
    // pointer is done with after this call.
    void save(RecordListPage *page, recordlist::RecordFormDialog *form)
    {
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kLimit);
    }

private slots:
    // QTest calls this after every case and every data row, failed ones too. The order goes from
    // the user to the used: the root is cleared before its navigator is destroyed, and the widgets
    // go before the notifiers and the app they read from.
    void cleanup()
    {
        core::Navigator::setRoot(nullptr);
        m_window.reset();
        m_navigator = nullptr;
        m_notifiers.reset();
        m_app.reset();
    }

    // The stand-in's rules, each refusal in Turkish and nothing written.
    void standinRules_data()
    {
        // The error is only a part of the expected message, looked up with contains(), so a row
        // can name the telling words and leave the rest of the sentence free.
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        const QJsonObject item{{"name", "Kimlik"},
                               {"description", QJsonValue()},
                               {"alertDayCount", 0},
                               {"expiryDayCount", 30},
                               {"ozelKodId", QJsonValue()}};
        // Returns a changed copy and leaves the base item as it was; insert() replaces the value
        // already under the key.
        const auto itemWith = [&item](const char *key, const QJsonValue &value) {
            QJsonObject body = item;
            body.insert(QLatin1String(key), value);
            return body;
        };
        const QString shortName = QStringLiteral("en az 2 karakter");
        const QString dayCount = QStringLiteral("0 ile 9999");
        // " a " has three characters but only one once the blanks around it are cut, which is
        // below the two required.
        QTest::newRow("a code of one letter") << QByteArray("POST") << "evraktakip/ozelkod/ekle"
                                              << QJsonObject{{"name", " a "}} << 400 << shortName;
        QTest::newRow("a code without a name")
            << QByteArray("POST") << "evraktakip/ozelkod/ekle" << QJsonObject() << 400 << shortName;
        QTest::newRow("an unknown code renamed")
            << QByteArray("PATCH") << "evraktakip/ozelkod/guncelle/yok"
            << QJsonObject{{"name", "Ab"}} << 404 << "Özel kod bulunamadı.";
        QTest::newRow("a removed code renamed")
            << QByteArray("PATCH") << "evraktakip/ozelkod/guncelle/evrakKod24"
            << QJsonObject{{"name", "Ab"}} << 404 << "Özel kod bulunamadı.";
        // Deleting is not repeatable: a second delete of the same code is a 404 and not a quiet
        // success.
        QTest::newRow("a removed code deleted")
            << QByteArray("DELETE") << "evraktakip/ozelkod/sil/evrakKod24" << QJsonObject() << 404
            << "Özel kod bulunamadı.";
        // Three blanks count as no characters, so length alone does not make a name.
        QTest::newRow("a template of blanks") << QByteArray("POST") << "evraktakip/sablon/ekle"
                                              << QJsonObject{{"name", "   "}} << 400 << shortName;
        QTest::newRow("a removed template renamed")
            << QByteArray("PATCH") << "evraktakip/sablon/guncelle/evrakSablonEski"
            << QJsonObject{{"name", "Ab"}} << 404 << "Şablon bulunamadı.";
        QTest::newRow("the items of an unknown template")
            << QByteArray("GET") << "evraktakip/sablon/kalemler/yok" << QJsonObject() << 404
            << "Şablon bulunamadı.";
        QTest::newRow("an item under an unknown template")
            << QByteArray("POST") << "evraktakip/sablon/kalem/ekle/yok" << item << 404
            << "Şablon bulunamadı.";
        QTest::newRow("an item under a removed template")
            << QByteArray("POST") << "evraktakip/sablon/kalem/ekle/evrakSablonEski" << item << 404
            << "Şablon bulunamadı.";
        // The first value above the range; the last row of this table sends 9999, the highest one
        // that passes.
        QTest::newRow("an item of 10000 days")
            << QByteArray("POST") << "evraktakip/sablon/kalem/ekle/evrakSablonUyelik"
            << itemWith("alertDayCount", 10000) << 400 << dayCount;
        QTest::newRow("an item of -1 days")
            << QByteArray("POST") << "evraktakip/sablon/kalem/ekle/evrakSablonUyelik"
            << itemWith("expiryDayCount", -1) << 400 << dayCount;
        QTest::newRow("an item of \"a\" days")
            << QByteArray("POST") << "evraktakip/sablon/kalem/ekle/evrakSablonUyelik"
            << itemWith("expiryDayCount", "a") << 400 << dayCount;
        // 7.5 lies between 0 and 9999 and is still refused, because a day count has to be a whole
        // number.
        QTest::newRow("an item of 7.5 days")
            << QByteArray("POST") << "evraktakip/sablon/kalem/ekle/evrakSablonUyelik"
            << itemWith("alertDayCount", 7.5) << 400 << dayCount;
        // No message is expected here: every text contains an empty one, so the row checks the
        // status and that nothing was stored.
        QTest::newRow("an item without its day counts")
            << QByteArray("POST") << "evraktakip/sablon/kalem/ekle/evrakSablonUyelik"
            << QJsonObject{{"name", "Kimlik"}} << 400 << QString();
        // The item itself is valid, so the answer is a 404 about the code it points to and not a
        // 400 about its fields.
        QTest::newRow("an item of an unknown code")
            << QByteArray("POST") << "evraktakip/sablon/kalem/ekle/evrakSablonUyelik"
            << itemWith("ozelKodId", "yok") << 404 << "Özel kod bulunamadı.";
        QTest::newRow("a removed item changed")
            << QByteArray("PATCH") << "evraktakip/sablon/kalem/guncelle/evrakKalemUyelikEski"
            << item << 404 << "Şablon kalemi bulunamadı.";
        // The upper bound itself is accepted. This is the one row that succeeds, so it shows that
        // the refusals above do not come from the path or the base item.
        QTest::newRow("an item of 9999 days")
            << QByteArray("POST") << "evraktakip/sablon/kalem/ekle/evrakSablonUyelik"
            << itemWith("alertDayCount", 9999) << 200 << QString();
    }
    void standinRules()
    {
        QFETCH(QByteArray, verb);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        QFETCH(QString, error);
        StandinFixture standin;
        QVERIFY2(standin.start(), qPrintable(standin.errorString()));
        StandinClient client;
        standin.signInAdmin(client);
        // Counted after the sign-in, so that whatever the sign-in stores is already included and
        // only the request below can make a difference.
        const qsizetype before = standin.store().count(kAccount);
        const testsupport::HttpResult result = client.sendNow(verb, path, body);
        QVERIFY2(result.status == status, result.body.constData());
        // The count is compared for refusals only; an accepted add is meant to change it.
        if (status >= 400) {
            QVERIFY2(result.json.value("error").toString().contains(error),
                     result.body.constData());
            QCOMPARE(standin.store().count(kAccount), before);
        }
    }

    // The lists answer removed records for the pages' figures; the template search folds case
    // and Turkish letters; an item's description "" empties it and null removes it.
    void standinLists()
    {
        StandinFixture standin;
        QVERIFY2(standin.start(), qPrintable(standin.errorString()));
        StandinClient client;
        standin.signInAdmin(client);
        const QJsonArray codes =
            client.sendNow("GET", QStringLiteral("evraktakip/ozelkod/list?limit=100"))
                .json.value("results")
                .toArray();
        // The limit of 100 is above the number of codes, so this one answer holds all 25: 24 in
        // use and the removed one counted below.
        QCOMPARE(codes.size(), 25);
        int removed = 0;
        for (const QJsonValue &code : codes)
            removed += code.toObject().value("remove").toBool() ? 1 : 0;
        QCOMPARE(removed, 1);
        // Skipping 20 of the 25 leaves 5, so the removed code counts in the paging too. A client
        // that stops at a short page has to reckon with removed records in it.
        QCOMPARE(client.sendNow("GET", QStringLiteral("evraktakip/ozelkod/list?limit=20&skip=20"))
                     .json.value("results")
                     .toArray()
                     .size(),
                 5);
        // The text is percent-encoded because the search contains letters outside ASCII, such as
        // the ones in "GİRİŞTEN", which must reach the server unchanged within the query.
        const auto search = [&client](const QString &text) {
            QStringList names;
            const QUrl url = client.tenantUrl(QStringLiteral("evraktakip/sablon/list?search=") +
                                              QString::fromLatin1(QUrl::toPercentEncoding(text)));
            for (const QJsonValue &record : client.getNow(url).json.value("results").toArray())
                names.append(record.toObject().value("name").toString());
            return names;
        };
        // A plain "c" finds "Ç", so the search works for someone typing without Turkish letters.
        QCOMPARE(search(QStringLiteral("cocuk")), QStringList{"Çocuk Kursları"});
        // The word is not in the template's name but in its description, "Havuza girişten önce",
        // so the search covers both fields.
        QCOMPARE(search(QStringLiteral("GİRİŞTEN")), QStringList{"Havuz Kullanımı"});
        // An empty search gives all four templates, the removed one among them; the page cases
        // below see three.
        QCOMPARE(search(QString()).size(), 4);
        const QJsonArray items =
            client.sendNow("GET", QStringLiteral("evraktakip/sablon/kalemler/evrakSablonUyelik"))
                .json.value("results")
                .toArray();
        QCOMPARE(items.size(), 3);
        const QString item = QStringLiteral("evraktakip/sablon/kalem/guncelle/evrakKalemUyelik2");
        QCOMPARE(
            client.sendNow("PATCH", item, {{"name", "Sağlık raporu"}, {"description", ""}}).status,
            200);
        auto stored = standin.store().get(kAccount, kItems, QStringLiteral("evrakKalemUyelik2"));
        // Checks for a stored empty string and not just for an empty reading: value() on a missing
        // key gives an undefined JSON value, which does not equal this one.
        QCOMPARE(stored->fields.value("description"), QJsonValue(QString()));
        // The request named no day count, and the 15 is still there: a change touches only the
        // fields it sends.
        QCOMPARE(stored->fields.value("alertDayCount").toInt(), 15);
        QCOMPARE(
            client
                .sendNow("PATCH", item, {{"name", "Sağlık raporu"}, {"description", QJsonValue()}})
                .status,
            200);
        // The record is read again, as the check is about what the second request left behind.
        stored = standin.store().get(kAccount, kItems, QStringLiteral("evrakKalemUyelik2"));
        // null takes the key out of the record, whereas the empty text above kept it.
        QVERIFY(!stored->fields.contains("description"));
        // A delete marks the item; the list leaves it out, its record stays.
        QCOMPARE(
            client
                .sendNow("DELETE", QStringLiteral("evraktakip/sablon/kalem/sil/evrakKalemUyelik2"))
                .status,
            200);
        QCOMPARE(
            client.sendNow("GET", QStringLiteral("evraktakip/sablon/kalemler/evrakSablonUyelik"))
                .json.value("results")
                .toArray()
                .size(),
            2);
        // The store still finds the record under its id although the list no longer answers it, so
        // a removed item can be told from one that never was.
        QVERIFY(standin.store()
                    .get(kAccount, kItems, QStringLiteral("evrakKalemUyelik2"))
                    ->fields.value("remove")
                    .toBool());
    }

    // A new user's round: a special code, a template with two items (one with that code and
    // both day counts, one with its name alone), then the first item's description emptied.
    void newUsersRound()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        standin::RecordStore &store = m_app->standin().store();

        RecordListPage *codes = showList(createOzelKodListePage());
        QVERIFY(codes);
        auto *figures = codes->findChild<widget::CountPanel *>();
        QVERIFY(figures);
        // The three figures belong together: 25 in all are the 24 in use and the 1 removed.
        QCOMPARE(figures->figureText(0), QStringLiteral("25"));
        QCOMPARE(figures->figureText(1), QStringLiteral("24"));
        QCOMPARE(figures->figureText(2), QStringLiteral("1"));
        // Every code comes, the removed one has no card.
        QCOMPARE(codes->notifier().records().size(), 24);
        QVERIFY(codes->addButton());
        // This first add goes through the real button, so its connection to the form is covered;
        // the later ones use fillForm(), which emits the page's signal.
        QTest::mouseClick(codes->addButton(), Qt::LeftButton);
        recordlist::RecordFormDialog *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = codes->openForm()), kLimit);
        // The blanks around the name are typed on purpose. The exact lookup in the store below
        // succeeds only if they were cut before storing.
        form->controller(QStringLiteral("name"))->setText(QStringLiteral("  Lisans Belgesi "));
        save(codes, form);
        QTRY_VERIFY_WITH_TIMEOUT(
            toasts().contains(core::Lang::txt(QStringLiteral("ozel_kod_basariyla_eklendi"))),
            kLimit);
        QCOMPARE(named(store, kCodes, QStringLiteral("Lisans Belgesi")).size(), 1);
        // The id is kept as a string because the codes page is gone after the next showList(), and
        // the item form further down has to offer this very code.
        const QString codeId = named(store, kCodes, QStringLiteral("Lisans Belgesi"))[0].objectId;
        // Polled, because the total moves from 25 to 26 only when the reload after the add has
        // come back.
        QTRY_COMPARE_WITH_TIMEOUT(figures->figureText(0), QStringLiteral("26"), kLimit);

        RecordListPage *templates = showList(createSablonListePage());
        QVERIFY(templates);
        // The search in standinLists() gets four templates from the server; the removed one has no
        // card here.
        QCOMPARE(templates->notifier().records().size(), 3);
        QVERIFY(templates->addButton());
        form = fillForm(templates, std::nullopt, {{"name", "Spor Kulübü Lisansı"}});
        QVERIFY(form);
        save(templates, form);
        QTRY_COMPARE_WITH_TIMEOUT(
            named(store, kTemplates, QStringLiteral("Spor Kulübü Lisansı")).size(), 1, kLimit);
        const standin::Record created =
            named(store, kTemplates, QStringLiteral("Spor Kulübü Lisansı"))[0];
        // A description left blank on an add is not stored at all. When an existing record is
        // edited, a blank one is sent as an empty text instead, as the end of this case shows.
        QVERIFY(!created.fields.contains("description"));
        // Assigned inside the polled condition, so after the wait it holds the loaded record that
        // the tap below hands to the page.
        QJsonObject sablon;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(sablon = recordNamed(templates, QStringLiteral("Spor Kulübü Lisansı"))).isEmpty(),
            kLimit);

        // A tap on the card opens its items.
        emit templates->activated(sablon);
        RecordListPage *items = nullptr;
        // The items page is opened by the navigator and not by showList(), so it is looked up by
        // object name among the visible widgets and its load is waited for separately.
        QTRY_VERIFY_WITH_TIMEOUT(
            (items = testsupport::visible<RecordListPage>(QStringLiteral("sablonDetayPage"))),
            kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(items->notifier().isLoaded(), kLimit);
        QCOMPARE(items->notifier().records().size(), 0);
        // The form offers the new code once every code has come.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // The codes in the drop-down may arrive after the page has loaded, and a form
                // opened too early lacks the new one. Such a form is rejected and, once it has
                // closed, the condition yields false, so the next poll opens a fresh one. When the
                // code is offered the form stays open for the steps below.
                recordlist::RecordFormDialog *opened = fillForm(items, std::nullopt, {});
                const bool offered =
                    opened && opened->dropDown(QStringLiteral("ozelKodId")) &&
                    std::any_of(
                        opened->dropDown(QStringLiteral("ozelKodId"))->shownEntries().cbegin(),
                        opened->dropDown(QStringLiteral("ozelKodId"))->shownEntries().cend(),
                        [&codeId](const auto &entry) { return entry.objectId == codeId; });
                if (opened && !offered) {
                    opened->reject();
                    return !QTest::qWaitFor([items] { return !items->openForm(); }, kLimit);
                }
                return offered;
            }(),
            kLimit);
        // The same form that the last poll left open; nothing has been typed into it yet, so the
        // day count shows its default.
        form = items->openForm();
        QCOMPARE(form->controller(QStringLiteral("alertDayCount"))->text(), QStringLiteral("0"));
        // No removed code is offered.
        for (const auto &entry : form->dropDown(QStringLiteral("ozelKodId"))->shownEntries())
            QVERIFY(entry.objectId != u"evrakKod24");
        form->controller(QStringLiteral("name"))->setText(QStringLiteral("Lisans fotokopisi"));
        form->controller(QStringLiteral("description"))->setText(QStringLiteral(" Ön yüz "));
        // The controller of the drop-down holds the id of the chosen code and not its name, both
        // when it is set and when it is read back in the edit below.
        form->controller(QStringLiteral("ozelKodId"))->setText(codeId);
        form->controller(QStringLiteral("alertDayCount"))->setText(QStringLiteral("7"));
        form->controller(QStringLiteral("expiryDayCount"))->setText(QStringLiteral("30"));
        save(items, form);
        // The default "0" is wiped out here, and the checks below expect 0 in the store: an
        // emptied day count is sent as zero, not refused as missing.
        form = fillForm(items, std::nullopt, {{"name", "Sporcu beyanı"}, {"alertDayCount", ""}});
        QVERIFY(form);
        save(items, form);
        // Both items must have been stored and reloaded before their records are taken with [0]
        // below.
        QTRY_COMPARE_WITH_TIMEOUT(items->notifier().records().size(), 2, kLimit);
        const standin::Record first = named(store, kItems, QStringLiteral("Lisans fotokopisi"))[0];
        // The link to the template comes from the page, which was opened for it; the form has no
        // field for it.
        QCOMPARE(first.fields.value("sablonId").toString(), created.objectId);
        QCOMPARE(first.fields.value("description").toString(), QStringLiteral("Ön yüz"));
        QCOMPARE(first.fields.value("ozelKodId").toString(), codeId);
        QCOMPARE(first.fields.value("alertDayCount").toInt(), 7);
        QCOMPARE(first.fields.value("expiryDayCount").toInt(), 30);
        const standin::Record second = named(store, kItems, QStringLiteral("Sporcu beyanı"))[0];
        // Optional fields left blank are absent from the stored record, so neither key exists for
        // the second item.
        QVERIFY(!second.fields.contains("description"));
        QVERIFY(!second.fields.contains("ozelKodId"));
        QCOMPARE(second.fields.value("alertDayCount").toInt(), 0);
        QCOMPARE(second.fields.value("expiryDayCount").toInt(), 0);
        QCOMPARE(items->findChild<QLabel *>(QStringLiteral("kalemSayisi"))->text(),
                 QStringLiteral("2 ") + core::Lang::txt(QStringLiteral("kalem")));

        // Emptying the description is sent as "", so the server empties it; the code is kept.
        form = fillForm(items, recordNamed(items, QStringLiteral("Lisans fotokopisi")),
                        {{"description", "   "}});
        QVERIFY(form);
        // The form of an existing item starts with its code chosen, so saving it without touching
        // that field keeps the code.
        QCOMPARE(form->controller(QStringLiteral("ozelKodId"))->text(), codeId);
        save(items, form);
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(core::Lang::txt(
                                     QStringLiteral("sablon_kalemi_basariyla_guncellendi"))),
                                 kLimit);
        // Looked up by id, as the item is the same record after the edit.
        QTRY_COMPARE_WITH_TIMEOUT(
            store.get(kAccount, kItems, first.objectId)->fields.value("description").toString(),
            QString(), kLimit);
        QCOMPARE(store.get(kAccount, kItems, first.objectId)->fields.value("ozelKodId").toString(),
                 codeId);
    }

    // The search text goes with the next load: the server answers the templates it finds, and
    // until the load after the search is cleared the page holds only those.
    void templateSearchGoesWithTheLoad()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        RecordListPage *page = showList(createSablonListePage());
        QVERIFY(page);
        QCOMPARE(page->notifier().records().size(), 3);
        page->searchController()->setText(QStringLiteral("HAVUZ"));
        // One row is left at once and without a request: the model filters the records the page
        // already holds.
        QCOMPARE(page->model()->rowCount(), 1);
        // Waits for the load to finish while events go on being handled, so the next line sees the
        // server's answer and needs no polling.
        QCoro::waitFor(page->notifier().load());
        // Now the notifier itself holds one record, because the text went along and the server
        // answered only the match.
        QCOMPARE(page->notifier().records().size(), 1);
        page->searchController()->setText(QString());
        // Clearing the text lifts the filter, but the other templates are no longer held, so the
        // count stays at 1 until the next load brings back all 3.
        QCOMPARE(page->model()->rowCount(), 1);
        QCoro::waitFor(page->notifier().load());
        QCOMPARE(page->notifier().records().size(), 3);
        auto *figures = page->findChild<widget::CountPanel *>();
        // The figure for removed templates is right again after the full load: of four answered,
        // one is removed.
        QCOMPARE(figures->figureText(2), QStringLiteral("1"));
    }

    // A change the server accepted is done even when the reload after it fails: the form
    // closes, the success is told, the reload's failure stands on its own with its retry, and
    // the change is made once.
    void changeWithFailedReloadIsDone_data()
    {
        // 0 is the add of a code, 1 the rename of a template. The number picks the page, the list
        // path, the toast and the record class, so a third kind needs a branch at each of these
        // places.
        QTest::addColumn<int>("which");
        QTest::newRow("a special code added") << 0;
        QTest::newRow("a template renamed") << 1;
    }
    void changeWithFailedReloadIsDone()
    {
        QFETCH(int, which);
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        standin::RecordStore &store = m_app->standin().store();
        RecordListPage *page =
            showList(which == 0 ? createOzelKodListePage() : createSablonListePage());
        QVERIFY(page);
        // Remembered before anything fails, to show later that the failed reload did not empty the
        // page.
        const qsizetype shown = page->notifier().records().size();
        // Fails the next GET of the list once. It is set up after showList(), since the page's
        // first load would otherwise use it up, and being tied to GET it lets the POST or PATCH of
        // the change itself through.
        standin::Injection failure;
        failure.method = "GET";
        failure.path = QStringLiteral("/api/") + kAccount +
                       (which == 0 ? QStringLiteral("/evraktakip/ozelkod/list")
                                   : QStringLiteral("/evraktakip/sablon/list"));
        failure.status = 500;
        failure.times = 1;
        m_app->standin().server().inject(failure);
        const QString name = QStringLiteral("Yeni Ad");
        recordlist::RecordFormDialog *form =
            which == 0 ? fillForm(page, std::nullopt, {{"name", name}})
                       : fillForm(page, recordNamed(page, QStringLiteral("Havuz Kullanımı")),
                                  {{"name", name}});
        QVERIFY(form);
        // save() itself checks the first promise: it fails unless the form closes, whatever
        // becomes of the reload.
        save(page, form);
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(core::Lang::txt(
                                     which == 0 ? QStringLiteral("ozel_kod_basariyla_eklendi")
                                                : QStringLiteral("sablon_basariyla_guncellendi"))),
                                 kLimit);
        // The error is read only after the reload has ended; during it, the absence of an error
        // would mean nothing yet.
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QVERIFY(page->notifier().loadError().has_value());
        // Exactly one record has the new name, so the failed reload did not make the page send the
        // change again.
        QCOMPARE(named(store, which == 0 ? kCodes : kTemplates, name).size(), 1);
        // A renamed template keeps its description.
        if (which == 1)
            QCOMPARE(named(store, kTemplates, name)[0].fields.value("description").toString(),
                     QStringLiteral("Havuza girişten önce"));
        // The records shown stay; the retry loads again with the change.
        QCOMPARE(page->notifier().records().size(), shown);
        // The injected failure was spent on the first reload, so this one goes through and the new
        // name appears.
        QCoro::waitFor(page->notifier().load());
        QTRY_VERIFY_WITH_TIMEOUT(!recordNamed(page, name).isEmpty(), kLimit);
    }

    // Each counter asks its report alone: one that fails shows "-" and its retry, the others
    // their totals; the retry asks again for that count only.
    void homeCounterFailsAlone()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        // Has to be in place before the home page is shown, because the page asks for its counts
        // as it opens.
        standin::Injection failure;
        failure.method = "GET";
        failure.path =
            QStringLiteral("/api/") + kAccount + QStringLiteral("/evraktakip/evrak-uyarilari");
        failure.status = 500;
        failure.times = 1;
        m_app->standin().server().inject(failure);
        installHomeShell();
        show(new EvrakTakipHomePage);
        EvrakTakipHomePageContent *content = nullptr;
        // The body is not there as soon as the page is shown, so it is polled for within the
        // window.
        QTRY_VERIFY_WITH_TIMEOUT((content = m_window->findChild<EvrakTakipHomePageContent *>()),
                                 kLimit);
        using Counter = EvrakTakipHomePageContent::Counter;
        // Settled means no longer loading, so a failed counter counts as well; waiting for loaded
        // would never end for the one that is made to fail.
        const auto settled = [content](Counter counter) {
            return content->count(counter).state != HomeCount::State::loading;
        };
        QTRY_VERIFY_WITH_TIMEOUT(settled(Counter::eksikEvrak) && settled(Counter::uyarilar) &&
                                     settled(Counter::suresiDolan),
                                 kLimit);
        QCOMPARE(content->count(Counter::uyarilar).state, HomeCount::State::failed);
        QTRY_VERIFY_WITH_TIMEOUT(content->banner(Counter::uyarilar), kLimit);
        QCOMPARE(content->banner(Counter::uyarilar)->subtitleLabel()->text(), QStringLiteral("-"));
        // isVisibleTo() asks whether the button would show if the content did, so the answer does
        // not depend on the window itself being on screen.
        QVERIFY(content->retryButton(Counter::uyarilar)->isVisibleTo(content));
        for (const Counter counter : {Counter::eksikEvrak, Counter::suresiDolan}) {
            QCOMPARE(content->count(counter).state, HomeCount::State::loaded);
            // A total above zero proves that the report had something to count, so the text
            // compared below is a real figure.
            QVERIFY(content->count(counter).total > 0);
            QCOMPARE(content->banner(counter)->subtitleLabel()->text(),
                     QString::number(content->count(counter).total));
            QVERIFY(!content->retryButton(counter)->isVisibleTo(content));
        }
        // The request count of another counter, taken after it settled and before the retry. If
        // the retry reloaded all three, the number at the end of the case would be higher.
        const int asked = m_app->standin().requestCount(QStringLiteral("dosyasi-eksik-evraklar"));
        QTest::mouseClick(content->retryButton(Counter::uyarilar), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(content->count(Counter::uyarilar).state, HomeCount::State::loaded,
                                  kLimit);
        QCOMPARE(content->banner(Counter::uyarilar)->subtitleLabel()->text(),
                 QString::number(content->count(Counter::uyarilar).total));
        // A successful retry takes its own button away, so the counter ends up looking like the
        // two that never failed.
        QVERIFY(!content->retryButton(Counter::uyarilar)->isVisibleTo(content));
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("dosyasi-eksik-evraklar")), asked);
    }

    void screens()
    {
        // The pictures are made only on request; otherwise the case ends here as skipped, before
        // any server is started.
        if (!testsupport::rendering())
            QSKIP("STRAVON_RENDER_DIR not set");
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        // Takes the whole set for one size, with `name` as the ending of each file name. A check
        // that fails in here leaves only the lambda, so the sets after it are still tried.
        const auto shoot = [&](QSize size, const QString &name) {
            RecordListPage *codes = showList(createOzelKodListePage(), size);
            QVERIFY(codes);
            QVERIFY(
                testsupport::saveLaidOut(m_window.get(), QStringLiteral("evrak-kodlar-") + name));
            emit codes->addRequested();
            QTRY_VERIFY_WITH_TIMEOUT(codes->openForm(), kLimit);
            QVERIFY(testsupport::saveLaidOut(codes->openForm(),
                                             QStringLiteral("evrak-kod-formu-") + name));
            // The form is dismissed before the next page replaces the window it belongs to.
            codes->openForm()->reject();
            RecordListPage *templates = showList(createSablonListePage(), size);
            QVERIFY(templates);
            QVERIFY(testsupport::saveLaidOut(m_window.get(),
                                             QStringLiteral("evrak-sablonlar-") + name));
            // recordNamed() reads from the templates page while that still exists: the argument is
            // worked out before showList() puts a new window in its place.
            RecordListPage *items = showList(
                createSablonDetayPage(recordNamed(templates, QStringLiteral("Yeni Üyelik"))), size);
            QVERIFY(items);
            QVERIFY(testsupport::saveLaidOut(m_window.get(),
                                             QStringLiteral("evrak-sablon-kalemleri-") + name));
            // Loaded does not rule out another load under way, so the page has to be at rest
            // before one of its records is picked.
            QTRY_VERIFY_WITH_TIMEOUT(!items->notifier().isLoading(), kLimit);
            // The second item is used. value(1) gives an empty object instead of failing when
            // there is none.
            emit items->editRequested(items->notifier().records().value(1));
            QTRY_VERIFY_WITH_TIMEOUT(items->openForm(), kLimit);
            QVERIFY(testsupport::saveLaidOut(items->openForm(),
                                             QStringLiteral("evrak-kalem-formu-") + name));
            items->openForm()->reject();
            installHomeShell();
            // The home page is a window of its own here and not a child of m_window, so the local
            // pointer owns it and it is gone when the set is done.
            auto home = std::make_unique<EvrakTakipHomePage>();
            home->resize(size);
            home->show();
            EvrakTakipHomePageContent *content = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((content = home->findChild<EvrakTakipHomePageContent *>()),
                                     kLimit);
            // Without the wait the picture would show the counter still loading.
            QTRY_VERIFY_WITH_TIMEOUT(content->count(EvrakTakipHomePageContent::suresiDolan).state !=
                                         HomeCount::State::loading,
                                     kLimit);
            testsupport::renderAt(*home, QStringLiteral("evrak-home-") + name, size);
        };
        shoot({1366, 768}, QStringLiteral("1366x768"));
        shoot({700, 900}, QStringLiteral("700x900"));
        // The scope lasts to the end of the case, so the last set is drawn in Arabic; it comes
        // last so that the two sets before it are not affected.
        testsupport::LanguageScope arabic(QStringLiteral("ar"));
        // The layout direction holds for the whole application and is set apart from the language,
        // so it is put back by hand after the set. That line is reached even when a check inside
        // shoot() fails.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        shoot({1366, 768}, QStringLiteral("ar"));
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }
};

QTEST_MAIN(TestEvrakTakipPages)
#include "tst_evraktakip_pages.moc"
