// The SMS credit page over the stand-in: the figures of a credit (the header's grouped number
// and status, the gauge's percentage, per day, week and month, the warning card), no toast for
// the first answer and one for a refresh; and the mend: a whole-valued real (250.0) is a credit
// of 250, while an answer with no known key, or with a fraction, shows the error card with its
// retry instead of a credit of 0; a failed refresh after a success shows the error card too,
// and the retry brings the figures back.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/sms/notifier/sv_sms_kredi_notifier.h"
#include "module/sms/view/pages/sv_sms_kalan_kredi.h"
#include "shell/api_error_widget.h"
#include "standin/record_store.h"
#include "standin/test_control.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/test_app.h"
#include "widget/button/s_button.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using Face = sms::SvSmsKalanKredi::Face;
using sms::SvSmsKalanKredi;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

Q_DECLARE_METATYPE(Face)

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
constexpr int kLimit = 10000;

} // namespace

class TestSmsKredi : public QObject
{
    Q_OBJECT

    TestApp m_app;
    std::unique_ptr<QWidget> m_window;
    QPointer<SvSmsKalanKredi> m_page;

    standin::RecordStore &store() { return m_app->standin().store(); }

    void setCredit(qint64 credit)
    {
        const QJsonObject fields{{QStringLiteral("kredi"), credit}};
        if (store().get(kDemo, QStringLiteral("SmsSaglayici"), QStringLiteral("club")))
            store().update(kDemo, QStringLiteral("SmsSaglayici"), QStringLiteral("club"), fields);
        else
            store().create(kDemo, QStringLiteral("SmsSaglayici"), fields, QStringLiteral("club"));
    }
    //! The next credit query answers `body` as it is written.
    void answerNext(const QByteArray &body, int status = 200)
    {
        standin::Injection answer;
        answer.method = "GET";
        answer.path = QStringLiteral("/api/") + kDemo + QStringLiteral("/sms/kredi-sorgula");
        answer.status = status;
        answer.rawBody = body;
        answer.rawContentType = QByteArrayLiteral("application/json; charset=utf-8");
        answer.times = 1;
        m_app->standin().server().inject(answer);
    }

    void openPage(QSize size = QSize(1366, 768))
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_page = new SvSmsKalanKredi(m_window.get());
        layout->addWidget(m_page);
        m_window->show();
        core::AppContext::instance().mainContext = m_window.get();
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->notifier()->isLoading(), kLimit);
    }

    QString text(const char *name) const
    {
        auto *label = m_page->findChild<QLabel *>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
    bool shown(const char *name) const
    {
        auto *widget = m_page->findChild<QWidget *>(QLatin1String(name));
        return widget && widget->isVisibleTo(m_window.get());
    }
    QStringList toasts() const { return testsupport::toastTexts(m_window.get()); }

    void refresh()
    {
        auto *button = m_page->findChild<widget::SButton *>(QStringLiteral("smsKrediYenile"));
        QVERIFY(button && button->isVisibleTo(m_window.get()));
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->notifier()->isLoading(), kLimit);
    }

private slots:
    void init() { QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true})); }
    void cleanup()
    {
        m_window.reset();
        m_app.reset();
    }

    void figures_data()
    {
        QTest::addColumn<qint64>("credit");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("daily");
        QTest::addColumn<QString>("weekly");
        QTest::addColumn<QString>("warning");
        QTest::newRow("45") << qint64(45) << QStringLiteral("45")
                            << QStringLiteral("kredi_durumu_kritik") << QStringLiteral("0%")
                            << QStringLiteral("2") << QStringLiteral("11")
                            << QStringLiteral("kritik_durum");
        QTest::newRow("500") << qint64(500) << QStringLiteral("500")
                             << QStringLiteral("kredi_durumu_kritik") << QStringLiteral("10%")
                             << QStringLiteral("17") << QStringLiteral("125")
                             << QStringLiteral("dikkat");
        QTest::newRow("1000") << qint64(1000) << QStringLiteral("1.000")
                              << QStringLiteral("kredi_durumu_dikkat") << QStringLiteral("20%")
                              << QStringLiteral("33") << QStringLiteral("250") << QString();
        QTest::newRow("2499") << qint64(2499) << QStringLiteral("2.499")
                              << QStringLiteral("kredi_durumu_iyi") << QStringLiteral("49%")
                              << QStringLiteral("83") << QStringLiteral("625") << QString();
        QTest::newRow("1234567") << qint64(1234567) << QStringLiteral("1.234.567")
                                 << QStringLiteral("kredi_durumu_iyi") << QStringLiteral("100%")
                                 << QStringLiteral("41152") << QStringLiteral("308642")
                                 << QString();
    }
    // What a credit looks like, and the first answer shows no toast.
    void figures()
    {
        QFETCH(qint64, credit);
        QFETCH(QString, header);
        QFETCH(QString, status);
        QFETCH(QString, percent);
        QFETCH(QString, daily);
        QFETCH(QString, weekly);
        QFETCH(QString, warning);
        setCredit(credit);
        openPage();
        QCOMPARE(m_page->face(), Face::data);
        QCOMPARE(text("smsKrediDegeri"), header);
        QCOMPARE(text("smsKrediDurumMetni"), core::Lang::txt(status));
        QCOMPARE(text("smsKrediYuzde"), percent);
        QCOMPARE(text("smsKrediGunluk"), daily);
        QCOMPARE(text("smsKrediHaftalik"), weekly);
        QCOMPARE(text("smsKrediAylik"), QString::number(credit));
        QCOMPARE(shown("smsKrediUyari"), !warning.isEmpty());
        if (!warning.isEmpty())
            QCOMPARE(text("smsKrediUyariBaslik"), core::Lang::txt(warning));
        QVERIFY(toasts().isEmpty());
    }

    // The data face of a low credit at the desk's and a narrow size, in Turkish and Arabic
    // (written only with STRAVON_RENDER_DIR).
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
        setCredit(450);
        openPage();
        for (const QSize size : {QSize(1366, 768), QSize(700, 900)})
            testsupport::renderAt(*m_window, QStringLiteral("sms-kredi-") + language, size);
    }

    // The credit as the reply carries it: a whole-valued real is that credit; no known key, a
    // fraction or a flag is no credit, shown as the failure it is and never as 0.
    void readingTheReply_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Face>("face");
        QTest::addColumn<QString>("header");
        QTest::newRow("250.0") << QByteArray(R"({"success":true,"result":{"kredi":250.0}})")
                               << Face::data << QStringLiteral("250");
        QTest::newRow("kalanKredi as a text")
            << QByteArray(R"({"success":true,"result":{"kalanKredi":"750"}})") << Face::data
            << QStringLiteral("750");
        QTest::newRow("no known key")
            << QByteArray(R"({"success":true,"result":{"redSmsKod":"IPTAL"}})") << Face::error
            << QString();
        QTest::newRow("a fraction") << QByteArray(R"({"success":true,"result":{"kredi":250.5}})")
                                    << Face::error << QString();
        QTest::newRow("a flag") << QByteArray(R"({"success":true,"result":{"kredi":true}})")
                                << Face::error << QString();
    }
    void readingTheReply()
    {
        QFETCH(QByteArray, body);
        QFETCH(Face, face);
        QFETCH(QString, header);
        answerNext(body);
        openPage();
        QCOMPARE(m_page->face(), face);
        if (face == Face::data) {
            QCOMPARE(text("smsKrediDegeri"), header);
            return;
        }
        QVERIFY(!m_page->notifier()->hasData());
        QVERIFY(shown("smsKrediVeriAlinamadi"));
        auto *error = m_page->findChild<shell::ApiErrorWidget *>();
        QVERIFY(error && error->isVisibleTo(m_window.get()));
        QCOMPARE(error->messageLabel()->text(),
                 core::Lang::txt(QStringLiteral("sms_kredi_okunamadi")));
        QVERIFY(!shown("smsKrediVeri"));
        QVERIFY(toasts().contains(core::Lang::txt(QStringLiteral("kredi_sorgulama_hatasi"))));
    }

    // A refresh that succeeds says so; one that fails after a success shows the error card and
    // "veri_alinamadi" although figures were shown; the retry brings them back.
    void refreshAndRetry()
    {
        setCredit(1200);
        openPage();
        QCOMPARE(m_page->face(), Face::data);
        setCredit(1100);
        refresh();
        QCOMPARE(text("smsKrediDegeri"), QStringLiteral("1.100"));
        QVERIFY(toasts().contains(core::Lang::txt(QStringLiteral("kredi_basari_ile_alindi"))));

        answerNext(R"({"success":false,"error":"Sağlayıcıya ulaşılamadı"})", 502);
        refresh();
        QCOMPARE(m_page->face(), Face::error);
        QVERIFY(m_page->notifier()->hasData());
        QVERIFY(shown("smsKrediVeriAlinamadi"));
        auto *error = m_page->findChild<shell::ApiErrorWidget *>();
        QVERIFY(error && error->isVisibleTo(m_window.get()));
        QCOMPARE(error->messageLabel()->text(), QStringLiteral("Sağlayıcıya ulaşılamadı"));
        QCOMPARE(m_page->notifier()->kredi(), 1100);
        testsupport::renderAt(*m_window, QStringLiteral("sms-kredi-hata-tr"), QSize(1366, 768));

        auto *retry = error->findChild<widget::SButton *>();
        QVERIFY(retry);
        setCredit(900);
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_page->face(), Face::data, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->notifier()->isLoading(), kLimit);
        QCOMPARE(text("smsKrediDegeri"), QStringLiteral("900"));
    }
};

QTEST_MAIN(TestSmsKredi)
#include "tst_sms_kredi.moc"
