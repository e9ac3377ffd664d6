// The rooms page: the readers without a screen (the counts by kind, the branch names and the
// branch choices), and over the stand-in a new user's round: the first branch's rooms, rooms of
// both kinds added, one moved to the other branch (it leaves the list), the branch changed; a
// room kept by the server is told as added and its form closes before the reload, which fails
// on its own; a first load held back loses to the one after it; a holder of the rooms page's
// key alone adds and edits nothing. With STRAVON_RENDER_DIR set the screens case writes the
// page as PNG files.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/model/server_record.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "module/tavelo/public/studio_lists.h"
#include "page/record_list/record_form_dialog.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "shell/app_root.h"
#include "standin/record_store.h"
#include "standin/test_control.h"
#include "support/answer_hold.h"
#include "support/kit_page_harness.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dialog/toast.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/model/text_controller.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace tavelo;
using core::RestResult;
using recordlist::RecordListPage;
using testsupport::kLimit;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

const QString kAccount = StandinFixture::kDemoAccountNo;

QStringList toasts()
{
    QStringList texts;
    for (const widget::Toast *toast : testsupport::everyWidget<widget::Toast>())
        texts.append(toast->text());
    return texts;
}

core::ServerRecord branchRecord(const QJsonObject &fields)
{
    return core::ServerRecord(QStringLiteral("Sube"), fields);
}

QStringList names(const RecordListPage &page)
{
    QStringList list;
    for (const QJsonObject &room : page.notifier().records())
        list.append(room.value("studioName").toString());
    return list;
}

QString figure(const RecordListPage &page, const char *name)
{
    const auto *label = page.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QString();
}

// Picks the branch `id` in the page's branch choice, as a user's click does.
void chooseBranch(RecordListPage &page, const QString &id)
{
    auto *choice = page.findChild<widget::SDropDown *>(QStringLiteral("odaSubeSecimi"));
    QVERIFY(choice);
    const QList<widget::SDropDownModel> entries = choice->shownEntries();
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).objectId == id) {
            emit choice->button()->activated(i);
            return;
        }
    }
    QFAIL(qPrintable("no branch " + id));
}

} // namespace

class TestTaveloOdalar : public QObject
{
    Q_OBJECT

    TestApp m_app;
    std::unique_ptr<shell::AppNotifiers> m_notifiers;
    std::unique_ptr<QWidget> m_window;

    // `staff` signed in on an own stand-in, in a program with the app-wide branch list (not
    // loaded yet: the page loads it).
    bool signIn(const QJsonObject &staff)
    {
        if (!m_app.signIn({.staff = staff, .startServer = true}))
            return false;
        auto &c = core::AppContext::instance();
        c.extraModule.clear();
        c.extraModule.push_back(app::runOptions().createBranchModule());
        app::installShell();
        m_notifiers = std::make_unique<shell::AppNotifiers>();
        return branch::branchNotifier() != nullptr;
    }

    RecordListPage *show(QWidget *page, QSize size = {1100, 760})
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto *navigator = new core::Navigator(page, m_window.get());
        layout->addWidget(navigator);
        core::Navigator::setRoot(navigator);
        m_window->show();
        return qobject_cast<RecordListPage *>(page);
    }

    RecordListPage *openRooms(QSize size = {1100, 760})
    {
        RecordListPage *page = show(createOdalarPage(), size);
        [&] {
            QVERIFY(page);
            QTRY_VERIFY_WITH_TIMEOUT(
                !page->notifier().records().isEmpty() && !page->notifier().isLoading(), kLimit);
        }();
        return page;
    }

    // Adds a room through the page's form: `name` as typed, the tick as `single`.
    void addRoom(RecordListPage &page, const QString &name, bool single)
    {
        QVERIFY(page.addButton());
        QTest::mouseClick(page.addButton(), Qt::LeftButton);
        recordlist::RecordFormDialog *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = page.openForm()), kLimit);
        // The room goes to the chosen branch: the form names it and offers no other.
        QVERIFY(form->dropDown("branchId") && form->dropDown("branchId")->isHidden());
        form->controller("studioName")->setText(name);
        if (single)
            form->checkbox("onlySingleSeans")->box()->click();
        QCOMPARE(form->checkbox("onlySingleSeans")->value(), single);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page.openForm(), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page.notifier().isLoading(), kLimit);
    }

    std::optional<standin::Record> storedRoom(const QString &name)
    {
        for (const standin::Record &room : m_app->standin().store().list(kAccount, "TaveloOda")) {
            if (room.fields.value("studioName").toString() == name)
                return room;
        }
        return std::nullopt;
    }

private slots:
    void cleanup()
    {
        core::Navigator::setRoot(nullptr);
        m_window.reset();
        m_notifiers.reset();
        m_app.reset();
    }

    // ---- the readers -------------------------------------------------------------------------

    // Five rooms, two of them single-session (the boolean, the text in capitals); the integer 2,
    // the text 0, "yes" and a missing flag count as several sessions.
    void countsByKind()
    {
        const QList<QJsonObject> rooms{{{"onlySingleSeans", true}},  {{"onlySingleSeans", "TRUE"}},
                                       {{"onlySingleSeans", 2}},     {{"onlySingleSeans", "0"}},
                                       {{"onlySingleSeans", "yes"}}, {}};
        const OdaSayilari sayilar = odaSayilari(rooms);
        QCOMPARE(sayilar.toplam, 6);
        QCOMPARE(sayilar.tekSeans, 2);
        QCOMPARE(sayilar.cokluSeans, 4);
        QVERIFY(tekSeansli({{"onlySingleSeans", 1}}));
        QVERIFY(tekSeansli({{"onlySingleSeans", "1"}}));
        const OdaSayilari none = odaSayilari({});
        QCOMPARE(none.toplam + none.tekSeans + none.cokluSeans, 0);
    }

    void branchNames_data()
    {
        QTest::addColumn<QJsonObject>("room");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the server's name")
            << QJsonObject{{"subeadi", "Gönderilen"}, {"branchId", "b1"}} << "Gönderilen";
        QTest::newRow("looked up") << QJsonObject{{"branchId", "b1"}} << "Birinci";
        QTest::newRow("empty id") << QJsonObject{{"branchId", ""}} << "bilinmeyen_sube";
        QTest::newRow("no id") << QJsonObject{} << "bilinmeyen_sube";
        QTest::newRow("unknown id") << QJsonObject{{"branchId", "b9"}} << "bilinmeyen_sube";
        QTest::newRow("branch without a name")
            << QJsonObject{{"branchId", "b2"}} << "bilinmeyen_sube";
    }
    void branchNames()
    {
        QFETCH(QJsonObject, room);
        QFETCH(QString, shown);
        const QList<core::ServerRecord> branches{
            branchRecord({{"objectId", "b1"}, {"branchName", "Birinci"}}),
            branchRecord({{"objectId", "b2"}}), branchRecord({{"branchName", "Kimliksiz"}})};
        const QString expected = shown == u"bilinmeyen_sube"
                                     ? core::Lang::txt(QStringLiteral("bilinmeyen_sube"))
                                     : shown;
        QCOMPARE(odaSubeAdi(room, branches), expected);
    }

    // A branch without an id is not offered; one without a name is "Unknown Branch".
    void branchChoices()
    {
        const QList<recordlist::Choice> choices = odaSubeSecenekleri(
            {branchRecord({{"objectId", "b1"}, {"branchName", "Birinci"}}),
             branchRecord({{"branchName", "Kimliksiz"}}), branchRecord({{"objectId", "b2"}})});
        QCOMPARE(choices.size(), 2);
        QCOMPARE(choices.at(0).value, QStringLiteral("b1"));
        QCOMPARE(choices.at(0).label, QStringLiteral("Birinci"));
        QCOMPARE(choices.at(1).value, QStringLiteral("b2"));
        QCOMPARE(choices.at(1).label, QStringLiteral("Unknown Branch"));
        QVERIFY(odaSubeSecenekleri({}).isEmpty());
    }

    // ---- over the stand-in -------------------------------------------------------------------

    // The first branch's rooms; a single-session and a multi-session room added, one moved to
    // the other branch, which it joins; the counts follow each change.
    void newUsersRound()
    {
        QVERIFY(signIn(Staff::admin()));
        RecordListPage *page = openRooms();
        QCOMPARE(names(*page), (QStringList{"Stüdyo A", "PT Odası"}));
        QCOMPARE(figure(*page, "odaToplam"), QStringLiteral("2"));
        QCOMPARE(figure(*page, "odaTekSeans"), QStringLiteral("1"));
        QCOMPARE(figure(*page, "odaCokluSeans"), QStringLiteral("1"));

        addRoom(*page, QStringLiteral("  Birebir Oda "), true);
        const auto single = storedRoom(QStringLiteral("Birebir Oda"));
        QVERIFY(single);
        QCOMPARE(single->fields.value("branch").toString(), QStringLiteral("subeMerkez"));
        QCOMPARE(single->fields.value("ayniAndaTekSeans"), QJsonValue(true));
        QVERIFY(toasts().contains(core::Lang::txt(QStringLiteral("oda_basariyla_eklendi"))));
        addRoom(*page, QStringLiteral("Grup Salonu"), false);
        QCOMPARE(storedRoom(QStringLiteral("Grup Salonu"))->fields.value("ayniAndaTekSeans"),
                 QJsonValue(false));
        QTRY_COMPARE_WITH_TIMEOUT(page->notifier().records().size(), 4, kLimit);
        QCOMPARE(figure(*page, "odaToplam"), QStringLiteral("4"));
        QCOMPARE(figure(*page, "odaTekSeans"), QStringLiteral("2"));
        QCOMPARE(figure(*page, "odaCokluSeans"), QStringLiteral("2"));

        // The single-session room's edit starts ticked, in its branch; moved, it leaves.
        QJsonObject room;
        for (const QJsonObject &record : page->notifier().records()) {
            if (record.value("studioName").toString() == u"Birebir Oda")
                room = record;
        }
        emit page->editRequested(room);
        recordlist::RecordFormDialog *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kLimit);
        QVERIFY(form->checkbox("onlySingleSeans")->value());
        QCOMPARE(form->controller("branchId")->text(), QStringLiteral("subeMerkez"));
        QVERIFY(!form->dropDown("branchId")->isHidden());
        form->controller("branchId")->setText(QStringLiteral("subeAtashr"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kLimit);
        QTRY_COMPARE_WITH_TIMEOUT(page->notifier().records().size(), 3, kLimit);
        QVERIFY(!names(*page).contains(QStringLiteral("Birebir Oda")));
        QCOMPARE(storedRoom(QStringLiteral("Birebir Oda"))->fields.value("branch").toString(),
                 QStringLiteral("subeAtashr"));
        QCOMPARE(figure(*page, "odaTekSeans"), QStringLiteral("1"));

        // The other branch shows it with its own rooms.
        chooseBranch(*page, QStringLiteral("subeAtashr"));
        QTRY_VERIFY_WITH_TIMEOUT(names(*page).contains(QStringLiteral("Birebir Oda")), kLimit);
        for (const QJsonObject &record : page->notifier().records())
            QCOMPARE(record.value("branchId").toString(), QStringLiteral("subeAtashr"));

        // No branch: no rooms, no counts, the placeholder asks for one and nothing is added.
        chooseBranch(*page, QString());
        QTRY_VERIFY_WITH_TIMEOUT(page->notifier().records().isEmpty(), kLimit);
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("odaIstatistik"))->isHidden());
        QCOMPARE(page->emptyText()->text(), core::Lang::txt(QStringLiteral("lutfen_sube_secin")));
        emit page->addRequested();
        QVERIFY(!page->openForm());
    }

    // A refused add shows the server's text and keeps what was typed; an edit without a branch
    // is refused before anything is sent.
    void refusalsKeepTheForm()
    {
        QVERIFY(signIn(Staff::admin()));
        RecordListPage *page = openRooms();
        const qsizetype before = m_app->standin().store().count(kAccount, "TaveloOda");
        standin::Injection refusal;
        refusal.method = "POST";
        refusal.path = QStringLiteral("/api/") + kAccount + QStringLiteral("/tavelo/oda/olustur");
        refusal.status = 400;
        refusal.body = QJsonObject{{"success", false}, {"error", "Oda adı çok uzun."}};
        refusal.times = 1;
        m_app->standin().server().inject(refusal);
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        recordlist::RecordFormDialog *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kLimit);
        form->controller("studioName")->setText(QStringLiteral("Uzun Oda"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(form->refusalLabel()->text().contains(u"Oda adı çok uzun."),
                                 kLimit);
        QVERIFY(page->openForm());
        QCOMPARE(form->controller("studioName")->text(), QStringLiteral("Uzun Oda"));
        QCOMPARE(m_app->standin().store().count(kAccount, "TaveloOda"), before);
        form->reject();
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kLimit);

        emit page->editRequested(page->notifier().records().first());
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kLimit);
        form->controller("branchId")->setText(QString());
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            form->refusalLabel()->text().contains(core::Lang::txt("once_sube_secin")), kLimit);
        QVERIFY(page->openForm());
        QCOMPARE(m_app->standin()
                     .store()
                     .get(kAccount, "TaveloOda", "odaSalonA")
                     ->fields.value("branch"),
                 QJsonValue("subeMerkez"));
    }

    // The server keeps the room and the reload after it fails: the add is told as done, the
    // form closes, the reload's failure is told on its own, and one room was added.
    void addWithFailedReloadIsDone()
    {
        QVERIFY(signIn(Staff::admin()));
        RecordListPage *page = openRooms();
        const qsizetype before = m_app->standin().store().count(kAccount, "TaveloOda");
        standin::Injection failure;
        failure.method = "GET";
        failure.path = QStringLiteral("/api/") + kAccount + QStringLiteral("/tavelo/oda/liste");
        failure.status = 500;
        failure.delayMs = 3000;
        failure.times = 1;
        m_app->standin().server().inject(failure);
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        recordlist::RecordFormDialog *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kLimit);
        form->controller("studioName")->setText(QStringLiteral("Tek Oda"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        // Told and closed while the reload still waits for its answer.
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), 2000);
        QVERIFY(toasts().contains(core::Lang::txt(QStringLiteral("oda_basariyla_eklendi"))));
        QVERIFY(!page->notifier().loadError().has_value());
        QTRY_VERIFY_WITH_TIMEOUT(page->notifier().loadError().has_value(), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QVERIFY(
            !toasts().join(' ').contains(core::Lang::txt(QStringLiteral("oda_eklenirken_hata"))));
        QCOMPARE(m_app->standin().store().count(kAccount, "TaveloOda"), before + 1);
        // The rooms shown stay; the next load brings the new one.
        QCOMPARE(page->notifier().records().size(), 2);
        QCoro::waitFor(page->notifier().load());
        QTRY_COMPARE_WITH_TIMEOUT(page->notifier().records().size(), 3, kLimit);
    }

    // A first branch's rooms answered after the second branch's never replace them.
    void latestBranchWins()
    {
        QVERIFY(signIn(Staff::admin()));
        RecordListPage *page = openRooms();
        testsupport::AnswerHold hold;
        auto listIn = page->notifier().calls().listIn;
        page->notifier().setCalls(
            {.listIn = [&hold, listIn](QString branch) { return hold.pass(listIn(branch)); }});
        hold.holdNext();
        chooseBranch(*page, QStringLiteral("subeMerkez"));
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit);
        chooseBranch(*page, QStringLiteral("subeAtashr"));
        QTRY_VERIFY_WITH_TIMEOUT(names(*page).contains(QStringLiteral("Reformer Salonu")), kLimit);
        hold.release();
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QVERIFY(names(*page).contains(QStringLiteral("Reformer Salonu")));
        QVERIFY(!names(*page).contains(QStringLiteral("Stüdyo A")));
    }

    // The rooms page's key alone shows the rooms and neither adds nor edits.
    void roomsKeyAloneChangesNothing()
    {
        QVERIFY(signIn(Staff().grant(QStringLiteral("tavelo-odalar"))));
        RecordListPage *page = openRooms();
        QVERIFY(!page->notifier().records().isEmpty());
        QVERIFY(!page->addButton());
        QVERIFY(!page->canEdit());
        QVERIFY(page->editArea(0).isNull());
        const auto *add = page->findChild<QPushButton *>(QStringLiteral("odaEkleButonu"));
        QVERIFY(!add || !add->isVisible());
    }

    void screens()
    {
        if (!testsupport::rendering())
            QSKIP("STRAVON_RENDER_DIR not set");
        QVERIFY(signIn(Staff::admin()));
        const auto shoot = [&](QSize size, const QString &name) {
            RecordListPage *page = openRooms(size);
            QVERIFY(
                testsupport::saveLaidOut(m_window.get(), QStringLiteral("tavelo-odalar-") + name));
            emit page->editRequested(page->notifier().records().last());
            recordlist::RecordFormDialog *form = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kLimit);
            QVERIFY(testsupport::saveLaidOut(form, QStringLiteral("tavelo-oda-formu-") + name));
            form->reject();
            QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kLimit);
        };
        shoot({1366, 768}, QStringLiteral("1366x768"));
        shoot({700, 900}, QStringLiteral("700x900"));
        testsupport::LanguageScope arabic(QStringLiteral("ar"));
        QApplication::setLayoutDirection(Qt::RightToLeft);
        shoot({1366, 768}, QStringLiteral("ar"));
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }
};

QTEST_MAIN(TestTaveloOdalar)
#include "tst_tavelo_odalar.moc"
