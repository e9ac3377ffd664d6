// The routine-class pages against the stand-in, as a new user tries them: the week's grid with
// its day columns and their filters (kept across reloads), the members without a package, a
// member enrolled into three classes (one pre-registered, one refused as full) and removed from
// two, a batch whose dialog is closed midway, and the class view: participants added,
// pre-registered and removed, the class moved (10:00 to 10:00 offers no button), its type
// switched (two participants refuse personal training), edited and cancelled. Loads that overlap
// count only by the latest; a failed view load shows its failure, never made-up values.
#include "core/async/fire_and_forget.h"
#include "core/page/navigator.h"
#include "module/tavelo/model/rutin_rules.h"
#include "module/tavelo/model/seans_rules.h"
#include "module/tavelo/view/page/rutin/rutin_ders_duzenle.h"
#include "module/tavelo/view/page/rutin/rutin_ders_goruntule.h"
#include "module/tavelo/view/page/rutin/rutin_dersler.h"
#include "module/tavelo/view/page/rutin/rutin_dialogs.h"
#include "module/tavelo/view/widget/day_column.h"
#include "page/framed_dialog.h"
#include "page/loader_dialog.h"
#include "shell/api_error_widget.h"
#include "standin/test_control.h"
#include "support/answer_hold.h"
#include "support/day_boundary.h"
#include "support/visible_widgets.h"
#include "tavelo_test_window.h"
#include "template/theme/s_alert.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/shrink_label.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

using namespace tavelo;
using namespace tavelotest;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

// The upper bound of a wait in milliseconds, so 20 seconds. A wait ends as soon as its condition
// holds, so only a failing test takes this long.
constexpr int kLimit = 20000;
const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kRutin = QStringLiteral("TaveloRutinDers");

// Finds a visible widget by its object name. Callers also use a null result as proof that a part
// is not shown.
template <typename W> W *inDialog(const char *name)
{
    return testsupport::visible<W>(QString::fromLatin1(name));
}

// The last of the visible framed dialogs, or null when none is open. The tests wait on both
// outcomes: not null for a dialog that has opened, null for one that has closed.
core::FramedDialog *openDialog()
{
    const auto shown = testsupport::visibleWidgets<core::FramedDialog>();
    return shown.isEmpty() ? nullptr : shown.last();
}

// A tap or a choice in a dialog draws its parts again and lets the old ones go later: delivers
// both, so that the next look-up by name finds the new parts only.
void redrawn()
{
    // Delivering events can post new ones and schedule further deletions, so a second pass picks
    // up what the first one left. Deferred deletions are asked for by type, because the general
    // call does not reliably deliver them outside the event loop.
    for (int pass = 0; pass < 2; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void tap(QWidget *widget)
{
    // A null widget fails the test here, but the macro only leaves this function. The caller
    // carries on with its next line, with the failure already recorded.
    QVERIFY(widget);
    // Buttons are clicked through their own method, which does nothing on a disabled one. Other
    // widgets, such as the class cards, get a mouse click near their corner. Widget pointers taken
    // before a tap may be gone afterwards, since the redraw deletes the replaced parts.
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        button->click();
    } else {
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, 8));
    }
    redrawn();
}

// Answers the open confirmation: yes or no.
bool answerConfirm(bool yes)
{
    widget::ConfirmDialog *confirm = nullptr;
    // The condition stores the dialog it finds, so the pointer is valid once the wait succeeds. On
    // a timeout false is returned, which lets the caller's own check fail at its own line.
    if (!QTest::qWaitFor(
            [&] { return (confirm = testsupport::visible<widget::ConfirmDialog>()) != nullptr; },
            kLimit))
        return false;
    (yes ? confirm->confirmButton() : confirm->cancelButton())->click();
    return true;
}

// A user record with just an id and a name, as if the member had been picked from a search.
core::ServerRecord member(const char *id, const char *name)
{
    return core::ServerRecord(
        QStringLiteral("_User"),
        QJsonObject{{QStringLiteral("objectId"), QLatin1String(id)},
                    {QStringLiteral("nameSurname"), QString::fromUtf8(name)}});
}

// What comes back are the object ids, not the titles, in the order in which the classes are
// listed.
QStringList titlesOf(const QList<QJsonObject> &classes)
{
    QStringList titles;
    for (const QJsonObject &ders : classes)
        titles << ders.value(QStringLiteral("objectId")).toString();
    return titles;
}

// Picks entry `value` of a drop-down as a user does.
bool choose(widget::SDropDown *drop, const QString &value)
{
    // A drop-down that is not on screen gives false, so a caller can pass a look-up by name
    // straight in and check just one result.
    if (!drop)
        return false;
    // The position in the shown entries is used as the index in the combo box, so the two lists
    // must run in step.
    const QList<widget::SDropDownModel> &entries = drop->shownEntries();
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).objectId == value) {
            drop->button()->setCurrentIndex(i);
            // Qt emits activated only for a user's own choice, not for setCurrentIndex, so the
            // signal is sent by hand after the index is set.
            emit drop->button()->activated(i);
            redrawn();
            return true;
        }
    }
    return false;
}

// An opener that notes what it was asked to open and closes it at once.
QCoro::Task<QVariant> recordOpened(QStringList *opened, QWidget *page, QString title)
{
    // The id must be read before the page is deleted on the next line. The cast is right only
    // because the grid's cards open class views.
    opened->append(title + u':' + static_cast<RutinDersGoruntule *>(page)->dersId());
    delete page;
    // Finishing at once stands for the user closing the page, so whatever the grid does after a
    // class is closed follows directly.
    co_return QVariant();
}

} // namespace

// Every test gets its own server and window from init and loses them in cleanup, so a test may
// change the stored classes freely without disturbing the next one.
class TestRutinPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_server;
    TestWindow m_w;
    widget::BranchNotifier m_branches;

    // Direct access to the server's records, past the client. The tests use it to check what was
    // really stored and to play changes made by someone else.
    standin::RecordStore &store() { return m_server->store(); }

    // Reads the participants from the store, not from a page, so a page that merely looks right
    // does not satisfy the test. The class must exist, as the record is dereferenced directly.
    QJsonArray storedParticipants(const QString &id)
    {
        return store()
            .get(kDemo, kRutin, id)
            ->fields.value(QStringLiteral("katilimcilar"))
            .toArray();
    }

    // True when the user appears among the stored participants, pre-registered ones included,
    // since only the user id is compared.
    bool enrolled(const QString &id, const QString &userId)
    {
        for (const QJsonValue &p : storedParticipants(id)) {
            if (p.toObject().value(QStringLiteral("userId")).toString() == userId)
                return true;
        }
        return false;
    }

    // The grid, loaded; opened pages and dialogs go on the test window's navigator.
    RutinDerslerPage *grid(RutinDerslerPage::Calls calls = {})
    {
        auto *page = m_w.show(new RutinDerslerPage(true, &m_branches, std::move(calls)));
        // The waiting macro contains a plain return, which does not compile in a function that
        // returns a value. The lambda takes that return, so after a timeout the page is still
        // handed back and the failure is recorded.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit); }();
        return page;
    }

    // The optional call lets a test put its own detail request in place of the usual one, for
    // example to hold back an answer. The wait also ends when the load has failed, so callers that
    // expect a failure can use this as well.
    RutinDersGoruntule *view(const QString &id, RutinDersGoruntule::DetailCall call = {})
    {
        auto *page = m_w.show(new RutinDersGoruntule(id, std::move(call)));
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit); }();
        return page;
    }

    bool reloadsAfter(RutinDersGoruntule *page, const std::function<void()> &run)
    {
        // The spy has to exist before the action runs, because the reload may finish inside it;
        // then the list is already filled and no further wait is made. The last condition makes
        // sure that no later reload is still on its way.
        QSignalSpy reloaded(page, &RutinDersGoruntule::reloaded);
        run();
        return (!reloaded.isEmpty() || reloaded.wait(kLimit)) && !page->isReloading();
    }

private slots:
    void init()
    {
        // Several tests work out dates from today, such as tomorrow or three days ahead, and a
        // change of day halfway through would shift what they compare with.
        testsupport::stayClearOfMidnight();
        m_server = std::make_unique<StandinFixture>();
        // The server must be running before the window is opened against it, and a failed start
        // reports the server's own message.
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
        QVERIFY(m_w.open(*m_server, Staff::admin()));
        // These ids are the ones the tests later pass to pickBranch.
        m_branches.setTesisler({branchRecord("subeMerkez", "Kadıköy Merkez Şube"),
                                branchRecord("subeAtashr", "Ataşehir Şube")});
    }

    void cleanup()
    {
        // The window goes first, so that its pages are closed while the server they talk to still
        // exists.
        m_w.close();
        m_server.reset();
    }

    // The week as seeded: every class in its day column by start, the removed one nowhere, the
    // paused and the free one shown but not offered to enrol, and the members without a package.
    void gridShowsTheWeek()
    {
        RutinDerslerPage *page = grid();
        // Columns are asked for by day number, 1 for Monday to 7 for Sunday.
        QCOMPARE(page->columns().size(), 7);
        QCOMPARE(titlesOf(page->column(1)->shown()), (QStringList{"rutinYoga", "rutinPilatesPzt"}));
        QCOMPARE(page->column(1)->countLabel()->text(), QStringLiteral("2 Ders"));
        QVERIFY(!titlesOf(page->column(7)->shown()).contains(QStringLiteral("rutinSilinmis")));
        // The paused class is in the day's full list but not in the active one, and only the
        // active list feeds the enrolment dialog's offer.
        QVERIFY(titlesOf(page->getGunDersleri(4)).contains(QStringLiteral("rutinPasifPer")));
        QVERIFY(!titlesOf(page->getAktifGunDersleri(4)).contains(QStringLiteral("rutinPasifPer")));
        QVERIFY(
            !titlesOf(page->getAktifGunDersleri(5)).contains(QStringLiteral("rutinUcretsizCum")));
        // The class past midnight stays on its Saturday.
        QVERIFY(titlesOf(page->column(6)->shown()).contains(QStringLiteral("rutinGeceCmt")));
        QVERIFY(page->packagelessChip()->isVisible());
        const QList<PaketsizKayit> packageless = page->paketsizler();
        QVERIFY(!packageless.isEmpty());
        // The chip counts members, not entries: somebody without a package in two classes has two
        // entries but adds one to the number.
        QCOMPARE(static_cast<QToolButton *>(page->packagelessChip())->text(),
                 QString::number(paketsizUyeler(packageless).size()) + u' ' +
                     core::Lang::txt(QStringLiteral("katilimci")));
        // Nobody without a package in the paused or the free class.
        for (const PaketsizKayit &entry : packageless)
            QVERIFY(entry.dersId != QLatin1String("rutinPasifPer") &&
                    entry.dersId != QLatin1String("rutinUcretsizCum"));
        // Below 1400 the cards are compact.
        QVERIFY(page->isCompact());
        m_w.render(QStringLiteral("rutin_dersler_1366x768"));
        m_w.window->resize(700, 900);
        // Resizing reaches the page through events, so the state is polled and not read at once.
        QTRY_VERIFY(page->isCompact());
        m_w.render(QStringLiteral("rutin_dersler_700x900"));
    }

    void gridInArabic()
    {
        // Direction and language are set before the grid is built, because the page takes its
        // texts while it is being created.
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        core::Lang::load(QStringLiteral("ar"));
        RutinDerslerPage *page = grid();
        page->column(1)->filterButton()->click();
        m_w.render(QStringLiteral("rutin_dersler_ar_1366x768"));
        // Both settings hold for the whole process. They are put back before the comparison, since
        // a failing comparison leaves the test at once and the following tests would then run in
        // Arabic. The label keeps the text it was built with, so it can still be checked.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        core::Lang::load(QStringLiteral("tr"));
        QCOMPARE(page->column(1)->findChild<QLabel *>(QStringLiteral("dayName"))->text(),
                 QLocale(QLocale::Arabic).dayName(1, QLocale::LongFormat));
    }

    // Each column's filters are its own and outlive a reload, even when the chosen value no
    // longer shows; the chips always offer the whole day.
    void filtersStayAcrossReloads()
    {
        RutinDerslerPage *page = grid();
        DayColumn *monday = page->column(1);
        monday->filterButton()->click();
        QVERIFY(monday->filterPanel()->isVisible());
        // The chips do not follow the order of the cards: the yoga class starts first, yet Mat
        // Pilates leads the list.
        QCOMPARE(monday->chipValues(QStringLiteral("hizmetName")),
                 (QStringList{"Mat Pilates", "Sabah Yogası"}));
        QToolButton *pilates = nullptr;
        // The chip is found by its text. If none matches, the pointer stays null and the tap
        // reports it.
        for (auto *chip : monday->filterPanel()->findChildren<QToolButton *>()) {
            if (chip->text() == QLatin1String("Mat Pilates"))
                pilates = chip;
        }
        tap(pilates);
        QCOMPARE(monday->filter().service, QStringLiteral("Mat Pilates"));
        QCOMPARE(titlesOf(monday->shown()), QStringList{"rutinPilatesPzt"});
        // The label counts what is shown, so it falls from 2 to 1 with the filter.
        QCOMPARE(monday->countLabel()->text(), QStringLiteral("1 Ders"));
        // Time range and service have to match together, and this class meets both, so the list
        // stays as it was.
        monday->setFilter(
            {.timeRange = QStringLiteral("sabah"), .service = QStringLiteral("Mat Pilates")});
        QCOMPARE(titlesOf(monday->shown()), QStringList{"rutinPilatesPzt"});
        // The class moves away from Monday; the filter stays, and says it finds nothing.
        QVERIFY(store().update(kDemo, kRutin, QStringLiteral("rutinPilatesPzt"),
                               {{"rutinDays", QJsonArray{QJsonObject{{"dayCode", 2},
                                                                     {"startHour", 10},
                                                                     {"startMinute", 0},
                                                                     {"endHour", 11},
                                                                     {"endMinute", 0}}}}}));
        // The spy is created before the reload starts, so the signal cannot be missed.
        QSignalSpy loaded(page, &RutinDerslerPage::loaded);
        core::fireAndForget(page->reloadPage(), "reload");
        QVERIFY(loaded.wait(kLimit));
        QCOMPARE(monday->filter().service, QStringLiteral("Mat Pilates"));
        QVERIFY(monday->filterPanel()->isVisible());
        QVERIFY(monday->shown().isEmpty());
        // An empty list under a filter has its own text, which tells it apart from a day without
        // classes.
        QCOMPARE(monday->emptyLabel()->text(),
                 core::Lang::txt(QStringLiteral("filtre_sonucu_yok")));
        QVERIFY(monday->emptyLabel()->isVisibleTo(monday));
        // The dot on the button marks an active filter, and it must stay although nothing matches
        // any more.
        QCOMPARE(monday->filterButton()->text(), QStringLiteral("▼ •"));
        // Tuesday was never filtered.
        QVERIFY(!page->column(2)->filter().active());
        QVERIFY(titlesOf(page->column(2)->shown()).contains(QStringLiteral("rutinPilatesPzt")));
        // With the filter cleared only yoga is left on Monday, since the Pilates class has moved
        // to Tuesday.
        tap(monday->filterPanel()->findChild<QToolButton *>(QStringLiteral("clearFilters")));
        QVERIFY(!monday->filter().active());
        QCOMPARE(titlesOf(monday->shown()), QStringList{"rutinYoga"});
    }

    // A slow reply of an earlier load never replaces a later one; a failed trainer or room list
    // after a branch change is emptied, not left with the previous branch's entries.
    void latestLoadWins()
    {
        testsupport::AnswerHold hold;
        RutinDerslerPage::Calls calls;
        TaveloApi api;
        // The real request is still made; the hold only decides when its answer reaches the page.
        calls.dersler = [&hold, &api](std::optional<QString> branch, std::optional<QString> coach,
                                      std::optional<QString> room) {
            return hold.pass(api.getRutinDersler(branch, coach, room));
        };
        // Only the first list request is held. The one that follows the branch choice passes,
        // which produces the overlap under test.
        hold.holdNext();
        auto *page = m_w.show(new RutinDerslerPage(true, &m_branches, calls));
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit);
        QVERIFY(page->isLoading());
        page->pickBranch(branchRecord("subeAtashr", "Ataşehir Şube"));
        // A branch change starts two things, the class list and the trainer and room lists, and
        // both must be finished before the state is compared.
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading() && !page->isFilterDataLoading(), kLimit);
        const QList<QJsonObject> atasehir = page->rutinDersler();
        // An empty list would pass the loop below without checking anything, so it is ruled out
        // first.
        QVERIFY(!atasehir.isEmpty());
        for (const QJsonObject &ders : atasehir)
            QCOMPARE(ders.value(QStringLiteral("branchName")).toString(),
                     QStringLiteral("Ataşehir Şube"));
        QVERIFY(!page->trainers().isEmpty());
        // The older answer, asked for before the branch was chosen, arrives only now. The list
        // must stay that of the branch, and the page must not fall back into loading.
        hold.release();
        QCOMPARE(page->rutinDersler(), atasehir);
        QVERIFY(!page->isLoading());

        standin::Injection failure;
        failure.path = QStringLiteral("/api/100200/tavelo/antrenorler*");
        failure.status = 500;
        // Only one request fails, the trainer list of the next branch change; the room list comes
        // from elsewhere and must still arrive.
        failure.times = 1;
        failure.body = {{QStringLiteral("success"), false},
                        {QStringLiteral("error"), QStringLiteral("Sunucu hatası")}};
        m_server->server().inject(failure);
        QSignalSpy lists(page, &RutinDerslerPage::filterDataLoaded);
        page->pickBranch(branchRecord("subeMerkez", "Kadıköy Merkez Şube"));
        QVERIFY(lists.wait(kLimit));
        // The previous branch did have trainers, as checked above, so an empty list here shows
        // that they were dropped and not just never loaded.
        QVERIFY(page->trainers().isEmpty());
        QVERIFY(!page->rooms().isEmpty());
        QVERIFY(m_w.lastToast().contains(QStringLiteral("Sunucu hatası")));
        QVERIFY(!page->selectedTrainer());
    }

    // A trainer chosen counts at the next load only; the refresh then asks for that trainer.
    void trainerChoiceCountsAtTheNextLoad()
    {
        RutinDerslerPage *page = grid();
        QSignalSpy lists(page, &RutinDerslerPage::filterDataLoaded);
        // The trainer list arrives after a branch has been picked, so this step comes before a
        // trainer can be chosen.
        page->pickBranch(branchRecord("subeMerkez", "Kadıköy Merkez Şube"));
        QVERIFY(lists.wait(kLimit));
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        const qsizetype before = page->rutinDersler().size();
        for (const core::ServerRecord &trainer : page->trainers()) {
            if (trainer.objectId() == QLatin1String("userCoach1"))
                page->pickTrainer(trainer);
        }
        // The number of classes is the same right after the pick, as choosing a trainer does not
        // load by itself. The new choice takes effect with the reload below.
        QCOMPARE(page->rutinDersler().size(), before);
        QSignalSpy loaded(page, &RutinDerslerPage::loaded);
        core::fireAndForget(page->reloadPage(), "reload");
        QVERIFY(loaded.wait(kLimit));
        // Without this check an empty answer would pass the loop that compares the trainer of each
        // class.
        QVERIFY(!page->rutinDersler().isEmpty());
        for (const QJsonObject &ders : page->rutinDersler())
            QCOMPARE(ders.value(QStringLiteral("coachName")).toString(),
                     QStringLiteral("Burak Çelik"));
    }

    // The chip's dialog lists each member once with their classes.
    void packagelessDialogListsEachMemberOnce()
    {
        RutinDerslerPage *page = grid();
        tap(page->packagelessChip());
        QTRY_VERIFY_WITH_TIMEOUT(openDialog() != nullptr, kLimit);
        const QList<PaketsizUye> members = paketsizUyeler(page->paketsizler());
        // One frame for each member is expected. The number comes from the same grouping function
        // that gives the chip its count, so dialog and chip have to agree.
        QCOMPARE(openDialog()->findChildren<QFrame *>(QStringLiteral("paketsizUye")).size(),
                 members.size());
        // The total names members too, not their classes.
        QCOMPARE(inDialog<QLabel>("paketsizToplam")->text(),
                 QStringLiteral("Toplamda %1 katilimcinin paketi bulunmuyor.").arg(members.size()));
        QVERIFY(testsupport::saveLaidOut(openDialog(), QStringLiteral("rutin_paketsiz")));
        openDialog()->closeButton()->click();
        QTRY_VERIFY(openDialog() == nullptr);
    }

    // A member enrolled into three classes at once: normally, pre-registered from tomorrow, and
    // into a class that filled up meanwhile, which the server refuses; the others go through.
    void enrolsAMemberIntoThreeClasses()
    {
        RutinDerslerPage *page = grid();
        // The task is started without waiting for it, because it goes on while the dialog is open
        // and the test has to act in that dialog meanwhile.
        core::fireAndForget(page->openEnrolment(member("musteri004", "Burak Çelik")), "enrol");
        QTRY_VERIFY_WITH_TIMEOUT(openDialog() != nullptr, kLimit);
        // The card is looked up afresh for every use. A tap draws the cards again and deletes the
        // old ones, so a pointer kept from before would no longer be valid.
        const auto card = [](const char *id) -> QFrame * {
            for (auto *frame : openDialog()->findChildren<QFrame *>(QStringLiteral("kayitKarti"))) {
                if (frame->property("dersId").toString() == QLatin1String(id))
                    return frame;
            }
            return nullptr;
        };
        // The free and the paused class are not offered; a full class does not take a tick.
        QVERIFY(!card("rutinUcretsizCum") && !card("rutinPasifPer"));
        QVERIFY(card("rutinYogaDolu")->property("full").toBool());
        QVERIFY(card("rutinPtSali")->property("full").toBool());
        // A full class can be tapped, but the tap must not select it, so it does not count among
        // the three below.
        tap(card("rutinYogaDolu"));
        QVERIFY(!card("rutinYogaDolu")->property("selected").toBool());
        tap(card("rutinPilatesPzt"));
        tap(card("rutinReformerSal"));
        tap(card("rutinGeceCmt"));
        QCOMPARE(inDialog<QLabel>("secilenDersler")->text(), QStringLiteral("3 ders seçildi"));
        auto *save = inDialog<widget::SButton>("kayitKaydet");
        // The button repeats the number of ticked classes, here 3.
        QCOMPARE(save->label()->text(), QStringLiteral("Kaydet (3)"));
        // This switches only the reformer card to a pre-registration and brings up its prompt for
        // a date; the other two classes stay normal enrolments.
        tap(card("rutinReformerSal")->findChild<QPushButton *>(QStringLiteral("on_kayit")));
        QVERIFY(card("rutinReformerSal")
                    ->findChild<QLabel *>(QStringLiteral("tarihSeciniz"))
                    ->isVisible());
        QVERIFY(testsupport::saveLaidOut(openDialog(), QStringLiteral("rutin_yeni_kayit")));
        // Without a picked date nothing is sent, though the field shows tomorrow.
        tap(save);
        QCOMPARE(m_w.lastToast(), core::Lang::txt(QStringLiteral("on_kayit_tarih_giriniz")));
        // The request count proves that the whole batch was stopped, not only the class that lacks
        // its date: no request for this member has gone out.
        QCOMPARE(m_server->requestCount(QStringLiteral("/musteri004"), "POST"), 0);
        const QDate tomorrow = QDate::currentDate().addDays(1);
        // Choosing the date explicitly is what counts, even though it is the very day the field
        // already showed. The prompt must then disappear.
        card("rutinReformerSal")
            ->findChild<widget::SDateInput *>(QStringLiteral("baslamaTarihi"))
            ->choose(tomorrow.toString(QStringLiteral("yyyy-MM-dd")));
        QVERIFY(!card("rutinReformerSal")
                     ->findChild<QLabel *>(QStringLiteral("tarihSeciniz"))
                     ->isVisible());
        // Someone else took the night class's last seats in the meantime.
        QVERIFY(store().update(kDemo, kRutin, QStringLiteral("rutinGeceCmt"), {{"userLimit", 2}}));
        tap(save);
        QTRY_VERIFY_WITH_TIMEOUT(inDialog<QWidget>("sonucGorunumu") != nullptr, kLimit);
        QCOMPARE(inDialog<QLabel>("sonucBaslik")->text(),
                 core::Lang::txt(QStringLiteral("bazi_islemler_basarisiz")));
        // Three classes were sent and one was refused, so the summary reads 2 and 1.
        QCOMPARE(inDialog<QLabel>("sonucSayilar")->text(),
                 QStringLiteral("2 Başarılı · 1 Başarısız"));
        QStringList refusals;
        // Only the failed results are collected, each as class id and message, so the comparison
        // shows both that exactly one failed and why.
        for (auto *result : openDialog()->findChildren<QFrame *>(QStringLiteral("sonucKarti"))) {
            if (!result->property("success").toBool())
                refusals << result->property("dersId").toString() + u':' +
                                result->findChild<QLabel *>(QStringLiteral("sonucMesaji"))->text();
        }
        QCOMPARE(refusals, QStringList{"rutinGeceCmt:Dersin kontenjanı dolu."});
        QVERIFY(testsupport::saveLaidOut(openDialog(), QStringLiteral("rutin_yeni_kayit_sonuc")));
        QVERIFY(enrolled(QStringLiteral("rutinPilatesPzt"), QStringLiteral("musteri004")));
        QVERIFY(!enrolled(QStringLiteral("rutinGeceCmt"), QStringLiteral("musteri004")));
        // Other participants of the class are passed over; it is this member's entry that must
        // carry a start date, as it was sent as a pre-registration.
        for (const QJsonValue &p : storedParticipants(QStringLiteral("rutinReformerSal"))) {
            if (p.toObject().value(QStringLiteral("userId")).toString() ==
                QLatin1String("musteri004"))
                QVERIFY(!p.toObject().value(QStringLiteral("startDate")).isNull());
        }
        // The spy starts after the batch, so it sees only the reload that closing the dialog
        // brings.
        QSignalSpy loaded(page, &RutinDerslerPage::loaded);
        openDialog()->closeButton()->click();
        QVERIFY(loaded.wait(kLimit));
        // The Pilates class is the later one on Monday, hence the last. It had four participants
        // and now has five.
        QCOMPARE(rutinCount(page->getGunDersleri(1).last()), 5);
    }

    // A dialog closed while its batch runs: the rest is still sent, then the grid loads again
    // and tells the summary.
    void closingTheDialogMidBatchStillTellsTheOutcome()
    {
        RutinDerslerPage *page = grid();
        standin::Injection slow;
        slow.path = QStringLiteral("/api/100200/tavelo/rutin/katilimci-ekle*");
        // The delay of 300 ms keeps the batch running long enough for the dialog to be closed in
        // the middle of it.
        slow.delayMs = 300;
        m_server->server().inject(slow);
        core::fireAndForget(page->openEnrolment(member("musteri004", "Burak Çelik")), "enrol");
        QTRY_VERIFY_WITH_TIMEOUT(openDialog() != nullptr, kLimit);
        for (auto *frame : openDialog()->findChildren<QFrame *>(QStringLiteral("kayitKarti"))) {
            const QString id = frame->property("dersId").toString();
            if (id == QLatin1String("rutinPilatesPzt") || id == QLatin1String("rutinGeceCmt"))
                tap(frame);
        }
        tap(inDialog<widget::SButton>("kayitKaydet"));
        // The spy is set before the dialog closes, so that it catches the first of the two reloads
        // as well.
        QSignalSpy loaded(page, &RutinDerslerPage::loaded);
        openDialog()->closeButton()->click();
        QTRY_VERIFY(openDialog() == nullptr);
        // The reload when the dialog closed, then another when the batch ended.
        QTRY_VERIFY_WITH_TIMEOUT(loaded.size() >= 2, kLimit);
        // Only the start of the message is compared, because the summary goes on after this text.
        QTRY_VERIFY_WITH_TIMEOUT(
            m_w.lastToast().startsWith(core::Lang::txt(QStringLiteral("tum_islemler_basarili"))),
            kLimit);
        QVERIFY(enrolled(QStringLiteral("rutinPilatesPzt"), QStringLiteral("musteri004")));
        QVERIFY(enrolled(QStringLiteral("rutinGeceCmt"), QStringLiteral("musteri004")));
        // The enrolments are already in the store here, but the page may still be taking in its
        // last reload, so the count is polled. Four participants plus the new one make five.
        QTRY_COMPARE_WITH_TIMEOUT(rutinCount(page->getGunDersleri(1).last()), 5, kLimit);
    }

    // The participants dialog: a member found by part of the name, removed from two classes.
    void removesAMemberFromTwoClasses()
    {
        RutinDerslerPage *page = grid();
        core::fireAndForget(page->openParticipants(), "participants");
        QTRY_VERIFY_WITH_TIMEOUT(openDialog() != nullptr, kLimit);
        auto *search = inDialog<QLineEdit>("katilimciAra");
        // The odd capitals check that the search ignores case, and the text is only a part of the
        // name.
        search->setText(QStringLiteral("zEYn"));
        auto *list = inDialog<QListView>("katilimciUyeler");
        QCOMPARE(list->model()->rowCount(), 1);
        // The label holds the number followed by a word, so only the part before the first space
        // is compared.
        QCOMPARE(inDialog<QLabel>("katilimciSayisi")->text().section(u' ', 0, 0),
                 QStringLiteral("1"));
        QVERIFY(testsupport::saveLaidOut(openDialog(), QStringLiteral("rutin_katilimcilar")));
        // The signal is emitted by hand with the first row of the filtered list, so the member
        // opened is the one the search has found.
        emit list->clicked(list->model()->index(0, 0));
        redrawn();
        QTRY_VERIFY(inDialog<QWidget>("katilimciDetayi"));
        // As with the cards of the enrolment dialog, the row is searched for again before each
        // tap, because the tap replaces the rows.
        const auto row = [](const char *id) -> QFrame * {
            for (auto *frame : openDialog()->findChildren<QFrame *>(QStringLiteral("uyeDersi"))) {
                if (frame->property("dersId").toString() == QLatin1String(id))
                    return frame;
            }
            return nullptr;
        };
        tap(row("rutinPilatesPzt"));
        tap(row("rutinYogaDolu"));
        // The night class is tapped twice, so it is chosen and dropped again. That leaves 2 on the
        // button, and the member must still be in that class at the end.
        tap(row("rutinGeceCmt"));
        tap(row("rutinGeceCmt"));
        QCOMPARE(inDialog<widget::SButton>("derstenCikar")->label()->text(),
                 QStringLiteral("Dersten Çıkar (2)"));
        QVERIFY(testsupport::saveLaidOut(openDialog(), QStringLiteral("rutin_katilimci_detay")));
        tap(inDialog<widget::SButton>("derstenCikar"));
        // Nothing is removed before this confirmation has been answered with yes.
        QVERIFY(answerConfirm(true));
        QTRY_VERIFY_WITH_TIMEOUT(inDialog<QWidget>("sonucGorunumu") != nullptr, kLimit);
        QCOMPARE(inDialog<QLabel>("sonucBaslik")->text(),
                 core::Lang::txt(QStringLiteral("tum_islemler_basarili")));
        // The store is asked about all three classes: the two chosen ones have lost the member,
        // the one that was dropped again has not.
        QVERIFY(!enrolled(QStringLiteral("rutinPilatesPzt"), QStringLiteral("musteri001")));
        QVERIFY(!enrolled(QStringLiteral("rutinYogaDolu"), QStringLiteral("musteri001")));
        QVERIFY(enrolled(QStringLiteral("rutinGeceCmt"), QStringLiteral("musteri001")));
        QSignalSpy loaded(page, &RutinDerslerPage::loaded);
        openDialog()->closeButton()->click();
        QVERIFY(loaded.wait(kLimit));
    }

    // A card opens its class; the grid loads again when the class is closed.
    void aCardOpensItsClass()
    {
        QStringList opened;
        // The lambda only passes its arguments on to a free coroutine, whose parameters are kept
        // in its own frame. A lambda that was a coroutine itself would reach its captures through
        // the lambda object, which might be gone by then.
        RutinDerslerPage::Opener opener = [&opened](QWidget *page, QWidget *, QString title, bool) {
            return recordOpened(&opened, page, std::move(title));
        };
        auto *page = m_w.show(new RutinDerslerPage(true, &m_branches, {}, opener));
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        QListView *cards = page->column(1)->view();
        QSignalSpy loaded(page, &RutinDerslerPage::loaded);
        // Row 1 is the second card of Monday, the Pilates class, as yoga starts earlier.
        emit cards->clicked(cards->model()->index(1, 0));
        // The recording opener finishes at once, so the reload that follows the closing of a class
        // comes without any further step.
        QVERIFY(loaded.wait(kLimit));
        QCOMPARE(opened, QStringList{"rutin_ders:rutinPilatesPzt"});
    }

    // The class view: a member added, another pre-registered from a picked day, one removed
    // after a "no" and then a "yes".
    void classViewChangesItsParticipants()
    {
        RutinDersGoruntule *page = view(QStringLiteral("rutinPilatesPzt"));
        // The seeded class has four participants; the counts further down build on this number.
        QCOMPARE(page->customers().size(), 4);
        m_w.render(QStringLiteral("rutin_ders_goruntule_1366x768"));
        QVERIFY(reloadsAfter(page, [&] {
            core::fireAndForget(page->addParticipant(member("musteri004", "Burak Çelik")), "add");
        }));
        QVERIFY(enrolled(QStringLiteral("rutinPilatesPzt"), QStringLiteral("musteri004")));
        QCOMPARE(page->customers().size(), 5);

        // The pre-registration opens a dialog for the date, so unlike the plain enrolment above it
        // sends nothing yet.
        core::fireAndForget(page->preRegister(member("musteri005", "Deniz Aydın")), "pre");
        QTRY_VERIFY_WITH_TIMEOUT(openDialog() != nullptr, kLimit);
        // Saving without a date is answered by a message and no request, and the dialog stays open
        // for the next try.
        tap(inDialog<widget::SButton>("onKayitKaydet"));
        QCOMPARE(m_w.lastToast(), core::Lang::txt(QStringLiteral("baslama_tarihi_secin")));
        QCOMPARE(m_server->requestCount(QStringLiteral("/musteri005"), "POST"), 0);
        const QDate start = QDate::currentDate().addDays(3);
        inDialog<widget::SDateInput>("baslamaTarihi")
            ->choose(start.toString(QStringLiteral("yyyy-MM-dd")));
        QVERIFY(reloadsAfter(page, [&] { tap(inDialog<widget::SButton>("onKayitKaydet")); }));
        QTRY_VERIFY(openDialog() == nullptr);
        // The flag stays false when the member is missing altogether, so the check after the loop
        // covers both a missing entry and a wrong date.
        bool preRegistered = false;
        for (const QJsonValue &p : page->customers()) {
            const QJsonObject entry = p.toObject();
            if (entry.value(QStringLiteral("userId")).toString() == QLatin1String("musteri005"))
                preRegistered =
                    readMoment(entry.value(QStringLiteral("startDate")))->date() == start;
        }
        QVERIFY(preRegistered);

        // The number of removals so far is noted first, so the check after the "no" does not
        // depend on what was sent earlier.
        const int removals = m_server->requestCount(QStringLiteral("/musteri004"), "DELETE");
        core::fireAndForget(
            page->removeParticipant(QStringLiteral("musteri004"), QStringLiteral("Burak Çelik")),
            "remove");
        QVERIFY(answerConfirm(false));
        // The short wait gives a request sent in spite of the "no" the time to reach the server
        // and be counted.
        QTest::qWait(50);
        QCOMPARE(m_server->requestCount(QStringLiteral("/musteri004"), "DELETE"), removals);
        QVERIFY(reloadsAfter(page, [&] {
            core::fireAndForget(page->removeParticipant(QStringLiteral("musteri004"),
                                                        QStringLiteral("Burak Çelik")),
                                "remove");
            // The confirmation has to be answered inside the action, because the reload being
            // waited for comes only after the yes.
            QVERIFY(answerConfirm(true));
        }));
        QVERIFY(!enrolled(QStringLiteral("rutinPilatesPzt"), QStringLiteral("musteri004")));
    }

    // What the participants panel offers follows the class: personal training with its one
    // member offers no add, a full group class says so, a free class lists no packages.
    void participantsPanelFollowsTheClass()
    {
        const auto shows = [](QWidget *page, const char *name) {
            const QWidget *found = page->findChild<QWidget *>(QLatin1String(name));
            // The question is whether the part would be seen within the page, so the answer does
            // not hang on the state of the window around it. A part that was never created counts
            // as not shown.
            return found && found->isVisibleTo(page);
        };
        // Gathers the texts of all alerts below the page, so a check can look for one message
        // without knowing where it stands.
        const auto alerts = [](QWidget *page) {
            QStringList messages;
            for (const auto *alert : page->findChildren<tmpl::SAlert *>())
                messages << alert->message();
            return messages;
        };
        RutinDersGoruntule *pt = view(QStringLiteral("rutinPtSali"));
        QVERIFY(!shows(pt, "katilimci_ekle"));
        // The class is at its limit with one member, yet the warning about a full class belongs to
        // group classes only.
        QVERIFY(!alerts(pt).contains(core::Lang::txt(QStringLiteral("sinif_dolu"))));
        // The page is taken out of the layout and deleted before the next one is shown, so that
        // the views do not share the window.
        m_w.window->layout()->removeWidget(pt);
        delete pt;
        RutinDersGoruntule *full = view(QStringLiteral("rutinYogaDolu"));
        // A full group class keeps its add button and only warns, unlike personal training, where
        // the button is missing.
        QVERIFY(shows(full, "katilimci_ekle"));
        QVERIFY(alerts(full).contains(core::Lang::txt(QStringLiteral("sinif_dolu"))));
        m_w.window->layout()->removeWidget(full);
        delete full;
        RutinDersGoruntule *free = view(QStringLiteral("rutinUcretsizCum"));
        // There must be participants for the next two checks to mean anything: an empty class
        // would show no package parts either.
        QVERIFY(!free->customers().isEmpty());
        QVERIFY(!free->findChild<QLabel *>(QStringLiteral("paketBulunmuyor")));
        QVERIFY(free->findChildren<QFrame *>(QStringLiteral("paketKutusu")).isEmpty());
        QVERIFY(alerts(free).contains(core::Lang::txt(QStringLiteral("ucretsiz_seans"))));
    }

    // The day and time: 10:00 to 10:00 offers no button until the end is later; the button goes
    // while the change is on its way; the class moves to the chosen day.
    void classViewMovesTheClass()
    {
        RutinDersGoruntule *page = view(QStringLiteral("rutinYogaDolu"));
        core::fireAndForget(page->showSaatDuzenleDialog(), "move");
        QTRY_VERIFY_WITH_TIMEOUT(openDialog() != nullptr, kLimit);
        // The values of the entries are plain numbers without padding, so the full hour is "0".
        // Each field is looked up again, because a choice draws the form anew.
        QVERIFY(choose(inDialog<widget::SDropDown>("baslangicSaat"), QStringLiteral("10")));
        QVERIFY(choose(inDialog<widget::SDropDown>("baslangicDakika"), QStringLiteral("0")));
        QVERIFY(choose(inDialog<widget::SDropDown>("bitisSaat"), QStringLiteral("10")));
        QVERIFY(choose(inDialog<widget::SDropDown>("bitisDakika"), QStringLiteral("0")));
        // With start and end both at 10:00 the button is not there at all, rather than being
        // disabled, and a warning stands in the form.
        QVERIFY(!inDialog<widget::SButton>("saatGuncelle"));
        QVERIFY(inDialog<tmpl::SAlert>("bitisUyarisi"));
        QVERIFY(testsupport::saveLaidOut(openDialog(), QStringLiteral("rutin_saat_duzenle_uyari")));
        // One minute is enough: 10:00 to 10:01 counts as a later end and brings the button back.
        QVERIFY(choose(inDialog<widget::SDropDown>("bitisDakika"), QStringLiteral("1")));
        QVERIFY(choose(inDialog<widget::SDropDown>("gunSecimi"), QStringLiteral("2")));
        QCOMPARE(inDialog<QLabel>("saatGun")->text(), QStringLiteral("Salı"));
        standin::Injection slow;
        slow.path = QStringLiteral("/api/100200/tavelo/rutin/gun-saat-guncelle*");
        // The delay keeps the request on its way long enough for the next checks to see the button
        // in that state.
        slow.delayMs = 300;
        m_server->server().inject(slow);
        auto *save = inDialog<widget::SButton>("saatGuncelle");
        QVERIFY(save && save->isEnabled());
        tap(save);
        // Either form will do, a missing button or a disabled one; what matters is that the change
        // cannot be sent twice.
        QVERIFY(!inDialog<widget::SButton>("saatGuncelle") ||
                !inDialog<widget::SButton>("saatGuncelle")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(openDialog() == nullptr, kLimit);
        // The new day shows only after the class has been loaded again, so the test waits for the
        // day and for the end of the reload together.
        QTRY_VERIFY_WITH_TIMEOUT(page->dayNumber() == 2 && !page->isReloading(), kLimit);
        // Exactly one request has gone out for the whole change of day and time.
        QCOMPARE(
            m_server->requestCount(QStringLiteral("/gun-saat-guncelle/rutinYogaDolu"), "PATCH"), 1);
        // The end minute of 1 shows that the times went along with the day, as 10:01 was the end
        // that was chosen.
        QCOMPARE(rutinInt(page->ders(), QStringLiteral("endMinute")), 1);
    }

    // Two participants refuse personal training; a personal-training class becomes a group
    // class with the category and service of the chosen type.
    void classViewSwitchesTheType()
    {
        RutinDersGoruntule *group = view(QStringLiteral("rutinYogaDolu"));
        // The refusal comes before anything is opened, so message and missing dialog can be
        // checked at once without a wait.
        core::fireAndForget(group->rutinTipDuzenle(true), "to pt");
        QCOMPARE(m_w.lastToast(),
                 core::Lang::txt(QStringLiteral("katilimci_sayisini_1_e_dusurun")));
        QVERIFY(openDialog() == nullptr);
        m_w.window->layout()->removeWidget(group);
        delete group;

        RutinDersGoruntule *pt = view(QStringLiteral("rutinPtSali"));
        QVERIFY(pt->isPt());
        core::fireAndForget(pt->rutinTipDuzenle(false), "to group");
        QTRY_VERIFY_WITH_TIMEOUT(openDialog() != nullptr, kLimit);
        RutinTipDuzenle *form = nullptr;
        // The form exists before its lists are there, so the wait covers both; the pointer is set
        // within the condition.
        QTRY_VERIFY_WITH_TIMEOUT(
            (form = testsupport::visible<RutinTipDuzenle>()) && !form->isLoading(), kLimit);
        QVERIFY(!form->categories().isEmpty());
        // With several categories one has to be picked, and its services arrive with a further
        // load. With a single category nothing is picked here, and the services must already be
        // there.
        if (form->categories().size() > 1) {
            QSignalSpy lists(form, &RutinTipDuzenle::listsLoaded);
            form->pickCategory(form->categories().first());
            QVERIFY(lists.wait(kLimit));
        }
        QVERIFY(!form->services().isEmpty());
        form->pickService(form->services().first());
        QVERIFY(testsupport::saveLaidOut(openDialog(), QStringLiteral("rutin_tip_duzenle")));
        // The save is watched through the class view behind the dialog, which has to load again
        // once the type has changed.
        QVERIFY(reloadsAfter(pt, [&] { core::fireAndForget(form->save(), "save type"); }));
        QTRY_VERIFY(openDialog() == nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!pt->isPt(), kLimit);
        // The store is checked as well, so the switch is known to have been saved and not just
        // shown.
        QCOMPARE(store().get(kDemo, kRutin, QStringLiteral("rutinPtSali"))->fields.value("isPt"),
                 QJsonValue(false));
    }

    // A failed category list is said, with a retry, and not shown as a type without categories.
    void typeChangeSaysAFailedCategoryList()
    {
        RutinDersGoruntule *pt = view(QStringLiteral("rutinPtSali"));
        standin::Injection failure;
        failure.path = QStringLiteral("/api/100200/tavelo/kategori/tipe-gore-kategoriler*");
        failure.status = 500;
        // The failure is used up by the first request, so the retry below gets a proper answer.
        failure.times = 1;
        failure.body = {{QStringLiteral("success"), false},
                        {QStringLiteral("error"), QStringLiteral("Kategori servisi yok")}};
        m_server->server().inject(failure);
        core::fireAndForget(pt->rutinTipDuzenle(false), "to group");
        QTRY_VERIFY_WITH_TIMEOUT(openDialog() != nullptr, kLimit);
        shell::ApiErrorWidget *shown = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((shown = testsupport::visible<shell::ApiErrorWidget>()), kLimit);
        // The reason sent by the server has to reach the user, not just a general message.
        QVERIFY(shown->messageLabel()->text().contains(QStringLiteral("Kategori servisi yok")));
        // The retry button has no name to search for and is found as the button inside the error
        // part.
        tap(shown->findChild<widget::SButton *>());
        RutinTipDuzenle *form = testsupport::visible<RutinTipDuzenle>();
        // After the retry the same form goes on to fill its categories, without the dialog being
        // opened again.
        QTRY_VERIFY_WITH_TIMEOUT(!form->isLoading() && !form->categories().isEmpty(), kLimit);
        openDialog()->closeButton()->click();
    }

    // A class view whose load fails shows the failure with its retry, never a made-up class.
    void classViewShowsAFailedLoad()
    {
        standin::Injection failure;
        // The path has no wildcard, so only the detail request of this one class is hit, and only
        // once.
        failure.path = QStringLiteral("/api/100200/tavelo/rutin/detay/rutinPilatesPzt");
        failure.status = 500;
        failure.times = 1;
        failure.body = {{QStringLiteral("success"), false},
                        {QStringLiteral("error"), QStringLiteral("Sunucu hatası")}};
        m_server->server().inject(failure);
        RutinDersGoruntule *page = view(QStringLiteral("rutinPilatesPzt"));
        // The load counts as finished although it failed, so the failure is checked for before
        // anything else.
        QVERIFY(page->failure());
        auto *shown = page->findChild<shell::ApiErrorWidget *>();
        QVERIFY(shown && shown->isVisibleTo(page));
        // The class panel must not exist at all after a failure; a panel with empty fields would
        // look like a real class.
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("dersPaneli")));
        tap(shown->findChild<widget::SButton *>());
        // A retry clears the failure and brings the panel with the four seeded participants, just
        // as a first load would.
        QTRY_VERIFY_WITH_TIMEOUT(!page->failure() && !page->isReloading(), kLimit);
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("dersPaneli")));
        QCOMPARE(page->customers().size(), 4);
    }

    // A reload that overtakes a slower one is the one shown.
    void classViewShowsTheLatestLoad()
    {
        testsupport::AnswerHold hold;
        TaveloApi api;
        int calls = 0;
        RutinDersGoruntule::DetailCall call = [&hold, &api, &calls](QString id) {
            // The counter shows further down that there were just two requests, the held one and
            // the refresh, and none that the page added by itself.
            ++calls;
            return hold.pass(api.getRutinDersDetay(std::move(id)));
        };
        // The hold is set before the page is created, since the page starts to load as soon as it
        // is shown.
        hold.holdNext();
        auto *page = m_w.show(new RutinDersGoruntule(QStringLiteral("rutinPilatesPzt"), call));
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit);
        // Meanwhile a member joins; the refresh asks again and is answered first.
        QVERIFY(store().update(
            kDemo, kRutin, QStringLiteral("rutinPilatesPzt"),
            {{"katilimcilar", QJsonArray(storedParticipants(QStringLiteral("rutinPilatesPzt")))
                                  << QJsonObject{{"userId", "musteri004"}}}}));
        QSignalSpy reloaded(page, &RutinDersGoruntule::reloaded);
        core::fireAndForget(page->load(), "refresh");
        QVERIFY(reloaded.wait(kLimit));
        QCOMPARE(page->customers().size(), 5);
        // The answer to the first request is let through last. The page must drop it and keep what
        // the refresh brought, and it must not be left in a reloading state.
        hold.release();
        QCOMPARE(calls, 2);
        QCOMPARE(page->customers().size(), 5);
        QVERIFY(!page->isReloading());
    }

    // Edit and cancel: a saved edit shows in the class, reloaded when the dialog closes; a
    // cancelled class closes its view and leaves the grid.
    void classViewEditsAndCancels()
    {
        RutinDersGoruntule *page = view(QStringLiteral("rutinPilatesPzt"));
        // The whole edit runs inside the watched action, since the reload comes only when the
        // dialog has closed.
        QVERIFY(reloadsAfter(page, [&] {
            core::fireAndForget(page->showEditDialog(), "edit");
            RutinDersDuzenle *form = nullptr;
            // The form loads its data by itself, and the title can be set only once the class is
            // there; setting it earlier would risk being overwritten by the load.
            QTRY_VERIFY_WITH_TIMEOUT((form = testsupport::visible<RutinDersDuzenle>()) &&
                                         !form->isLoading() && form->hasSession(),
                                     kLimit);
            form->titleField()->setText(QStringLiteral("Pazartesi Pilatesi (yeni)"));
            // save() must come back empty here. The dialog then closes without a further step,
            // which the next line waits for.
            QVERIFY(!form->save());
            QTRY_VERIFY_WITH_TIMEOUT(openDialog() == nullptr, kLimit);
        }));
        QCOMPARE(page->ders().value(QStringLiteral("title")).toString(),
                 QStringLiteral("Pazartesi Pilatesi (yeni)"));
        // The number before the question is kept, so the answer "no" can be shown to have sent
        // nothing.
        const int cancels =
            m_server->requestCount(QStringLiteral("/iptal/rutinPilatesPzt"), "DELETE");
        core::fireAndForget(page->showDersIptalDialog(), "cancel");
        QVERIFY(answerConfirm(false));
        QTest::qWait(50);
        QCOMPARE(m_server->requestCount(QStringLiteral("/iptal/rutinPilatesPzt"), "DELETE"),
                 cancels);
        QSignalSpy cancelled(page, &RutinDersGoruntule::cancelled);
        // The question is asked a second time, because the first "no" ended that attempt
        // completely.
        core::fireAndForget(page->showDersIptalDialog(), "cancel");
        QVERIFY(answerConfirm(true));
        // The view reports the cancellation by a signal, which is its cue to be closed; here the
        // test removes the page itself.
        QVERIFY(cancelled.wait(kLimit));
        QCOMPARE(m_w.lastToast(), core::Lang::txt(QStringLiteral("rutin_ders_ipta_edildi")));
        m_w.window->layout()->removeWidget(page);
        delete page;
        // The grid is built anew and loads from the server, so the missing class shows that the
        // cancellation was stored.
        RutinDerslerPage *week = grid();
        QVERIFY(!titlesOf(week->column(1)->shown()).contains(QStringLiteral("rutinPilatesPzt")));
    }

    // The view narrow and in Arabic.
    void classViewScreens()
    {
        // The window gets its narrow size before the view is built, so the page is laid out for
        // that width from the start.
        m_w.window->resize(700, 900);
        RutinDersGoruntule *page = view(QStringLiteral("rutinYoga"));
        m_w.render(QStringLiteral("rutin_ders_goruntule_700x900"));
        m_w.window->layout()->removeWidget(page);
        delete page;
        // The size goes back before the second picture, because the same window is used and the
        // Arabic view is drawn at full width.
        m_w.window->resize(1366, 768);
        // As with the grid, direction and language come before the page, and both are reset at the
        // end because they would otherwise carry over into later tests.
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        core::Lang::load(QStringLiteral("ar"));
        page = view(QStringLiteral("rutinPilatesPzt"));
        m_w.render(QStringLiteral("rutin_ders_goruntule_ar_1366x768"));
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        core::Lang::load(QStringLiteral("tr"));
    }
};

// Pages and dialogs are widgets, so this file needs the main that creates a full application
// object.
QTEST_MAIN(TestRutinPages)
#include "tst_rutin_pages.moc"
