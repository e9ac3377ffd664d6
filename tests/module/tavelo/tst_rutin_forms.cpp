// The routine-class creation and edit pages against the stand-in, worked as a new user would:
// a group class from two of the trainer's free slots and a personal-training class on a manual
// day past midnight, each closing its dialog; a taken slot that neither a tap nor "tumunu_sec"
// chooses, a reload that drops what is no longer free; the latest load winning and a failed
// trainer load emptying the list; capacities refused before anything is sent and a refused
// creation keeping the form; the edit page's capacity rules; and the screens.
#include "core/async/fire_and_forget.h"
#include "module/tavelo/notifier/tavelo_rutin_ders_hazirla_notifier.h"
#include "module/tavelo/view/page/rutin/rutin_ders_duzenle.h"
#include "module/tavelo/view/page/rutin/rutin_ders_olustur.h"
#include "module/usersearch/public/user_select_popup.h"
#include "shell/api_error_widget.h"
#include "standin/record_store.h"
#include "standin/test_control.h"
#include "support/answer_hold.h"
#include "support/day_boundary.h"
#include "support/language_scope.h"
#include "support/visible_widgets.h"
#include "tavelo_test_window.h"
#include "widget/button/s_button.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_date_input.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimeEdit>

using namespace tavelo;
using namespace tavelotest;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

constexpr int kLimit = 20000;
const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kRutin = QStringLiteral("TaveloRutinDers");

QList<core::ServerRecord> branches()
{
    return {branchRecord("subeMerkez", "Kadıköy Merkez Şube"),
            branchRecord("subeAtashr", "Ataşehir Şube")};
}

// The widget of `name` on screen; a page rebuilt a moment ago shows its new widgets once the
// event loop has run, so this waits for it a little.
template <typename W> W *shownIn(QWidget *page, const QString &name)
{
    W *found = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            for (W *widget : page->findChildren<W *>(name)) {
                if (widget->isVisible()) {
                    found = widget;
                    return true;
                }
            }
            return false;
        },
        2000);
    return shown ? found : nullptr;
}

// Chooses the entry of `id` in the drop-down named `name`, as a user does.
bool choose(QWidget *page, const QString &name, const QString &id)
{
    auto *drop = shownIn<widget::SDropDown>(page, name);
    if (!drop)
        return false;
    const QList<widget::SDropDownModel> entries = drop->shownEntries();
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).objectId == id) {
            QComboBox *box = drop->button();
            box->setCurrentIndex(i);
            emit box->activated(i);
            return true;
        }
    }
    return false;
}

bool tap(QWidget *page, const QString &name)
{
    QWidget *target = page->findChild<widget::SButton *>(name)
                          ? static_cast<QWidget *>(shownIn<widget::SButton>(page, name))
                          : shownIn<QPushButton>(page, name);
    if (!target)
        return false;
    QTest::mouseClick(target, Qt::LeftButton);
    return true;
}

bool settled(const TaveloRutinDersHazirlaNotifier &s)
{
    return !s.isLoadingAntrenorler() && !s.isLoadingOdalar() && !s.isLoadingKategoriler() &&
           !s.isLoadingSaatler() && !s.isLoadingHizmetler();
}

QJsonObject firstDay(const standin::Record &weekly)
{
    return weekly.fields.value("rutinDays").toArray().first().toObject();
}

QCoro::Task<> recordClose(QCoro::Task<QVariant> dialog, std::shared_ptr<QVariant> closedWith)
{
    *closedWith = co_await std::move(dialog);
}

} // namespace

class TestRutinForms : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_server;
    TestWindow m_w;

    RutinDersOlustur *creation(TaveloRutinDersHazirlaNotifier::Calls calls = {})
    {
        return m_w.show(new RutinDersOlustur(branches(), std::move(calls)));
    }

    // The branch, the trainer, the title and, for a group class, the capacity, category,
    // service and room of a class in Kadıköy; false when a step does not show.
    bool fillKadikoy(RutinDersOlustur *page, const QString &coachId, bool pt,
                     const QString &capacity)
    {
        TaveloRutinDersHazirlaNotifier &s = page->state();
        if (!choose(page, "subeSecimi", "subeMerkez"))
            return false;
        if (!QTest::qWaitFor([&] { return settled(s) && !s.antrenorler().isEmpty(); }, kLimit))
            return false;
        if (!tap(page, "antrenor_" + coachId) ||
            !QTest::qWaitFor([&] { return settled(s) && !s.saatler().isEmpty(); }, kLimit))
            return false;
        // Typed text outside ASCII cannot go key by key through QTest: set as typed.
        page->titleField()->setText(pt ? QStringLiteral("Gece PT")
                                       : QStringLiteral("Yeni Öğle Grubu"));
        if (pt) {
            if (!tap(page, "bireysel") || !QTest::qWaitFor([&] { return settled(s); }, kLimit))
                return false;
        } else {
            page->capacityField()->clear();
            QTest::keyClicks(page->capacityField(), capacity);
        }
        const QString category = pt ? "katPt" : "katGrup";
        if (!choose(page, "kategoriSecimi", category) ||
            !QTest::qWaitFor([&] { return settled(s) && !s.hizmetler().isEmpty(); }, kLimit))
            return false;
        return choose(page, "hizmetSecimi", pt ? "hzPtSeans" : "hzPilates") &&
               choose(page, "odaSecimi", pt ? "odaPtKdk" : "odaSalonA");
    }

    QList<standin::Record> createdClasses(const QString &title) const
    {
        QList<standin::Record> found;
        standin::ListQuery query;
        query.limit = 1000;
        query.equals = {{"title", title}};
        return m_server->store().list(kDemo, kRutin, query);
    }

    int creations() const { return m_server->requestCount("/rutin/olustur", "POST"); }

private slots:
    void init()
    {
        testsupport::stayClearOfMidnight();
        m_server = std::make_unique<StandinFixture>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
        QVERIFY(m_w.open(*m_server, Staff::admin()));
    }
    void cleanup()
    {
        m_w.close();
        m_server.reset();
    }

    // The walk of a new user: a group class from two free slots, then personal training on a
    // manual Friday from 23:30 for an hour, each in the dialog, which closes with true.
    void createsFromFreeSlotsAndAManualDayPastMidnight()
    {
        auto closed = std::make_shared<QVariant>();
        core::fireAndForget(
            recordClose(openRutinDersOlusturDialog(m_w.window.get(), branches()), closed),
            "open the creation");
        RutinDersOlustur *page = testsupport::waitVisible<RutinDersOlustur>();
        QVERIFY(page);
        QVERIFY(fillKadikoy(page, "antrenorKdk1", false, "6"));
        TaveloRutinDersHazirlaNotifier &s = page->state();
        // Monday 10:00 is taken by the seeded Pilates: a tap chooses nothing.
        QVERIFY(tap(page, "slot_saatCemPzt1"));
        QCOMPARE(s.getSelectedSlotsCount(), 0);
        QVERIFY(tap(page, "slot_saatCemPzt2"));
        QVERIFY(tap(page, "slot_saatCemCar"));
        QCOMPARE(s.getSelectedSlotsCount(), 2);
        QCOMPARE(shownIn<QLabel>(page, "seciliSaatSayisi")->text(), QStringLiteral("2 saat"));
        QVERIFY(testsupport::saveLaidOut(page->window(), "rutin_olustur_dialog_1366x768"));
        const int sent = creations();
        QVERIFY(tap(page, "olustur"));
        QTRY_VERIFY_WITH_TIMEOUT(closed->isValid(), kLimit);
        QCOMPARE(closed->toBool(), true);
        QCOMPARE(creations(), sent + 1);
        QList<standin::Record> made = createdClasses("Yeni Öğle Grubu");
        QCOMPARE(made.size(), 2);
        std::sort(made.begin(), made.end(), [](const auto &a, const auto &b) {
            return firstDay(a).value("dayCode").toInt() < firstDay(b).value("dayCode").toInt();
        });
        QCOMPARE(firstDay(made.first()), (QJsonObject{{"dayCode", 1},
                                                      {"startHour", 11},
                                                      {"startMinute", 0},
                                                      {"endHour", 12},
                                                      {"endMinute", 0}}));
        QCOMPARE(firstDay(made.last()), (QJsonObject{{"dayCode", 3},
                                                     {"startHour", 9},
                                                     {"startMinute", 30},
                                                     {"endHour", 11},
                                                     {"endMinute", 0}}));
        QCOMPARE(made.first().fields.value("userLimit").toInt(), 6);
        QCOMPARE(made.first().fields.value("isPt").toBool(), false);

        // Personal training of Burak Çelik on a manual Friday, 23:30 for 60 minutes.
        auto ptClosed = std::make_shared<QVariant>();
        core::fireAndForget(
            recordClose(openRutinDersOlusturDialog(m_w.window.get(), branches()), ptClosed),
            "open the creation");
        QTRY_VERIFY(testsupport::visible<RutinDersOlustur>());
        RutinDersOlustur *pt = testsupport::visible<RutinDersOlustur>();
        QVERIFY(fillKadikoy(pt, "userCoach1", true, QString()));
        QVERIFY(shownIn<usersearch::UserSelectPopup>(pt, "katilimciPopup"));
        pt->state().setSelectedUser(core::ServerRecord(
            "_User", {{"objectId", "musteri002"}, {"nameSurname", "Emre Şahin"}}));
        QVERIFY(shownIn<QPushButton>(pt, "seciliKatilimci"));
        QVERIFY(tap(pt, "saatlerden_secim"));
        QCOMPARE(pt->state().tabIndex(), 1);
        auto *friday = shownIn<QCheckBox>(pt, "gunSec_5");
        QVERIFY(friday);
        friday->click();
        QVERIFY(pt->state().isManuelDaySelected(5));
        auto *time = shownIn<widget::SDateInput>(pt, "gunSaati_5");
        QVERIFY(time);
        time->openPicker();
        QTRY_VERIFY(time->timeEdit() && time->timeEdit()->isVisible());
        time->timeEdit()->setTime(QTime(23, 30));
        QTest::mouseClick(time->timeConfirmButton(), Qt::LeftButton);
        QTRY_COMPARE(pt->state().getDayTime(5), (Saat{23, 30}));
        QCOMPARE(pt->state().getDaySure(5), std::optional<int>(60));
        QVERIFY(testsupport::saveLaidOut(pt->window(), "rutin_olustur_dialog_manuel_1366x768"));
        QVERIFY(tap(pt, "olustur"));
        QTRY_VERIFY_WITH_TIMEOUT(ptClosed->isValid(), kLimit);
        QCOMPARE(ptClosed->toBool(), true);
        const QList<standin::Record> night = createdClasses("Gece PT");
        QCOMPARE(night.size(), 1);
        QCOMPARE(firstDay(night.first()), (QJsonObject{{"dayCode", 5},
                                                       {"startHour", 23},
                                                       {"startMinute", 30},
                                                       {"endHour", 0},
                                                       {"endMinute", 30}}));
        QCOMPARE(night.first().fields.value("isPt").toBool(), true);
        QCOMPARE(night.first().fields.value("userLimit").toInt(), 1);
        QCOMPARE(night.first()
                     .fields.value("katilimcilar")
                     .toArray()
                     .first()
                     .toObject()
                     .value("userId")
                     .toString(),
                 QStringLiteral("musteri002"));
    }

    // "tumunu_sec" chooses the free slots only; a type change reloads the slots and drops what
    // has been taken meanwhile.
    void onlyFreeSlotsAreChosenAndKept()
    {
        RutinDersOlustur *page = creation();
        QVERIFY(fillKadikoy(page, "antrenorKdk1", false, "8"));
        TaveloRutinDersHazirlaNotifier &s = page->state();
        QVERIFY(tap(page, "tumunuSec_1"));
        QCOMPARE(s.getSelectedCountForDay(1), 1);
        QVERIFY(s.isTimeSlotSelected("saatCemPzt2", 1));
        QVERIFY(!s.isTimeSlotSelected("saatCemPzt1", 1));
        QVERIFY(tap(page, "slot_saatCemCmt"));
        QCOMPARE(s.getSelectedSlotsCount(), 2);
        // Another desk gives Monday 11:00 to a class of the trainer.
        m_server->store().create(kDemo, kRutin,
                                 {{"title", "Başka"},
                                  {"coachId", "antrenorKdk1"},
                                  {"studioId", "odaSalonA"},
                                  {"branch", "subeMerkez"},
                                  {"userLimit", 5},
                                  {"rutinDays", QJsonArray{QJsonObject{{"dayCode", 1},
                                                                       {"startHour", 11},
                                                                       {"startMinute", 0},
                                                                       {"endHour", 12},
                                                                       {"endMinute", 0}}}},
                                  {"katilimcilar", QJsonArray()}});
        QVERIFY(tap(page, "grup"));
        QTRY_VERIFY_WITH_TIMEOUT(settled(s), kLimit);
        QVERIFY(!s.isTimeSlotSelected("saatCemPzt2", 1));
        QVERIFY(s.isTimeSlotSelected("saatCemCmt", 6));
        QCOMPARE(s.getSelectedSlotsCount(), 1);
        QVERIFY(tap(page, "tumunuSec_1"));
        QCOMPARE(s.getSelectedCountForDay(1), 0);
    }

    // A trainer chosen, then another before the first's slots came: only the second's show. A
    // branch whose trainers fail to load offers none, not the earlier branch's.
    void latestLoadWinsAndAFailedLoadEmptiesTheList()
    {
        testsupport::AnswerHold hold;
        TaveloApi api;
        TaveloRutinDersHazirlaNotifier::Calls calls;
        calls.hazirla = [&hold, &api](QString branch, QString coach, bool pt) {
            return hold.pass(api.getRutinDersHazirla(branch, coach, pt));
        };
        RutinDersOlustur *page = creation(calls);
        TaveloRutinDersHazirlaNotifier &s = page->state();
        QVERIFY(choose(page, "subeSecimi", "subeMerkez"));
        QTRY_VERIFY_WITH_TIMEOUT(settled(s) && !s.antrenorler().isEmpty(), kLimit);
        hold.holdNext();
        QVERIFY(tap(page, "antrenor_antrenorKdk1"));
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit);
        QVERIFY(tap(page, "antrenor_userCoach1"));
        QTRY_VERIFY_WITH_TIMEOUT(settled(s) && !s.saatler().isEmpty(), kLimit);
        hold.release();
        QCOMPARE(hold.passed(), 2);
        for (const QJsonObject &slot : s.saatler())
            QVERIFY2(slot["studiotimeid"].toString().startsWith("saatBurak"),
                     qPrintable(slot["studiotimeid"].toString()));
        QVERIFY(shownIn<QPushButton>(page, "slot_saatBurakPzt"));

        standin::Injection failure;
        failure.path = QStringLiteral("/api/100200/tavelo/antrenorler*");
        failure.status = 500;
        failure.times = 1;
        failure.body = {{"success", false}, {"error", "Sunucu hatası"}};
        m_server->server().inject(failure);
        QVERIFY(choose(page, "subeSecimi", "subeAtashr"));
        QTRY_VERIFY_WITH_TIMEOUT(settled(s), kLimit);
        QVERIFY(s.antrenorler().isEmpty());
        QVERIFY(!s.selectedCoachId());
        QVERIFY(!shownIn<QPushButton>(page, "antrenor_userCoach1"));
        QVERIFY2(m_w.lastToast().contains("Sunucu hatası"), qPrintable(m_w.lastToast()));
        QVERIFY(m_w.lastToast().startsWith(core::Lang::txt("antrenorler_yuklenirken_hata")));
    }

    // Capacities the form refuses send nothing; " 12 " goes as 12. A refused creation keeps
    // every value and the choice of slots.
    void capacityRefusalsAndARefusedCreation()
    {
        RutinDersOlustur *page = creation();
        QVERIFY(fillKadikoy(page, "antrenorKdk1", false, "0"));
        QVERIFY(tap(page, "slot_saatCemPzt2"));
        const int sent = creations();
        for (const auto &[typed, key] :
             QList<std::pair<QString, QString>>{{"0", "gecerli_katilimci_limiti_giriniz"},
                                                {"abc", "gecerli_katilimci_limiti_giriniz"},
                                                {"   ", "katilimci_limiti_bos_olamaz"}}) {
            page->capacityField()->setText(typed);
            QCOMPARE(page->create().value_or(QString()), key);
            QCOMPARE(m_w.lastToast(), core::Lang::txt(key));
        }
        QCOMPARE(creations(), sent);

        standin::Injection refusal;
        refusal.path = QStringLiteral("/api/100200/tavelo/rutin/olustur");
        refusal.status = 409;
        refusal.times = 1;
        refusal.body = {{"success", false}, {"error", "Antrenörün başka bir dersi var."}};
        m_server->server().inject(refusal);
        page->capacityField()->setText(" 12 ");
        QVERIFY(!page->create());
        // While it runs the page shows only that it is busy: nothing can be sent twice.
        QVERIFY(page->isCreating());
        QVERIFY(!page->findChild<widget::SButton *>("olustur"));
        QTRY_VERIFY_WITH_TIMEOUT(
            creations() == sent + 1 && !page->isCreating() && !page->state().isLoading(), kLimit);
        QVERIFY2(m_w.lastToast().contains("Antrenörün başka bir dersi var."),
                 qPrintable(m_w.lastToast()));
        QCOMPARE(page->titleField()->text(), QStringLiteral("Yeni Öğle Grubu"));
        QCOMPARE(page->capacityField()->text(), QStringLiteral(" 12 "));
        QCOMPARE(page->state().getSelectedSlotsCount(), 1);
        QVERIFY(createdClasses("Yeni Öğle Grubu").isEmpty());

        QSignalSpy saved(page, &RutinDersOlustur::saved);
        QVERIFY(!page->create());
        QVERIFY(saved.wait(kLimit));
        const QList<standin::Record> made = createdClasses("Yeni Öğle Grubu");
        QCOMPARE(made.size(), 1);
        QCOMPARE(made.first().fields.value("userLimit").toInt(), 12);
        // Outside a dialog the form starts again for the next class: its texts empty, no slot
        // chosen, the branch and the trainer still chosen.
        QTRY_VERIFY(!page->isCreating() && !page->state().isLoading());
        QVERIFY(page->titleField()->text().isEmpty());
        QCOMPARE(page->state().getSelectedSlotsCount(), 0);
        QCOMPARE(page->state().selectedCoachId(),
                 std::optional<QString>(QStringLiteral("antrenorKdk1")));
    }

    // The edit page: an empty capacity of a group class is refused with nothing sent, a paused
    // class saves its state; personal training keeps its one place with no capacity field.
    void editKeepsTheCapacityRules()
    {
        auto *form = m_w.show(new RutinDersDuzenle(QStringLiteral("rutinPilatesPzt")));
        QTRY_VERIFY_WITH_TIMEOUT(!form->isLoading() && form->hasSession(), kLimit);
        QCOMPARE(form->titleField()->text(), QStringLiteral("Pazartesi Pilatesi"));
        QCOMPARE(form->capacityField()->text(), QStringLiteral("10"));
        QCOMPARE(form->selectedService().value_or(core::ServerRecord()).objectId(),
                 QStringLiteral("hzPilates"));
        auto *active = shownIn<QCheckBox>(form, "ders_durumu");
        QVERIFY(active && active->isChecked());
        m_w.render(QStringLiteral("rutin_duzenle_1366x768"));
        const int sent = m_server->requestCount("/rutin/guncelle/rutinPilatesPzt", "PATCH");
        for (const QString &typed : {QString(), QStringLiteral("abc"), QStringLiteral("0")}) {
            form->capacityField()->setText(typed);
            QCOMPARE(form->save().value_or(QString()), QStringLiteral("kontenjan_gecersiz"));
        }
        QCOMPARE(m_server->requestCount("/rutin/guncelle/rutinPilatesPzt", "PATCH"), sent);
        form->capacityField()->setText(QStringLiteral(" 12 "));
        active->click();
        QSignalSpy saved(form, &RutinDersDuzenle::saved);
        QVERIFY(!form->save());
        QVERIFY(saved.wait(kLimit));
        const auto stored = [this](const char *id, const char *key) {
            return m_server->store()
                .get(kDemo, kRutin, QString::fromLatin1(id))
                ->fields.value(QLatin1String(key));
        };
        QCOMPARE(stored("rutinPilatesPzt", "userLimit").toInt(), 12);
        QCOMPARE(stored("rutinPilatesPzt", "onPause").toBool(), true);

        auto *pt = m_w.show(new RutinDersDuzenle(QStringLiteral("rutinPtSali")));
        QTRY_VERIFY_WITH_TIMEOUT(!pt->isLoading() && pt->hasSession(), kLimit);
        QVERIFY(!pt->capacityField()->isVisibleTo(pt));
        QSignalSpy ptSaved(pt, &RutinDersDuzenle::saved);
        QVERIFY(!pt->save());
        QVERIFY(ptSaved.wait(kLimit));
        QCOMPARE(stored("rutinPtSali", "userLimit").toInt(), 1);

        // A failed preparation shows the failure with its retry, not an empty form.
        standin::Injection failure;
        failure.path = QStringLiteral("/api/100200/tavelo/rutin/duzenle-hazirla/*");
        failure.status = 500;
        failure.times = 1;
        m_server->server().inject(failure);
        auto *failed = m_w.show(new RutinDersDuzenle(QStringLiteral("rutinPtSali")));
        QTRY_VERIFY_WITH_TIMEOUT(!failed->isLoading(), kLimit);
        QVERIFY(failed->findChild<shell::ApiErrorWidget *>(QStringLiteral("prepareFailure")));
        failed->prepare();
        QTRY_VERIFY_WITH_TIMEOUT(failed->hasSession(), kLimit);
    }

    void screens_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::newRow("tr 1366x768") << "tr" << QSize(1366, 768);
        QTest::newRow("tr 700x900") << "tr" << QSize(700, 900);
        QTest::newRow("ar 1366x768") << "ar" << QSize(1366, 768);
    }
    // The page with a trainer's week in slot mode and with two manual days, in each language
    // and width: the slot cards read their times left to right, the columns scroll sideways.
    void screens()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        testsupport::LanguageScope scope(language);
        m_w.window->resize(size);
        RutinDersOlustur *page = creation();
        QVERIFY(fillKadikoy(page, "antrenorKdk1", false, "8"));
        QVERIFY(tap(page, "slot_saatCemPzt2"));
        QVERIFY(tap(page, "slot_saatCemCar"));
        // The screen shows the slots: the page scrolled to its end, as the user does to choose.
        auto *scroll = shownIn<QScrollArea>(page, "rutinOlusturScroll");
        QVERIFY(scroll);
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        const QString name = QStringLiteral("rutin_olustur_%1_%2x%3")
                                 .arg(language)
                                 .arg(size.width())
                                 .arg(size.height());
        m_w.render(name);
        // A column takes its share of the window.
        auto *column = shownIn<QFrame>(page, "slotGun_1");
        QVERIFY(column);
        QCOMPARE(column->width(), RutinDersOlustur::dayColumnWidth(page->window()->width()));
        QVERIFY(tap(page, "saatlerden_secim"));
        shownIn<QCheckBox>(page, "gunSec_1")->click();
        shownIn<QCheckBox>(page, "gunSec_6")->click();
        m_w.render(name + QStringLiteral("_manuel"));
        QCOMPARE(page->state().manuelDays(), (QList<int>{1, 6}));
    }
};

QTEST_MAIN(TestRutinForms)
#include "tst_rutin_forms.moc"
