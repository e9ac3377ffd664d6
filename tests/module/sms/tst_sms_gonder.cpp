// Sending SMS: the bulk page (the preparation body with hidden panels sent as not chosen and
// kept for when they show again, the branch ticks, the recipients dialog with its tiles and
// removals, the send, the refusals, a send whose answer was lost) and the single SMS of a
// member's profile (templates, the opt-out line, the number check, the credit, the send), both
// against the stand-in's simulated provider; and the counter panel they share.
#include "core/app_context.h"
#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "core/text/sms_text.h"
#include "module/notification/public/recipient_list.h"
#include "module/sms/api/sv_sms_api.h"
#include "module/sms/notifier/sv_bireysel_sms_notifier.h"
#include "module/sms/sms_module.h"
#include "module/sms/view/pages/sv_toplu_sms.h"
#include "module/sms/view/profile/sv_bireysel_sms.h"
#include "module/sms/view/sms_counter_panel.h"
#include "page/framed_dialog.h"
#include "standin/record_store.h"
#include "support/answer_dropping_proxy.h"
#include "support/client_wire_test.h"
#include "support/language_scope.h"
#include "support/log_capture.h"
#include "support/recording_routes.h"
#include "support/render.h"
#include "support/standin_client.h"
#include "support/test_app.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/shrink_label.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using core::Lang;
using core::ServerRecord;
using core::SmsText;
using sms::SvBireyselSms;
using sms::SvBireyselSmsNotifier;
using sms::SvTopluSms;
using sms::TopluSmsSecim;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

Q_DECLARE_METATYPE(TopluSmsSecim)

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
constexpr int kWait = 10000;
const QString kPilot = QStringLiteral("meslekSmsPilot");

ServerRecord record(const QString &id, const QString &labelKey, const QString &label)
{
    return ServerRecord(QStringLiteral("X"), {{QStringLiteral("objectId"), id}, {labelKey, label}});
}

QStringList toastTexts()
{
    QWidget *context = core::AppContext::instance().mainContext;
    return context ? testsupport::toastTexts(context) : QStringList();
}

//! The body the preparation sends for `secim`, as a plain object.
QJsonObject bodyOf(const TopluSmsSecim &secim, const QString &message = {})
{
    return sms::SvSmsApi::gonderimHazirlaBody(sms::gonderimFiltresi(secim, message)).toObject();
}

QStringList idsOf(const QJsonValue &array)
{
    QStringList ids;
    for (const QJsonValue &value : array.toArray())
        ids.append(value.toString());
    return ids;
}

//! The members of the pilot profession the bulk runs send to: four with numbers (the third
//! blacklisted) and one without.
struct Pilot
{
    const char *id;
    const char *name;
    const char *gsmNo;
};
const Pilot kPilots[] = {
    {"smsPilot1", "Ayla Pilot", "+90 532 100 00 01"},
    {"smsPilot2", "Bora Pilot", "05321000002"},
    {"smsPilot3", "Cem Pilot", "5321000003"},
    {"smsPilot4", "Dila Pilot", "+90 (532) 100-00-04"},
    {"smsPilot5", "Ece Pilot", ""},
};
//! The normal forms the stand-in writes to its outbox.
QString normal(int index)
{
    return QStringLiteral("532100000%1").arg(index);
}

} // namespace

class TestSmsGonder : public testsupport::ClientWireTest
{
    Q_OBJECT

    TestApp m_app;
    std::unique_ptr<QWidget> m_window;
    QPointer<SvTopluSms> m_page;
    qsizetype m_seededLogRows = 0;

    StandinFixture &standin() { return m_app->standin(); }
    standin::RecordStore &store() { return standin().store(); }

    //! The simulated provider: its credit, and whether it refuses the next send.
    void provider(const QJsonObject &fields)
    {
        testsupport::StandinClient control;
        QJsonObject body = fields;
        body.insert(QStringLiteral("accountNo"), kDemo);
        const auto reply =
            control.postNow(standin().controlUrl(QStringLiteral("sms-provider")), body);
        QVERIFY2(reply.status == 200, reply.body.constData());
    }
    qint64 credit()
    {
        const auto row = store().get(kDemo, QStringLiteral("SmsSaglayici"), QStringLiteral("club"));
        return row ? row->fields.value(QStringLiteral("kredi")).toInteger() : 0;
    }
    void settings(const QJsonObject &fields)
    {
        if (store().get(kDemo, QStringLiteral("SmsAyar"), QStringLiteral("club")))
            store().update(kDemo, QStringLiteral("SmsAyar"), QStringLiteral("club"), fields);
        else
            store().create(kDemo, QStringLiteral("SmsAyar"), fields, QStringLiteral("club"));
    }
    QStringList outbox()
    {
        QStringList numbers;
        standin::ListQuery all;
        all.limit = 1000;
        for (const auto &row : store().list(kDemo, QStringLiteral("SmsOutbox"), all))
            numbers.append(row.fields.value(QStringLiteral("gsmNo")).toString());
        numbers.sort();
        return numbers;
    }
    //! The log rows written since the case started (the seed holds months of them).
    qsizetype logRows()
    {
        standin::ListQuery all;
        all.limit = 100000;
        return store().list(kDemo, QStringLiteral("SmsLog"), all).size() - m_seededLogRows;
    }

    //! The service on with its opt-out values, 1,000 credits, the pilot profession and its
    //! members, the third one's number blacklisted.
    void seed()
    {
        settings({{QStringLiteral("status"), true},
                  {QStringLiteral("baslik"), QStringLiteral("STRAVON")},
                  {QStringLiteral("redSmsKod"), QStringLiteral("RET")},
                  {QStringLiteral("redSmsNumara"), QStringLiteral("4609")}});
        provider({{QStringLiteral("credit"), 1000}});
        store().create(kDemo, QStringLiteral("Meslek"),
                       {{QStringLiteral("name"), QStringLiteral("Pilot")}}, kPilot);
        for (const Pilot &pilot : kPilots) {
            QJsonObject fields{{QStringLiteral("nameSurname"), QString::fromUtf8(pilot.name)},
                               {QStringLiteral("tip"), QStringLiteral("musteri")},
                               {QStringLiteral("isStaff"), false},
                               {QStringLiteral("branchId"), QStringLiteral("subeMerkez")},
                               {QStringLiteral("meslek"), kPilot}};
            if (*pilot.gsmNo)
                fields.insert(QStringLiteral("gsmNo"), QString::fromUtf8(pilot.gsmNo));
            store().create(kDemo, QStringLiteral("_User"), fields, QString::fromUtf8(pilot.id));
        }
        store().create(kDemo, QStringLiteral("SmsKaraListe"),
                       {{QStringLiteral("gsmNo"), normal(3)}});
        m_seededLogRows = 0;
        m_seededLogRows = logRows();
    }

    //! A shown window holding `page`, the toasts' context.
    template <typename Page> Page *show(Page *page, QSize size = {1100, 800})
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        page->setParent(m_window.get());
        layout->addWidget(page);
        m_window->show();
        core::AppContext::instance().mainContext = m_window.get();
        return page;
    }

    //! The bulk page over `branches`; without them as the module's named page "sv_toplu_sms"
    //! opens it (over the window's branch list).
    SvTopluSms *openBulk(QList<ServerRecord> branches = {})
    {
        QWidget *page = nullptr;
        if (branches.isEmpty()) {
            const sms::SmsModule module;
            for (const auto &route : module.namedRouterList()) {
                if (route.name == QStringLiteral("sv_toplu_sms") && !route.isHide())
                    page = route.builder(nullptr);
            }
        } else {
            page = new SvTopluSms(std::move(branches));
        }
        m_page = qobject_cast<SvTopluSms *>(page);
        [&] { QVERIFY(m_page); }();
        if (!m_page)
            return nullptr;
        show(m_page.data());
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!m_page->isLoading(), kWait); }();
        return m_page;
    }

    //! The shown widget of that name: a rebuild leaves the replaced panels hidden until they
    //! are deleted on the next turn of the event loop.
    template <typename T = QWidget> T *shown(const QString &name) const
    {
        for (T *widget : m_window->findChildren<T *>(name)) {
            if (widget->isVisibleTo(m_window.get()))
                return widget;
        }
        return nullptr;
    }
    widget::SCheckbox *box(const QString &name) const { return shown<widget::SCheckbox>(name); }
    void click(const QString &name)
    {
        widget::SCheckbox *found = box(name);
        QVERIFY2(found, qPrintable(name));
        found->box()->click();
    }

    core::FramedDialog *openRecipients()
    {
        QWidget *button = m_page->findChild<QWidget *>(QStringLiteral("topluSmsHazirla"));
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        return settledDialog();
    }
    core::FramedDialog *settledDialog()
    {
        core::FramedDialog *dialog = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                dialog = m_window->findChild<core::FramedDialog *>();
                return dialog && dialog->isVisible() && !dialog->isLoading();
            },
            kWait);
        return dialog && !dialog->isLoading() ? dialog : nullptr;
    }
    //! The texts of the last confirmation answered.
    QStringList m_asked;
    void confirm()
    {
        widget::ConfirmDialog *confirm = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((confirm = m_window->findChild<widget::ConfirmDialog *>()) &&
                                     confirm->isVisible(),
                                 kWait);
        m_asked.clear();
        for (const QLabel *label : confirm->card()->findChildren<QLabel *>())
            m_asked.append(label->text());
        confirm->confirmButton()->click();
    }
    static QString tile(core::FramedDialog *dialog, const char *name)
    {
        auto *figure = dialog->findChild<QLabel *>(QLatin1String(name) + QStringLiteral("Deger"));
        return figure ? figure->text() : QStringLiteral("<none>");
    }
    static void removeRow(QListView *list, int row)
    {
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          notification::AliciDelegate::crossRect(option).center());
    }
    void pressSend(core::FramedDialog *dialog)
    {
        auto *send = dialog->findChild<QWidget *>(QStringLiteral("topluSmsGonder"));
        QVERIFY(send);
        QTest::mouseClick(send, Qt::LeftButton);
        confirm();
    }

    //! The page with the pilot profession chosen and `message` written.
    SvTopluSms *pilotPage(const QString &message)
    {
        openBulk();
        for (const ServerRecord &meslek : m_page->meslekler()) {
            if (meslek.objectId() == kPilot)
                m_page->setMeslek(meslek);
        }
        m_page->messageController()->setText(message);
        return m_page;
    }

private slots:
    void init()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        seed();
    }
    void cleanup()
    {
        stopRecording();
        m_window.reset();
        m_app.reset();
    }

    // ---- the bulk page

    // The fourteen keys in their order, and what each state of the filters sends: a panel the
    // page does not show sends what it holds as not chosen.
    void bulkBody_data()
    {
        QTest::addColumn<TopluSmsSecim>("secim");
        QTest::addColumn<QJsonObject>("expected");

        const QJsonObject unset{{"gender", QJsonValue()},       {"sadecePotansiyel", false},
                                {"subeFiltre", false},          {"paketFiltre", false},
                                {"message", "Merhaba"},         {"meslek", QJsonValue()},
                                {"musteriGrubu", QJsonValue()}, {"paketDurum", QJsonValue()},
                                {"branchList", QJsonArray()},   {"paketIdList", QJsonArray()},
                                {"azalanFiltre", false},        {"bitenGunFiltre", false},
                                {"azalanGunSure", ""},          {"bitenGunSure", ""}};
        const auto with = [&unset](std::initializer_list<std::pair<QString, QJsonValue>> changes) {
            QJsonObject body = unset;
            for (const auto &[key, value] : changes)
                body.insert(key, value);
            return body;
        };
        QTest::newRow("nothing chosen") << TopluSmsSecim{} << unset;

        TopluSmsSecim active;
        active.gender = QStringLiteral("erkek");
        active.meslek = record("m1", "name", "Öğretmen");
        active.musteriGrubu = record("g1", "name", "Öğrenci");
        active.paketFiltre = true;
        active.paketler = {record("p2", "name", "Yıllık"), record("p1", "name", "Aylık")};
        active.paketDurum = QStringLiteral("aktif");
        active.azalanFiltre = true;
        active.azalanGunSure = QStringLiteral(" 7 ");
        active.bitenGunFiltre = true; // its box shows only under "pasif"
        active.bitenGunSure = QStringLiteral("3");
        const QJsonObject activeBody = with({{"gender", "erkek"},
                                             {"paketFiltre", true},
                                             {"meslek", "m1"},
                                             {"musteriGrubu", "g1"},
                                             {"paketDurum", "aktif"},
                                             {"paketIdList", QJsonArray{"p2", "p1"}},
                                             {"azalanFiltre", true},
                                             {"azalanGunSure", "7"}});
        QTest::newRow("active, ending within 7 days") << active << activeBody;

        TopluSmsSecim leads = active;
        leads.sadecePotansiyel = true;
        QTest::newRow("leads only: profession, group, packages and status not chosen")
            << leads << with({{"gender", "erkek"}, {"sadecePotansiyel", true}});

        TopluSmsSecim passive = active;
        passive.paketDurum = QStringLiteral("pasif");
        QTest::newRow("passive: the ended filter, not the ending one")
            << passive
            << with({{"gender", "erkek"},
                     {"paketFiltre", true},
                     {"meslek", "m1"},
                     {"musteriGrubu", "g1"},
                     {"paketDurum", "pasif"},
                     {"paketIdList", QJsonArray{"p2", "p1"}},
                     {"bitenGunFiltre", true},
                     {"bitenGunSure", "3"}});

        TopluSmsSecim noStatus = active;
        noStatus.paketDurum.reset();
        noStatus.paketFiltre = false;
        QTest::newRow("no status and the package filter off: neither limit nor packages")
            << noStatus << with({{"gender", "erkek"}, {"meslek", "m1"}, {"musteriGrubu", "g1"}});

        TopluSmsSecim branchesOff;
        branchesOff.subeler = {record("A", "branchName", "A")};
        QTest::newRow("branch filter off: ticked branches stay home") << branchesOff << unset;
        TopluSmsSecim cleared;
        cleared.subeFiltre = true;
        QTest::newRow("branch filter on, none ticked")
            << cleared << with({{"subeFiltre", true}, {"branchList", QJsonArray()}});
    }
    void bulkBody()
    {
        QFETCH(TopluSmsSecim, secim);
        QFETCH(QJsonObject, expected);
        const core::OrderedJsonObject body = sms::SvSmsApi::gonderimHazirlaBody(
            sms::gonderimFiltresi(secim, QStringLiteral(" Merhaba\n")));
        QCOMPARE(body.keys(),
                 (QStringList{"gender", "sadecePotansiyel", "subeFiltre", "paketFiltre", "message",
                              "meslek", "musteriGrubu", "paketDurum", "branchList", "paketIdList",
                              "azalanFiltre", "bitenGunFiltre", "azalanGunSure", "bitenGunSure"}));
        QCOMPARE(body.toObject(), expected);
    }

    // The branch grid: A, B and C ticked, B unticked: A and C in that order; "hepsini_sec" then
    // one unticked; "temizle" keeps the filter on with nothing chosen. The filter's box hides
    // the grid without forgetting the ticks.
    void branchTicks()
    {
        openBulk({record("A", "branchName", "Şube A"), record("B", "branchName", "Şube B"),
                  record("C", "branchName", "Şube C")});
        QVERIFY(!box(QStringLiteral("sube_A")));
        click(QStringLiteral("sube_filtresi"));
        for (const char *name : {"sube_A", "sube_B", "sube_C", "sube_B"})
            click(QLatin1String(name));
        QCOMPARE(idsOf(bodyOf(m_page->secim()).value("branchList")), (QStringList{"A", "C"}));
        QVERIFY(!box(QStringLiteral("sube_B"))->value());

        click(QStringLiteral("sube_filtresi"));
        QCOMPARE(idsOf(bodyOf(m_page->secim()).value("branchList")), QStringList());
        click(QStringLiteral("sube_filtresi"));
        QVERIFY(box(QStringLiteral("sube_C"))->value());

        shown<QAbstractButton>(QStringLiteral("sube_hepsi"))->click();
        click(QStringLiteral("sube_A"));
        QCOMPARE(idsOf(bodyOf(m_page->secim()).value("branchList")), (QStringList{"B", "C"}));
        shown<QAbstractButton>(QStringLiteral("sube_temizle"))->click();
        const QJsonObject body = bodyOf(m_page->secim());
        QCOMPARE(body.value("subeFiltre"), QJsonValue(true));
        QCOMPARE(body.value("branchList"), QJsonValue(QJsonArray()));
    }

    // Which panels show: under "sadece_potansiyeller" the profession, group, package and status
    // panels go while gender and branches stay; the profession chosen before is not sent, and
    // shows chosen again when the panel returns. The ending filter's days follow the status the
    // same way.
    void hiddenPanelsAreNotSentAndKept()
    {
        openBulk();
        const ServerRecord pilot = [&] {
            for (const ServerRecord &meslek : m_page->meslekler()) {
                if (meslek.objectId() == kPilot)
                    return meslek;
            }
            return ServerRecord();
        }();
        QCOMPARE(pilot.objectId(), kPilot);
        m_page->setMeslek(pilot);
        click(QStringLiteral("durum_aktifler"));
        click(QStringLiteral("azalan_filtresi"));
        auto *days = shown<widget::STextInput>(QStringLiteral("azalanGunSure"));
        QVERIFY(days && days->lineEdit());
        QTest::keyClicks(days->lineEdit(), QStringLiteral("10"));
        QCOMPARE(bodyOf(m_page->secim()).value("azalanGunSure"), QJsonValue("10"));

        click(QStringLiteral("sadece_potansiyeller"));
        for (const char *hidden : {"bolumMeslek", "bolumGrup", "bolumPaket", "bolumAbonelik"})
            QVERIFY2(!shown(QLatin1String(hidden)), hidden);
        for (const char *kept : {"bolumCinsiyet", "bolumSube", "bolumSmsIcerigi"})
            QVERIFY2(shown(QLatin1String(kept)), kept);
        QJsonObject body = bodyOf(m_page->secim());
        QCOMPARE(body.value("meslek"), QJsonValue(QJsonValue::Null));
        QCOMPARE(body.value("paketDurum"), QJsonValue(QJsonValue::Null));
        QCOMPARE(body.value("azalanFiltre"), QJsonValue(false));
        QCOMPARE(body.value("azalanGunSure"), QJsonValue(""));

        // The stand-in gets the same: the pilot members (not prospects) are not among those
        // prepared for leads only.
        m_page->messageController()->setText(QStringLiteral("Kampanya"));
        core::FramedDialog *dialog = openRecipients();
        QVERIFY(dialog);
        auto *list = dialog->findChild<QListView *>(QStringLiteral("topluSmsAlicilar"));
        QVERIFY(list && list->model()->rowCount() > 0);
        for (int row = 0; row < list->model()->rowCount(); ++row)
            QVERIFY(!list->model()->index(row, 0).data().toString().endsWith(u"Pilot"));
        dialog->reject();

        click(QStringLiteral("sadece_potansiyeller"));
        QVERIFY(shown(QStringLiteral("bolumMeslek")));
        QCOMPARE(m_page->secim().meslek->objectId(), kPilot);
        QVERIFY(box(QStringLiteral("azalan_filtresi"))->value());
        QCOMPARE(shown<widget::STextInput>(QStringLiteral("azalanGunSure"))->text(),
                 QStringLiteral("10"));
        click(QStringLiteral("durum_pasifler"));
        body = bodyOf(m_page->secim());
        QCOMPARE(body.value("azalanFiltre"), QJsonValue(false));
        QCOMPARE(body.value("azalanGunSure"), QJsonValue(""));
        QCOMPARE(body.value("meslek"), QJsonValue(kPilot));
    }

    // A new operator's bulk send: the pilot members with the message, one removed in the
    // dialog; the outbox holds the rest but the blacklisted one, the credit goes down by the
    // SMS of those delivered, one log row; the page keeps its filters and message. Nothing of a
    // number reaches the log.
    void bulkSendEndToEnd()
    {
        testsupport::LogCapture log;
        const QString message = QStringLiteral("Yarın kulüp 10:00'da açılır.");
        pilotPage(message + u' ');
        QCOMPARE(m_page->counterPanel()->optOutButton()->isVisibleTo(m_window.get()), true);
        core::FramedDialog *dialog = openRecipients();
        QVERIFY(dialog);
        auto *list = dialog->findChild<QListView *>(QStringLiteral("topluSmsAlicilar"));
        QVERIFY(list);
        QCOMPARE(list->model()->rowCount(), 5);
        const int perMessage = SmsText::measure(message).smsCount;
        QCOMPARE(tile(dialog, "smsHakki"), QStringLiteral("1000"));
        QCOMPARE(tile(dialog, "mesajBoyutu"), QString::number(perMessage));
        // The member without a number is listed and left out.
        QCOMPARE(tile(dialog, "aliciSayisi"), QStringLiteral("4"));
        QCOMPARE(tile(dialog, "kullanilacakSms"), QString::number(4 * perMessage));
        for (const char *caption :
             {"sms_hakki", "mesaj_boyutu", "kullanilacak_sms", "alici_sayisi"}) {
            const QString text = Lang::txt(QLatin1String(caption));
            const auto labels = dialog->findChildren<QLabel *>();
            QVERIFY2(std::any_of(labels.cbegin(), labels.cend(),
                                 [&text](const QLabel *label) { return label->text() == text; }),
                     caption);
        }

        int dila = -1;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            if (list->model()->index(row, 0).data().toString() == QStringLiteral("Dila Pilot"))
                dila = row;
        }
        QVERIFY(dila >= 0);
        removeRow(list, dila);
        QCOMPARE(list->model()->rowCount(), 4);
        QCOMPARE(tile(dialog, "aliciSayisi"), QStringLiteral("3"));
        QCOMPARE(tile(dialog, "kullanilacakSms"), QString::number(3 * perMessage));
        QCOMPARE(tile(dialog, "smsHakki"), QStringLiteral("1000"));

        pressSend(dialog);
        // The question says what the send takes, as the tiles word it, after the removal.
        QVERIFY2(m_asked.contains(Lang::txt(QStringLiteral("toplu_sms_gonderilsin_mi"))),
                 qPrintable(m_asked.join(u'|')));
        QVERIFY2(
            m_asked.contains(Lang::txt(QStringLiteral("alici_sayisi")) + QStringLiteral(": 3\n") +
                             Lang::txt(QStringLiteral("kullanilacak_sms")) + QStringLiteral(": ") +
                             QString::number(3 * perMessage) + u'\n' +
                             Lang::txt(QStringLiteral("sms_hakki")) + QStringLiteral(": 1000")),
            qPrintable(m_asked.join(u'|')));
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->findChild<core::FramedDialog *>(), kWait);
        QCOMPARE(outbox(), (QStringList{normal(1), normal(2)}));
        QCOMPARE(credit(), 1000 - 2 * perMessage);
        QCOMPARE(logRows(), 1);
        // As the server counted: two sent, the blacklisted third skipped and said so.
        QVERIFY2(toastTexts().contains(sms::smsGonderimTamamlandiText(
                     sms::SmsGonderimSonucu{.gonderilen = 2, .karaListede = 1})),
                 qPrintable(toastTexts().join(u'|')));
        QCOMPARE(m_page->messageController()->text(), message + u' ');
        QCOMPARE(m_page->secim().meslek->objectId(), kPilot);
        for (int i = 1; i <= 4; ++i)
            QVERIFY2(!log.contains(normal(i).right(7)), qPrintable(log.lines().join(u'\n')));
    }

    // What the server refuses, nothing sent: too little credit (the dialog stays with its
    // recipients and "gonder"), the service off and an empty message (the preparation's
    // message in the dialog, no "gonder").
    void bulkRefusals()
    {
        provider({{QStringLiteral("credit"), 2}});
        pilotPage(QStringLiteral("Kampanya"));
        core::FramedDialog *dialog = openRecipients();
        QVERIFY(dialog);
        QCOMPARE(tile(dialog, "smsHakki"), QStringLiteral("2"));
        pressSend(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(
            toastTexts().contains(QStringLiteral("SMS krediniz yetersiz: 3 SMS gerekiyor, 2 SMS "
                                                 "krediniz var.")),
            kWait);
        QTRY_VERIFY(dialog->findChild<QWidget *>(QStringLiteral("topluSmsGonder")));
        QCOMPARE(
            dialog->findChild<QListView *>(QStringLiteral("topluSmsAlicilar"))->model()->rowCount(),
            5);
        dialog->reject();
        QVERIFY(outbox().isEmpty());
        QCOMPARE(credit(), 2);

        settings({{QStringLiteral("status"), false}});
        dialog = openRecipients();
        QVERIFY(dialog);
        auto *error = dialog->findChild<QLabel *>(QStringLiteral("topluSmsHata"));
        QVERIFY(error);
        QCOMPARE(error->text(), QStringLiteral("SMS servisi kapalı; ayarlardan etkinleştirin."));
        QVERIFY(!dialog->findChild<QWidget *>(QStringLiteral("topluSmsGonder")));
        dialog->reject();

        settings({{QStringLiteral("status"), true}});
        m_page->messageController()->setText(QStringLiteral("  \n "));
        dialog = openRecipients();
        QVERIFY(dialog);
        error = dialog->findChild<QLabel *>(QStringLiteral("topluSmsHata"));
        QVERIFY(error);
        QCOMPARE(error->text(), QStringLiteral("Mesaj boş olamaz."));
        QVERIFY(!dialog->findChild<QWidget *>(QStringLiteral("topluSmsGonder")));
        dialog->reject();
        QVERIFY(outbox().isEmpty());
        QCOMPARE(logRows(), 0);
    }

    // The provider's answer is lost on its way back: the client shows a failure and offers
    // "gonder" again; pressed again, the same prepared send carries its key and the server
    // answers the first send: the members get one SMS each, the credit goes once.
    void bulkAnswerLostSendsOnce()
    {
        pilotPage(QStringLiteral("Kampanya"));
        testsupport::AnswerDroppingProxy proxy(standin().port());
        QVERIFY(proxy.listen());
        core::AppContext::instance().primaryApiUrl = proxy.apiUrl();
        core::FramedDialog *dialog = openRecipients();
        QVERIFY(dialog);
        proxy.dropAnswers = 1;
        pressSend(dialog);
        QTRY_COMPARE_WITH_TIMEOUT(proxy.dropped, 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->findChild<QWidget *>(QStringLiteral("topluSmsGonder")),
                                 kWait);
        QCOMPARE(outbox().size(), 3); // sent, though the client does not know it
        QVERIFY(dialog->isVisible());

        pressSend(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->findChild<core::FramedDialog *>(), kWait);
        QCOMPARE(standin().requestCount(QStringLiteral("toplu-sms-gonder"), "POST"), 2);
        QCOMPARE(outbox(), (QStringList{normal(1), normal(2), normal(4)}));
        QCOMPARE(credit(), 1000 - 3);
        QCOMPARE(logRows(), 1);
        // Four numbers went to the provider; it skipped the blacklisted one, and the answer of
        // the repeat is the first send's: three sent.
        QVERIFY2(toastTexts().contains(sms::smsGonderimTamamlandiText(
                     sms::SmsGonderimSonucu{.gonderilen = 3, .karaListede = 1})),
                 qPrintable(toastTexts().join(u'|')));

        // Another preparation is another send, with its own key.
        dialog = openRecipients();
        QVERIFY(dialog);
        pressSend(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->findChild<core::FramedDialog *>(), kWait);
        QCOMPARE(outbox().size(), 6);
    }

    // A user holding only "sms-topluSms" (in the pilots' branch: the recipients are the
    // caller's branches' members) prepares and sends in bulk; the single send of the profile is
    // not theirs.
    void onlyBulkPermission()
    {
        store().update(kDemo, QStringLiteral("_User"), StandinFixture::kStaffUserId,
                       {{QStringLiteral("authorities"),
                         QJsonObject{{QStringLiteral("sms-topluSms"), true},
                                     {QStringLiteral("branch-ac-subeMerkez"), true}}}});
        m_app->signIn(Staff().grant(QStringLiteral("sms-topluSms")),
                      {.userId = StandinFixture::kStaffUserId});
        pilotPage(QStringLiteral("Kampanya"));
        QVERIFY(!m_page->meslekler().isEmpty());
        core::FramedDialog *dialog = openRecipients();
        QVERIFY(dialog);
        pressSend(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->findChild<core::FramedDialog *>(), kWait);
        QCOMPARE(outbox().size(), 3);

        sms::SvSmsApi api;
        const core::CallOutcome single = QCoro::waitFor(core::awaitCall(nullptr, [&api] {
            return api.bireyselSmsGonder(QStringLiteral("Merhaba"), QStringLiteral("smsPilot1"),
                                         core::ApiRequest::newIdempotencyKey());
        }));
        QVERIFY(!single.ok());
        QCOMPARE(outbox().size(), 3);
    }

    // ---- the counter panel

    // What the panel shows for a message: the counter only for a non-empty text, orange with
    // the note and the conversion button for a Turkish one, the warning at six SMS.
    void counterPanel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("counter");
        QTest::addColumn<int>("chars");
        QTest::addColumn<int>("smsCount");
        QTest::addColumn<bool>("turkish");

        QTest::newRow("empty") << QString() << false << 0 << 1 << false;
        QTest::newRow("one space") << QStringLiteral(" ") << true << 6 << 1 << false;
        QTest::newRow("155 Latin") << QString(155, u'a') << true << 160 << 1 << false;
        QTest::newRow("156 Latin") << QString(156, u'a') << true << 161 << 2 << false;
        QTest::newRow("ç") << QStringLiteral("ç") << true << 7 << 1 << true;
        QTest::newRow("Ç") << QStringLiteral("Ç") << true << 6 << 1 << true;
        QTest::newRow("150 Latin and ş") << QString(150, u'a') + u'ş' << true << 157 << 2 << true;
        QTest::newRow("1000 Latin") << QString(1000, u'a') << true << 1005 << 6 << false;
        QTest::newRow("emoji") << QStringLiteral("a\U0001F600") << true << 8 << 1 << false;
    }
    void counterPanel()
    {
        QFETCH(QString, text);
        QFETCH(bool, counter);
        QFETCH(int, chars);
        QFETCH(int, smsCount);
        QFETCH(bool, turkish);
        widget::TextController message;
        sms::SmsCounterPanel *panel = show(new sms::SmsCounterPanel(&message), {700, 600});
        message.setText(text);
        QCOMPARE(panel->measure(), (core::SmsMeasure{chars, smsCount, turkish}));
        QCOMPARE(panel->counter()->isVisibleTo(m_window.get()), counter);
        QCOMPARE(panel->convertButton()->isVisibleTo(m_window.get()), counter && turkish);
        const auto label = [panel](const char *name) {
            return panel->findChild<QLabel *>(QLatin1String(name))->text();
        };
        const auto visible = [&](const char *name) {
            return panel->findChild<QWidget *>(QLatin1String(name))->isVisibleTo(m_window.get());
        };
        QVERIFY(visible("smsBilgi"));
        if (!counter)
            return;
        QCOMPARE(label("smsSayacKarakter"), QStringLiteral("Toplam Karakter: %1").arg(chars));
        QCOMPARE(label("smsSayacBoyut"), QStringLiteral("SMS Boyutu: %1").arg(smsCount));
        QCOMPARE(label("smsSayacDil"),
                 turkish ? QStringLiteral("TÜRKÇE") : QStringLiteral("İNGİLİZCE"));
        QCOMPARE(label("smsSayacIpucu"), turkish ? QStringLiteral("(155/137 karakter/SMS)")
                                                 : QStringLiteral("(160/153 karakter/SMS)"));
        QCOMPARE(visible("smsSayacUyari"), smsCount == 6);
        QCOMPARE(visible("smsSayacNot"), turkish);
    }

    // The conversion: Çay{1} and a line break become Cay(1)?, the cursor at the end, the toast,
    // and the panel green with the button gone. The opt-out button shows only with both values
    // and appends its sentence at each press.
    void counterPanelConversionAndOptOut()
    {
        widget::TextController message;
        sms::SmsCounterPanel *panel = show(new sms::SmsCounterPanel(&message), {700, 600});
        message.setText(QStringLiteral("Çay{1}\n"));
        QVERIFY(panel->convertButton()->isVisibleTo(m_window.get()));
        panel->convertButton()->click();
        QCOMPARE(message.text(), QStringLiteral("Cay(1)?"));
        QCOMPARE(panel->field()->textEdit()->textCursor().position(), 7);
        QVERIFY(toastTexts().contains(
            QStringLiteral("Mesaj temizlendi ve İngilizce karakterlere çevrildi")));
        QVERIFY(!panel->measure().isTurkish);
        QVERIFY(!panel->convertButton()->isVisibleTo(m_window.get()));

        panel->setOptOut(QStringLiteral("RET"), QString());
        QVERIFY(!panel->optOutButton()->isVisibleTo(m_window.get()));
        panel->setOptOut(QStringLiteral("RET"), QStringLiteral("4609"));
        QVERIFY(panel->optOutButton()->isVisibleTo(m_window.get()));
        message.setText(QStringLiteral("Kampanya"));
        panel->optOutButton()->click();
        panel->optOutButton()->click();
        const QString sentence = QStringLiteral(" SMS iptal için RET yaz 4609 gönder ");
        QCOMPARE(message.text(), QStringLiteral("Kampanya") + sentence + sentence);
        QCOMPARE(panel->measure(), SmsText::measure(message.text()));
    }

    // ---- the single SMS

    // The number check: blanks, brackets and dashes go, then one leading "+"; 7 to 15 ASCII
    // digits pass.
    void singleNumberCheck_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("valid");
        QTest::newRow("+ and 12 digits with blanks, brackets, dashes")
            << QStringLiteral("+90 (532) 444-12-34") << true;
        QTest::newRow("7 digits") << QStringLiteral("1234567") << true;
        QTest::newRow("15 digits") << QStringLiteral("123456789012345") << true;
        QTest::newRow("6 digits") << QStringLiteral("123456") << false;
        QTest::newRow("16 digits") << QStringLiteral("1234567890123456") << false;
        QTest::newRow("a letter") << QStringLiteral("0532 44a 12 34") << false;
        QTest::newRow("two pluses") << QStringLiteral("++905324441234") << false;
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("٠٥٣٢٤٤٤١٢٣٤") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void singleNumberCheck()
    {
        QFETCH(QString, number);
        QFETCH(bool, valid);
        QCOMPARE(SvBireyselSmsNotifier::validatePhoneNumber(number), valid);
    }

    // A member's single SMS as a new operator sends it: the recipient shown, a template with
    // the name in place, the opt-out line, the confirmation with the credit, the send to that
    // member only, the message emptied. Nothing of the number reaches the log.
    void singleSendEndToEnd()
    {
        testsupport::LogCapture log;
        const ServerRecord member(QStringLiteral("_User"),
                                  {{QStringLiteral("objectId"), QStringLiteral("smsPilot1")},
                                   {QStringLiteral("nameSurname"), QStringLiteral("Ayla Pilot")},
                                   {QStringLiteral("gsmNo"), QStringLiteral("+90 532 100 00 01")}});
        // Opened as the member profile opens it: the module's button "sv_sms".
        const sms::SmsModule module;
        const auto buttons = module.aboneProfilButtonlari();
        QCOMPARE(buttons.size(), 1);
        QVERIFY(!buttons.first().isHide(member));
        auto *page = qobject_cast<SvBireyselSms *>(buttons.first().builder(nullptr, member));
        QVERIFY(page);
        show(page);
        SvBireyselSmsNotifier *notifier = page->notifier();
        QTRY_VERIFY_WITH_TIMEOUT(!notifier->isLoading(), kWait);
        QCOMPARE(notifier->kredi(), 1000);
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("smsAliciAdi"))->text(),
                 QStringLiteral("Ayla Pilot"));
        auto *firstTemplate = page->findChild<QPushButton *>(QStringLiteral("smsSablon0"));
        QVERIFY(firstTemplate);
        firstTemplate->click();
        QString expected = Lang::txt(QStringLiteral("template_ozel_teklif"));
        expected.replace(QStringLiteral("{userName}"), QStringLiteral("Ayla Pilot"));
        expected.replace(QStringLiteral("{phoneNumber}"), QStringLiteral("+90 532 100 00 01"));
        QCOMPARE(notifier->messageController()->text(), expected);
        QVERIFY(expected.contains(QStringLiteral("Ayla Pilot")));
        QVERIFY(page->counterPanel()->optOutButton()->isVisibleTo(m_window.get()));
        page->counterPanel()->optOutButton()->click();
        const QString message = notifier->messageController()->text();
        QVERIFY(message.endsWith(QStringLiteral(" SMS iptal için RET yaz 4609 gönder ")));
        // The counter measures the text as typed, the opt-out sentence's closing blank included.
        const int typed = page->counterPanel()->measure().charCount;
        QCOMPARE(typed, SmsText::calculateCharCount(message));

        QTest::mouseClick(page->findChild<QWidget *>(QStringLiteral("bireyselSmsGonder")),
                          Qt::LeftButton);
        core::FramedDialog *dialog = settledDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("smsKalanKredi"))->text(),
                 QStringLiteral("1000 SMS"));
        QVERIFY(!dialog->findChild<QLabel *>(QStringLiteral("smsYetersizKredi")));
        // A tap beside the card is no answer.
        QVERIFY(!dialog->isDismissible());
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(dialog->isVisible());
        QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("smsOnayGonder")),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            toastTexts().contains(Lang::txt(QStringLiteral("sms_basariyla_gonderildi"))), kWait);
        QCOMPARE(outbox(), QStringList{normal(1)});
        QCOMPARE(credit(), 1000 - SmsText::measure(message.trimmed()).smsCount);
        QCOMPARE(logRows(), 1);
        // What goes out is trimmed, so the log keeps the sent text's length: one less than the
        // counter showed for the trailing blank.
        const auto sentRows =
            store().list(kDemo, QStringLiteral("SmsLog"),
                         standin::ListQuery{{{QStringLiteral("message"), message.trimmed()}}});
        QCOMPARE(sentRows.size(), 1);
        QCOMPARE(sentRows.first().fields.value(QStringLiteral("messageLength")).toInt(), typed - 1);
        QVERIFY(notifier->messageController()->text().isEmpty());
        QCOMPARE(page->counterPanel()->measure(), core::SmsMeasure{});
        QVERIFY(!log.contains(QStringLiteral("100 00 01")));
        QVERIFY(!log.contains(normal(1)));
    }

    // The single send's answer is lost: sent again unchanged, it carries the same key and goes
    // out once; a new message is a new send.
    void singleAnswerLostSendsOnce()
    {
        const ServerRecord member(QStringLiteral("_User"),
                                  {{QStringLiteral("objectId"), QStringLiteral("smsPilot2")},
                                   {QStringLiteral("nameSurname"), QStringLiteral("Bora Pilot")},
                                   {QStringLiteral("gsmNo"), QStringLiteral("05321000002")}});
        auto *page = show(new SvBireyselSms(member));
        SvBireyselSmsNotifier *notifier = page->notifier();
        QTRY_VERIFY_WITH_TIMEOUT(!notifier->isLoading(), kWait);
        testsupport::AnswerDroppingProxy proxy(standin().port());
        QVERIFY(proxy.listen());
        core::AppContext::instance().primaryApiUrl = proxy.apiUrl();
        notifier->messageController()->setText(QStringLiteral("Üyelik yenilendi."));
        proxy.dropAnswers = 1;
        QCoro::waitFor(notifier->sendSms());
        QCOMPARE(proxy.dropped, 1);
        QCOMPARE(notifier->messageController()->text(), QStringLiteral("Üyelik yenilendi."));
        QCOMPARE(outbox(), QStringList{normal(2)});
        QCoro::waitFor(notifier->sendSms());
        QCOMPARE(outbox(), QStringList{normal(2)});
        QVERIFY(notifier->messageController()->text().isEmpty());
        QCOMPARE(standin().requestCount(QStringLiteral("gonder/smsPilot2"), "POST"), 2);

        notifier->messageController()->setText(QStringLiteral("Üyelik yenilendi."));
        QCoro::waitFor(notifier->sendSms());
        QCOMPARE(outbox(), (QStringList{normal(2), normal(2)}));
    }

    // The client's checks, in order, each a toast and no request: an empty message, a member
    // without a number, a number that fails the check; then no credit: the dialog warns and
    // its "gonder" does nothing.
    void singleChecks()
    {
        const auto open = [this](QJsonObject fields) {
            fields.insert(QStringLiteral("objectId"), QStringLiteral("smsPilot1"));
            auto *page = show(new SvBireyselSms(ServerRecord(QStringLiteral("_User"), fields)));
            [&] { QTRY_VERIFY_WITH_TIMEOUT(!page->notifier()->isLoading(), kWait); }();
            return page->notifier();
        };
        SvBireyselSmsNotifier *notifier =
            open({{QStringLiteral("gsmNo"), QStringLiteral("05321000001")}});
        QCOMPARE(notifier->userName(), Lang::txt(QStringLiteral("degerli_musteri")));
        QCoro::waitFor(notifier->sendSms());
        QVERIFY(toastTexts().contains(Lang::txt(QStringLiteral("mesaj_bos_olamaz"))));

        notifier = open({});
        notifier->messageController()->setText(QStringLiteral("Merhaba"));
        QCoro::waitFor(notifier->sendSms());
        QVERIFY(toastTexts().contains(Lang::txt(QStringLiteral("telefon_numarasi_bos"))));

        notifier = open({{QStringLiteral("gsmNo"), QStringLiteral("12345")}});
        notifier->messageController()->setText(QStringLiteral("Merhaba"));
        QCoro::waitFor(notifier->sendSms());
        QVERIFY(toastTexts().contains(Lang::txt(QStringLiteral("gecersiz_telefon_numarasi"))));
        QCOMPARE(standin().requestCount(QStringLiteral("gonder/smsPilot1"), "POST"), 0);

        provider({{QStringLiteral("credit"), 0}});
        notifier = open({{QStringLiteral("gsmNo"), QStringLiteral("05321000001")}});
        notifier->messageController()->setText(QStringLiteral("Merhaba"));
        QTest::mouseClick(m_window->findChild<QWidget *>(QStringLiteral("bireyselSmsGonder")),
                          Qt::LeftButton);
        core::FramedDialog *dialog = settledDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("smsYetersizKredi")));
        auto *send = dialog->findChild<QWidget *>(QStringLiteral("smsOnayGonder"));
        QVERIFY(!send->isEnabled());
        QTest::mouseClick(send, Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        provider({{QStringLiteral("credit"), 5}});
        QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("smsKrediYenile")),
                          Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(notifier->kredi(), 5, kWait);
        QTRY_VERIFY(dialog->findChild<QWidget *>(QStringLiteral("smsOnayGonder")) &&
                    dialog->findChild<QWidget *>(QStringLiteral("smsOnayGonder"))->isEnabled());
        QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("smsOnayGonder")),
                          Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(outbox(), QStringList{normal(1)}, kWait);
    }

    // The single SMS takes its credit from "kredi" alone: a reply that names it otherwise, or
    // holds no whole number there, is no credit, and the confirmation's "gonder" does nothing.
    void singleCreditFromKrediAlone_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<qint64>("credit");
        QTest::newRow("a number") << QJsonObject{{"kredi", 5}} << qint64(5);
        QTest::newRow("a text of digits") << QJsonObject{{"kredi", "12"}} << qint64(12);
        QTest::newRow("another key") << QJsonObject{{"kalanKredi", 750}} << qint64(0);
        QTest::newRow("the credit page's last key") << QJsonObject{{"credit", "9"}} << qint64(0);
        QTest::newRow("a word beside another key")
            << QJsonObject{{"kredi", "yok"}, {"balance", 40}} << qint64(0);
        QTest::newRow("a fraction") << QJsonObject{{"kredi", 2.5}} << qint64(0);
    }
    void singleCreditFromKrediAlone()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(qint64, credit);
        QVERIFY(recordRoutes());
        routes().answerSuccess(
            {{QStringLiteral("success"), true}, {QStringLiteral("result"), reply}});
        const ServerRecord member(QStringLiteral("_User"),
                                  {{QStringLiteral("objectId"), QStringLiteral("smsPilot1")},
                                   {QStringLiteral("gsmNo"), QStringLiteral("05321000001")}});
        auto *page = show(new SvBireyselSms(member));
        SvBireyselSmsNotifier *notifier = page->notifier();
        QTRY_VERIFY_WITH_TIMEOUT(!notifier->isLoading(), kWait);
        QCOMPARE(notifier->kredi(), credit);
        notifier->messageController()->setText(QStringLiteral("Merhaba"));
        QTest::mouseClick(page->findChild<QWidget *>(QStringLiteral("bireyselSmsGonder")),
                          Qt::LeftButton);
        core::FramedDialog *dialog = settledDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("smsKalanKredi"))->text(),
                 QString::number(credit) + QStringLiteral(" SMS"));
        QCOMPARE(dialog->findChild<QWidget *>(QStringLiteral("smsOnayGonder"))->isEnabled(),
                 credit >= 1);
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("smsYetersizKredi")) != nullptr,
                 credit < 1);
    }

    // ---- the screens

    // Both pages at a laptop's and a narrow window's size, also in Arabic: nothing runs off to
    // the side; with STRAVON_RENDER_DIR set they are written as PNG files, each with its dialog.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        const testsupport::LanguageScope scope(language);
        const QString suffix = u'-' + language;
        const QString message = QStringLiteral("Değerli üyemiz, yarın kulübümüz bakım nedeniyle "
                                               "10:00'da açılacaktır. Anlayışınız için teşekkür "
                                               "ederiz; iyi antrenmanlar dileriz!");

        m_page = show(new SvTopluSms({record("subeMerkez", "branchName", "Kadıköy Merkez Şube"),
                                      record("subeAtashr", "branchName", "Ataşehir Şube"),
                                      record("subeBostnc", "branchName", "Bostancı Şube")}),
                      size);
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->isLoading(), kWait);
        click(QStringLiteral("sube_filtresi"));
        click(QStringLiteral("sube_subeMerkez"));
        click(QStringLiteral("durum_aktifler"));
        click(QStringLiteral("azalan_filtresi"));
        m_page->messageController()->setText(message);
        auto *scroll = m_page->findChild<QScrollArea *>(QStringLiteral("topluSmsScroll"));
        QVERIFY(scroll);
        QTRY_VERIFY(!scroll->horizontalScrollBar()->isVisible());
        testsupport::renderAt(*m_window, QStringLiteral("toplu-sms") + suffix, size);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        testsupport::renderAt(*m_window, QStringLiteral("toplu-sms-alt") + suffix, size);
        click(QStringLiteral("sube_filtresi"));
        for (const ServerRecord &meslek : m_page->meslekler()) {
            if (meslek.objectId() == kPilot)
                m_page->setMeslek(meslek);
        }
        click(QStringLiteral("durum_hepsi"));
        core::FramedDialog *dialog = openRecipients();
        QVERIFY(dialog);
        testsupport::renderAt(*dialog, QStringLiteral("toplu-sms-alicilar") + suffix, size);
        dialog->reject();
        QTRY_VERIFY(!m_window->findChild<core::FramedDialog *>());

        const ServerRecord member(QStringLiteral("_User"),
                                  {{QStringLiteral("objectId"), QStringLiteral("smsPilot1")},
                                   {QStringLiteral("nameSurname"), QStringLiteral("Ayla Pilot")},
                                   {QStringLiteral("gsmNo"), QStringLiteral("+90 532 100 00 01")}});
        auto *single = show(new SvBireyselSms(member), size);
        QTRY_VERIFY_WITH_TIMEOUT(!single->notifier()->isLoading(), kWait);
        single->notifier()->messageController()->setText(message);
        testsupport::renderAt(*m_window, QStringLiteral("bireysel-sms") + suffix, size);
        QTest::mouseClick(single->findChild<QWidget *>(QStringLiteral("bireyselSmsGonder")),
                          Qt::LeftButton);
        dialog = settledDialog();
        QVERIFY(dialog);
        testsupport::renderAt(*dialog, QStringLiteral("bireysel-sms-onay") + suffix, size);
        dialog->reject();
    }
};

QTEST_MAIN(TestSmsGonder)
#include "tst_sms_gonder.moc"
