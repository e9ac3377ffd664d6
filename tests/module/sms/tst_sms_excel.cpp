// The SMS-from-a-spreadsheet page over the stand-in, as an operator uses it: a mixed sheet read
// and its phone column chosen (one entry per number, in first-row order, the rest dropped), the
// message written and sent through the dialog (the outbox holds the accepted numbers, the
// blacklisted one skipped, the credit taken); and the mends: an unreadable file is told and
// changes nothing, the dialog cannot be closed while a send waits for its answer, a send whose
// answer was lost goes out once when sent again (from the same dialog or a new one), a refused
// send leaves the dialog open; the number list's cap of 500 rows.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/sms/notifier/sv_excelden_sms_notifier.h"
#include "module/sms/view/pages/sv_sms_excel_yukleme.h"
#include "page/framed_dialog.h"
#include "standin/record_store.h"
#include "standin/test_control.h"
#include "support/answer_dropping_proxy.h"
#include "support/language_scope.h"
#include "support/log_capture.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/xlsx_builder.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dropdown/drop_down_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/model/text_controller.h"
#include "widget/upload/dio_uploader.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using sms::SvSmsExcelYukleme;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
constexpr int kLimit = 10000;

QCoro::Task<std::optional<QString>> picked(QString path)
{
    co_return path;
}

// A sheet as a club exports it: names, phones written every way, notes.
QList<QStringList> mixedSheet()
{
    return {
        {QStringLiteral("Ad Soyad"), QStringLiteral("Telefon"), QStringLiteral("Not")},
        {QStringLiteral("Ayşe Yılmaz"), QStringLiteral("+90 (532) 123 45 67"), QStringLiteral("a")},
        {QStringLiteral("Can Demir"), QStringLiteral("0090 544 111 22 33"), QStringLiteral("b")},
        {QStringLiteral("Deniz Kaya"), QStringLiteral("=5441112233"), QStringLiteral("c")},
        {QStringLiteral("Ece Şahin"), QStringLiteral("0532 123 45 67"), QStringLiteral("d")},
        {QStringLiteral("Fikret Ak")},
        {QStringLiteral("Gül Er"), QStringLiteral("0212 444 55 66"), QStringLiteral("e")},
        {QStringLiteral("Hale Tan"), QStringLiteral("5321234567"), QStringLiteral("f")},
        {QStringLiteral("İpek Su"), QStringLiteral("05559998877"), QStringLiteral("g")},
        {QStringLiteral("Jale Oz"), QStringLiteral("telefon yok"), QStringLiteral("h")},
    };
}

const QStringList kAccepted{QStringLiteral("5321234567"), QStringLiteral("5441112233"),
                            QStringLiteral("5559998877")};

} // namespace

class TestSmsExcel : public QObject
{
    Q_OBJECT

    TestApp m_app;
    QTemporaryDir m_dir;
    std::unique_ptr<QWidget> m_window;
    QPointer<SvSmsExcelYukleme> m_page;

    standin::RecordStore &store() { return m_app->standin().store(); }

    void setRecord(const QString &className, const QJsonObject &fields)
    {
        if (store().get(kDemo, className, QStringLiteral("club")))
            store().update(kDemo, className, QStringLiteral("club"), fields);
        else
            store().create(kDemo, className, fields, QStringLiteral("club"));
    }
    //! The club's provider: its credit, the service on, the opt-out keyword and number.
    void setClub(qint64 credit, bool on = true)
    {
        setRecord(QStringLiteral("SmsSaglayici"), {{QStringLiteral("kredi"), credit}});
        setRecord(QStringLiteral("SmsAyar"),
                  {{QStringLiteral("status"), on},
                   {QStringLiteral("redSmsKod"), QStringLiteral("IPTAL")},
                   {QStringLiteral("redSmsNumara"), QStringLiteral("4609")}});
    }
    qint64 credit()
    {
        const auto record =
            store().get(kDemo, QStringLiteral("SmsSaglayici"), QStringLiteral("club"));
        return record ? record->fields.value(QStringLiteral("kredi")).toInteger() : 0;
    }
    int logRows() { return int(store().list(kDemo, QStringLiteral("SmsLog")).size()); }
    QStringList outbox()
    {
        QStringList numbers;
        for (const standin::Record &row : store().list(kDemo, QStringLiteral("SmsOutbox")))
            numbers.append(row.fields.value(QStringLiteral("gsmNo")).toString());
        numbers.sort();
        return numbers;
    }
    int sendRequests()
    {
        return m_app->standin().requestCount(QStringLiteral("toplu-sms-gonder"), "POST");
    }
    QStringList toasts() const
    {
        return m_window ? testsupport::toastTexts(m_window.get()) : QStringList();
    }

    QString writeBook(const QString &name, const QList<QStringList> &rows)
    {
        const QString path = m_dir.filePath(name);
        [&] { QVERIFY(testsupport::XlsxBuilder::table(rows).write(path)); }();
        return path;
    }

    void openPage()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_page = new SvSmsExcelYukleme(m_window.get());
        layout->addWidget(m_page);
        m_window->show();
        core::AppContext::instance().mainContext = m_window.get();
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->notifier()->isLoading(), kLimit);
    }

    template <typename T = QWidget> T *shown(const QString &name) const
    {
        for (T *widget : m_window->findChildren<T *>(name)) {
            if (widget->isVisibleTo(m_window.get()))
                return widget;
        }
        return nullptr;
    }

    //! The operator's upload: the file dialog answers `path`, the reading ends.
    void upload(const QString &path)
    {
        widget::DioUploader::setFilePicker(
            [path](QWidget *, QStringList, bool) { return picked(path); });
        QWidget *button = shown(QStringLiteral("smsExcelYukle"));
        QVERIFY(button);
        QSignalSpy read(m_page->notifier(), &sms::SvExceldenSmsNotifier::readFinished);
        QTest::mouseClick(button, Qt::LeftButton);
        // A file that cannot be read may be told before the click returns.
        QTRY_VERIFY_WITH_TIMEOUT(!read.isEmpty(), kLimit);
    }

    //! The operator picks the column `index` with the keyboard, then waits for the numbers.
    void chooseColumn(int index)
    {
        widget::DropDownButton *button = m_page->columnDropDown()->button();
        QVERIFY(button->isVisibleTo(m_window.get()));
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(button, Qt::Key_Down);
        // Each step is a choice; the numbers are the last one's.
        const auto chosen = m_page->columnDropDown()->currentEntry();
        QVERIFY(chosen && chosen->objectId == QString::number(index));
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->notifier()->isBusy(), kLimit);
    }

    //! The page with the mixed sheet read, its phone column chosen and a message typed.
    void prepared(const QString &message = QStringLiteral("Yeni yıl kampanyası başladı"))
    {
        openPage();
        upload(writeBook(QStringLiteral("uyeler.xlsx"), mixedSheet()));
        chooseColumn(1);
        m_page->messageController()->setText(message);
    }

    core::FramedDialog *openDialog()
    {
        QWidget *send = shown(QStringLiteral("smsExcelTopluGonder"));
        if (!send)
            return nullptr;
        QTest::mouseClick(send, Qt::LeftButton);
        core::FramedDialog *dialog = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                dialog = m_window->findChild<core::FramedDialog *>();
                return dialog && dialog->isVisible() && !dialog->isLoading();
            },
            kLimit);
        return dialog && !dialog->isLoading() ? dialog : nullptr;
    }

    QString figure(core::FramedDialog *dialog, const char *name)
    {
        for (QLabel *label : dialog->findChildren<QLabel *>(QLatin1String(name))) {
            if (label->isVisibleTo(dialog))
                return label->text();
        }
        return QString();
    }

    widget::ConfirmDialog *confirmation()
    {
        widget::ConfirmDialog *confirm = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                confirm = m_window->findChild<widget::ConfirmDialog *>();
                return confirm && confirm->isVisible();
            },
            kLimit);
        return confirm;
    }

    //! Presses "gonder" in the dialog and confirms.
    bool pressSend(core::FramedDialog *dialog)
    {
        QWidget *send = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                send = dialog->findChild<QWidget *>(QStringLiteral("smsExcelGonder"));
                return send && send->isVisible();
            },
            kLimit);
        if (!send)
            return false;
        QTest::mouseClick(send, Qt::LeftButton);
        widget::ConfirmDialog *confirm = confirmation();
        if (!confirm)
            return false;
        m_asked.clear();
        for (const QLabel *label : confirm->card()->findChildren<QLabel *>())
            m_asked.append(label->text());
        confirm->confirmButton()->click();
        return true;
    }
    //! The texts of the last confirmation answered.
    QStringList m_asked;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void init() { QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true})); }

    void cleanup()
    {
        widget::DioUploader::setFilePicker({});
        m_window.reset();
        m_app.reset();
    }

    // The whole way, by an administrator and by a staff user who holds only "topluSms" (the
    // credit query answers the sending keys too): the sheet read, its phone column chosen, one
    // entry per number in the order of their first rows; the dialog's figures; the send: the
    // outbox holds the accepted numbers but the blacklisted one, the credit is down by one SMS
    // each, and no number or message reaches the log.
    void mixedSheetIsSentOverTheStandin_data()
    {
        QTest::addColumn<bool>("administrator");
        QTest::newRow("administrator") << true;
        QTest::newRow("topluSms only") << false;
    }
    void mixedSheetIsSentOverTheStandin()
    {
        QFETCH(bool, administrator);
        if (!administrator)
            QVERIFY(m_app.signIn(
                {.staff = Staff().grant(QStringLiteral("sms-topluSms")), .startServer = true}));
        setClub(1000);
        store().create(kDemo, QStringLiteral("SmsKaraListe"),
                       {{QStringLiteral("gsmNo"), QStringLiteral("5559998877")}});
        testsupport::LogCapture log;
        const int logsBefore = logRows();
        openPage();
        QVERIFY(shown(QStringLiteral("smsExcelYukle")));
        QVERIFY(!shown(QStringLiteral("smsKolonSec")));
        upload(writeBook(QStringLiteral("uyeler.xlsx"), mixedSheet()));
        QCOMPARE(m_page->notifier()->kolonlar(),
                 QStringList({QStringLiteral("Ad Soyad"), QStringLiteral("Telefon"),
                              QStringLiteral("Not")}));
        QVERIFY(shown(QStringLiteral("smsKolonSec")));
        // No number yet: no message field, no send button, the upload still offered.
        QVERIFY(!shown(QStringLiteral("smsMesaj")));
        QVERIFY(shown(QStringLiteral("smsExcelYukle")));

        chooseColumn(1);
        QCOMPARE(m_page->notifier()->telefonNumaralari(), kAccepted);
        QCOMPARE(m_page->notifier()->gecersizNumara(), 3);
        auto *list = shown<QListView>(QStringLiteral("smsExcelNumaralar"));
        QVERIFY(list);
        QAbstractItemModelTester tester(list->model());
        QCOMPARE(list->model()->rowCount(), 3);
        QCOMPARE(shown<QLabel>(QStringLiteral("smsExcelNumaraBaslik"))->text(),
                 core::Lang::txt(QStringLiteral("telefon_numaralari")) + QStringLiteral(" (3)"));
        QVERIFY(!shown(QStringLiteral("smsExcelYukle")));
        QVERIFY(!shown(QStringLiteral("smsExcelDahaFazla")));
        QVERIFY(shown(QStringLiteral("smsMesaj")));
        QVERIFY(!shown(QStringLiteral("smsExcelTopluGonder")));

        // The opt-out sentence from the credit query's keyword and number.
        m_page->messageController()->setText(QStringLiteral("Yeni yıl kampanyası"));
        auto *optOut = shown<QAbstractButton>(QStringLiteral("smsRedMesajiEkle"));
        QVERIFY(optOut);
        optOut->click();
        const QString message =
            QStringLiteral("Yeni yıl kampanyası SMS iptal için IPTAL yaz 4609 gönder ");
        QCOMPARE(m_page->messageController()->text(), message);

        core::FramedDialog *dialog = openDialog();
        QVERIFY(dialog);
        QCOMPARE(figure(dialog, "aliciSayisi"), QStringLiteral("3"));
        QCOMPARE(figure(dialog, "mesajBoyutu"), QStringLiteral("1"));
        QCOMPARE(figure(dialog, "kullanilacakSms"), QStringLiteral("3"));
        QCOMPARE(figure(dialog, "smsHakki"), QStringLiteral("1000"));
        QVERIFY(pressSend(dialog));
        // The question says what the send takes, as the tiles word it.
        QVERIFY2(m_asked.contains(core::Lang::txt(QStringLiteral("toplu_sms_gonderilsin_mi"))),
                 qPrintable(m_asked.join(u'|')));
        QVERIFY2(m_asked.contains(
                     core::Lang::txt(QStringLiteral("alici_sayisi")) + QStringLiteral(": 3\n") +
                     core::Lang::txt(QStringLiteral("kullanilacak_sms")) + QStringLiteral(": 3\n") +
                     core::Lang::txt(QStringLiteral("sms_hakki")) + QStringLiteral(": 1000")),
                 qPrintable(m_asked.join(u'|')));
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->findChild<core::FramedDialog *>(), kLimit);

        QCOMPARE(outbox(),
                 QStringList({QStringLiteral("5321234567"), QStringLiteral("5441112233")}));
        for (const standin::Record &row : store().list(kDemo, QStringLiteral("SmsOutbox")))
            QCOMPARE(row.fields.value(QStringLiteral("message")).toString(), message.trimmed());
        QCOMPARE(credit(), 998);
        QCOMPARE(logRows(), logsBefore + 1);
        // Told as the server counted it: two sent, the blacklisted one skipped, and the three
        // cells that gave no mobile number (a landline among them) left out, each with why.
        const QString told =
            core::Lang::txt(QStringLiteral("sms_gonderimi_tamamlandi")) + QStringLiteral("\n2 ") +
            core::Lang::txt(QStringLiteral("kisiye_gonderildi")) + QStringLiteral("\n1 ") +
            core::Lang::txt(QStringLiteral("sms_kara_listede_atlandi")) + QStringLiteral("\n3 ") +
            core::Lang::txt(QStringLiteral("sms_gecersiz_numara_alinmadi"));
        QVERIFY2(toasts().contains(told), qPrintable(toasts().join(u'|')));
        // The page keeps the file, the numbers and the message.
        QCOMPARE(m_page->notifier()->telefonNumaralari(), kAccepted);
        QCOMPARE(m_page->messageController()->text(), message);
        for (const QString &number : kAccepted)
            QVERIFY2(!log.contains(number), qPrintable(number));
        QVERIFY(!log.contains(QStringLiteral("kampanyası")));
    }

    // A file the reader cannot read is said in a toast, and the page keeps the sheet it had; so
    // does a file whose first sheet has no rows.
    void unreadableFileIsToldAndChangesNothing()
    {
        setClub(1000);
        openPage();
        upload(writeBook(QStringLiteral("uyeler.xlsx"), mixedSheet()));
        const QString broken = m_dir.filePath(QStringLiteral("bozuk.xlsx"));
        {
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("bu bir tablo değil");
        }
        upload(broken);
        QTRY_VERIFY_WITH_TIMEOUT(
            toasts().contains(core::Lang::txt(QStringLiteral("hata")) + QStringLiteral(": ") +
                              core::Lang::txt(QStringLiteral("tablo_bicim_tanimsiz"))),
            kLimit);
        QCOMPARE(m_page->notifier()->kolonlar().size(), 3);
        QCOMPARE(m_page->notifier()->fileName(), QStringLiteral("uyeler.xlsx"));
        // A first sheet without rows keeps the sheet and the columns the page had.
        upload(writeBook(QStringLiteral("bos.xlsx"), {}));
        QCOMPARE(m_page->notifier()->kolonlar().size(), 3);
        QCOMPARE(m_page->notifier()->fileName(), QStringLiteral("uyeler.xlsx"));
        chooseColumn(1);
        QCOMPARE(m_page->notifier()->telefonNumaralari(), kAccepted);
    }

    // While the send waits for its answer neither a tap outside, Escape nor the close button
    // ends the dialog; once the answer is in, it closes as a success does.
    void dialogStaysOpenUntilTheAnswer()
    {
        setClub(1000);
        prepared();
        core::FramedDialog *dialog = openDialog();
        QVERIFY(dialog);
        standin::Injection slow;
        slow.method = "POST";
        slow.path = QStringLiteral("/api/") + kDemo + QStringLiteral("/sms/toplu-sms-gonder");
        slow.delayMs = 1500;
        slow.times = 1;
        m_app->standin().server().inject(slow);
        QVERIFY(pressSend(dialog));
        QTRY_VERIFY_WITH_TIMEOUT(
            dialog->findChild<QWidget *>(QStringLiteral("smsExcelGonderiliyor")), kLimit);
        QVERIFY(!dialog->isDismissible());
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->closeButton()->isEnabled());
        dialog->closeButton()->click();
        QVERIFY(dialog->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->findChild<core::FramedDialog *>(), kLimit);
        QCOMPARE(outbox(), kAccepted);
        QCOMPARE(sendRequests(), 1);
    }

    // The server sends and the answer is lost: the dialog stays open, the error is shown, and
    // sending again goes under the same key, so the numbers are sent once. Closing the dialog
    // and preparing the same send again keeps the key too; a new message takes a new one.
    void lostAnswerSendsOnce_data()
    {
        QTest::addColumn<bool>("reopen");
        QTest::newRow("from the same dialog") << false;
        QTest::newRow("from a new dialog") << true;
    }
    void lostAnswerSendsOnce()
    {
        QFETCH(bool, reopen);
        setClub(1000);
        const int logsBefore = logRows();
        prepared();
        testsupport::AnswerDroppingProxy proxy(m_app->standin().port());
        QVERIFY(proxy.listen());
        core::AppContext::instance().primaryApiUrl = proxy.apiUrl();
        core::AppContext::instance().backupApiUrl = proxy.apiUrl();
        core::FramedDialog *dialog = openDialog();
        QVERIFY(dialog);
        proxy.dropAnswers = 1;
        QVERIFY(pressSend(dialog));
        QTRY_COMPARE_WITH_TIMEOUT(proxy.dropped, 1, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->findChild<QWidget *>(QStringLiteral("smsExcelGonder")),
                                 kLimit);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->isDismissible());
        QCOMPARE(outbox(), kAccepted);
        if (reopen) {
            dialog->closeButton()->click();
            QTRY_VERIFY_WITH_TIMEOUT(!m_window->findChild<core::FramedDialog *>(), kLimit);
            dialog = openDialog();
            QVERIFY(dialog);
        }
        QVERIFY(pressSend(dialog));
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->findChild<core::FramedDialog *>(), kLimit);
        QCOMPARE(outbox(), kAccepted);
        QCOMPARE(credit(), 997);
        QCOMPARE(logRows(), logsBefore + 1);
        QVERIFY(sendRequests() >= 2);

        // Accepted: the same message again is a new send.
        const QString accepted = m_page->keyForSend(QStringLiteral("x"), kAccepted);
        QCOMPARE(m_page->keyForSend(QStringLiteral("x"), kAccepted), accepted);
        QVERIFY(m_page->keyForSend(QStringLiteral("y"), kAccepted) != accepted);
    }

    // A refused send (too little credit) shows the server's text and leaves the dialog open and
    // prepared, with nothing sent; a refused preparation (the service off) shows its text and
    // offers no send.
    void refusalsLeaveNothingSent()
    {
        setClub(2);
        prepared();
        core::FramedDialog *dialog = openDialog();
        QVERIFY(dialog);
        QCOMPARE(figure(dialog, "kullanilacakSms"), QStringLiteral("3"));
        QVERIFY(pressSend(dialog));
        QTRY_VERIFY_WITH_TIMEOUT(toasts().join(u'|').contains(u"yetersiz"), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->findChild<QWidget *>(QStringLiteral("smsExcelGonder")),
                                 kLimit);
        QVERIFY(dialog->isVisible());
        QVERIFY(outbox().isEmpty());
        QCOMPARE(credit(), 2);
        dialog->closeButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->findChild<core::FramedDialog *>(), kLimit);

        setClub(1000, false);
        dialog = openDialog();
        QVERIFY(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(
            dialog->findChild<QLabel *>(QStringLiteral("smsExcelHazirlikHatasi")), kLimit);
        QVERIFY(!dialog->findChild<QWidget *>(QStringLiteral("smsExcelGonder")));
        QVERIFY(outbox().isEmpty());
    }

    // The page with its numbers and a Turkish message, and the prepared dialog, at the desk's
    // and a narrow size, in Turkish and in Arabic (written only with STRAVON_RENDER_DIR).
    void screens_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("tr") << QStringLiteral("tr");
        QTest::newRow("ar") << QStringLiteral("ar");
    }
    void screens()
    {
        if (!testsupport::rendering())
            QSKIP("STRAVON_RENDER_DIR is not set");
        QFETCH(QString, language);
        const testsupport::LanguageScope scope(language);
        setClub(1000);
        openPage();
        testsupport::renderAt(*m_window, QStringLiteral("sms-excel-bos-") + language,
                              QSize(1366, 768));
        m_window.reset();
        prepared(QStringLiteral("Değerli üyemiz, yeni yıl kampanyamız başladı: tüm paketlerde "
                                "%20 indirim sizi bekliyor."));
        for (const QSize size : {QSize(1366, 768), QSize(700, 900)})
            testsupport::renderAt(*m_window, QStringLiteral("sms-excel-") + language, size);
        core::FramedDialog *dialog = openDialog();
        QVERIFY(dialog);
        QVERIFY(testsupport::saveLaidOut(dialog, QStringLiteral("sms-excel-dialog-") + language +
                                                     QStringLiteral("-700x900")));
        dialog->closeButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->findChild<core::FramedDialog *>(), kLimit);
        m_window->resize(1366, 768);
        dialog = openDialog();
        QVERIFY(dialog);
        QVERIFY(testsupport::saveLaidOut(dialog, QStringLiteral("sms-excel-dialog-") + language +
                                                     QStringLiteral("-1366x768")));
    }

    // 501 numbers: the title counts them all, the list shows 500 rows and says one more.
    void listShowsAtMost500Numbers()
    {
        setClub(1000);
        QList<QStringList> rows{{QStringLiteral("Telefon")}};
        for (int i = 0; i < 501; ++i)
            rows.append({QStringLiteral("0532%1").arg(1000000 + i)});
        openPage();
        upload(writeBook(QStringLiteral("cok.xlsx"), rows));
        chooseColumn(0);
        QCOMPARE(m_page->notifier()->telefonNumaralari().size(), 501);
        QCOMPARE(shown<QListView>(QStringLiteral("smsExcelNumaralar"))->model()->rowCount(), 500);
        QCOMPARE(shown<QLabel>(QStringLiteral("smsExcelNumaraBaslik"))->text(),
                 core::Lang::txt(QStringLiteral("telefon_numaralari")) + QStringLiteral(" (501)"));
        auto *more = shown<QLabel>(QStringLiteral("smsExcelDahaFazla"));
        QVERIFY(more);
        QVERIFY(more->text().contains(QStringLiteral("+1 ") +
                                      core::Lang::txt(QStringLiteral("daha_fazla_kayit_var"))));
    }
};

QTEST_MAIN(TestSmsExcel)
#include "tst_sms_excel.moc"
