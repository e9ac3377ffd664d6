// The printer settings page: what it shows for each printer type, the printer list, saving (the
// port kept to 1-65535), and the test print: to a fake thermal printer on loopback (a refused
// port and a time-out reach the page's message), to a system printer that writes PDF files.
// Screenshots of each type at 1366×768 and 700×900 in Turkish and Arabic with STRAVON_RENDER_DIR.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/brinvale/view/yazici/yazici_ayarlari_page.h"
#include "support/fake_thermal_printer.h"
#include "support/hanging_listener.h"
#include "support/log_capture.h"
#include "support/render.h"
#include "support/test_app.h"
#include "widget/print/print_seams.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QProcess>
#include <QPushButton>
#include <QSemaphore>
#include <QSettings>
#include <QSlider>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using brinvale::YaziciAyarlariPage;
using testsupport::Staff;
using testsupport::TestApp;
using widget::KagitBoyutu;
using widget::YaziciAyarlari;
using widget::YaziciAyarlariService;
using widget::YaziciTipi;
using namespace Qt::StringLiterals;

// Drives the real settings page through its child widgets, found by object name, and checks the
// outcome in four places: the page's working copy, the saved settings, the toasts and the jobs
// that reached a printer. Before each test, init() clears the saved settings and the service's
// cache and installs a printer that writes PDF files; cleanup() takes it out again. Tests that
// need saved settings store them before they build the page. Listing and test prints are
// coroutines, so the helpers spin the event loop until the page reports the end.
Q_DECLARE_METATYPE(YaziciTipi)
Q_DECLARE_METATYPE(KagitBoyutu)

//! A printing service that answers its listing only once `gate` is released.
class GatedPrinter final : public widget::DocumentPrinter
{
public:
    // Opening and the success check go straight to the wrapped service; the listing alone is held
    // back.
    explicit GatedPrinter(std::shared_ptr<widget::DocumentPrinter> inner)
        : m_inner(std::move(inner))
    {}
    QCoro::Task<std::unique_ptr<QPagedPaintDevice>> open(QPointer<QWidget> context,
                                                         widget::PrintJob job) override
    {
        return m_inner->open(context, std::move(job));
    }
    bool succeeded(const QPagedPaintDevice &device) const override
    {
        return m_inner->succeeded(device);
    }
    std::optional<QList<widget::SystemPrinterInfo>> printers() const override
    {
        // The semaphore starts at zero, so the calling thread blocks here until the test releases
        // it. One release lets one listing through; a second listing would block again.
        gate.acquire();
        return m_inner->printers();
    }
    // Mutable because printers() is const and acquiring changes the semaphore.
    mutable QSemaphore gate;

private:
    std::shared_ptr<widget::DocumentPrinter> m_inner;
};

// QtTest calls init() and cleanup() around every data row as well, so no row sees what another one
// saved. The _data functions run before init(), which is why their columns hold plain values and
// language keys that the test body translates.
class TestYaziciAyarlariPage : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Replaced in init(), which deletes the previous test's directory and its PDF files; a test
    // can therefore read its files up to its last line.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<widget::PdfFileDocumentPrinter> m_printer;

    // Matches the object name and the type T, so asking for QWidget finds a widget of whatever
    // class. The names are a contract with the page: renaming a widget there means renaming it
    // here. The warning puts the missing name in the log, since the callers use the result
    // directly.
    template <typename T> static T *child(QWidget *page, const char *name)
    {
        T *found = page->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qWarning("no child %s", name);
        return found;
    }
    // Writes through the service, as the page's own save is expected to. Call it before
    // constructing the page, which takes its copy of the settings from there.
    static void store(const YaziciAyarlari &settings)
    {
        QVERIFY(YaziciAyarlariService::save(settings));
    }
    // Reads the raw preference instead of the service's cache, so it shows what was really
    // written. Empty means nothing is stored under the key.
    static QString stored()
    {
        return core::AppContext::instance()
            .preferences()
            .value(QLatin1String(YaziciAyarlari::kPreferenceKey))
            .toString();
    }
    static void choose(YaziciAyarlariPage &page, const char *segment)
    {
        child<QPushButton>(&page, segment)->click();
    }
    // QLineEdit::setText() emits textChanged but not textEdited, which is reserved for user input,
    // so the signal is emitted by hand. setText() also bypasses a validator, which lets
    // out-of-range ports reach the page's own checks.
    static void type(YaziciAyarlariPage &page, const char *field, const QString &text)
    {
        auto *edit = child<QLineEdit>(&page, field);
        edit->setText(text);
        emit edit->textEdited(text);
    }
    // Runs the test print to its end; the toasts it left.
    static QStringList testPrint(YaziciAyarlariPage &page)
    {
        // The flag is shared because the coroutine may still be running when the wait below gives
        // up and this function returns; a plain local would then be written after its end.
        auto running = std::make_shared<bool>(true);
        // The lambda captures nothing and takes the page and flag as parameters: parameters are
        // copied into the coroutine's frame, while captures would stay in the lambda object.
        auto runner = [](YaziciAyarlariPage *on, std::shared_ptr<bool> flag) -> QCoro::Task<> {
            co_await on->testPrint();
            *flag = false;
        };
        QCoro::Task<> ran = runner(&page, running);
        if (!QTest::qWaitFor([&] { return !*running; }, 20000))
            qWarning("test print did not end");
        // Toasts of earlier steps on the same page may still be in the list, so tests that print
        // more than once look at last() only.
        return testsupport::toastTexts(&page);
    }
    static QString text(const QString &key) { return core::Lang::txt(key); }
    // Lists the printers again and waits for the list.
    static bool listPrinters(YaziciAyarlariPage &page)
    {
        // The task runs at once up to its first suspension, and the page must have raised its
        // loading flag by then. Otherwise the wait would end immediately with the old list still
        // shown.
        QCoro::Task<> listing = page.refreshPrinters();
        return QTest::qWaitFor([&] { return !page.isLoadingPrinters(); }, 10000);
    }

private slots:
    void init()
    {
        QVERIFY(m_app.signIn(Staff::admin()));
        // The preference goes first and the cache after it, so the next cached() call cannot bring
        // back the previous test's settings. With nothing stored, the type is none and the
        // threshold 180.
        core::AppContext::instance().preferences().remove(
            QLatin1String(YaziciAyarlari::kPreferenceKey));
        YaziciAyarlariService::forget();
        m_dir = std::make_unique<QTemporaryDir>();
        m_printer = std::make_shared<widget::PdfFileDocumentPrinter>(m_dir->filePath(u"pdf"_s));
        // The order matters: tests pick by index, so activated(0) means Zebra_ZD220. The last
        // member marks the system's default printer, here Ofis_Lazer.
        m_printer->setPrinters(QList<widget::SystemPrinterInfo>{
            {u"Zebra_ZD220"_s, u"Etiket"_s, QString(), u"Zebra ZPL"_s, false},
            {u"Ofis_Lazer"_s, QString(), QString(), QString(), true}});
        widget::PrintSeams::setPrinter(m_printer);
    }
    void cleanup()
    {
        // The seam is global, so the test's printer must not stay installed for whatever runs
        // next.
        widget::PrintSeams::reset();
        m_app.reset();
    }

    void nothingStoredOpensOnNone();
    void sectionsFollowTheType_data();
    void sectionsFollowTheType();
    void printerListAndManualName();
    void savingKeepsThePortToSixteenBits_data();
    void savingKeepsThePortToSixteenBits();
    void unsavedChangesNeverPrint();
    void thermalTestPrintOverLoopback();
    void thermalTestPrintFailuresReachThePage();
    void systemTestPrint();
    void testDesign_data();
    void testDesign();
    void screenshots();
};

void TestYaziciAyarlariPage::nothingStoredOpensOnNone()
{
    YaziciAyarlariPage page;
    page.resize(800, 900);
    page.show();
    // The none type is a real state of the page with its own button, and the port field already
    // offers 9100 although it is hidden along with the host or not yet relevant.
    QCOMPARE(page.ayar().tipi, YaziciTipi::yok);
    QVERIFY(child<QPushButton>(&page, "yaziciYok")->isChecked());
    QCOMPARE(child<QLabel>(&page, "yaziciBannerBadge")->text(), text(u"yok"_s).toUpper());
    QCOMPARE(child<QLabel>(&page, "yaziciBannerDetail")->toolTip(), text(u"yazici_secilmedi"_s));
    QCOMPARE(child<QLineEdit>(&page, "yaziciPort")->text(), u"9100"_s);
    // isVisibleTo() asks whether the widget would show if the page did, so the result does not
    // depend on the window system having mapped the window.
    QVERIFY(!child<QLineEdit>(&page, "yaziciHost")->isVisibleTo(&page));
    QVERIFY(!child<QComboBox>(&page, "yaziciSec")->isVisibleTo(&page));
    QVERIFY(!child<QSlider>(&page, "yaziciThreshold")->isVisibleTo(&page));
    QVERIFY(child<QComboBox>(&page, "yaziciDpi")->isVisibleTo(&page));
    // A test print with no printer type says so and sends nothing.
    QCOMPARE(testPrint(page), QStringList{text(u"yazici_tipi_secin"_s)});
    QVERIFY(m_printer->files().isEmpty());
}

void TestYaziciAyarlariPage::sectionsFollowTheType_data()
{
    QTest::addColumn<YaziciTipi>("tipi");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<bool>("system");
    QTest::addColumn<bool>("thermal");
    // The detail is what the banner's tooltip must read: the printer's name for a system printer,
    // and host, port and paper width for a thermal one.
    QTest::newRow("system") << YaziciTipi::sistem << u"sistem_yazicisi"_s << u"Ofis_Lazer"_s << true
                            << false;
    QTest::newRow("thermal") << YaziciTipi::ipTermal << u"ip_termal"_s << u"10.0.0.7:9101 · 58 mm"_s
                             << false << true;
}

void TestYaziciAyarlariPage::sectionsFollowTheType()
{
    QFETCH(YaziciTipi, tipi);
    QFETCH(QString, badge);
    QFETCH(QString, detail);
    QFETCH(bool, system);
    QFETCH(bool, thermal);
    // Both rows store the same full set of values and differ only in the type, so whatever is
    // hidden or shown follows from the type and not from an empty field.
    YaziciAyarlari settings;
    settings.tipi = tipi;
    settings.sistemYaziciAdi = u"Ofis_Lazer"_s;
    settings.ipHost = u"10.0.0.7"_s;
    settings.ipPort = 9101;
    settings.kagitBoyutu = KagitBoyutu::mm58;
    settings.dpi = 250;
    settings.maxDotWidth = 512;
    store(settings);
    YaziciAyarlariPage page;
    page.resize(800, 900);
    page.show();
    // The list arrives asynchronously; before it does, the combo box has no entry to show as the
    // stored printer.
    QTRY_VERIFY(!page.isLoadingPrinters());
    QCOMPARE(child<QLabel>(&page, "yaziciBannerBadge")->text(), text(badge).toUpper());
    QCOMPARE(child<QLabel>(&page, "yaziciBannerDetail")->toolTip(), detail);
    QCOMPARE(child<QComboBox>(&page, "yaziciSec")->isVisibleTo(&page), system);
    QCOMPARE(child<QLineEdit>(&page, "yaziciHost")->isVisibleTo(&page), thermal);
    QCOMPARE(child<QSlider>(&page, "yaziciThreshold")->isVisibleTo(&page), thermal);
    if (system)
        QCOMPARE(child<QComboBox>(&page, "yaziciSec")->currentText(),
                 u"Ofis_Lazer  ("_s + text(u"varsayilan_yazici"_s) + u')');
    if (thermal) {
        QCOMPARE(child<QLineEdit>(&page, "yaziciHost")->text(), u"10.0.0.7"_s);
        QVERIFY(child<QPushButton>(&page, "yaziciKagit_mm58")->isChecked());
        QCOMPARE(child<QComboBox>(&page, "yaziciDotWidth")->currentData().toInt(), 512);
    }
    // A resolution not listed: nothing selected, the number as the hint; saving keeps it.
    QCOMPARE(child<QComboBox>(&page, "yaziciDpi")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>(&page, "yaziciDpi")->placeholderText(), u"250"_s);
    // Saving with no resolution selected must not turn index -1 into a default: 250 goes in and
    // 250 comes out.
    page.save();
    QCOMPARE(YaziciAyarlariService::cached()->dpi, 250);
}

void TestYaziciAyarlariPage::printerListAndManualName()
{
    YaziciAyarlariPage page;
    page.resize(800, 900);
    page.show();
    // Choosing the type lists the printers, off the interface thread: a service slow to answer
    // leaves the page responsive, its refresh button off and a bar running.
    auto gated = std::make_shared<GatedPrinter>(m_printer);
    // Installed before the type is chosen, because choosing it starts the listing. If the page
    // listed on the interface thread, choose() would never return: the release comes later on this
    // same thread.
    widget::PrintSeams::setPrinter(gated);
    choose(page, "yaziciSistem");
    QVERIFY(page.isLoadingPrinters());
    QTest::qWait(50);
    QVERIFY(page.isLoadingPrinters());
    QVERIFY(child<QWidget>(&page, "yaziciListeleniyor")->isVisibleTo(&page));
    QVERIFY(!child<QToolButton>(&page, "yaziciYenile")->isEnabled());
    gated->gate.release();
    QTRY_VERIFY(!page.isLoadingPrinters());
    QVERIFY(!child<QWidget>(&page, "yaziciListeleniyor")->isVisibleTo(&page));
    QVERIFY(child<QToolButton>(&page, "yaziciYenile")->isEnabled());
    // Back to the ungated printer before anything lists again; the single release is used up and
    // another gated listing would hang.
    widget::PrintSeams::setPrinter(m_printer);
    auto *box = child<QComboBox>(&page, "yaziciSec");
    QVERIFY(box->isVisibleTo(&page));
    QCOMPARE(box->count(), 2);
    // Nothing is preselected, not even the system's default printer, so the user has to choose.
    QCOMPARE(box->currentIndex(), -1);
    // activated is emitted by hand because setCurrentIndex() does not emit it; it stands for a
    // user's choice.
    emit box->activated(0);
    QCOMPARE(page.ayar().sistemYaziciAdi, u"Zebra_ZD220"_s);
    QCOMPARE(child<QLabel>(&page, "yaziciBannerDetail")->toolTip(), u"Zebra_ZD220"_s);

    // A machine that cannot list its printers: no refresh button, the note and a typed name;
    // blanks alone are no name.
    m_printer->setPrinters(std::nullopt);
    QVERIFY(listPrinters(page));
    QVERIFY(!child<QToolButton>(&page, "yaziciYenile")->isVisibleTo(&page));
    QVERIFY(child<QLabel>(&page, "yaziciListeYok")->isVisibleTo(&page));
    QVERIFY(!box->isVisibleTo(&page));
    type(page, "yaziciAdiManuel", u"  "_s);
    // The name chosen from the list was still set here, so blanks clear it and do not merely leave
    // it alone.
    QCOMPARE(page.ayar().sistemYaziciAdi, std::nullopt);
    type(page, "yaziciAdiManuel", u" Depo "_s);
    QCOMPARE(page.ayar().sistemYaziciAdi, u"Depo"_s);
    // An empty list: "none found", and the name can still be typed.
    m_printer->setPrinters(QList<widget::SystemPrinterInfo>());
    QVERIFY(listPrinters(page));
    QVERIFY(child<QLabel>(&page, "yaziciBulunamadi")->isVisibleTo(&page));
    QVERIFY(child<QLineEdit>(&page, "yaziciAdiManuel")->isVisibleTo(&page));
}

void TestYaziciAyarlariPage::savingKeepsThePortToSixteenBits_data()
{
    QTest::addColumn<QString>("typed");
    // 0 in this column means the port is refused; the other values are the port expected in the
    // saved settings.
    QTest::addColumn<int>("port");
    QTest::newRow("empty: 9100") << u""_s << 9100;
    // 99999999999 exceeds a 32-bit int (at most 2147483647) and is treated like an empty field.
    // 70000 is a readable number outside the range, so it is refused and not replaced by 9100.
    QTest::newRow("too many digits: 9100") << u"99999999999"_s << 9100;
    QTest::newRow("1") << u"1"_s << 1;
    QTest::newRow("65535") << u"65535"_s << 65535;
    QTest::newRow("0 refused") << u"0"_s << 0;
    QTest::newRow("65536 refused") << u"65536"_s << 0;
    // Cut to 16 bits, 70000 would become 70000 - 65536 = 4464, and 65536 would become 0.
    QTest::newRow("70000 refused") << u"70000"_s << 0;
}

// Any port used to pass, and 70000 reached port 4464: outside 1-65535 is refused.
void TestYaziciAyarlariPage::savingKeepsThePortToSixteenBits()
{
    QFETCH(QString, typed);
    QFETCH(int, port);
    YaziciAyarlariPage page;
    page.resize(800, 900);
    page.show();
    choose(page, "yaziciIpTermal");
    type(page, "yaziciHost", u" 10.0.0.9 "_s);
    type(page, "yaziciPort", typed);
    page.save();
    if (port == 0) {
        QCOMPARE(testsupport::toastTexts(&page), QStringList{text(u"port_gecersiz"_s)});
        // init() removed the key, so an empty string proves that the refused save wrote nothing,
        // not even the valid host.
        QVERIFY(stored().isEmpty());
        // The test print refuses it as well, before connecting anywhere.
        QCOMPARE(testPrint(page).last(), text(u"port_gecersiz"_s));
        return;
    }
    QCOMPARE(testsupport::toastTexts(&page), QStringList{text(u"kaydedildi"_s)});
    // Checks the stored form itself: the port is a number, the host is trimmed, and the type is
    // written as tcp_thermal, not by its enumerator's name. Existing settings depend on these keys
    // and strings.
    const QJsonObject json = QJsonDocument::fromJson(stored().toUtf8()).object();
    QCOMPARE(json.value(u"ipPort"_s).toInt(), port);
    QCOMPARE(json.value(u"ipHost"_s).toString(), u"10.0.0.9"_s);
    QCOMPARE(json.value(u"tipi"_s).toString(), u"tcp_thermal"_s);
    // The field is left as typed.
    QCOMPARE(child<QLineEdit>(&page, "yaziciPort")->text(), typed);
}

// The page edits a copy: printing elsewhere sees only what was saved.
void TestYaziciAyarlariPage::unsavedChangesNeverPrint()
{
    YaziciAyarlariPage page;
    choose(page, "yaziciIpTermal");
    child<QSlider>(&page, "yaziciThreshold")->setValue(90);
    QCOMPARE(page.ayar().threshold, 90);
    // cached() is what other code prints with. It still gives the defaults, while page.ayar()
    // already has the new threshold.
    QCOMPARE(YaziciAyarlariService::cached()->tipi, YaziciTipi::yok);
    QCOMPARE(YaziciAyarlariService::cached()->threshold, 180);
    // The save goes through with the host still empty, which is why the banner below keeps saying
    // that no printer is selected.
    page.save();
    QCOMPARE(YaziciAyarlariService::cached()->tipi, YaziciTipi::ipTermal);
    QCOMPARE(YaziciAyarlariService::cached()->threshold, 90);
    // Typing a host changes the banner only once saved.
    type(page, "yaziciHost", u"10.1.1.1"_s);
    QCOMPARE(child<QLabel>(&page, "yaziciBannerDetail")->toolTip(), text(u"yazici_secilmedi"_s));
}

// The test print goes to the host and port typed, unsaved, at 150-300 dpi, on the paper chosen;
// it says "sent", and the job is the test page.
void TestYaziciAyarlariPage::thermalTestPrintOverLoopback()
{
    testsupport::FakeThermalPrinter printer;
    QVERIFY(printer.listen());
    YaziciAyarlari settings;
    settings.tipi = YaziciTipi::ipTermal;
    settings.ipHost = u"10.255.255.1"_s; // stored, never used by the test print
    // Above the thermal limit on purpose: the test print has to bring it down to 300, as the
    // logged scale shows further down.
    settings.dpi = 600;
    settings.kagitBoyutu = KagitBoyutu::mm58;
    store(settings);
    YaziciAyarlariPage page;
    page.resize(800, 900);
    page.show();
    // Ticked but never saved; the drawer flag in the received job shows that the test print uses
    // the page's current state.
    child<QCheckBox>(&page, "yaziciCekmece")->setChecked(true);
    // An empty host field is refused even with a host saved.
    type(page, "yaziciHost", QString());
    QCOMPARE(testPrint(page).last(), text(u"ip_host_gerekli"_s));
    type(page, "yaziciHost", u"127.0.0.1"_s);
    type(page, "yaziciPort", QString::number(printer.port()));
    // Must exist before the print starts, since it has to catch the scale logged while the page is
    // rendered.
    testsupport::LogCapture log;
    const QStringList toasts = testPrint(page);
    QCOMPARE(toasts.last(), text(u"termal_test_basarili"_s));
    QVERIFY(text(u"termal_test_basarili"_s).contains(u"gönderildi"_s));
    // The toast only says that the data was sent; the fake printer may still be reading it, so the
    // job is waited for.
    QTRY_COMPARE(printer.jobs().size(), 1);
    const testsupport::ThermalJob &job = printer.jobs().first();
    QVERIFY(job.fault.isEmpty());
    QCOMPARE(job.image.width(), 384);
    QVERIFY(job.drawer);
    QVERIFY(job.cut);
    // 300 dpi / 25.4 mm per inch = 11.811 pixels per mm. The stored 600 dpi would give 23.622.
    QVERIFY(log.contains(u"pxPerMm=11.811"_s));
    QCOMPARE(printer.openConnections(), 0);
    QVERIFY(!page.isTesting());
}

void TestYaziciAyarlariPage::thermalTestPrintFailuresReachThePage()
{
    YaziciAyarlariPage page;
    page.resize(800, 900);
    page.show();
    choose(page, "yaziciIpTermal");
    type(page, "yaziciHost", u"127.0.0.1"_s);
    // A closed port refuses at once.
    QTcpServer closed;
    // Listening without a port number lets the system pick a free one. Closing the server right
    // away leaves a port nobody listens on, so connecting to it is refused.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    type(page, "yaziciPort", QString::number(port));
    // Only the prefix is compared, because the error text after it differs between the two
    // failures and between systems.
    const QString failed = text(u"test_yazdirma_basarisiz"_s) + u": "_s;
    QStringList toasts = testPrint(page);
    QVERIFY2(toasts.last().startsWith(failed), qPrintable(toasts.join(u'\n')));
    // A printer that never answers: the time-out.
    testsupport::HangingListener hanging;
    QVERIFY(hanging.isListening());
    type(page, "yaziciPort", QString::number(hanging.port()));
    // Has to be set before the print and stay well under the 20 seconds after which the helper
    // stops waiting.
    page.setSendTimeout(std::chrono::milliseconds(400));
    toasts = testPrint(page);
    QVERIFY2(toasts.last().startsWith(failed), qPrintable(toasts.join(u'\n')));
    // A failure must end the test state too, or the button would stay disabled until the page is
    // reopened.
    QVERIFY(!page.isTesting());
    QVERIFY(child<QPushButton>(&page, "yaziciTest")->isEnabled());
}

void TestYaziciAyarlariPage::systemTestPrint()
{
    YaziciAyarlari settings;
    settings.tipi = YaziciTipi::sistem;
    settings.dpi = 600;
    store(settings);
    YaziciAyarlariPage page;
    page.resize(800, 900);
    page.show();
    // The index emitted below refers to the loaded list, so the list has to be there first.
    QTRY_VERIFY(!page.isLoadingPrinters());
    QCOMPARE(testPrint(page).last(), text(u"yazici_secin"_s));
    emit child<QComboBox>(&page, "yaziciSec")->activated(0);
    QCOMPARE(testPrint(page).last(), text(u"yazici_test_basarili"_s));
    // One job after two attempts: the one without a printer chosen was refused before it reached
    // the printing service.
    QCOMPARE(m_printer->jobs().size(), 1);
    QCOMPARE(m_printer->jobs().first().printer, u"Zebra_ZD220"_s);
    QCOMPARE(m_printer->jobs().first().name, text(u"test_yazdir"_s));
    // Rendered at the stored 600 dpi: 1890 pixels across 80 mm.
    QProcess pdfimages;
    // pdfimages has to be installed and on the PATH; if it cannot start, waitForFinished() returns
    // false and the test fails. The width comes from 80 mm / 25.4 × 600 = 1889.8, rounded to 1890,
    // and the blanks around the number keep it from matching part of a longer one.
    pdfimages.start(u"pdfimages"_s, {u"-list"_s, m_printer->files().first()});
    QVERIFY(pdfimages.waitForFinished(20000));
    QVERIFY(QString::fromUtf8(pdfimages.readAllStandardOutput()).contains(u" 1890 "_s));
    // A printer that went away meanwhile.
    m_printer->setPrinters(QList<widget::SystemPrinterInfo>{});
    QVERIFY2(testPrint(page).last().startsWith(text(u"test_yazdirma_basarisiz"_s)),
             qPrintable(testsupport::toastTexts(&page).join(u'\n')));
}

void TestYaziciAyarlariPage::testDesign_data()
{
    QTest::addColumn<YaziciTipi>("tipi");
    QTest::addColumn<KagitBoyutu>("paper");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("boxes");
    QTest::addColumn<double>("qrX");
    // The boxes leave 4 mm on each side: 58 - 2 × 4 = 50 and 80 - 2 × 4 = 72. The QR positions fit
    // a 24 mm code in the middle: (58 - 24) / 2 = 17 and (80 - 24) / 2 = 28.
    QTest::newRow("thermal mm58") << YaziciTipi::ipTermal << KagitBoyutu::mm58 << 58.0 << 60.0
                                  << 50.0 << 17.0;
    QTest::newRow("thermal mm80") << YaziciTipi::ipTermal << KagitBoyutu::mm80 << 80.0 << 60.0
                                  << 72.0 << 28.0;
    // mm58 is given here to show that a system printer ignores the paper size: the design is 80 mm
    // wide all the same, and 50 mm high instead of 60.
    QTest::newRow("system") << YaziciTipi::sistem << KagitBoyutu::mm58 << 80.0 << 50.0 << 72.0
                            << 28.0;
}

void TestYaziciAyarlariPage::testDesign()
{
    QFETCH(YaziciTipi, tipi);
    QFETCH(KagitBoyutu, paper);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, boxes);
    QFETCH(double, qrX);
    YaziciAyarlari settings;
    settings.tipi = tipi;
    settings.kagitBoyutu = paper;
    const QJsonObject design =
        QJsonDocument::fromJson(YaziciAyarlariPage::testTasarimJson(settings).toUtf8()).object();
    QCOMPARE(design.value(u"name"_s).toString(), u"Yazici Test"_s);
    QCOMPARE(design.value(u"pageWidthMm"_s).toDouble(), width);
    QCOMPARE(design.value(u"pageHeightMm"_s).toDouble(), height);
    const QJsonArray layers = design.value(u"layers"_s).toArray();
    QCOMPARE(layers.size(), 3);
    QCOMPARE(layers.at(0).toObject().value(u"widthMm"_s).toDouble(), boxes);
    QCOMPARE(layers.at(1).toObject().value(u"widthMm"_s).toDouble(), boxes);
    QCOMPARE(layers.at(2).toObject().value(u"type"_s).toString(), u"qr"_s);
    QCOMPARE(layers.at(2).toObject().value(u"xMm"_s).toDouble(), qrX);
    QCOMPARE(layers.at(2).toObject().value(u"data"_s).toObject().value(u"data"_s).toString(),
             u"BRINVALE-TEST"_s);
    // The placeholder is still unfilled at this stage; the design carries the template, not the
    // finished message.
    QCOMPARE(layers.at(1).toObject().value(u"data"_s).toObject().value(u"template"_s).toString(),
             text(u"yazici_test_mesaj"_s) + u": {{mesaj}}"_s);
}

void TestYaziciAyarlariPage::screenshots()
{
    // Skips before the language or layout direction is touched, so an ordinary run leaves both as
    // they were.
    if (!testsupport::rendering())
        QSKIP("STRAVON_RENDER_DIR is not set");
    for (const QString &language : {u"tr"_s, u"ar"_s}) {
        // Language and direction are set before the page is built, so that its texts and layout
        // are created in them.
        core::Lang::load(language);
        QGuiApplication::setLayoutDirection(language == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        for (const auto &[tipi, name] :
             {std::pair{YaziciTipi::sistem, u"sistem"_s},
              std::pair{YaziciTipi::ipTermal, u"termal"_s}, std::pair{YaziciTipi::yok, u"yok"_s}}) {
            YaziciAyarlari settings;
            settings.tipi = tipi;
            settings.sistemYaziciAdi = u"Ofis_Lazer"_s;
            settings.ipHost = u"192.168.1.60"_s;
            store(settings);
            for (const QSize size : {QSize(1366, 768), QSize(700, 900)}) {
                // A fresh page for each size, so that no layout or scroll state carries over from
                // the previous picture.
                YaziciAyarlariPage page;
                testsupport::renderAt(page, u"yazici-ayarlari-"_s + name + u'-' + language, size);
            }
        }
    }
    // Both settings apply to the whole process. Tests that expect Turkish text, such as the one
    // looking for "gönderildi", would fail after an Arabic round without this.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    core::Lang::load(u"tr"_s);
}

QTEST_MAIN(TestYaziciAyarlariPage)
#include "tst_yazici_ayarlari_page.moc"
