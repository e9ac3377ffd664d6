// The warehouse tab of a product over the stand-in: the rows with their counts, set, add and
// remove through their dialogs (the change callback first, then the rows again without the
// loading bar), a transfer and a refused same-warehouse transfer, a blank count or quantity
// that sends nothing, a refused count that keeps its dialog open on the typed text, a failed
// first load shown with "tekrar_dene" (not as "stok_depolarda_bulunmuyor") and a failed later
// load that keeps the rows under a notice, the buttons each permission shows, and a product in
// no warehouse. With STRAVON_RENDER_DIR set the screens are written as PNG files.

#include "core/i18n/lang.h"
#include "module/stock/view/page/stok_depolar_page.h"
#include "page/manager.h"
#include "standin/record_store.h"
#include "standin/test_control.h"
#include "support/event_waits.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "widget/dialog/toast.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <tuple>

using core::Lang;
using stock::DepoCountDialog;
using stock::DepoCountOp;
using stock::DepoStockLine;
using stock::StokDepolarPage;
using testsupport::expectNothingFor;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using namespace std::chrono_literals;
using testsupport::laidOut;
using testsupport::visible;
using testsupport::waitVisible;

// Lets a DepoCountOp travel inside a QVariant, which the "op" columns of the data-driven tests
// need for addColumn and QFETCH. The macro specialises a Qt template, so it has to stand outside
// the unnamed namespace below.
Q_DECLARE_METATYPE(stock::DepoCountOp)

namespace {

// Upper bound in milliseconds for the QTRY waits. They return as soon as their condition holds, so
// a high value costs time only when a test is failing.
constexpr int kLimit = 15000;
const QString kProduct = QStringLiteral("urunSu05lt"); // 150, 50 and 40 in three warehouses
const QString kKdkAna = QStringLiteral("depoKdkAna");
const QString kAtsAna = QStringLiteral("depoAtsAna");
// Ends in the same product id as kProduct; the two have to change together, or the failures
// injected on this path no longer meet the page's request.
const QString kStatesPath = QStringLiteral("/api/100200/stock/report/depo-durumlari/urunSu05lt");

// The number comes in as text, so each test also pins how the page formats it: a sum of 152.5 has
// to appear with a point even when the user typed a comma.
QString countText(const QString &number)
{
    return number + u' ' + Lang::txt(QStringLiteral("adet"));
}

// Replaces the whole content of the field through key events instead of setText(), so the line
// edit reacts as it does to a user. Blanks are typed as they are, which the tests for trimmed and
// blank input rely on.
void typeInto(widget::STextInput *input, const QString &text)
{
    QLineEdit *line = input->lineEdit();
    line->setFocus();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    // One event per character, with the character as the event's text and no key code, so letters
    // without a Qt key of their own can be typed too.
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

// Picks the warehouse in the drop-down as a user's choice would.
void pick(widget::SDropDown *dropDown, const QString &depoId)
{
    // The position in shownEntries() is used as the index in the combo box, so both must keep the
    // same order.
    const QList<widget::SDropDownModel> &entries = dropDown->shownEntries();
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).objectId == depoId) {
            dropDown->button()->setCurrentIndex(i);
            // QComboBox emits activated() only for a choice made by the user, not for
            // setCurrentIndex(), so the signal is sent by hand after the index is set.
            emit dropDown->button()->activated(i);
            return;
        }
    }
    // QFAIL records the failure and leaves this helper only; the calling test goes on with the
    // drop-down unchanged.
    QFAIL(qPrintable(QStringLiteral("no entry ") + depoId));
}

// One matching label is enough: the search stops with true at the first label that contains the
// text. isVisibleTo() leaves out labels hidden inside the panel, without depending on whether the
// panel itself is on screen.
bool allLabelsContain(const QWidget *panel, const QString &text)
{
    for (const QLabel *label : panel->findChildren<QLabel *>()) {
        if (label->isVisibleTo(panel) && label->text().contains(text))
            return true;
    }
    return false;
}

} // namespace

// Each test signs in through m_app, builds a page with open() and then drives its widgets. Signing
// in comes first because the page starts loading as soon as it is opened; data changes and
// injected failures meant for the first load therefore go between the two. cleanup() takes
// everything down again, so no test builds on another.
class TestStokDepolar : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Owns the page through its layout. The pointer open() returns, and every row or button
    // reached from it, is dead once this is reset or open() runs again.
    std::unique_ptr<QWidget> m_window;
    // Number of times the page ran its change callback since the last open().
    int m_changes = 0;
    // Extra step run inside the change callback, after the counter is raised. A test sets it to
    // look at the page at that very moment; it may capture the test's locals by reference, so
    // cleanup() has to drop it.
    std::function<void()> m_onChange;

    standin::RecordStore &store() { return m_app->standin().store(); }

    // Builds a fresh window with the page for one product, shows it and returns once the first
    // load has ended, whether it succeeded or failed. Callers look at shownPanel() to learn which.
    StokDepolarPage *open(const QString &productId = kProduct, QSize size = {1366, 768})
    {
        m_changes = 0;
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(16, 16, 16, 16);
        auto *page =
            new StokDepolarPage(QJsonObject{{QStringLiteral("objectId"), productId}}, [this] {
                ++m_changes;
                if (m_onChange)
                    m_onChange();
            });
        layout->addWidget(page);
        core::Manager::setMainContext(m_window.get());
        m_window->show();
        // QTRY_VERIFY contains a plain return, which does not compile in a function that returns a
        // pointer, hence the void lambda. On a timeout the test is marked failed, but the page is
        // still returned.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit); }();
        return page;
    }

    void render(QWidget *what, const QString &name)
    {
        QVERIFY(testsupport::saveLaidOut(what, name));
    }

    // Looks the row up again on every call and gives a null string when there is none, so it can
    // be polled while the rows are being reloaded: a missing row is then just a mismatch.
    QString lineCount(StokDepolarPage *page, const QString &depoId) const
    {
        DepoStockLine *line = page->lineOf(depoId);
        return line ? line->countLabel()->text() : QString();
    }

    QStringList toastTexts() const
    {
        QStringList texts;
        for (widget::Toast *toast : widget::ToastLayer::of(m_window.get())->toasts())
            texts.append(toast->text());
        return texts;
    }

    // The method must match exactly but the path only in part, so "stok-adet" counts the set, add
    // and remove requests together.
    int requestsTo(const QByteArray &method, const QString &pathPart) const
    {
        int count = 0;
        for (const standin::RequestLogEntry &entry : m_app->standin().requestLog()) {
            if (entry.method == method && entry.path.contains(pathPart))
                ++count;
        }
        return count;
    }

    // Opens the dialog of `op` on the line of `depoId` and types `text` over its field.
    DepoCountDialog *openDialog(StokDepolarPage *page, const QString &depoId, DepoCountOp op,
                                const QString &text)
    {
        // Null stands for a missing row as well as for a button the permissions leave out, so
        // callers check the result before using it.
        DepoStockLine *line = page->lineOf(depoId);
        if (!line || !line->button(op))
            return nullptr;
        QTest::mouseClick(line->button(op), Qt::LeftButton);
        DepoCountDialog *dialog = waitVisible<DepoCountDialog>();
        if (dialog)
            typeInto(dialog->countInput(), text);
        return dialog;
    }

private slots:
    // QTest runs this after every test function and every data row, also after one that failed
    // halfway. The window goes before the app it talks to, and the main context is cleared first
    // so that it does not point at a destroyed window.
    void cleanup()
    {
        // The dialogs are top-level widgets, so one left open by a test that stopped early has to
        // be found here; otherwise a later search for a visible dialog could pick it up.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<DepoCountDialog *>(widget))
                dialog->deleteLater();
        }
        core::Manager::setMainContext(nullptr);
        m_onChange = {};
        m_window.reset();
        m_app.reset();
        // screens() switches the whole application to right-to-left.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // Every warehouse with the product's count in it; the transfer form offers all of them
    // without a blank entry and with nothing chosen.
    void loadsTheRows()
    {
        m_app.signIn({.staff = Staff::admin(), .startServer = true});
        StokDepolarPage *page = open();
        QCOMPARE(page->shownPanel(), page->listPanel());
        QVERIFY(page->progressBar()->isHidden());
        QVERIFY(page->staleNotice()->isHidden());
        // The product has stock in three warehouses only, yet all six get a row; depoBstYedek is
        // one of those listed with 0.
        QCOMPARE(page->lines().size(), 6);
        QCOMPARE(lineCount(page, kKdkAna), countText(QStringLiteral("150")));
        QCOMPARE(lineCount(page, QStringLiteral("depoKdkKafe")), countText(QStringLiteral("50")));
        QCOMPARE(lineCount(page, kAtsAna), countText(QStringLiteral("40")));
        QCOMPARE(lineCount(page, QStringLiteral("depoBstYedek")), countText(QStringLiteral("0")));
        QCOMPARE(page->lineOf(kKdkAna)->nameLabel()->text(), QStringLiteral("Kadıköy Ana Depo"));
        QVERIFY(page->transferForm()->isVisible());
        QCOMPARE(page->sourceDropDown()->shownEntries().size(), 6);
        QVERIFY(!page->sourceDropDown()->currentEntry());
        QVERIFY(!page->targetDropDown()->currentEntry());
        QCOMPARE(m_changes, 0);
        render(m_window.get(), QStringLiteral("depolar_1366x768"));
    }

    // Set, add and remove through their dialogs: the field starts at the row's count (set) or
    // "0"; the accepted write closes the dialog with its message, the callback runs before the
    // rows are loaded again, and no loading bar shows for that load.
    void countDialogs_data()
    {
        QTest::addColumn<DepoCountOp>("op");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        // The blanks around the number must not matter: 150 is replaced by 75.
        QTest::newRow("set") << DepoCountOp::set << " 75 "
                             << "75";
        // The comma counts as a decimal separator: 150 + 2.5 gives 152.5.
        QTest::newRow("add with a decimal comma") << DepoCountOp::add << "2,5"
                                                  << "152.5";
        QTest::newRow("remove") << DepoCountOp::remove << "10"
                                << "140";
        // Removing more than the row holds is accepted and leaves a negative count: 150 - 151 =
        // -1.
        QTest::newRow("remove below zero") << DepoCountOp::remove << "151"
                                           << "-1";
    }
    void countDialogs()
    {
        QFETCH(DepoCountOp, op);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        m_app.signIn({.staff = Staff::admin(), .startServer = true});
        StokDepolarPage *page = open();
        QString countAtCallback;
        // Starts as true so that a callback that never ran fails the check below instead of
        // passing it.
        bool barAtCallback = true;
        m_onChange = [&] {
            countAtCallback = lineCount(page, kKdkAna);
            barAtCallback = page->isLoading() || page->progressBar()->isVisible();
        };
        QTest::mouseClick(page->lineOf(kKdkAna)->button(op), Qt::LeftButton);
        DepoCountDialog *dialog = waitVisible<DepoCountDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->titleLabel()->text(), Lang::txt(DepoCountDialog::titleKey(op)));
        QCOMPARE(dialog->submitButton()->text(), Lang::txt(DepoCountDialog::buttonKey(op)));
        QCOMPARE(dialog->countText(),
                 op == DepoCountOp::set ? QStringLiteral("150") : QStringLiteral("0"));
        typeInto(dialog->countInput(), typed);
        QCOMPARE(dialog->countText(), typed);
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<DepoCountDialog>(), kLimit);
        // The dialog closes before the new rows are in, so the count needs a wait of its own.
        QTRY_COMPARE_WITH_TIMEOUT(lineCount(page, kKdkAna), countText(after), kLimit);
        QCOMPARE(m_changes, 1);
        // Still the old 150 inside the callback, which proves that it ran before the rows were
        // replaced.
        QCOMPARE(countAtCallback, countText(QStringLiteral("150")));
        QVERIFY(!barAtCallback);
        QVERIFY(toastTexts().contains(Lang::txt(DepoCountDialog::successKey(op))));
        QCOMPARE(page->lines().size(), 6);
        QCOMPARE(lineCount(page, kAtsAna), countText(QStringLiteral("40")));
    }

    // A count or a quantity of only blanks sends nothing and shows nothing; so does a transfer
    // without both warehouses.
    void blankSendsNothing()
    {
        m_app.signIn({.staff = Staff::admin(), .startServer = true});
        StokDepolarPage *page = open();
        DepoCountDialog *dialog = openDialog(page, kKdkAna, DepoCountOp::add, QStringLiteral("  "));
        QVERIFY(dialog);
        // Both ways of submitting are tried, the button and the Return key.
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        QTest::keyClick(dialog->countInput()->lineEdit(), Qt::Key_Return);
        // A check straight after the click would also pass when a request is merely late, so the
        // dialog is watched for a while before the final checks.
        QVERIFY(
            expectNothingFor(200ms, [&] { return !dialog->isVisible() || dialog->isSending(); }));
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isSending());
        QVERIFY(dialog->errorLabel()->isHidden());
        QCOMPARE(requestsTo("POST", QStringLiteral("stok-adet")), 0);
        dialog->reject();
        QTRY_VERIFY_WITH_TIMEOUT(!visible<DepoCountDialog>(), kLimit);

        // Each attempt lacks exactly one thing: the first has a quantity and a source but no
        // target, the second has both warehouses but a blank quantity. The wait after them covers
        // both.
        typeInto(page->transferInput(), QStringLiteral("5"));
        pick(page->sourceDropDown(), kKdkAna);
        QTest::mouseClick(page->transferButton(), Qt::LeftButton); // no target
        typeInto(page->transferInput(), QStringLiteral("   "));
        pick(page->targetDropDown(), kAtsAna);
        QTest::mouseClick(page->transferButton(), Qt::LeftButton); // blank quantity
        QVERIFY(expectNothingFor(200ms, [&] {
            return page->isLoading() ||
                   requestsTo("POST", QStringLiteral("depolar-arasi-transfer")) != 0 ||
                   !toastTexts().isEmpty();
        }));
        QVERIFY(!page->isLoading());
        QCOMPARE(requestsTo("POST", QStringLiteral("depolar-arasi-transfer")), 0);
        QVERIFY(toastTexts().isEmpty());
        QCOMPARE(m_changes, 0);
    }

    // A refused count keeps the dialog open on the typed text, with the server's reason and
    // without its spinner; nothing changes and the callback does not run.
    void refusedCountKeepsTheDialog_data()
    {
        QTest::addColumn<DepoCountOp>("op");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("status"); // 0: the stand-in's own answer
        QTest::addColumn<QString>("reason");
        // The blanks belong to the case: the field must still read " on iki " after the refusal,
        // not a trimmed text.
        QTest::newRow("not a number")
            << DepoCountOp::add << " on iki " << 0 << "Adet geçerli bir sayı olmalıdır.";
        QTest::newRow("zero removed")
            << DepoCountOp::remove << "0" << 0 << "Adet 0'dan büyük olmalıdır.";
        QTest::newRow("negative set")
            << DepoCountOp::set << "-3" << 0 << "Adet 0'dan küçük olamaz.";
        QTest::newRow("server error") << DepoCountOp::set << "12" << 500 << "Sunucu meşgul";
    }
    void refusedCountKeepsTheDialog()
    {
        QFETCH(DepoCountOp, op);
        QFETCH(QString, typed);
        QFETCH(int, status);
        QFETCH(QString, reason);
        m_app.signIn({.staff = Staff::admin(), .startServer = true});
        if (status != 0) {
            standin::Injection failure;
            failure.method = "POST";
            // The wildcard covers the path of whichever count operation the row uses.
            failure.path = QStringLiteral("/api/100200/stock/stok-adet-*");
            failure.status = status;
            failure.body = {{QStringLiteral("success"), false}, {QStringLiteral("error"), reason}};
            failure.times = 1;
            m_app->standin().server().inject(failure);
        }
        StokDepolarPage *page = open();
        DepoCountDialog *dialog = openDialog(page, kKdkAna, op, typed);
        QVERIFY(dialog);
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        // Both conditions are needed: isSending() is also false before anything was sent, and the
        // label alone would not show that the spinner is gone.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isSending() && dialog->errorLabel()->isVisible(), kLimit);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->countText(), typed);
        QVERIFY(dialog->countInput()->isVisible());
        QVERIFY(dialog->submitButton()->isEnabled());
        QCOMPARE(dialog->errorLabel()->text(), reason);
        QVERIFY(toastTexts().contains(dialog->errorLabel()->text()));
        QCOMPARE(m_changes, 0);
        QCOMPARE(lineCount(page, kKdkAna), countText(QStringLiteral("150")));
        render(dialog, QStringLiteral("depolar_count_refused"));

        // Corrected, the same dialog sends again.
        typeInto(dialog->countInput(), QStringLiteral("4"));
        QTest::keyClick(dialog->countInput()->lineEdit(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<DepoCountDialog>(), kLimit);
        // Only the callback is checked, because the resulting count depends on the operation: from
        // 150, a 4 leads to 154 when added, 146 when removed and 4 when set.
        QTRY_COMPARE_WITH_TIMEOUT(m_changes, 1, kLimit);
    }

    // A transfer moves the quantity and loads the rows again, without the callback; the choices
    // and the quantity stay. The same warehouse on both sides is refused with the server's
    // reason and changes nothing.
    void transfer()
    {
        m_app.signIn({.staff = Staff::admin(), .startServer = true});
        StokDepolarPage *page = open();
        pick(page->sourceDropDown(), kKdkAna);
        pick(page->targetDropDown(), kAtsAna);
        QCOMPARE(page->sourceDropDown()->shownText(), QStringLiteral("Kadıköy Ana Depo"));
        typeInto(page->transferInput(), QStringLiteral(" 15 "));
        QTest::mouseClick(page->transferButton(), Qt::LeftButton);
        // Checked without a wait, so the click itself must put the page into its loading state.
        // Unlike a count dialog, a transfer does show the bar.
        QVERIFY(page->isLoading());
        QVERIFY(page->progressBar()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        // 15 pieces move: 150 - 15 = 135 here and 40 + 15 = 55 in the target.
        QCOMPARE(lineCount(page, kKdkAna), countText(QStringLiteral("135")));
        QCOMPARE(lineCount(page, kAtsAna), countText(QStringLiteral("55")));
        QVERIFY(toastTexts().contains(Lang::txt(QStringLiteral("transfer_tamamlandi"))));
        QCOMPARE(m_changes, 0);
        QCOMPARE(page->selectedSource(), std::optional<QString>(kKdkAna));
        QCOMPARE(page->selectedTarget(), std::optional<QString>(kAtsAna));
        QCOMPARE(page->targetDropDown()->shownText(), QStringLiteral("Ataşehir Ana Depo"));
        // The field keeps its blanks as typed, although the quantity was read as 15.
        QCOMPARE(page->transferInput()->lineEdit()->text(), QStringLiteral(" 15 "));

        // The source is still kKdkAna from the first transfer, so changing the target alone makes
        // both sides equal.
        pick(page->targetDropDown(), kKdkAna);
        QTest::mouseClick(page->transferButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(
            toastTexts().contains(QStringLiteral("Kaynak ve hedef depo aynı olamaz.")), kLimit);
        QCOMPARE(lineCount(page, kKdkAna), countText(QStringLiteral("135")));
        // After a refusal the form must be usable again, not left disabled as if still loading.
        QVERIFY(page->listPanel()->isEnabled());
        QCOMPARE(page->selectedTarget(), std::optional<QString>(kKdkAna));
        render(m_window.get(), QStringLiteral("depolar_transfer_refused"));
    }

    // The fault: a failed load showed no rows ("stok_depolarda_bulunmuyor"). A failed
    // first load shows the reason with "tekrar_dene", which loads again; a failed later load
    // keeps the rows and says so, with its own retry.
    void failedLoadShowsRetry()
    {
        m_app.signIn({.staff = Staff::admin(), .startServer = true});
        standin::Injection failure;
        failure.method = "GET";
        failure.path = kStatesPath;
        failure.status = 500;
        failure.body = {{QStringLiteral("success"), false},
                        {QStringLiteral("error"), QStringLiteral("Depo durumları alınamadı")}};
        failure.times = 1;
        // Has to come before open(), which starts the first load. It answers one request only, so
        // the retry below gets the real rows.
        m_app->standin().server().inject(failure);
        StokDepolarPage *page = open();
        QCOMPARE(page->shownPanel(), page->errorPanel());
        QVERIFY(page->emptyPanel()->isHidden());
        QVERIFY(page->retryButton());
        QVERIFY(allLabelsContain(page->errorPanel(), QStringLiteral("Depo durumları alınamadı")));
        render(m_window.get(), QStringLiteral("depolar_load_failed"));

        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        QCOMPARE(page->shownPanel(), page->listPanel());
        QCOMPARE(page->lines().size(), 6);
        QVERIFY(page->staleNotice()->isHidden());

        // The same failure is armed again. It matches GET only, so the POST of the count goes
        // through and the reload that follows it fails.
        m_app->standin().server().inject(failure);
        DepoCountDialog *dialog = openDialog(page, kKdkAna, DepoCountOp::add, QStringLiteral("5"));
        QVERIFY(dialog);
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(page->staleNotice()->isVisible(), kLimit);
        // The write itself was accepted, so the callback ran although the reload failed.
        QCOMPARE(m_changes, 1);
        QCOMPARE(page->shownPanel(), page->listPanel());
        QCOMPARE(page->lines().size(), 6);
        // The store already holds 155, but the kept row shows the last count that was loaded, 150,
        // until the retry succeeds.
        QCOMPARE(lineCount(page, kKdkAna), countText(QStringLiteral("150")));
        QCOMPARE(page->staleText()->text(), QStringLiteral("Depo durumları alınamadı"));
        render(m_window.get(), QStringLiteral("depolar_reload_failed"));

        QTest::mouseClick(page->staleRetryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(page->staleNotice()->isHidden(), kLimit);
        QCOMPARE(lineCount(page, kKdkAna), countText(QStringLiteral("155")));
    }

    // Each button and the transfer form only with its permission.
    void permissions_data()
    {
        QTest::addColumn<QStringList>("grants");
        QTest::addColumn<bool>("set");
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<bool>("transfer");
        QTest::newRow("view only")
            << QStringList{"stock-depoDurumlari"} << false << false << false << false;
        // Each of these rows adds a single action grant to the viewing one, so a button that hangs
        // on the wrong permission shows up as a mismatch.
        QTest::newRow("set") << QStringList{"stock-depoDurumlari", "stock-stokDepoAdetDuzenleme"}
                             << true << false << false << false;
        QTest::newRow("add") << QStringList{"stock-depoDurumlari", "stock-stokDepoAdetEkleme"}
                             << false << true << false << false;
        QTest::newRow("remove") << QStringList{"stock-depoDurumlari", "stock-stokDepoAdetCikartma"}
                                << false << false << true << false;
        QTest::newRow("transfer") << QStringList{"stock-depoDurumlari",
                                                 "stock-depolarArasiTransfer"}
                                  << false << false << false << true;
        // This one grant is enough by itself, without the viewing grant next to it.
        QTest::newRow("stock-full") << QStringList{"stock-full"} << true << true << true << true;
    }
    void permissions()
    {
        QFETCH(QStringList, grants);
        QFETCH(bool, set);
        QFETCH(bool, add);
        QFETCH(bool, remove);
        QFETCH(bool, transfer);
        Staff staff;
        for (const QString &grant : grants)
            staff.grant(grant);
        m_app.signIn({.staff = staff, .startServer = true});
        StokDepolarPage *page = open();
        QCOMPARE(page->lines().size(), 6);
        for (DepoStockLine *line : page->lines()) {
            // A button without permission is not created at all: button() gives null rather than a
            // hidden widget.
            QCOMPARE(line->button(DepoCountOp::set) != nullptr, set);
            QCOMPARE(line->button(DepoCountOp::add) != nullptr, add);
            QCOMPARE(line->button(DepoCountOp::remove) != nullptr, remove);
            // Lines built once the answer is in are shown on a later turn of the event loop.
            QTRY_VERIFY(line->countLabel()->isVisible());
        }
        // Without the permission the form is null. For a product in no warehouse it exists but is
        // not visible, so the two cases are checked differently.
        QCOMPARE(page->transferForm() != nullptr, transfer);
        if (!set && !add && !remove && !transfer)
            render(m_window.get(), QStringLiteral("depolar_view_only"));
    }

    // A product in no warehouse: only "stok_depolarda_bulunmuyor", no transfer form. A warehouse
    // without a name is listed as "hatali_depo" and can still be counted.
    void noWarehouseAndNamelessOne()
    {
        m_app.signIn({.staff = Staff::admin(), .startServer = true});
        const QList<standin::Record> depolar =
            store().list(StandinFixture::kDemoAccountNo, QStringLiteral("Depo"));
        // The warehouses are only flagged as removed; their records stay in the store, which lets
        // one of them be brought back further down.
        for (const standin::Record &depo : depolar) {
            QVERIFY(store().update(StandinFixture::kDemoAccountNo, QStringLiteral("Depo"),
                                   depo.objectId, {{QStringLiteral("remove"), true}}));
        }
        StokDepolarPage *page = open();
        QCOMPARE(page->shownPanel(), page->emptyPanel());
        QVERIFY(allLabelsContain(page->emptyPanel(),
                                 Lang::txt(QStringLiteral("stok_depolarda_bulunmuyor"))));
        QVERIFY(page->lines().isEmpty());
        QVERIFY(!page->transferForm()->isVisible());
        // Sets the empty state apart from a failed load, which does offer a retry.
        QVERIFY(!page->retryButton());
        render(m_window.get(), QStringLiteral("depolar_empty"));

        QVERIFY(store().update(
            StandinFixture::kDemoAccountNo, QStringLiteral("Depo"), kKdkAna,
            {{QStringLiteral("remove"), false}, {QStringLiteral("depoAdi"), QString()}}));
        // The open page does not learn of the change in the store, so a new one is opened; the old
        // page pointer is invalid from here until it is assigned again.
        m_window.reset();
        page = open();
        QCOMPARE(page->lines().size(), 1);
        QCOMPARE(page->lineOf(kKdkAna)->nameLabel()->text(),
                 Lang::txt(QStringLiteral("hatali_depo")));
        QCOMPARE(page->sourceDropDown()->shownEntries().first().label,
                 Lang::txt(QStringLiteral("hatali_depo")));
        DepoCountDialog *dialog = openDialog(page, kKdkAna, DepoCountOp::add, QStringLiteral("1"));
        QVERIFY(dialog);
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        // The product's count outlived the removal of its warehouse: 150 + 1 = 151.
        QTRY_COMPARE_WITH_TIMEOUT(lineCount(page, kKdkAna), countText(QStringLiteral("151")),
                                  kLimit);
    }

    // Screens: a narrow window with a dialog, and Arabic.
    void screens()
    {
        // This test mainly produces pictures, so without a folder to write them to it is skipped.
        if (testsupport::renderDir().isEmpty())
            QSKIP("no render folder");
        m_app.signIn({.staff = Staff::admin(), .startServer = true});
        StokDepolarPage *page = open(kProduct, QSize(700, 900));
        render(m_window.get(), QStringLiteral("depolar_700x900"));
        DepoCountDialog *dialog = openDialog(page, kKdkAna, DepoCountOp::set, QStringLiteral("12"));
        QVERIFY(dialog);
        render(dialog, QStringLiteral("depolar_dialog_700x900"));
        dialog->reject();
        QTRY_VERIFY_WITH_TIMEOUT(!visible<DepoCountDialog>(), kLimit);
        // The first page goes before the language changes; the next open() builds all its texts in
        // Arabic.
        m_window.reset();

        Lang::load(QStringLiteral("ar"));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        page = open();
        pick(page->sourceDropDown(), kKdkAna);
        render(m_window.get(), QStringLiteral("depolar_ar"));
        dialog = openDialog(page, kAtsAna, DepoCountOp::remove, QStringLiteral("3"));
        QVERIFY(dialog);
        render(dialog, QStringLiteral("depolar_dialog_ar"));
        dialog->reject();
        QTRY_VERIFY_WITH_TIMEOUT(!visible<DepoCountDialog>(), kLimit);
        // The loaded language outlives the window, so Turkish is put back here; cleanup() resets
        // the layout direction.
        Lang::load(QStringLiteral("tr"));
    }
};

// Provides main() with a QApplication and runs the test slots in the order they are declared. The
// class has Q_OBJECT inside a .cpp file, so the generated .moc file must be included after it.
QTEST_MAIN(TestStokDepolar)
#include "tst_stok_depolar.moc"
