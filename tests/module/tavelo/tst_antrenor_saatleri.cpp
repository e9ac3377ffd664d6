// The trainers' weekly hours page against the stand-in, as a new user would use it: the trainers
// and the first one's hours (text and number times alike, a removed record and one on day 8 in
// no column), a bulk creation over every day ("Tümü": 63 adds, Monday first), the same with two
// hours already there (a warning "61 başarılı, 2 hata", not a success), a trainer change during
// a run (nothing sent for the new one), two back-to-back hours shifted by +60 (both move), a
// refused add keeping its dialog and times, a stale branch's trainer list dropped, a failed
// load with its retry, and the screens (STRAVON_RENDER_DIR).
#include "core/async/fire_and_forget.h"
#include "module/tavelo/view/page/studio/antrenor_saatleri.h"
#include "page/framed_dialog.h"
#include "shell/api_error_widget.h"
#include "standin/record_store.h"
#include "standin/test_control.h"
#include "support/answer_hold.h"
#include "support/language_scope.h"
#include "support/readable_texts.h"
#include "support/visible_widgets.h"
#include "tavelo_test_window.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/shrink_label.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_date_input.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace tavelo;
using namespace tavelotest;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

constexpr int kLimit = 20000;
const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kSaat = QStringLiteral("TaveloAntrenorSaat");
// A trainer of the seed without hours.
const QString kTolga = QStringLiteral("antrenorAts2");

QJsonObject hourFields(const QString &coach, int day, const char *sh, const char *sm,
                       const char *eh, const char *em)
{
    return {{QStringLiteral("coachId"), coach},
            {QStringLiteral("dayNo"), day},
            {QStringLiteral("startTimeHour"), QLatin1String(sh)},
            {QStringLiteral("startTimeMinute"), QLatin1String(sm)},
            {QStringLiteral("expiryTimeHour"), QLatin1String(eh)},
            {QStringLiteral("expiryTimeMinute"), QLatin1String(em)}};
}

QString idOfRecord(const QJsonObject &record)
{
    return record.value(QLatin1String("objectId")).toString();
}

template <typename W> W *inDialog(const char *name)
{
    return testsupport::visible<W>(QString::fromLatin1(name));
}

//! A tap or a choice in a dialog draws its body and footer again at once and lets the old parts
//! go with deleteLater, while the new parts show on a queued call: delivers both, so that the
//! next look-up by name finds the new parts only.
void redrawn()
{
    for (int pass = 0; pass < 2; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

core::FramedDialog *openDialog()
{
    for (core::FramedDialog *dialog : testsupport::visibleWidgets<core::FramedDialog>())
        return dialog;
    return nullptr;
}

void tap(QWidget *widget)
{
    QVERIFY(widget);
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        button->click();
        return;
    }
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace

class TestAntrenorSaatleri : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_server;
    TestWindow m_w;
    widget::BranchNotifier m_branches;

    standin::RecordStore &store() { return m_server->store(); }

    QList<standin::Record> storedHours(const QString &coach)
    {
        standin::ListQuery query;
        query.equals = {{QStringLiteral("coachId"), coach}};
        query.limit = 1000;
        return store().list(kDemo, kSaat, query);
    }

    AntrenorSaatleriPage *openPage(AntrenorSaatleriPage::TrainerCall call = {})
    {
        auto *page = m_w.show(new AntrenorSaatleriPage(&m_branches, std::move(call)));
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading() && !page->trainers().isEmpty(), kLimit);
        }();
        return page;
    }

    QWidget *chipOf(AntrenorSaatleriPage *page, const QString &coach)
    {
        for (auto *chip : page->findChildren<QWidget *>(QStringLiteral("antrenorCipi"))) {
            if (chip->property("antrenorId").toString() == coach && chip->isVisible())
                return chip;
        }
        return nullptr;
    }

    //! Taps the trainer's chip and waits for its hours.
    bool pickTrainer(AntrenorSaatleriPage *page, const QString &coach)
    {
        auto *chip = chipOf(page, coach);
        if (!chip)
            return false;
        QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
        return QTest::qWaitFor([&] { return !page->isLoading(); }, kLimit) &&
               page->selectedCoachId() == coach;
    }

    //! Opens the bulk creation, taps "Tümü" and creates; waits for the run's summary.
    bool bulkAddAllDays(AntrenorSaatleriPage *page)
    {
        QSignalSpy ended(page, &AntrenorSaatleriPage::runEnded);
        tap(page->findChild<QToolButton *>(QStringLiteral("topluEkleAksiyon")));
        if (!QTest::qWaitFor([] { return openDialog() != nullptr; }, kLimit))
            return false;
        tap(inDialog<QPushButton>("gunTumu"));
        redrawn();
        auto *create = inDialog<widget::SButton>("topluOlustur");
        if (!create || create->label()->text() != QStringLiteral("Oluştur (63)"))
            return false;
        tap(create);
        return ended.wait(kLimit * 3);
    }

private slots:
    void init()
    {
        m_server = std::make_unique<StandinFixture>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
        m_branches.setTesisler({branchRecord("subeMerkez", "Kadıköy Merkez Şube"),
                                branchRecord("subeAtashr", "Ataşehir Şube")});
        QVERIFY(m_w.open(*m_server, Staff::admin()));
    }

    void cleanup()
    {
        m_w.close();
        m_server.reset();
    }

    // The first trainer and its hours as stored: texts and numbers read alike, the removed
    // record and the one on day 8 in no day column; the figures count what the week shows and
    // name slots, not hours; the day-8 one stands apart and is mended through its edit dialog.
    void showsTheFirstTrainersWeek()
    {
        AntrenorSaatleriPage *page = openPage();
        QCOMPARE(page->selectedCoachId(), QStringLiteral("userCoach1"));
        QCOMPARE(page->dayColumn(1)->hours().size(), 1);
        QCOMPARE(page->dayColumn(2)->hours().size(), 0);
        QCOMPARE(page->dayColumn(2)->countPill()->text(), QStringLiteral("boş"));
        QCOMPARE(page->dayColumn(6)->hours().size(), 1);
        QCOMPARE(page->dayColumn(1)->countPill()->text(), QStringLiteral("1 aralık"));
        // Shown: 09-10, 14-15, 07:30-09, 18-19:30; 12-13 on day 8 apart.
        QCOMPARE(page->totalPill()->text(), QStringLiteral("4 aralık · 5sa"));
        auto *chip = chipOf(page, QStringLiteral("userCoach1"));
        QVERIFY(chip);
        QCOMPARE(chip->findChild<QLabel *>(QStringLiteral("antrenorRozeti"))->text(),
                 QStringLiteral("4"));
        HourDayColumn *unreadable = page->unreadableColumn();
        QVERIFY(unreadable->isVisible());
        QCOMPARE(unreadable->hours().size(), 1);
        QCOMPARE(idOfRecord(unreadable->hours().first()), QStringLiteral("saatBurakGun8"));
        QCOMPARE(unreadable->findChild<QLabel *>(QStringLiteral("gunAdi"))->text(),
                 QStringLiteral("Günü okunamayan"));
        QVERIFY(!unreadable->findChild<QPushButton *>(QStringLiteral("gunSaatEkle"))->isVisible());
        // At 1366 it stands beside Sunday inside the page, not past its edge.
        QTRY_VERIFY(unreadable->mapTo(page, QPoint(unreadable->width(), 0)).x() <= page->width());
        m_w.render(QStringLiteral("antrenor_saatleri_1366"));

        // Its edit dialog starts on Monday: saved, the hour joins Monday and the figures.
        tap(unreadable->findChild<QToolButton *>(QStringLiteral("saatDuzenle")));
        QTRY_VERIFY_WITH_TIMEOUT(openDialog() != nullptr, kLimit);
        QVERIFY(inDialog<QPushButton>("gun_1")->property("selected").toBool());
        tap(inDialog<widget::SButton>("saatGuncelleDugme"));
        QTRY_VERIFY_WITH_TIMEOUT(openDialog() == nullptr, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(page->dayColumn(1)->hours().size() == 2, kLimit);
        QVERIFY(!unreadable->isVisible());
        QCOMPARE(page->totalPill()->text(), QStringLiteral("5 aralık · 6sa"));
        QCOMPARE(store().get(kDemo, kSaat, QStringLiteral("saatBurakGun8"))->fields["dayNo"],
                 QJsonValue(1));
    }

    // Arabic names the days in full, as the language writes them (it has no three-letter
    // forms): the columns read as QLocale's Arabic day names.
    void arabicDayNames()
    {
        testsupport::LanguageScope arabic(QStringLiteral("ar"));
        AntrenorSaatleriPage *page = openPage();
        const QLocale locale(QLocale::Arabic);
        for (int day = 1; day <= 7; ++day) {
            const QString shown =
                page->dayColumn(day)->findChild<QLabel *>(QStringLiteral("gunAdi"))->text();
            QCOMPARE(shown, locale.dayName(day, QLocale::LongFormat));
        }
    }

    // "Tümü" with the defaults: 63 adds, day by day from Monday, told as done.
    void bulkAddsEveryDay()
    {
        AntrenorSaatleriPage *page = openPage();
        QVERIFY(pickTrainer(page, kTolga));
        const int sent = m_server->requestCount(QStringLiteral("/ekle/") + kTolga, "POST");
        QVERIFY(bulkAddAllDays(page));
        QCOMPARE(m_server->requestCount(QStringLiteral("/ekle/") + kTolga, "POST") - sent, 63);
        const QList<standin::Record> stored = storedHours(kTolga);
        QCOMPARE(stored.size(), 63);
        for (int i = 0; i < stored.size(); ++i)
            QCOMPARE(stored.at(i).fields.value("dayNo").toInt(), i / 9 + 1);
        QCOMPARE(page->lastSummary()->text, QStringLiteral("63 saat oluşturuldu"));
        QCOMPARE(page->lastSummary()->tone, OzetTonu::success);
        QCOMPARE(page->currentHours().size(), 63);
        QCOMPARE(m_w.lastToast(), QStringLiteral("63 saat oluşturuldu"));

        // Its badge reads the two-digit count whole where the strip is narrow too.
        m_w.window->resize(700, 900);
        auto *badge = chipOf(page, kTolga)->findChild<QLabel *>(QStringLiteral("antrenorRozeti"));
        QCOMPARE(badge->text(), QStringLiteral("63"));
        QTRY_COMPARE(m_w.window->width(), 700);
        QTRY_VERIFY2(
            badge->contentsRect().width() >= badge->fontMetrics().horizontalAdvance(badge->text()),
            qPrintable(QStringLiteral("%1 px for the count").arg(badge->contentsRect().width())));
        m_w.render(QStringLiteral("saatler_rozet_700"));
    }

    // Two hours already there overlap two slots: the server refuses them and the run ends in
    // a warning, never in a success.
    void bulkAddWithRefusalsWarns()
    {
        store().create(kDemo, kSaat, hourFields(kTolga, 2, "10", "30", "10", "45"));
        store().create(kDemo, kSaat, hourFields(kTolga, 5, "16", "15", "16", "45"));
        AntrenorSaatleriPage *page = openPage();
        QVERIFY(pickTrainer(page, kTolga));
        QVERIFY(bulkAddAllDays(page));
        QCOMPARE(page->lastSummary()->text, QStringLiteral("61 başarılı, 2 hata"));
        QCOMPARE(page->lastSummary()->tone, OzetTonu::partial);
        QCOMPARE(storedHours(kTolga).size(), 63);
        const QList<widget::Toast *> toasts = widget::ToastLayer::of(m_w.window.get())->toasts();
        QVERIFY(!toasts.isEmpty());
        QCOMPARE(toasts.last()->text(), QStringLiteral("61 başarılı, 2 hata"));
        QVERIFY(toasts.last()->color() != widget::Template::toastColor(QStringLiteral("success")));
    }

    // Another trainer picked while a run goes on: the run's adds stay with its own trainer.
    void trainerChangeMidRunSendsNothingForTheNewOne()
    {
        AntrenorSaatleriPage *page = openPage();
        QVERIFY(pickTrainer(page, kTolga));
        const QString other = QStringLiteral("profilAntrenor");
        const int otherBefore = int(storedHours(other).size());
        QSignalSpy ended(page, &AntrenorSaatleriPage::runEnded);
        tap(page->findChild<QToolButton *>(QStringLiteral("topluEkleAksiyon")));
        QTRY_VERIFY_WITH_TIMEOUT(openDialog() != nullptr, kLimit);
        tap(inDialog<QPushButton>("gunTumu"));
        redrawn();
        tap(inDialog<widget::SButton>("topluOlustur"));
        QTRY_VERIFY_WITH_TIMEOUT(storedHours(kTolga).size() >= 5, kLimit);
        auto *chip = chipOf(page, other);
        QVERIFY(chip);
        QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
        QCOMPARE(page->selectedCoachId(), other);
        QVERIFY(ended.wait(kLimit * 3));
        QCOMPARE(storedHours(kTolga).size(), 63);
        QCOMPARE(int(storedHours(other).size()), otherBefore);
        QCOMPARE(page->selectedCoachId(), other);
    }

    // Two back-to-back hours shifted by +60 both move: the later one goes first.
    void shiftsBackToBackHoursLater()
    {
        AntrenorSaatleriPage *page = openPage();
        QVERIFY(pickTrainer(page, QStringLiteral("antrenorKdk1")));
        // Cem's Monday: 10-11 and 11-12.
        page->findChild<QToolButton *>(QStringLiteral("secimAc"))->click();
        QVERIFY(page->selectionMode());
        HourDayColumn *monday = page->dayColumn(1);
        QCOMPARE(monday->hours().size(), 2);
        tap(monday->findChild<QToolButton *>(QStringLiteral("gunSecimKutusu")));
        QCOMPARE(page->selectedIds().size(), 2);
        QCOMPARE(page->selectionLabel()->text(), QStringLiteral("2 aralık seçildi"));
        QSignalSpy ended(page, &AntrenorSaatleriPage::runEnded);
        tap(page->findChild<QToolButton *>(QStringLiteral("topluDuzenleAksiyon")));
        QTRY_VERIFY_WITH_TIMEOUT(openDialog() != nullptr, kLimit);
        auto *shift = inDialog<widget::SDropDown>("topluKaydir");
        QVERIFY(shift);
        const QList<widget::SDropDownModel> &entries = shift->shownEntries();
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).objectId == QStringLiteral("60")) {
                shift->button()->setCurrentIndex(i);
                emit shift->button()->activated(i);
            }
        }
        redrawn();
        tap(inDialog<widget::SButton>("topluUygula"));
        QVERIFY(ended.wait(kLimit));
        QCOMPARE(page->lastSummary()->text, QStringLiteral("2 güncellendi"));
        QCOMPARE(page->lastSummary()->tone, OzetTonu::success);
        QVERIFY(!page->selectionMode());
        const QList<QJsonObject> hours = dayHours(page->currentHours(), 1);
        QCOMPARE(hours.size(), 2);
        QCOMPARE(saatStr(hours.at(0)), QStringLiteral("11:00 - 12:00"));
        QCOMPARE(saatStr(hours.at(1)), QStringLiteral("12:00 - 13:00"));
    }

    // A day copied onto days that already hold overlapping hours: the refused copies are
    // counted (a warning); with the clear flag the target's hours go first, so all fit.
    void copiesADay()
    {
        AntrenorSaatleriPage *page = openPage();
        QVERIFY(pickTrainer(page, QStringLiteral("antrenorKdk1")));
        const auto copy = [&](QList<int> targets, bool clear) {
            QSignalSpy ended(page, &AntrenorSaatleriPage::runEnded);
            tap(page->findChild<QToolButton *>(QStringLiteral("gunKopyalaAksiyon")));
            QTRY_VERIFY_WITH_TIMEOUT(openDialog() != nullptr, kLimit);
            tap(inDialog<QWidget>("kaynakGun")->findChild<QPushButton *>("gun_1"));
            redrawn();
            QCOMPARE(inDialog<QLabel>("kopyalanacakSayisi")->text(),
                     QStringLiteral("2 saat kopyalanacak"));
            // Monday is no target.
            QVERIFY(!inDialog<QWidget>("hedefGunler")->findChild<QPushButton *>("gun_1"));
            for (int day : targets) {
                tap(inDialog<QWidget>("hedefGunler")
                        ->findChild<QPushButton *>(QStringLiteral("gun_%1").arg(day)));
                redrawn();
            }
            if (clear)
                inDialog<QCheckBox>("hedefTemizle")->setChecked(true);
            tap(inDialog<widget::SButton>("kopyalaDugme"));
            QVERIFY(ended.wait(kLimit));
        };
        // Wednesday 09:30 - 11:00 and Saturday 09:00 - 10:30 refuse the 10:00 copy.
        copy({3, 6}, false);
        QCOMPARE(page->lastSummary()->text, QStringLiteral("2 saat kopyalandı (2 hata)"));
        QCOMPARE(page->lastSummary()->tone, OzetTonu::partial);
        copy({3}, true);
        QCOMPARE(page->lastSummary()->text, QStringLiteral("2 saat kopyalandı"));
        QCOMPARE(page->lastSummary()->tone, OzetTonu::success);
        QStringList wednesday;
        for (const QJsonObject &hour : page->dayColumn(3)->hours())
            wednesday.append(saatStr(hour));
        QCOMPARE(wednesday, (QStringList{"10:00 - 11:00", "11:00 - 12:00"}));
    }

    // Bulk delete of the selection: every selected hour goes, selection mode ends.
    void deletesTheSelection()
    {
        AntrenorSaatleriPage *page = openPage();
        QVERIFY(pickTrainer(page, QStringLiteral("antrenorKdk1")));
        page->setSelectionMode(true);
        page->toggleDay(1);
        page->toggleHour(QStringLiteral("saatCemCmt"));
        QCOMPARE(page->selectedIds().size(), 3);
        QSignalSpy ended(page, &AntrenorSaatleriPage::runEnded);
        tap(page->findChild<QToolButton *>(QStringLiteral("topluSilAksiyon")));
        QTRY_VERIFY_WITH_TIMEOUT(openDialog() != nullptr, kLimit);
        QCOMPARE(inDialog<QLabel>("silmeMetni")->text(),
                 QStringLiteral("3 saat silinecek. Bu işlem geri alınamaz."));
        tap(inDialog<widget::SButton>("topluSilDugme"));
        QVERIFY(ended.wait(kLimit));
        QCOMPARE(page->lastSummary()->text, QStringLiteral("3 silindi"));
        QVERIFY(!page->selectionMode());
        QVERIFY(page->selectedIds().isEmpty());
        QCOMPARE(page->dayColumn(1)->hours().size(), 0);
        QCOMPARE(page->dayColumn(6)->hours().size(), 0);
        QCOMPARE(page->dayColumn(3)->hours().size(), 1);
    }

    // A refused add keeps its dialog with the day and the times entered; the corrected one
    // closes it and shows the hour.
    void refusedAddKeepsTheDialog()
    {
        AntrenorSaatleriPage *page = openPage();
        // Burak's Monday 09:00 - 10:00 is there; 09:30 - 10:30 overlaps it.
        page->dayColumn(1)->findChild<QPushButton *>(QStringLiteral("gunSaatEkle"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(openDialog() != nullptr, kLimit);
        core::FramedDialog *dialog = openDialog();
        inDialog<widget::SDateInput>("saatBaslangic")->choose(QStringLiteral("09:30"));
        redrawn();
        inDialog<widget::SDateInput>("saatBitis")->choose(QStringLiteral("10:30"));
        redrawn();
        const int before = int(storedHours(QStringLiteral("userCoach1")).size());
        tap(inDialog<widget::SButton>("saatEkleDugme"));
        QTRY_VERIFY_WITH_TIMEOUT(
            m_w.lastToast().startsWith(QStringLiteral("Saat eklenirken hata: ")), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->card()->isEnabled(), kLimit);
        QVERIFY(openDialog() == dialog);
        QCOMPARE(inDialog<widget::SDateInput>("saatBaslangic")->text(), QStringLiteral("09:30"));
        QCOMPARE(inDialog<widget::SDateInput>("saatBitis")->text(), QStringLiteral("10:30"));
        QVERIFY(inDialog<QPushButton>("gun_1")->property("selected").toBool());
        QCOMPARE(int(storedHours(QStringLiteral("userCoach1")).size()), before);

        // An end before the start is refused before sending.
        inDialog<widget::SDateInput>("saatBitis")->choose(QStringLiteral("09:00"));
        redrawn();
        const int posts = m_server->requestCount(QStringLiteral("/ekle/userCoach1"), "POST");
        tap(inDialog<widget::SButton>("saatEkleDugme"));
        QCOMPARE(m_w.lastToast(), QStringLiteral("Bitiş saati başlangıçtan büyük olmalı"));
        QCOMPARE(m_server->requestCount(QStringLiteral("/ekle/userCoach1"), "POST"), posts);

        // On Tuesday it fits: the dialog closes and the hour shows.
        tap(inDialog<QPushButton>("gun_2"));
        redrawn();
        inDialog<widget::SDateInput>("saatBitis")->choose(QStringLiteral("10:30"));
        redrawn();
        tap(inDialog<widget::SButton>("saatEkleDugme"));
        QTRY_VERIFY_WITH_TIMEOUT(openDialog() == nullptr, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(page->dayColumn(2)->hours().size() == 1, kLimit);
        QCOMPARE(saatStr(page->dayColumn(2)->hours().first()), QStringLiteral("09:30 - 10:30"));
    }

    // Quick branch changes: the slow answer of the earlier branch arrives last and is dropped.
    void latestBranchWins()
    {
        testsupport::AnswerHold hold;
        auto api = std::make_shared<TaveloApi>();
        AntrenorSaatleriPage *page =
            openPage([&hold, api](std::optional<QString> branch) -> QCoro::Task<core::RestResult> {
                return hold.pass(api->getAntrenorler(std::move(branch)));
            });
        hold.holdNext();
        page->chooseBranch(QStringLiteral("subeMerkez"));
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit);
        page->chooseBranch(QStringLiteral("subeAtashr"));
        QTRY_VERIFY_WITH_TIMEOUT(!page->trainers().isEmpty(), kLimit);
        const QList<QJsonObject> atasehir = page->trainers();
        const std::optional<QString> chosen = page->selectedCoachId();
        hold.release();
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        QCOMPARE(page->selectedBranchId(), QStringLiteral("subeAtashr"));
        QCOMPARE(page->trainers(), atasehir);
        QCOMPARE(page->selectedCoachId(), chosen);
        for (const QJsonObject &trainer : page->trainers())
            QVERIFY(trainer.value("objectId").toString() != QStringLiteral("antrenorKdk1"));
    }

    // A failed hour load shows the failure with its retry, which loads them.
    void failedLoadOffersARetry()
    {
        standin::Injection failure;
        failure.method = "GET";
        failure.path = QStringLiteral("/api/100200/tavelo/antrenor-saatleri/liste*");
        failure.status = 500;
        failure.times = 1;
        m_server->server().inject(failure);
        auto *page = m_w.show(new AntrenorSaatleriPage(&m_branches));
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::visible<shell::ApiErrorWidget>() != nullptr, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        auto *retry = testsupport::visible<shell::ApiErrorWidget>()->findChild<widget::SButton *>();
        QVERIFY(retry);
        tap(retry);
        QTRY_VERIFY_WITH_TIMEOUT(page->dayColumn(1)->hours().size() == 1, kLimit);
        QVERIFY(testsupport::visible<shell::ApiErrorWidget>() == nullptr);
    }

    // Without "antrenorSaatleriGuncelle" the page only shows.
    void readOnlyWithoutTheKey()
    {
        m_w.close();
        QVERIFY(m_w.open(*m_server, Staff().grant(QStringLiteral("tavelo-antrenorSaatleri"))));
        AntrenorSaatleriPage *page = openPage();
        QVERIFY(!page->canEdit());
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("saatAksiyonlar"))->isVisible());
        QVERIFY(page->findChildren<QToolButton *>(QStringLiteral("saatDuzenle")).isEmpty());
        QVERIFY(!page->dayColumn(1)
                     ->findChild<QPushButton *>(QStringLiteral("gunSaatEkle"))
                     ->isVisible());
    }

    // The page, the selection and each dialog at two sizes, and the page in Arabic.
    // The bulk creation and the day copy buttons read on their faint tint over the page in
    // every template, light and dark: a template's dark primary is not left dark on the dark
    // page.
    void actionsReadInEveryTheme_data() { testsupport::addThemeRows(); }
    void actionsReadInEveryTheme()
    {
        QFETCH(QString, templateName);
        QFETCH(bool, dark);
        tmpl::ThemeNotifier &theme = m_w.theme->notifier();
        theme.applyTemplate(templateName);
        if (theme.isDarkMode() != dark)
            theme.toggleTheme();
        AntrenorSaatleriPage *page = openPage();
        QTRY_VERIFY_WITH_TIMEOUT(page->selectedCoachId().has_value(), kLimit);
        for (const char *name : {"topluEkleAksiyon", "gunKopyalaAksiyon"}) {
            auto *button = page->findChild<QToolButton *>(QLatin1String(name));
            QVERIFY2(button, name);
            QTRY_VERIFY2_WITH_TIMEOUT(button->isVisible(), name, kLimit);
            // The text's half of the button, past its icon.
            const QRect text = button->rect().adjusted(button->height(), 4, -4, -4);
            const testsupport::ShownTextInk ink =
                testsupport::inkIn(m_w.window.get(), button, text);
            QVERIFY2(ink.contrast >= 3.8, qPrintable(QStringLiteral("%1: ink %2:1 on %3")
                                                         .arg(QLatin1String(name))
                                                         .arg(ink.contrast)
                                                         .arg(ink.ground.name())));
        }
    }

    void screens()
    {
        if (qEnvironmentVariableIsEmpty("STRAVON_RENDER_DIR"))
            QSKIP("STRAVON_RENDER_DIR not set");
        for (const QSize size : {QSize(1366, 768), QSize(700, 900)}) {
            m_w.window->resize(size);
            const QString suffix = QStringLiteral("_%1").arg(size.width());
            AntrenorSaatleriPage *page = openPage();
            m_w.render(QStringLiteral("saatler_sayfa") + suffix);
            page->setSelectionMode(true);
            page->toggleDay(1);
            m_w.render(QStringLiteral("saatler_secim") + suffix);
            page->setSelectionMode(false);
            const auto shot = [&](const char *name, QCoro::Task<> opening) {
                core::fireAndForget(std::move(opening), "open a dialog for its screen");
                QTRY_VERIFY_WITH_TIMEOUT(openDialog() != nullptr, kLimit);
                QTRY_VERIFY_WITH_TIMEOUT(!openDialog()->isLoading(), kLimit);
                QVERIFY(testsupport::saveLaidOut(openDialog(), QLatin1String(name) + suffix));
                openDialog()->closeWith(false);
                QTRY_VERIFY_WITH_TIMEOUT(openDialog() == nullptr, kLimit);
            };
            shot("saatler_ekle", page->showAddDialog(3));
            shot("saatler_duzenle", page->showEditDialog(page->dayColumn(1)->hours().first()));
            shot("saatler_sil", page->showDeleteDialog(page->dayColumn(1)->hours().first()));
            shot("saatler_toplu", page->showBulkAddDialog());
            shot("saatler_kopyala", page->showCopyDayDialog());
            page->setSelectionMode(true);
            page->toggleDay(1);
            shot("saatler_toplu_duzenle", page->showBulkEditDialog());
            shot("saatler_toplu_sil", page->showBulkDeleteDialog());
            page->setSelectionMode(false);
            delete page;
        }
        QVERIFY(core::Lang::load(QStringLiteral("ar")));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        m_w.window->resize(1366, 768);
        AntrenorSaatleriPage *page = openPage();
        m_w.render(QStringLiteral("saatler_sayfa_ar"));
        core::fireAndForget(page->showBulkAddDialog(), "open a dialog for its screen");
        QTRY_VERIFY_WITH_TIMEOUT(openDialog() != nullptr, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!openDialog()->isLoading(), kLimit);
        QVERIFY(testsupport::saveLaidOut(openDialog(), QStringLiteral("saatler_toplu_ar")));
        openDialog()->closeWith(false);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY(core::Lang::load(QStringLiteral("tr")));
    }
};

QTEST_MAIN(TestAntrenorSaatleri)
#include "tst_antrenor_saatleri.moc"
