// The branch prices of a product over the stand-in: the rows and a drop-down without the
// branches that already have a price; a typed price read by the one strict money reader ("12,5"
// and "12.5" are 12.50, an empty or unreadable price is refused naming the field, nothing sent);
// a failed load shown with its retry and every branch offered again, where the server's refusal
// of a second price for one branch is shown; delete after the question, and nothing on
// cancelling it; the read-only page of a user without "stokSubeOzelFiyatDuzenle"; a request
// that fails on the way is shown, not swallowed. The app-wide branch records stay untouched.
// With STRAVON_RENDER_DIR set the cases write their screens as PNG files.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/money/money.h"
#include "module/branch/public/branch_state.h"
#include "module/stock/stock_module.h"
#include "module/stock/view/page/stok_sube_page.h"
#include "page/manager.h"
#include "standin/record_store.h"
#include "support/event_waits.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/table/responsive_table.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using core::Lang;
using stock::StokSube;
using testsupport::expectNothingFor;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using namespace std::chrono_literals;
using testsupport::laidOut;
using testsupport::waitVisible;

namespace {

// Milliseconds, as the upper bound of the polling waits. A wait ends as soon as its condition
// holds, so the full 15 seconds pass only when a check is about to fail.
constexpr int kLimit = 15000;
const QString kPriceClass = QStringLiteral("SubeOzelFiyat");
// failNext puts this in front of its path, so callers pass just the part after it, such as
// "stok-sube-fiyatlari/urunPrtBar". The request counts are asked with the shorter form starting at
// "/stock/".
const QString kApi = QStringLiteral("/api/100200/stock/");

// The id goes through Latin-1 and the name through UTF-8, so Turkish letters such as "ı" and "ş"
// belong in the name and not in the id.
core::ServerRecord branchRecord(const char *id, const char *name)
{
    return core::ServerRecord(QStringLiteral("Sube"),
                              QJsonObject{{QStringLiteral("objectId"), QLatin1String(id)},
                                          {QStringLiteral("branchName"), QString::fromUtf8(name)}});
}

// Replaces the text by key events instead of setText, so the input sees what a user's typing would
// cause. Selecting all and pressing Backspace empties the field first; with an empty text that is
// the whole effect, which is how the "empty" price is entered.
void typeInto(widget::STextInput *input, const QString &text)
{
    QLineEdit *line = input->lineEdit();
    line->setFocus();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    // Each letter travels as the text of the key event with Key_unknown, so commas and dots need
    // no key code of their own.
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

// Keeps the page's order, so the comparisons against it check the order of the branches as well as
// their presence.
QStringList optionIds(const StokSube *page)
{
    QStringList ids;
    for (const core::ServerRecord &option : page->branchOptions())
        ids.append(option.objectId());
    return ids;
}

// The texts of the table's rows, header row left out.
QList<QStringList> shownRows(const StokSube *page)
{
    QList<QStringList> rows;
    const widget::ResponsiveTableModel *model = page->table()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->isHeaderRow(row))
            continue;
        QStringList cells;
        // Columns 0 and 1 are the branch name and the price. A position without a cell gives an
        // empty text instead of reading through a null pointer.
        for (int column = 0; column < 2; ++column)
            cells.append(model->cell(row, column) ? model->cell(row, column)->text : QString());
        rows.append(cells);
    }
    return rows;
}

// The search is recursive, so labels nested deep in a dialog are found. The line break between
// texts keeps a searched name from matching across the end of one label and the start of the next.
QString labelTexts(const QWidget *within)
{
    QStringList texts;
    for (const QLabel *label : within->findChildren<QLabel *>())
        texts.append(label->text());
    return texts.join(u'\n');
}

} // namespace

class TestStokSube : public QObject
{
    Q_OBJECT

    StandinFixture m_server;
    TestApp m_app;
    // Owned by the test: init takes over the pointer that the module's getProviders returns.
    std::unique_ptr<widget::BranchNotifier> m_branches;
    // Not owned; the module lives in AppContext::extraModule. It is kept so that cleanup can tell
    // whether the last entry there is the one init added.
    core::AppModule *m_branchModule = nullptr;
    // Owns the page through its layout, so a page pointer returned by open is dangling once this
    // is reset or replaced.
    std::unique_ptr<QWidget> m_window;

    // Shows a page for the product in a window of its own and returns it when its first load has
    // ended, whether that load succeeded or not. Tests that want the load to fail must therefore
    // call failNext before this.
    StokSube *open(const QString &productId, QSize size = {1366, 768})
    {
        // The new window is built before the assignment destroys the old one. Tests that open a
        // second page reset m_window first, so that the two do not exist side by side.
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(16, 16, 16, 16);
        auto *page = new StokSube(QJsonObject{{QStringLiteral("objectId"), productId}});
        layout->addWidget(page);
        core::Manager::setMainContext(m_window.get());
        m_window->show();
        // QVERIFY expands to a plain "return;" on failure, which does not compile in a function
        // returning a pointer, hence the lambda. A failure here is recorded, but open still goes
        // on and returns the page.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(m_window.get())); }();
        settle(page);
        return page;
    }

    // Waits for the load before checking the layout, since loaded rows change what has to be laid
    // out. A failed check returns from this function alone: the test is marked failed, yet its
    // caller continues with the next line.
    static void settle(StokSube *page)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        QVERIFY(laidOut(page));
    }

    // Must be called before the action it is meant to hit. Without drop the next matching request
    // gets one 500 answer and later ones go through, which is what lets a retry succeed; with drop
    // there is no status and the connection is cut instead.
    void failNext(const QByteArray &method, const QString &path, bool drop)
    {
        standin::Injection fault;
        fault.method = method;
        fault.path = kApi + path;
        fault.status = drop ? 0 : 500;
        fault.drop = drop;
        // A dropped connection may be tried again (on the backup address): drop every try.
        fault.times = drop ? -1 : 1;
        m_server.server().inject(fault);
    }

    // Reads the server's store directly, so a test sees what was really saved and not what the
    // page believes. The filter is needed because the list covers the whole account, where the
    // seeded price of "urunPrtBar" is present beside those a test adds.
    QList<standin::Record> storedPrices(const QString &productId)
    {
        QList<standin::Record> prices;
        for (const standin::Record &record :
             m_server.store().list(StandinFixture::kDemoAccountNo, kPriceClass)) {
            if (record.fields.value(QStringLiteral("productId")).toString() == productId)
                prices.append(record);
        }
        return prices;
    }

    // Looks at the layer of m_window, so it needs an open window and reports the notices present
    // at the moment of the call.
    QStringList toasts() const
    {
        QStringList texts;
        for (widget::Toast *toast : widget::ToastLayer::of(m_window.get())->toasts())
            texts.append(toast->text());
        return texts;
    }

    void render(const QString &name) { QVERIFY(testsupport::saveLaidOut(m_window.get(), name)); }

private slots:
    // Started once for all tests, so records outlive a single test; that is why cleanup has to put
    // the prices back.
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.errorString())); }

    // Signs in as an admin, which gives the tests the editable page; permission signs in again
    // with fewer rights.
    void init()
    {
        m_app.signIn({.staff = Staff::admin(), .sharedServer = &m_server});
        // Every data row compares absolute request counts: savesTypedPrice expects exactly one
        // save in each of its four accepted rows on the same server. Control state must therefore
        // start afresh per row.
        m_server.server().resetTestControl();
        // The window's branch state as the branch module makes it for a window.
        auto &context = core::AppContext::instance();
        context.extraModule.push_back(app::runOptions().createBranchModule());
        // Taken after the push_back has moved the module into the list; the pointer stays valid if
        // the list grows, as the module itself does not move.
        m_branchModule = context.extraModule.back().get();
        const QList<core::ChangeNotifier *> providers = m_branchModule->getProviders();
        // Checked before first() is used, which must not be called on an empty list. A failure in
        // init skips the test body, but cleanup still runs.
        QCOMPARE(providers.size(), 1);
        m_branches.reset(qobject_cast<widget::BranchNotifier *>(providers.first()));
        QVERIFY(m_branches);
        // The app-wide accessor must hand out this very object, otherwise the branches set below
        // would not be the ones other code gets from it.
        QCOMPARE(branch::branchNotifier(), m_branches.get());
        // The order matters: the expected drop-down lists name the branches in this order.
        // "subeAtashr" is the branch of the seeded price.
        m_branches->setTesisler({branchRecord("subeMerkez", "Kadıköy Merkez Şube"),
                                 branchRecord("subeAtashr", "Ataşehir Şube"),
                                 branchRecord("subeBostnc", "Bostancı Şube")});
    }

    // Takes things down in the reverse order of their use: the main context lets go of the window,
    // then the window goes with its page, then the notifier, the module and last the app. Another
    // order could leave a live page with a notifier that is already deleted.
    void cleanup()
    {
        core::Manager::setMainContext(nullptr);
        m_window.reset();
        m_branches.reset();
        auto &modules = core::AppContext::instance().extraModule;
        // init may have failed before adding its module, so the last entry is removed only if it
        // is the one remembered there.
        if (!modules.empty() && modules.back().get() == m_branchModule)
            modules.pop_back();
        m_branchModule = nullptr;
        // Back to the seeded branch price only.
        for (const standin::Record &record :
             m_server.store().list(StandinFixture::kDemoAccountNo, kPriceClass)) {
            if (record.objectId != u"sfPrtAts")
                m_server.store().remove(StandinFixture::kDemoAccountNo, kPriceClass,
                                        record.objectId);
        }
        // Made again under its fixed id because tests address it by that id. Just its absence is
        // repaired here, so a test must not change the price or branch of the existing record.
        if (!m_server.store().get(StandinFixture::kDemoAccountNo, kPriceClass,
                                  QStringLiteral("sfPrtAts")))
            m_server.store().create(StandinFixture::kDemoAccountNo, kPriceClass,
                                    {{QStringLiteral("productId"), QStringLiteral("urunPrtBar")},
                                     {QStringLiteral("branchId"), QStringLiteral("subeAtashr")},
                                     {QStringLiteral("branchPrice"), 90}},
                                    QStringLiteral("sfPrtAts"));
        m_app.reset();
    }

    // The seeded price is listed; its branch is not offered, the other two are, after the
    // drop-down's empty entry.
    void loadsRowsAndOffersUnpricedBranches()
    {
        StokSube *page = open(QStringLiteral("urunPrtBar"));
        QVERIFY(!page->loadFailure());
        // isHidden looks at the widget's own state and does not become true merely because a
        // parent is hidden, so it tells that this panel itself is not shown.
        QVERIFY(page->loadErrorPanel()->isHidden());
        QVERIFY(page->progressBar()->isHidden());
        QCOMPARE(page->rows().size(), 1);
        QCOMPARE(shownRows(page),
                 QList<QStringList>({{QStringLiteral("Ataşehir Şube"), QStringLiteral("90,00")}}));
        QCOMPARE(optionIds(page), QStringList({"subeMerkez", "subeBostnc"}));
        QCOMPARE(page->branchDropDown()->offeredValues(),
                 QStringList({"", "subeMerkez", "subeBostnc"}));
        QVERIFY(page->deleteButton(QStringLiteral("sfPrtAts")));
        QVERIFY(page->emptyLabel()->isHidden());

        // A product without branch prices: the empty line and every branch.
        m_window.reset();
        page = open(QStringLiteral("urunSu05lt"));
        QVERIFY(page->rows().isEmpty());
        QVERIFY(page->table()->isHidden());
        QVERIFY(!page->emptyLabel()->isHidden());
        QCOMPARE(optionIds(page), QStringList({"subeMerkez", "subeAtashr", "subeBostnc"}));
    }

    // The price is read by Money::parse; what it accepts is saved as that amount, the branch
    // leaves the drop-down, the selection is cleared and the typed text stays. What it refuses
    // is named beside the form and nothing is sent. The app-wide branch records are unchanged.
    void savesTypedPrice_data()
    {
        // Amounts are in hundredths: "12,5" and "12.5" are both 1250, and "1.234,50" is 123450.
        // Zero is a valid price and differs from an empty field. "12,345" is refused because three
        // digits after the comma could be thousands or decimals.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("kurus"); // -1: refused
        QTest::addColumn<QString>("reasonKey");
        QTest::newRow("decimal comma") << "12,5" << qint64(1250) << QString();
        QTest::newRow("decimal point is not thousands") << "12.5" << qint64(1250) << QString();
        QTest::newRow("thousands and decimals") << "1.234,50" << qint64(123450) << QString();
        QTest::newRow("zero typed") << "0" << qint64(0) << QString();
        QTest::newRow("empty") << "" << qint64(-1) << "tutar_bos";
        QTest::newRow("two commas") << "1,2,3" << qint64(-1) << "tutar_gecersiz";
        QTest::newRow("thousands or decimals") << "12,345" << qint64(-1) << "tutar_belirsiz";
    }
    // Refused rows end at the return in the first branch; accepted ones go on to the stored
    // record, the reloaded page and a second click without a branch.
    void savesTypedPrice()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, kurus);
        QFETCH(QString, reasonKey);
        const QList<core::ServerRecord> branchesBefore = m_branches->tesisler();
        StokSube *page = open(QStringLiteral("urunSu05lt"));
        page->selectBranch(QStringLiteral("subeMerkez"));
        QCOMPARE(page->branchDropDown()->shownText(), QStringLiteral("Kadıköy Merkez Şube"));
        typeInto(page->priceInput(), typed);
        // Makes sure the input passed the text on unchanged, so that the result below is the
        // reader's judgement of exactly these characters.
        QCOMPARE(page->priceInput()->text(), typed);
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);

        if (kurus < 0) {
            QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading() && page->messageLabel()->isVisible(),
                                     kLimit);
            // That something does not happen cannot be waited for, so events are processed for 100
            // ms more to give a late request the chance to show up before the count is compared.
            QVERIFY(expectNothingFor(100ms, [&] {
                return m_server.requestCount(
                           QStringLiteral("/stock/sube-ozel-fiyat-ekle/urunSu05lt")) != 0;
            }));
            QVERIFY(!page->isLoading());
            QVERIFY(page->messageLabel()->isVisible());
            QCOMPARE(page->messageLabel()->text(),
                     Lang::txt(QStringLiteral("vergi_dahil_satis_fiyat")) + QStringLiteral(": ") +
                         Lang::txt(reasonKey));
            QCOMPARE(
                m_server.requestCount(QStringLiteral("/stock/sube-ozel-fiyat-ekle/urunSu05lt")), 0);
            QVERIFY(storedPrices(QStringLiteral("urunSu05lt")).isEmpty());
            // A refusal keeps the chosen branch, so the user has just the price to correct; after
            // a successful save the choice is cleared instead.
            QCOMPARE(page->selectedBranch(), std::optional<QString>(QStringLiteral("subeMerkez")));
            // The file name is fixed, so a single row writes it; otherwise each refused row would
            // overwrite the picture of the one before.
            if (typed.isEmpty())
                render(QStringLiteral("stok_sube_refused"));
            return;
        }
        // The product starts without prices, so the first row can appear only once the save has
        // gone through and the list has been loaded again.
        QTRY_COMPARE_WITH_TIMEOUT(page->rows().size(), 1, kLimit);
        settle(page);
        const QList<standin::Record> stored = storedPrices(QStringLiteral("urunSu05lt"));
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().fields.value(QStringLiteral("branchId")).toString(),
                 QStringLiteral("subeMerkez"));
        // The store holds a plain number such as 1234.5. Turning it back into Money compares whole
        // hundredths, here 123450, and avoids comparing doubles.
        const auto money = core::Money::fromDouble(
            stored.first().fields.value(QStringLiteral("branchPrice")).toDouble());
        QVERIFY(money);
        QCOMPARE(money->kurus(), kurus);
        QCOMPARE(shownRows(page).first(), QStringList({QStringLiteral("Kadıköy Merkez Şube"),
                                                       core::Money::fromKurus(kurus).toString()}));
        QVERIFY(page->messageLabel()->isHidden());
        QCOMPARE(optionIds(page), QStringList({"subeAtashr", "subeBostnc"}));
        QVERIFY(!page->selectedBranch());
        QCOMPARE(page->priceInput()->text(), typed);
        // The new price belongs in a record of its own, so the shared branch records must hold the
        // same fields as before the page was opened.
        for (qsizetype i = 0; i < branchesBefore.size(); ++i)
            QCOMPARE(m_branches->tesisler().at(i).fields(), branchesBefore.at(i).fields());

        // Nothing chosen: nothing sent, and the form says what is missing.
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        // The typed text is still there and the choice is gone, so the branch is all that is
        // missing. The count stays at 1 from the save above, which is why the condition watches
        // for any other number.
        QVERIFY(expectNothingFor(100ms, [&] {
            return m_server.requestCount(
                       QStringLiteral("/stock/sube-ozel-fiyat-ekle/urunSu05lt")) != 1;
        }));
        QCOMPARE(m_server.requestCount(QStringLiteral("/stock/sube-ozel-fiyat-ekle/urunSu05lt")),
                 1);
        QCOMPARE(page->messageLabel()->text(), Lang::txt(QStringLiteral("sube_secimi_yapin")));
        // Two rows give 1250; the comma picks "12,5" so that the picture is written once.
        if (kurus == 1250 && typed.contains(u','))
            render(QStringLiteral("stok_sube_1366x768"));
    }

    // A failed load shows its error with "tekrar_dene" while there is nothing to show and
    // offers every branch; a second price for a priced branch is refused by the server and the
    // refusal is shown with the choice and the text kept. The retry loads; a later failed load
    // keeps the rows shown, with its error above them, and offers every branch again.
    void failedLoadOffersEveryBranchAndRefusalIsShown()
    {
        // Used up by the page's first load, so the click on the retry button further down reaches
        // the real answer.
        failNext("GET", QStringLiteral("stok-sube-fiyatlari/urunPrtBar"), false);
        StokSube *page = open(QStringLiteral("urunPrtBar"));
        QVERIFY(page->loadFailure());
        QVERIFY(page->loadErrorPanel()->isVisible());
        QVERIFY(page->retryButton() && page->retryButton()->isVisible());
        QVERIFY(page->rows().isEmpty());
        QVERIFY(page->emptyLabel()->isHidden());
        QVERIFY(page->formPanel()->isVisible());
        QCOMPARE(optionIds(page), QStringList({"subeMerkez", "subeAtashr", "subeBostnc"}));
        render(QStringLiteral("stok_sube_load_failed"));

        // This branch already has a price, but after the failed load the page does not know it and
        // offers it anyway. That is the way to reach the server's own refusal.
        page->selectBranch(QStringLiteral("subeAtashr"));
        typeInto(page->priceInput(), QStringLiteral("95"));
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        const QString refusal = QStringLiteral("Bu şube için zaten özel fiyat tanımlı.");
        QTRY_COMPARE_WITH_TIMEOUT(page->messageLabel()->text(), refusal, kLimit);
        settle(page);
        QVERIFY(page->messageLabel()->isVisible());
        QVERIFY(toasts().contains(refusal));
        QCOMPARE(page->selectedBranch(), std::optional<QString>(QStringLiteral("subeAtashr")));
        QCOMPARE(page->priceInput()->text(), QStringLiteral("95"));
        QCOMPARE(storedPrices(QStringLiteral("urunPrtBar")).size(), 1);
        render(QStringLiteral("stok_sube_second_price_refused"));

        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->loadFailure(), kLimit);
        settle(page);
        QVERIFY(page->loadErrorPanel()->isHidden());
        // A successful retry also takes away the refusal left by the earlier save.
        QVERIFY(page->messageLabel()->isHidden());
        QCOMPARE(page->rows().size(), 1);
        QCOMPARE(optionIds(page), QStringList({"subeMerkez", "subeBostnc"}));

        // The first fault answered one request only, so a second failure has to be asked for
        // again.
        failNext("GET", QStringLiteral("stok-sube-fiyatlari/urunPrtBar"), false);
        page->selectBranch(QStringLiteral("subeBostnc"));
        // Runs the event loop until the reload has finished, so the checks below need no further
        // wait.
        QCoro::waitFor(page->reload());
        QVERIFY(page->loadFailure());
        QCOMPARE(page->rows().size(), 1);
        QVERIFY(page->table()->isVisible());
        QVERIFY(page->loadErrorPanel()->isVisible());
        QVERIFY(page->retryButton());
        // The chosen branch is dropped by the failed reload even though it is still among the
        // options.
        QVERIFY(!page->selectedBranch());
        QCOMPARE(optionIds(page), QStringList({"subeMerkez", "subeAtashr", "subeBostnc"}));
        render(QStringLiteral("stok_sube_reload_failed"));
    }

    // Delete asks first: cancelling sends nothing; confirming deletes and reloads, and the
    // branch is offered again.
    void deleteAsksFirst()
    {
        // No id is given, so the store's own one is read from the returned record and used for the
        // button and the request path.
        const standin::Record seeded =
            m_server.store().create(StandinFixture::kDemoAccountNo, kPriceClass,
                                    {{QStringLiteral("productId"), QStringLiteral("urunHavlu1")},
                                     {QStringLiteral("branchId"), QStringLiteral("subeBostnc")},
                                     {QStringLiteral("branchPrice"), 45.5}});
        StokSube *page = open(QStringLiteral("urunHavlu1"));
        QCOMPARE(shownRows(page),
                 QList<QStringList>({{QStringLiteral("Bostancı Şube"), QStringLiteral("45,50")}}));
        const QString deletePath = QStringLiteral("/stock/sube-ozel-fiyat-sil/") + seeded.objectId;

        QWidget *remove = page->deleteButton(seeded.objectId);
        QVERIFY(remove);
        QTest::mouseClick(remove, Qt::LeftButton);
        widget::ConfirmDialog *confirm = waitVisible<widget::ConfirmDialog>();
        QVERIFY(confirm);
        QVERIFY(labelTexts(confirm).contains(QStringLiteral("Bostancı Şube")));
        QTest::mouseClick(confirm->cancelButton(), Qt::LeftButton);
        // The first dialog must be gone before the second click, or the later waitVisible could
        // return this cancelled one.
        QTRY_VERIFY_WITH_TIMEOUT(!confirm->isVisible(), kLimit);
        QVERIFY(expectNothingFor(100ms,
                                 [&] { return m_server.requestCount(deletePath, "DELETE") != 0; }));
        QCOMPARE(m_server.requestCount(deletePath, "DELETE"), 0);
        QCOMPARE(page->rows().size(), 1);
        QVERIFY(!page->isLoading());

        // Looked up again instead of reusing the old pointer, which would dangle if the table had
        // rebuilt its buttons meanwhile.
        remove = page->deleteButton(seeded.objectId);
        QVERIFY(remove);
        QTest::mouseClick(remove, Qt::LeftButton);
        confirm = waitVisible<widget::ConfirmDialog>();
        QVERIFY(confirm);
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        // The row leaves the page after the deletion and the reload that follows it, so the count
        // and the store can be compared directly afterwards.
        QTRY_VERIFY_WITH_TIMEOUT(page->rows().isEmpty(), kLimit);
        settle(page);
        QCOMPARE(m_server.requestCount(deletePath, "DELETE"), 1);
        QVERIFY(storedPrices(QStringLiteral("urunHavlu1")).isEmpty());
        QVERIFY(!page->emptyLabel()->isHidden());
        QCOMPARE(optionIds(page), QStringList({"subeMerkez", "subeAtashr", "subeBostnc"}));
    }

    // A request that fails on the way, or a refused delete, is shown beside the form and as a
    // notice; the page is usable again and nothing changed.
    void failedWriteIsShown_data()
    {
        // With drop set no answer arrives at all; without it the server answers 500. Both must end
        // in the same visible state.
        QTest::addColumn<bool>("isDelete");
        QTest::addColumn<bool>("drop");
        QTest::newRow("save: connection dropped") << false << true;
        QTest::newRow("delete: connection dropped") << true << true;
        QTest::newRow("delete: server error") << true << false;
    }
    void failedWriteIsShown()
    {
        QFETCH(bool, isDelete);
        QFETCH(bool, drop);
        StokSube *page = open(QStringLiteral("urunPrtBar"));
        if (isDelete) {
            failNext("DELETE", QStringLiteral("sube-ozel-fiyat-sil/sfPrtAts"), drop);
            QWidget *remove = page->deleteButton(QStringLiteral("sfPrtAts"));
            QVERIFY(remove);
            QTest::mouseClick(remove, Qt::LeftButton);
            widget::ConfirmDialog *confirm = waitVisible<widget::ConfirmDialog>();
            QVERIFY(confirm);
            QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        } else {
            failNext("POST", QStringLiteral("sube-ozel-fiyat-ekle/urunPrtBar"), drop);
            page->selectBranch(QStringLiteral("subeMerkez"));
            typeInto(page->priceInput(), QStringLiteral("80"));
            QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        }
        // The label is hidden after a successful load, so its appearance marks the end of the
        // failed request. settle then covers any loading still running.
        QTRY_VERIFY_WITH_TIMEOUT(page->messageLabel()->isVisible(), kLimit);
        settle(page);
        const QString shown = page->messageLabel()->text();
        QVERIFY(!shown.isEmpty());
        // The notice must carry the same text as the label; on failure the output lists the
        // notices that were there.
        QVERIFY2(toasts().contains(shown), qPrintable(toasts().join(u'|')));
        QVERIFY(page->formPanel()->isEnabled());
        QVERIFY(page->progressBar()->isHidden());
        // One row on both sides proves either case: the seeded price was not deleted, or the new
        // one for "subeMerkez" was not added.
        QCOMPARE(page->rows().size(), 1);
        QCOMPARE(storedPrices(QStringLiteral("urunPrtBar")).size(), 1);
        if (!isDelete) {
            // The input survives a failed save, so the user can send it again without choosing and
            // typing anew.
            QCOMPARE(page->selectedBranch(), std::optional<QString>(QStringLiteral("subeMerkez")));
            QCOMPARE(page->priceInput()->text(), QStringLiteral("80"));
            render(QStringLiteral("stok_sube_request_error"));
        }
    }

    // Without "stokSubeOzelFiyatDuzenle" the list only: no form, no delete buttons.
    void permission_data()
    {
        // "stock-full" must allow editing although it does not name the edit right.
        QTest::addColumn<QStringList>("grants");
        QTest::addColumn<bool>("editable");
        QTest::newRow("list only") << QStringList{"stock-stokSubeOzelFiyatlar"} << false;
        QTest::newRow("edit granted")
            << QStringList{"stock-stokSubeOzelFiyatlar", "stock-stokSubeOzelFiyatDuzenle"} << true;
        QTest::newRow("stock-full") << QStringList{"stock-full"} << true;
    }
    void permission()
    {
        QFETCH(QStringList, grants);
        QFETCH(bool, editable);
        Staff staff;
        for (const QString &grant : grants)
            staff.grant(grant);
        // Replaces the admin session from init and has to come before open, so that the page is
        // built under these rights.
        m_app->signIn(staff);
        StokSube *page = open(QStringLiteral("urunPrtBar"));
        QCOMPARE(page->canEdit(), editable);
        // Without the right the form is not created at all, so formPanel is null and not just
        // hidden. The delete button below behaves the same way.
        QCOMPARE(page->formPanel() != nullptr, editable);
        QCOMPARE(page->rows().size(), 1);
        QCOMPARE(shownRows(page).size(), 1);
        QCOMPARE(page->deleteButton(QStringLiteral("sfPrtAts")) != nullptr, editable);
        if (!editable) {
            // There are no buttons to click, so both actions are called directly to show that they
            // check the right themselves. Each must finish on its own: a question opened by
            // askDelete would have nobody to answer it.
            QCoro::waitFor(page->save());
            QCoro::waitFor(page->askDelete(page->rows().first()));
            QCOMPARE(m_server.requestCount(QStringLiteral("/stock/sube-ozel-fiyat-sil/sfPrtAts")),
                     0);
            render(QStringLiteral("stok_sube_readonly"));
        }
    }

    // Screens: a narrow window and Arabic.
    void screens()
    {
        if (testsupport::renderDir().isEmpty())
            QSKIP("no render folder");
        // With the seeded price this makes two priced branches, leaving "subeBostnc" as the one
        // still offered.
        m_server.store().create(StandinFixture::kDemoAccountNo, kPriceClass,
                                {{QStringLiteral("productId"), QStringLiteral("urunPrtBar")},
                                 {QStringLiteral("branchId"), QStringLiteral("subeMerkez")},
                                 {QStringLiteral("branchPrice"), 1234.5}});
        StokSube *page = open(QStringLiteral("urunPrtBar"), QSize(700, 900));
        QCOMPARE(page->rows().size(), 2);
        render(QStringLiteral("stok_sube_700x900"));
        m_window.reset();
        // Language and direction are set between two windows, so the next page is built with the
        // Arabic texts and from right to left.
        Lang::load(QStringLiteral("ar"));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        page = open(QStringLiteral("urunPrtBar"));
        page->selectBranch(QStringLiteral("subeBostnc"));
        typeInto(page->priceInput(), QStringLiteral(""));
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        render(QStringLiteral("stok_sube_ar"));
        m_window.reset();
        page = open(QStringLiteral("urunPrtBar"), QSize(700, 900));
        render(QStringLiteral("stok_sube_ar_700x900"));
        // Both settings hold for the whole process and would carry over into whatever runs
        // afterwards.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        Lang::load(QStringLiteral("tr"));
    }
};

// Provides main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestStokSube)
#include "tst_stok_sube.moc"
