// The meeting-note and reminder screens against the stand-in, as a new user meets them: a note
// with a reminder written in the profile's dialog shows in the member's notes page, in my
// reminders and in both reminder reports; a reminder written in its dialog shows in my
// reminders. And each mended fault: an empty note or reminder is refused before anything is
// sent, a refused save shows the server's message and keeps the dialog, a reminder without a
// member sends nothing and says why, the CRM reminders report offers no dates and sends none,
// a failed first load of the notes page shows the failure with a retry. The reminder kinds and
// times by a table.

#include "core/i18n/lang.h"
#include "module/crm/model/gorusme/gorusme_rules.h"
#include "module/crm/view/profile/gorusme/gorusme_kayitlari_profile.h"
#include "module/crm/view/report/gorusme/gorusme_reports.h"
#include "module/crm/view/widget/gorusme/gorusme_widgets.h"
#include "page/framed_dialog.h"
#include "page/manager.h"
#include "report/model/core_report_model.h"
#include "report/notifier/report_notifier.h"
#include "standin/standin_server.h"
#include "standin/test_control.h"
#include "support/await_within.h"
#include "support/day_boundary.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/visible_widgets.h"
#include "widget/dialog/toast.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTest>

using namespace testsupport;

namespace {

constexpr int kLimit = 15000;
const QString kDemo = StandinFixture::kDemoAccountNo;

QCoro::Task<bool> gpEnded(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

bool finished(QCoro::Task<> task)
{
    return awaitWithin(gpEnded(std::move(task))).value_or(false);
}

std::optional<QJsonObject> rowOf(const QList<QJsonObject> &rows, const char *key,
                                 const QString &value)
{
    for (const QJsonObject &row : rows) {
        if (row.value(QLatin1String(key)).toString() == value)
            return row;
    }
    return std::nullopt;
}

bool click(const QString &name)
{
    auto *button = waitVisible<QWidget>(name);
    if (!button)
        return false;
    if (auto *plain = qobject_cast<QAbstractButton *>(button))
        plain->click();
    else
        QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

bool type(const QString &name, const QString &text)
{
    auto *input = waitVisible<widget::STextInput>(name);
    if (!input || !input->textEdit())
        return false;
    input->textEdit()->setPlainText(text);
    return true;
}

bool tick(const QString &name)
{
    auto *box = waitVisible<widget::SCheckbox>(name);
    if (!box)
        return false;
    box->box()->click();
    return true;
}

QStringList toasts()
{
    QStringList shown;
    for (const widget::Toast *toast : everyWidget<widget::Toast>())
        shown.append(toast->text());
    return shown;
}

standin::Injection failing(const QString &path, int status, const QString &message)
{
    standin::Injection injection;
    injection.method = "POST";
    injection.path = QStringLiteral("/api/") + kDemo + u'/' + path;
    injection.status = status;
    injection.body = {{QStringLiteral("success"), false}, {QStringLiteral("error"), message}};
    injection.times = 1;
    return injection;
}

} // namespace

class TestGorusmePages : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<QWidget> m_host;

    standin::StandinServer &server() { return m_standin->server(); }

    template <typename Page> std::unique_ptr<Page> shown(std::unique_ptr<Page> page)
    {
        page->resize(1366, 768);
        page->show();
        core::Manager::setMainContext(page.get());
        return page;
    }

    int adds() const { return m_standin->requestCount(QStringLiteral("kayit-ekle/musteri001")); }

private slots:
    void init()
    {
        stayClearOfMidnight(std::chrono::minutes(5));
        // The dialogs' defaults (an hour from now, today at 10:00) fall on today.
        widget::setDatePickerClock([] { return QDateTime(QDate::currentDate(), QTime(9, 0)); });
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        m_host = shown(std::make_unique<QWidget>());
    }
    void cleanup()
    {
        core::Manager::setMainContext(nullptr);
        m_host.reset();
        m_app.reset();
        m_standin.reset();
        widget::setDatePickerClock({});
    }

    // A note asking for a reminder, its date left as shown: in the member's notes, in my
    // reminders and in both reminder reports.
    void noteWithReminderIsSeenEverywhere()
    {
        auto saved = crm::openGorusmeDialog(m_host.get(), QStringLiteral("musteri001"));
        QVERIFY(type(QStringLiteral("gorusmeNotu"), QStringLiteral("  Aile paketi sordu  ")));
        QVERIFY(tick(QStringLiteral("gorusme_hatirlatma_ekle")));
        QVERIFY(waitVisible<widget::SDateInput>(QStringLiteral("gorusmeHatirlatmaTarihi")));
        QVERIFY(click(QStringLiteral("gorusmeKaydet")));
        QCOMPARE(awaitWithin(std::move(saved)), std::optional<bool>(true));
        QVERIFY(toasts().contains(core::Lang::txt("kullanici_notu_eklendi")));

        auto page = shown(std::make_unique<crm::GorusmeKayitlariProfile>(
            core::ServerRecord(QStringLiteral("_User"), QJsonObject{{"objectId", "musteri001"}})));
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        QVERIFY(!page->records().isEmpty());
        QCOMPARE(page->records().first().get("message").toString(),
                 QStringLiteral("Aile paketi sordu"));
        QVERIFY(page->showsForm());

        auto mine = shown(std::make_unique<crm::Hatirlatmalarim>());
        QVERIFY(finished(mine->reportPage()->engine().fetchAndWait()));
        const std::optional<QJsonObject> own =
            rowOf(mine->reportPage()->engine().items, "customerId", "musteri001");
        QVERIFY(own);
        QCOMPARE(QDateTime::fromString(own->value("startDate").toString(), Qt::ISODateWithMs)
                     .toLocalTime(),
                 QDateTime(QDate::currentDate(), QTime(10, 0)));

        auto report = shown(std::make_unique<crm::HatirlatmalarRapor>());
        QVERIFY(finished(report->reportPage()->engine().fetchAndWait()));
        const std::optional<QJsonObject> listed =
            rowOf(report->reportPage()->engine().items, "customerId", "musteri001");
        QVERIFY(listed);
        QCOMPARE(report->sItemCells(*listed).at(2).text, core::Lang::txt("gorusme"));

        auto crmReport = shown(std::make_unique<crm::CrmHatirlatmalarRapor>());
        QVERIFY(finished(crmReport->reportPage()->engine().fetchAndWait()));
        QVERIFY(rowOf(crmReport->reportPage()->engine().items, "customerId", "musteri001"));

        auto notes = shown(std::make_unique<crm::TumGorusmeKayitlari>());
        QVERIFY(finished(notes->reportPage()->engine().fetchAndWait()));
        const std::optional<QJsonObject> note =
            rowOf(notes->reportPage()->engine().items, "userId", "musteri001");
        QVERIFY(note);
        QCOMPARE(notes->reportModel()->printRow(*note).at(3), QStringLiteral("Aile paketi sordu"));
    }

    // A reminder written in its dialog, with the team's choice, is among my reminders.
    void reminderDialogSaves()
    {
        auto saved = crm::openHatirlatmaDialog(m_host.get(), QStringLiteral("musteri001"));
        QVERIFY(type(QStringLiteral("hatirlatmaMesaji"), QStringLiteral("Sözleşmeyi hatırlat")));
        QVERIFY(tick(QStringLiteral("gorusme_musteriye_hatirlat")));
        QVERIFY(type(QStringLiteral("hatirlatmaMusteriMesaji"), QStringLiteral("Yarın gelin")));
        QVERIFY(click(QStringLiteral("gorusmeKaydet")));
        QCOMPARE(awaitWithin(std::move(saved)), std::optional<bool>(true));
        QVERIFY(toasts().contains(core::Lang::txt("hatirlatma_eklendi")));
        auto mine = shown(std::make_unique<crm::Hatirlatmalarim>());
        QVERIFY(finished(mine->reportPage()->engine().fetchAndWait()));
        const std::optional<QJsonObject> own =
            rowOf(mine->reportPage()->engine().items, "customerId", "musteri001");
        QVERIFY(own);
        QCOMPARE(own->value("hatirlatmaMesaj").toString(), QStringLiteral("Sözleşmeyi hatırlat"));
    }

    // Empty texts are refused before anything is sent; a refusal shows the server's message and
    // keeps the dialog with what was typed.
    void refusals()
    {
        const int before = adds();
        auto note = crm::openGorusmeDialog(m_host.get(), QStringLiteral("musteri001"));
        QVERIFY(type(QStringLiteral("gorusmeNotu"), QStringLiteral("   ")));
        QVERIFY(click(QStringLiteral("gorusmeKaydet")));
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(core::Lang::txt("mesaj_bos_olamaz")), kLimit);
        QCOMPARE(adds(), before);

        server().inject(failing(QStringLiteral("crm/gorusme/kayit-ekle/musteri001"), 400,
                                QStringLiteral("Hatırlatma tarihi bugünden önce olamaz.")));
        QVERIFY(type(QStringLiteral("gorusmeNotu"), QStringLiteral("Geri aranacak")));
        QVERIFY(click(QStringLiteral("gorusmeKaydet")));
        QTRY_VERIFY_WITH_TIMEOUT(
            toasts().contains(QStringLiteral("Hatırlatma tarihi bugünden önce olamaz.")), kLimit);
        auto *kept = waitVisible<widget::STextInput>(QStringLiteral("gorusmeNotu"));
        QVERIFY(kept);
        QCOMPARE(kept->text(), QStringLiteral("Geri aranacak"));

        // The dialog was still open: the next press saves.
        QVERIFY(click(QStringLiteral("gorusmeKaydet")));
        QCOMPARE(awaitWithin(std::move(note)), std::optional<bool>(true));

        auto reminder = crm::openHatirlatmaDialog(m_host.get(), QStringLiteral("musteri001"));
        const int afterNote = adds();
        QVERIFY(click(QStringLiteral("gorusmeKaydet")));
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(core::Lang::txt("mesaj_bos_olamaz")), kLimit);
        QCOMPARE(adds(), afterNote);
        Q_UNUSED(reminder);
    }

    // Without a member the reminder dialog sends nothing and says why.
    void reminderWithoutMember()
    {
        const int before = m_standin->requestCount(QStringLiteral("kayit-ekle/"));
        QCOMPARE(awaitWithin(crm::openHatirlatmaDialog(m_host.get(), QString())),
                 std::optional<bool>(false));
        QVERIFY(toasts().contains(core::Lang::txt("musteri_bulunamadi")));
        QCOMPARE(m_standin->requestCount(QStringLiteral("kayit-ekle/")), before);
    }

    // The notes page: an empty note is refused; a member without notes says so; a failed first
    // load shows the failure and its retry loads the notes.
    void notesPage()
    {
        auto page = shown(std::make_unique<crm::GorusmeKayitlariProfile>(
            core::ServerRecord(QStringLiteral("_User"), QJsonObject{{"objectId", "musteri002"}})));
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        QVERIFY(page->records().isEmpty());
        QVERIFY(waitVisible<QWidget>(QStringLiteral("gorusmeKayitYok")));
        const int before = m_standin->requestCount(QStringLiteral("kayit-ekle/"));
        QVERIFY(finished(page->save()));
        QVERIFY(toasts().contains(core::Lang::txt("mesaj_bos_olamaz")));
        QCOMPARE(m_standin->requestCount(QStringLiteral("kayit-ekle/")), before);

        page->noteField()->setText(QStringLiteral("Şubeye uğradı"));
        QVERIFY(finished(page->save()));
        QTRY_COMPARE_WITH_TIMEOUT(page->records().size(), 1, kLimit);
        QVERIFY(page->noteField()->text().isEmpty());

        standin::Injection broken;
        broken.method = "GET";
        broken.path = QStringLiteral("/api/") + kDemo + QStringLiteral("/crm/gorusme/kayitlar/*");
        broken.status = 500;
        broken.body = {{QStringLiteral("success"), false},
                       {QStringLiteral("error"), QStringLiteral("Notlar okunamadı")}};
        broken.times = 1;
        server().inject(broken);
        auto failed = shown(std::make_unique<crm::GorusmeKayitlariProfile>(
            core::ServerRecord(QStringLiteral("_User"), QJsonObject{{"objectId", "musteri005"}})));
        QVERIFY(click(QStringLiteral("gorusmeKayitlariTekrar")));
        QTRY_VERIFY_WITH_TIMEOUT(!failed->isLoading() && failed->records().size() >= 2, kLimit);
    }

    // The CRM reminders report asks by branch only, so it offers no dates.
    void crmRemindersOfferNoDates()
    {
        auto report = shown(std::make_unique<crm::CrmHatirlatmalarRapor>());
        QVERIFY(report->reportModel()->disableTimeSelect);
        QVERIFY(finished(report->reportPage()->engine().fetchAndWait()));
        // Today's range holds tomorrow's and the day after's seeded reminders too.
        const QList<QJsonObject> &items = report->reportPage()->engine().items;
        QVERIFY(rowOf(items, "objectId", "hatirlatmaGorusme1"));
        QVERIFY(rowOf(items, "objectId", "hatirlatmaAramaUtc"));
        QVERIFY(rowOf(items, "objectId", "hatirlatmaTumGun"));
    }

    // The dialogs, my reminders and the notes page lay out at a laptop's and a narrow size, in
    // Turkish and mirrored in Arabic: every form field keeps a usable width.
    void screens_data() { addScreenRows(); }

    void screens()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        const LanguageScope scope(language);
        const QString suffix =
            QStringLiteral("-%1x%2-%3").arg(size.width()).arg(size.height()).arg(language);
        m_host->resize(size);
        auto note = crm::openGorusmeDialog(m_host.get(), QStringLiteral("musteri001"));
        QVERIFY(tick(QStringLiteral("gorusme_hatirlatma_ekle")));
        auto *text = waitVisible<widget::STextInput>(QStringLiteral("gorusmeNotu"));
        QVERIFY(text && text->width() > 200);
        QVERIFY(waitVisible<widget::SDateInput>(QStringLiteral("gorusmeHatirlatmaTarihi")));
        auto *dialog = waitVisible<core::FramedDialog>();
        QVERIFY(dialog);
        QVERIFY(saveLaidOut(dialog->window(), QStringLiteral("gorusme-not") + suffix));
        QTest::keyClick(text->editor(), Qt::Key_Escape);

        auto page = std::make_unique<crm::GorusmeKayitlariProfile>(
            core::ServerRecord(QStringLiteral("_User"), QJsonObject{{"objectId", "musteri005"}}));
        page->resize(size);
        page->show();
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        QVERIFY(saveLaidOut(page.get(), QStringLiteral("gorusme-kayitlari") + suffix));

        auto mine = std::make_unique<crm::Hatirlatmalarim>();
        mine->resize(size);
        mine->show();
        QVERIFY(finished(mine->reportPage()->engine().fetchAndWait()));
        QVERIFY(saveLaidOut(mine.get(), QStringLiteral("hatirlatmalarim") + suffix));
    }

    void reminderCells_data()
    {
        QTest::addColumn<QJsonValue>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        const QColor grey(0x9E, 0x9E, 0x9E);
        QTest::newRow("meeting") << QJsonValue("gorusme") << core::Lang::txt("gorusme")
                                 << QColor(0x21, 0x96, 0xF3);
        QTest::newRow("call in capitals")
            << QJsonValue("ARAMA") << core::Lang::txt("arama") << QColor(0x4C, 0xAF, 0x50);
        QTest::newRow("another kind") << QJsonValue("ziyaret") << QStringLiteral("ziyaret") << grey;
        QTest::newRow("absent") << QJsonValue() << QStringLiteral("-") << grey;
    }

    void reminderCells()
    {
        QFETCH(QJsonValue, type);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QCOMPARE(crm::hatirlatmaTypeText(type), text);
        QCOMPARE(crm::hatirlatmaTypeColour(type), colour);
    }

    // A time stored in UTC shows the local time of its local day; an unreadable one "-".
    void reminderTimes()
    {
        const QDateTime local(QDate(2026, 12, 30), QTime(11, 30));
        const QJsonValue utc = local.toUTC().toString(Qt::ISODateWithMs);
        QCOMPARE(crm::hatirlatmaTimeText(utc), QStringLiteral("11:30"));
        QCOMPARE(crm::hatirlatmaDayText(utc), QStringLiteral("30-12-2026"));
        QCOMPARE(crm::hatirlatmaTimeText(QJsonValue("yarın")), QStringLiteral("-"));
        QCOMPARE(crm::hatirlatmaDayText(QJsonValue("yarın")), QString());
        QCOMPARE(crm::hatirlatmaTimeText(QJsonValue()), QStringLiteral("-"));
    }
};

QTEST_MAIN(TestGorusmePages)
#include "tst_gorusme_pages.moc"
