// The sale page over its state with the server calls replaced: the form laid out in two columns
// on a laptop and stacked in a narrow window (mirrored in Arabic), the currency row only with a
// choice of currencies, no save below the floor price, refused texts shown beside their fields,
// the collection, instalment and plan dialogs with their refusals and the open amount that
// follows them, a failed branch query shown with a retry, the branch-change notice, and the save
// that closes the page with true (or leaves it usable after a refusal).
// With STRAVON_RENDER_DIR set the layout case writes the page as PNG files.

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/abonelik/notifier/abone_paket_tanimla_notifier.h"
#include "module/abonelik/view/page/abone_paket_tanimla.h"
#include "module/abonelik/view/page/sale_payments_section.h"
#include "page/framed_dialog.h"
#include "support/await_within.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "widget/dialog/toast.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/table/responsive_table.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

using namespace abonelik;
using core::Lang;
using core::Money;
using core::RestResult;
using core::ServerRecord;
using testsupport::laidOut;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::TestApp;
using testsupport::visible;

namespace {

// Milliseconds, the upper bound given to the QTRY waits below. Those macros poll and go on as soon
// as the condition holds, so a passing run does not spend the ten seconds; only a failing wait
// does.
constexpr int kLimit = 10000;

// Wraps a ready result in a task, so that a plain value can stand where a server call is expected.
// The result is taken by value and lives in the coroutine frame, so the caller's temporary may go
// away at once. Nothing is awaited inside, so the answer is there without a turn of the event
// loop.
QCoro::Task<RestResult> aptAnswer(RestResult result)
{
    co_return result;
}

// Adds the class name and id to a copy of the fields. Both are inserted last, so a "__className"
// or "objectId" already among the fields is overwritten by the arguments.
QJsonObject aptRecord(const QString &className, const QString &id, QJsonObject fields = {})
{
    fields.insert(QStringLiteral("__className"), className);
    fields.insert(QStringLiteral("objectId"), id);
    return fields;
}

// The id doubles as part of the name: "b1" gives a branch called "Şube b1", so two branches can be
// told apart in the drop-down.
ServerRecord aptBranch(const QString &id)
{
    return ServerRecord::fromJson(aptRecord(
        QStringLiteral("Branch"), id, {{"branchName", QString(QStringLiteral("Şube ") + id)}}));
}

//! A branch's preparation: list price 1500, floor 1200, a register, a card bank with one POS
//! account, a campaign, a group, two representatives and the member's two previous packages;
//! TL alone or TL and USD at 30.
RestResult aptPrepared(bool twoCurrencies)
{
    // The two dollar rates differ on purpose of the checks: at 30 the list price 1500 becomes
    // 50,00, at 31 it would be about 48,39. The currency test expects 50,00 and the rate 30, so a
    // mix-up of the two fields shows there.
    QJsonArray currencies{aptRecord(
        "Currency", "try",
        {{"mainCurrency", true}, {"currencyIcon", "₺"}, {"currencyName", "Türk Lirası"}})};
    if (twoCurrencies)
        currencies.append(aptRecord("Currency", "usd",
                                    {{"mainCurrency", false},
                                     {"currencyIcon", "$"},
                                     {"currencyName", "Dolar"},
                                     {"exchangeRate", 30},
                                     {"satisExchangeRate", 31}}));
    RestResult reply = RestResult::ok();
    // The figures depend on each other across the tests. Price 1500 and floor 1200 leave a
    // discount of at most 300, or 20 percent. The account names "bank1" as its bank, which lets
    // the card collection test reach "acc1" by choosing the bank alone. Changing a price, an id or
    // the number of registers here changes expected texts further down.
    reply.result = QJsonObject{
        {"packet", aptRecord("GymPackets", "p1",
                             {{"name", "Gold 12 Seans"},
                              {"isCreditable", true},
                              {"expiryDateLimit", 30},
                              {"product", QJsonObject{{"productPrice", 1500}}},
                              {"dipFiyat", 1200},
                              {"dondurmaHakki", 2},
                              {"dondurmaHakkiGunSayisi", 7},
                              {"ailePaketi", true},
                              {"aileKullaniciSayisi", 3},
                              {"hediyepaket", QJsonObject{{"name", "Havlu"}}}})},
        {"kasalar", QJsonArray{aptRecord("Kasa", "kasa1", {{"name", "Ana kasa"}})}},
        {"bankalar", QJsonArray{aptRecord("Banka", "bank1", {{"name", "Ziraat"}})}},
        {"hesaplar", QJsonArray{aptRecord("BankaHesap", "acc1",
                                          {{"accountName", "Ziraat POS"}, {"bankId", "bank1"}})}},
        {"currencyItems", currencies},
        {"kampanyalar",
         QJsonArray{aptRecord(
             "Kampanya", "k300",
             {{"name", "300 TL indirim"}, {"indirimTutarTuru", "sabit"}, {"indirimTutar", 300}})}},
        {"paketGruplari", QJsonArray{aptRecord("PacketGroup", "g1", {{"name", "Sabah"}})}},
        {"sanalPoslar", QJsonArray{aptRecord("SanalPos", "pos1", {{"name", "Sanal POS"}})}},
        {"satisTemsilcileri",
         QJsonArray{aptRecord("_User", "rep1", {{"nameSurname", "Ayşe Yılmaz"}}),
                    aptRecord("_User", "rep2", {{"nameSurname", "Mehmet Kaya"}})}},
        {"leadKategorileri", QJsonArray{aptRecord("LeadKategori", "lk1", {{"name", "Web"}})}},
        {"userPaketler",
         QJsonArray{aptRecord("GymUserPackets", "old1",
                              {{"isCreditable", true},
                               {"gymPacket", QJsonObject{{"name", "Pilates 8"}}},
                               {"creditCount", 3},
                               {"startDate", "2026-01-10T00:00:00.000"},
                               {"expiryDate", "2026-05-10T00:00:00.000"}}),
                    aptRecord("GymUserPackets", "old2",
                              {{"isCreditable", false},
                               {"gymPacket", QJsonObject{{"name", "Aylık Fitness"}}},
                               {"startDate", "2026-02-01T00:00:00.000"},
                               {"expiryDate", "2026-03-01T00:00:00.000"}})}},
    };
    return reply;
}

// The texts of the toasts held by the layer that belongs to `context`. Pass a widget that still
// exists: after a successful save the page may be gone, so that test asks through the window
// instead.
QStringList aptToastTexts(QWidget *context)
{
    QStringList texts;
    for (widget::Toast *toast : widget::ToastLayer::of(context)->toasts())
        texts.append(toast->text());
    return texts;
}

// Finds the line edit inside the named input of the dialog; null when the dialog has no input of
// that name.
QLineEdit *aptDialogInput(core::FramedDialog *dialog, const char *name)
{
    auto *input = dialog->findChild<widget::STextInput *>(QString::fromLatin1(name));
    return input ? input->lineEdit() : nullptr;
}

// Gives an empty text both when the label is absent and when it is hidden, so an old message left
// in a hidden label does not count as an error. isHidden() looks at the label's own flag and not
// at whether its ancestors are on screen.
QString aptDialogError(core::FramedDialog *dialog)
{
    auto *label = dialog->findChild<QLabel *>(QStringLiteral("paySecDlgError"));
    return label && !label->isHidden() ? label->text() : QString();
}

// Replaces the content the way a user does: select all, delete, then one key event per character.
// The field's edit handlers therefore run on each intermediate text; "1200" passes through an
// empty field, "1", "12" and "120". An empty `text` just clears the field. The character travels
// as the event's text, so no key code is needed for a comma or a letter.
void aptType(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The click is delivered before this returns, so callers can read a refusal with aptDialogError()
// on the next line. Closing the dialog is waited for separately. A failed QVERIFY here leaves only
// this helper, and the test is still marked as failed.
void aptPressAdd(core::FramedDialog *dialog)
{
    QWidget *add = dialog->findChild<QWidget *>(QStringLiteral("paySecDlgAdd"));
    QVERIFY(add);
    QTest::mouseClick(add, Qt::LeftButton);
}

// Gives an empty text when the page has no such part or the part is not a QLabel, because
// qobject_cast turns both into null.
QString aptLabel(AbonePaketTanimla *page, const char *name)
{
    auto *label = qobject_cast<QLabel *>(page->part(QString::fromLatin1(name)));
    return label ? label->text() : QString();
}

// Reads one column, top to bottom, with one text per item. When the model counts the header as a
// row, item 0 sits in row 1, hence the shift by one. A missing cell becomes an empty text, which
// keeps the list as long as the item list.
QStringList aptColumn(widget::ResponsiveTable *table, int column)
{
    widget::ResponsiveTableModel *model = table->model();
    QStringList texts;
    for (int i = 0; i < model->items().size(); ++i) {
        const widget::TableCell *cell = model->cell(model->headerInRows() ? i + 1 : i, column);
        texts.append(cell ? cell->text : QString());
    }
    return texts;
}

// Pushes the page and stores the value it is closed with. `out` is a shared pointer held by the
// coroutine frame, so a push that finishes after open() has made a new slot still writes into its
// own old one. It is a free function with parameters, not a capturing lambda, because captures
// would die with the lambda while the coroutine is still suspended.
QCoro::Task<> aptPushAndKeep(core::Navigator *navigator, QWidget *page,
                             std::shared_ptr<std::optional<QVariant>> out)
{
    QCoro::Task<QVariant> pushed = navigator->push(page);
    *out = co_await std::move(pushed);
}

} // namespace

// Each test calls signIn() first, may then replace m_reply, and calls open(), which builds the
// page in m_window and waits for its first query. From there a test works on widgets as a user
// would, or on page->notifier() directly, and waits for the widgets to follow the state. cleanup()
// takes the window down again. Signing in once more within a test destroys the earlier page, so
// pointers into it must be fetched anew.
class TestAbonePaketTanimla : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Owns the navigator and, through the widget tree, what is shown in it. It is reset before
    // m_app, so that no page outlives the session it was opened in.
    std::unique_ptr<QWidget> m_window;
    // Not owning: the navigator is a child of m_window, and the pointer is good only until the
    // window is reset.
    core::Navigator *m_navigator = nullptr;
    // One entry per preparation query since signIn(), written as "packet|branch|user", for example
    // "p1|b1|u1". Tests use its length to see that a retry or a branch change really asked again.
    QStringList m_queries;
    // Called afresh for each preparation query, so a test can change the answer between two
    // queries of the same page, as the retry test does.
    std::function<RestResult()> m_reply = [] { return aptPrepared(false); };

    // Destroys the window before signing in, since the old page belongs to the old session. It
    // also puts m_reply back to the TL-only answer, so a test that wants another answer must set
    // m_reply after this call, not before.
    void signIn()
    {
        m_window.reset();
        m_app.signIn(Staff::admin());
        m_queries.clear();
        m_reply = [] { return aptPrepared(false); };
    }

    //! The page for member u1 and package p1 with branches b1 and b2, b1 chosen, in a window
    //! of `size` inside a page stack; waits for the form (or the error panel).
    AbonePaketTanimla *open(QSize size = QSize(1366, 768), bool upgrade = false)
    {
        // The replaced calls, the branches and the chosen branch are all set before the page is
        // started, so even the first query goes to the replacement and names branch b1.
        auto *state = new AbonePaketTanimlaNotifier;
        AbonePaketTanimlaNotifier::Calls calls;
        calls.prepare = [this](QString packetId, QString branchId, QString userId) {
            // The query is noted before the answer is made, so a failing answer is counted too.
            m_queries << packetId + u'|' + branchId + u'|' + userId;
            return aptAnswer(m_reply());
        };
        // Answers success with no cards.
        calls.savedCards = [](QString, QString) { return aptAnswer(RestResult::ok()); };
        state->setCalls(std::move(calls));
        state->branches = {aptBranch("b1"), aptBranch("b2")};
        state->selectedBranch = state->branches.first();
        // The packet of the entry carries the session count 12, which the prepared answer does not
        // repeat.
        SaleEntry entry{
            aptRecord("GymPackets", "p1",
                      {{"expiryDateLimit", 30}, {"seansCredit", 12}, {"isCreditable", true}}),
            ServerRecord::fromJson(aptRecord("_User", "u1", {{"email", "uye@example.com"}})), false,
            std::nullopt};
        // An upgrade starts from the member's current package in place of a customer: the customer
        // is dropped, and the member is known only through "userId" of the old package.
        if (upgrade) {
            entry.customer.reset();
            entry.yukseltme = true;
            entry.eskiPaket = aptRecord("GymUserPackets", "up1", {{"userId", "u1"}});
        }
        auto *page = new AbonePaketTanimla(std::move(entry), state);
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The plain widget is the bottom page of the stack. It gives the sale page something to
        // return to when it closes itself.
        m_navigator = new core::Navigator(new QWidget);
        layout->addWidget(m_navigator);
        m_window->show();
        // A new slot for each opened page, so a result from an earlier page cannot be taken for
        // this one's.
        m_pushed = std::make_shared<std::optional<QVariant>>();
        // The push finishes only when the page is closed, so waiting for it here would never
        // return. It is left running and leaves its value in m_pushed.
        core::fireAndForget(aptPushAndKeep(m_navigator, page, m_pushed), "test push");
        page->start();
        // On failure the QTRY macros run a bare `return;`, which does not compile in a function
        // returning a pointer. The void lambda gives them a place to return from. After a timeout
        // the test is marked as failed and open() still hands back the page.
        [&] {
            // Either outcome ends the first wait, because a failed query gives an error panel and
            // no form. The tests check which of the two they got.
            QTRY_VERIFY_WITH_TIMEOUT(page->form() || page->errorPanel(), kLimit);
            QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        }();
        return page;
    }
    // Without a value as long as the page is open; afterwards it holds what the page was closed
    // with. has_value() is therefore the test for "the page has closed".
    std::shared_ptr<std::optional<QVariant>> m_pushed;

    // The open amount straight from the state, without the currency sign that the page's label
    // adds: "750,00" here, "750,00 ₺" there.
    static QString openAmount(AbonePaketTanimla *page)
    {
        return page->notifier().aciktaMeblag().toString();
    }

private slots:
    // QtTest runs this after each test function and data row, also after a failed one, so a dialog
    // may still be open. Dialogs are closed and pending events handled while the page still
    // exists, then the window goes, then the session. The layout direction belongs to the whole
    // application and would otherwise leak into the next test.
    void cleanup()
    {
        while (core::FramedDialog *dialog = visible<core::FramedDialog>())
            dialog->closeWith({});
        QCoreApplication::processEvents();
        m_window.reset();
        m_app.reset();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // Two columns (9/3) on a laptop, stacked in a narrow window, mirrored in Arabic; nothing
    // wider than the window. Renders go to STRAVON_RENDER_DIR when it is set.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        signIn();
        Lang::load(language);
        const bool rightToLeft = language == QStringLiteral("ar");
        QGuiApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        // A failed QVERIFY returns from the middle of the function. The guard puts Turkish and
        // left-to-right back on that way out as well; cleanup() restores only the direction.
        const auto restore = qScopeGuard([] {
            Lang::load(QStringLiteral("tr"));
            QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        });
        // Two currencies, so that the currency row takes part in the layout. Set after signIn(),
        // which resets the answer.
        m_reply = [] { return aptPrepared(true); };
        AbonePaketTanimla *page = open(size);
        QVERIFY(page->form());
        // A collection and a plan make the tables and totals show something.
        QVERIFY(!page->notifier().tahsilatEkle(
            {QStringLiteral("nakit"), *Money::parse(QStringLiteral("500")).value,
             page->notifier().kasaBankaModel.kasalar().first(), std::nullopt}));
        // 600 in two instalments, generated first and then taken over by planEkle(). With the 500
        // collected above, 1500 - 500 - 600 leaves 400 open, so the dialogs rendered later still
        // have an amount to offer. The add calls return a refusal, so a false result means the
        // entry was accepted.
        page->notifier().tempTaksitOlustur(QStringLiteral("600"), QStringLiteral("2"));
        QVERIFY(!page->notifier().planEkle());
        // The table follows the state with a delay. Measuring before its row is there would
        // measure a shorter page.
        QTRY_COMPARE_WITH_TIMEOUT(
            page->paymentsSection()->collectionsTable()->model()->items().size(), 1, kLimit);
        QVERIFY(laidOut(page));

        QWidget *left = page->leftColumn();
        QWidget *right = page->rightColumn();
        // Both columns are mapped into the page's coordinates, so that their edges can be compared
        // whatever their parents are.
        const QRect leftBox(left->mapTo(page, QPoint()), left->size());
        const QRect rightBox(right->mapTo(page, QPoint()), right->size());
        // From 992 pixels of window width the columns must stand side by side, below that they
        // must be stacked.
        if (size.width() >= 992) {
            // Side by side, the right column about a third of the left, at the end of the line.
            QCOMPARE(rightBox.top(), leftBox.top());
            // A 9/3 split makes the left column about three times as wide. Asking only for more
            // than twice leaves room for gaps and margins: 900 and 300 pass with 600 < 900.
            QVERIFY(rightBox.width() * 2 < leftBox.width());
            if (rightToLeft)
                QVERIFY(rightBox.right() < leftBox.left());
            else
                QVERIFY(rightBox.left() > leftBox.right());
        } else {
            QVERIFY(rightBox.top() >= leftBox.bottom());
            QCOMPARE(rightBox.width(), leftBox.width());
        }
        // A scroll bar can be out of sight while the content is still too wide, so the width of
        // the content is compared with the viewport as well.
        QVERIFY(!page->scrollArea()->horizontalScrollBar()->isVisible());
        QVERIFY(page->scrollArea()->widget()->width() <= page->scrollArea()->viewport()->width());
        // Row labels sit at the start of the line.
        QWidget *priceRow = page->part(QStringLiteral("salePriceRow"));
        QWidget *price = page->part(QStringLiteral("salePrice"));
        QVERIFY(priceRow && price);
        // The field is expected beside its label only from 768 pixels on; narrower rows are not
        // checked.
        if (size.width() >= 768) {
            const int priceX = price->mapTo(priceRow, QPoint()).x();
            // The field's width stands on both sides, so this asks that the field begins in the
            // left half of the row, which leaves the right end to the label. The left-to-right
            // branch asks that it begins after the first fifth: past pixel 100 in a row of 500.
            if (rightToLeft)
                QVERIFY(priceX + price->width() < priceRow->width() / 2 + price->width());
            else
                QVERIFY(priceX > priceRow->width() / 5);
        }

        // Without a render directory the case ends here, so the three dialogs below are opened
        // only in a rendering run. Their layout is checked in ordinary runs by
        // dialogsFitTheirContent().
        const QString renders = testsupport::renderDir();
        if (renders.isEmpty())
            return;
        // Size and language go into the name, so that data rows do not overwrite each other's
        // pictures; 1366 by 768 in Turkish ends in "1366x768-tr.png".
        const QString suffix =
            QStringLiteral("%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(language);
        // Two pictures: the window shows what fits on the screen, while the widget inside the
        // scroll area is drawn at its full height, including what is scrolled out of view.
        m_window->grab().save(renders + QStringLiteral("/sale-page-") + suffix);
        page->scrollArea()->widget()->grab().save(renders + QStringLiteral("/sale-page-full-") +
                                                  suffix);
        // The three dialogs.
        SalePaymentsSection *payments = page->paymentsSection();
        // Opens a dialog by its button, saves it within the window and alone, and closes it
        // without a result. The last wait matters: visible<>() finds whichever dialog is showing,
        // so the next call could pick up this one if it were still there.
        const auto renderDialog = [&](QPushButton *button, const char *name) {
            QTest::mouseClick(button, Qt::LeftButton);
            core::FramedDialog *dialog = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((dialog = visible<core::FramedDialog>()) != nullptr, kLimit);
            QVERIFY(laidOut(dialog));
            m_window->window()->grab().save(renders + QStringLiteral("/sale-dialog-") +
                                            QString::fromLatin1(name) + u'-' + suffix);
            dialog->grab().save(renders + QStringLiteral("/sale-dialog-only-") +
                                QString::fromLatin1(name) + u'-' + suffix);
            dialog->closeWith({});
            QTRY_VERIFY_WITH_TIMEOUT(!visible<core::FramedDialog>(), kLimit);
        };
        renderDialog(payments->addCollectionButton(), "collection");
        renderDialog(payments->addInstalmentButton(), "instalment");
        renderDialog(payments->planButton(), "plan");
    }

    // The payment dialogs show their fields without a sideways scroll bar, and the plan
    // generator grows with its preview: a four-instalment plan shows every row at once.
    void dialogsFitTheirContent_data() { testsupport::addScreenRows(); }
    void dialogsFitTheirContent()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        signIn();
        const testsupport::LanguageScope scope(language);
        AbonePaketTanimla *page = open(size);
        QVERIFY(page->form());
        SalePaymentsSection *payments = page->paymentsSection();
        // The three dialogs go through the same width check, one after the other; the plan dialog
        // gets further checks because its content grows while it is open.
        for (QPushButton *button : {payments->addCollectionButton(),
                                    payments->addInstalmentButton(), payments->planButton()}) {
            QTest::mouseClick(button, Qt::LeftButton);
            core::FramedDialog *dialog = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((dialog = visible<core::FramedDialog>()) != nullptr, kLimit);
            QVERIFY(laidOut(dialog));
            auto *scroll = dialog->findChild<QScrollArea *>();
            QVERIFY(scroll);
            QVERIFY2(!scroll->horizontalScrollBar()->isVisible(),
                     qPrintable(dialog->windowTitle()));
            if (button == payments->planButton()) {
                // The preview rows now showing, found through their amount labels. Rows whose own
                // widget is hidden are left out, so only those in use are counted.
                const auto cards = [dialog] {
                    QList<QWidget *> shown;
                    for (QLabel *amount :
                         dialog->findChildren<QLabel *>(QStringLiteral("paySecDlgPreviewAmount")))
                        if (!amount->parentWidget()->isHidden())
                            shown.append(amount->parentWidget());
                    return shown;
                };
                aptType(aptDialogInput(dialog, "paySecDlgCount"), QStringLiteral("4"));
                QTRY_COMPARE_WITH_TIMEOUT(cards().size(), 4, kLimit);
                // The four rows have changed the size of the content, so the dialog is laid out
                // again before it is measured.
                QVERIFY(laidOut(dialog));
                QVERIFY(!scroll->horizontalScrollBar()->isVisible());
                QVERIFY(!scroll->verticalScrollBar()->isVisible());
                // The card holds the whole scroll area: nothing of it is cut off below.
                const QRect area(scroll->mapTo(dialog->card(), QPoint()), scroll->size());
                QVERIFY(dialog->card()->rect().contains(area));
                // The viewport's rectangle in its own coordinates. Each row is mapped into the
                // same system, so a row that is partly scrolled or cut off falls outside and
                // fails.
                const QRect view(QPoint(), scroll->viewport()->size());
                for (QWidget *card : cards()) {
                    const QRect box(card->mapTo(scroll->viewport(), QPoint()), card->size());
                    QVERIFY(view.contains(box));
                }
                if (const QString renders = testsupport::renderDir(); !renders.isEmpty()) {
                    dialog->grab().save(QStringLiteral("%1/sale-dialog-plan-rows-%2x%3-%4.png")
                                            .arg(renders)
                                            .arg(size.width())
                                            .arg(size.height())
                                            .arg(language));
                }
            }
            dialog->closeWith({});
            // The next button is pressed only when this dialog is gone, or the search for a
            // visible dialog could return the old one.
            QTRY_VERIFY_WITH_TIMEOUT(!visible<core::FramedDialog>(), kLimit);
        }
    }

    // The currency row only with a choice of currencies; a foreign currency shows its rate row
    // and converts the price.
    void currencyRow()
    {
        signIn();
        AbonePaketTanimla *page = open();
        QVERIFY(page->form());
        QVERIFY(!page->isShown(QStringLiteral("saleCurrencyRow")));
        QVERIFY(!page->isShown(QStringLiteral("saleRateRow")));

        // Destroys the first window together with its page, so `page` has to be assigned again by
        // open() before it is used.
        signIn();
        m_reply = [] { return aptPrepared(true); };
        page = open();
        QVERIFY(page->isShown(QStringLiteral("saleCurrencyRow")));
        QVERIFY(!page->isShown(QStringLiteral("saleRateRow")));
        // Index 1 is the dollar, the second entry of the prepared currencies.
        page->notifier().selectCurrency(page->notifier().currencyItems.at(1));
        // Once the rate row is there, the texts below are compared without further waiting. The
        // list price 1500 divided by 30 gives 50,00.
        QTRY_VERIFY_WITH_TIMEOUT(page->isShown(QStringLiteral("saleRateRow")), kLimit);
        QCOMPARE(page->input(QStringLiteral("salePrice"))->text(), QStringLiteral("50,00"));
        QCOMPARE(page->input(QStringLiteral("saleRate"))->text(), QStringLiteral("30"));
        QCOMPARE(aptLabel(page, "saleListPrice"), QStringLiteral("50,00 $"));
        // The price of 50 $ is still above the floor, because 1200 TL at 30 is 40 $. Compared with
        // an unconverted 1200, the save would be missing.
        QVERIFY(page->isShown(QStringLiteral("saleSaveButton")));
    }

    // The price typed: below the floor there is a warning and no save; a text that does not
    // read is refused beside the field and changes nothing; the discount follows the price.
    void priceAndFloor()
    {
        signIn();
        AbonePaketTanimla *page = open();
        QLineEdit *price = page->input(QStringLiteral("salePrice"));
        QVERIFY(price);
        QCOMPARE(price->text(), QStringLiteral("1.500,00"));
        QVERIFY(page->isShown(QStringLiteral("saleSaveButton")));
        QVERIFY(!page->isShown(QStringLiteral("saleFloorWarning")));

        // One hundredth below the floor of 1200. The discount is 1500 - 1199,99 = 300,01.
        aptType(price, QStringLiteral("1199,99"));
        QTRY_VERIFY_WITH_TIMEOUT(!page->isShown(QStringLiteral("saleSaveButton")), kLimit);
        QVERIFY(page->isShown(QStringLiteral("saleFloorWarning")));
        QCOMPARE(page->input(QStringLiteral("saleDiscountAmount"))->text(),
                 QStringLiteral("300,01"));
        // The field being typed in keeps what was typed.
        QCOMPARE(price->text(), QStringLiteral("1199,99"));

        // Exactly the floor is allowed. The discount is now 300 of 1500, which is 20 percent.
        aptType(price, QStringLiteral("1200"));
        QTRY_VERIFY_WITH_TIMEOUT(page->isShown(QStringLiteral("saleSaveButton")), kLimit);
        QVERIFY(!page->isShown(QStringLiteral("saleFloorWarning")));
        QCOMPARE(page->input(QStringLiteral("saleDiscountRate"))->text(), QStringLiteral("20,00"));

        aptType(price, QStringLiteral("12ab"));
        QTRY_VERIFY_WITH_TIMEOUT(!page->shownError(QStringLiteral("salePriceError")).isEmpty(),
                                 kLimit);
        // Each keystroke is read: "12" was taken, "12a" and "12ab" changed nothing.
        QCOMPARE(page->notifier().price.price, *Money::parse(QStringLiteral("12")).value);
        // The price in the state is still 12, far below the floor, so the save is away for that
        // reason as well.
        QVERIFY(!page->isShown(QStringLiteral("saleSaveButton")));
        aptType(price, QStringLiteral("1300"));
        QTRY_VERIFY_WITH_TIMEOUT(page->shownError(QStringLiteral("salePriceError")).isEmpty(),
                                 kLimit);
        QVERIFY(page->isShown(QStringLiteral("saleSaveButton")));
        // Leaving the field shows the price in the money form.
        QMetaObject::invokeMethod(price, "editingFinished");
        QTRY_COMPARE_WITH_TIMEOUT(price->text(), QStringLiteral("1.300,00"), kLimit);
    }

    // The collection dialog opens with the open amount and cash; "ekle" adds the entry, the
    // table and the open amount follow; refused amounts keep the dialog open with the reason.
    void collectionDialog()
    {
        signIn();
        AbonePaketTanimla *page = open();
        SalePaymentsSection *payments = page->paymentsSection();
        QTest::mouseClick(payments->addCollectionButton(), Qt::LeftButton);
        core::FramedDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = visible<core::FramedDialog>()) != nullptr, kLimit);
        QLineEdit *amount = aptDialogInput(dialog, "paySecDlgAmount");
        QVERIFY(amount);
        // The dialog offers the whole open amount, here the full price, as nothing has been
        // collected yet.
        QCOMPARE(amount->text(), QStringLiteral("1.500,00"));
        QCOMPARE(page->notifier().kasaBankaModel.source(), QStringLiteral("nakit"));

        // Both ends of the range: 0 is not a payment, and 2000 is more than the 1500 that is open.
        // Each has its own message.
        aptType(amount, QStringLiteral("0"));
        aptPressAdd(dialog);
        QCOMPARE(aptDialogError(dialog),
                 Lang::txt(QStringLiteral("tahsilat_sifirdan_buyuk_olmali")));
        aptType(amount, QStringLiteral("2000"));
        aptPressAdd(dialog);
        QCOMPARE(aptDialogError(dialog),
                 Lang::txt(QStringLiteral("siparis_kalan_tutarindan_fazla_tahsilat_yapilamaz")));
        // After two refusals the dialog is still the same one and the state is untouched, so the
        // next amount can be typed into the same field.
        QVERIFY(visible<core::FramedDialog>());
        QVERIFY(page->notifier().tahsilatlar.isEmpty());

        aptType(amount, QStringLiteral("500"));
        aptPressAdd(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<core::FramedDialog>(), kLimit);
        QCOMPARE(page->notifier().tahsilatlar.size(), 1);
        // The test chose no register. The entry carries the only one there is, which the model had
        // selected by itself.
        QCOMPARE(page->notifier().tahsilatlar.first().kasa->objectId(), QStringLiteral("kasa1"));
        QTRY_COMPARE_WITH_TIMEOUT(payments->collectionsTable()->model()->items().size(), 1, kLimit);
        // Column 3 holds the amount, without a currency sign. The open amount follows as 1500 -
        // 500 = 1.000,00.
        QCOMPARE(aptColumn(payments->collectionsTable(), 3), QStringList{"500,00"});
        QTRY_COMPARE_WITH_TIMEOUT(aptLabel(page, "saleOpenAmount"), QStringLiteral("1.000,00 ₺"),
                                  kLimit);
        QCOMPARE(aptLabel(page, "saleCollectedTotal"), QStringLiteral("500,00 ₺"));

        // A card entry carries the account, not a register chosen before.
        QTest::mouseClick(payments->addCollectionButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT((dialog = visible<core::FramedDialog>()) != nullptr, kLimit);
        QCOMPARE(aptDialogInput(dialog, "paySecDlgAmount")->text(), QStringLiteral("1.000,00"));
        // The source and bank are changed in the state behind the open dialog instead of through
        // its drop-downs. The source comes first, since the card banks belong to "kk". Choosing
        // the bank is enough to have an account selected.
        core::KasaBankaModel &model = page->notifier().kasaBankaModel;
        model.kaynakDegistir(QStringLiteral("kk"));
        model.bankaSec(model.kkBankalar().first());
        QVERIFY(model.selectedHesap());
        aptType(aptDialogInput(dialog, "paySecDlgAmount"), QStringLiteral("250"));
        aptPressAdd(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<core::FramedDialog>(), kLimit);
        QCOMPARE(page->notifier().tahsilatlar.size(), 2);
        QVERIFY(!page->notifier().tahsilatlar.at(1).kasa);
        QCOMPARE(page->notifier().tahsilatlar.at(1).hesap->objectId(), QStringLiteral("acc1"));
        // 1000 were open, 250 went to the card, 750 remain.
        QTRY_COMPARE_WITH_TIMEOUT(openAmount(page), QStringLiteral("750,00"), kLimit);

        // Removing the first row removes exactly that entry.
        page->scrollArea()->ensureWidgetVisible(payments->collectionsTable());
        QList<QToolButton *> removes;
        QTRY_VERIFY_WITH_TIMEOUT(
            (removes = payments->collectionsTable()->findChildren<QToolButton *>(
                 QStringLiteral("paySecRemove")))
                    .size() == 2,
            kLimit);
        // findChildren() follows the object tree, which need not match the order on screen.
        // Sorting by height makes the first button the one of the top row, the 500 in cash. Once
        // it is removed, 1500 - 250 = 1.250,00 is open.
        std::sort(removes.begin(), removes.end(), [](QToolButton *a, QToolButton *b) {
            return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
        });
        QTest::mouseClick(removes.first(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(aptColumn(payments->collectionsTable(), 3), QStringList{"250,00"},
                                  kLimit);
        QTRY_COMPARE_WITH_TIMEOUT(aptLabel(page, "saleOpenAmount"), QStringLiteral("1.250,00 ₺"),
                                  kLimit);
    }

    // The plan generator spreads 1000 over 3 as 333,33, 333,33, 333,34, the first 31 days ahead
    // and the next ones a month apart; "ekle" appends them; the open amount becomes 0.
    void planGenerator()
    {
        signIn();
        AbonePaketTanimla *page = open();
        // 500 are collected beforehand, so the plan has to work with the remaining 1000 and not
        // with the list price.
        QVERIFY(!page->notifier().tahsilatEkle(
            {QStringLiteral("nakit"), *Money::parse(QStringLiteral("500")).value,
             page->notifier().kasaBankaModel.kasalar().first(), std::nullopt}));
        SalePaymentsSection *payments = page->paymentsSection();
        QTest::mouseClick(payments->planButton(), Qt::LeftButton);
        core::FramedDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = visible<core::FramedDialog>()) != nullptr, kLimit);
        QCOMPARE(aptDialogInput(dialog, "paySecDlgAmount")->text(), QStringLiteral("1.000,00"));
        QCOMPARE(aptDialogInput(dialog, "paySecDlgCount")->text(), QStringLiteral("1"));
        QCOMPARE(aptDialogInput(dialog, "paySecDlgDays")->text(), QStringLiteral("31"));

        // 1000 / 3 is not a whole number of hundredths. The first two get 333,33, together 666,66,
        // and the last takes the remaining 333,34, so the sum is exactly 1000.
        aptType(aptDialogInput(dialog, "paySecDlgCount"), QStringLiteral("3"));
        // The amounts of the preview rows in use. Hidden rows are skipped, so a cleared count
        // gives an empty list even if row widgets are kept.
        const auto previewAmounts = [dialog] {
            QStringList texts;
            for (QLabel *label :
                 dialog->findChildren<QLabel *>(QStringLiteral("paySecDlgPreviewAmount")))
                if (!label->parentWidget()->isHidden())
                    texts.append(label->text());
            return texts;
        };
        QTRY_COMPARE_WITH_TIMEOUT(previewAmounts(), QStringList({"333,33", "333,33", "333,34"}),
                                  kLimit);
        const QDate first = QDate::currentDate().addDays(31);
        QCOMPARE(page->notifier().tempTaksitler.at(0).due.date(), first);
        // QDate::addMonths() keeps the day of the month and falls back to the last day of a
        // shorter month, so 31 January is followed by the end of February. The due time is
        // midnight.
        QCOMPARE(page->notifier().tempTaksitler.at(1).due,
                 QDateTime(first.addMonths(1), QTime(0, 0)));

        // A count that does not read empties the preview and says why; "ekle" adds nothing.
        aptType(aptDialogInput(dialog, "paySecDlgCount"), QString());
        QTRY_VERIFY_WITH_TIMEOUT(previewAmounts().isEmpty(), kLimit);
        aptPressAdd(dialog);
        QVERIFY(!aptDialogError(dialog).isEmpty());
        QVERIFY(page->notifier().vadeler.isEmpty());

        // The dialog survived the refusal, and a readable count brings the plan back.
        aptType(aptDialogInput(dialog, "paySecDlgCount"), QStringLiteral("3"));
        aptPressAdd(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<core::FramedDialog>(), kLimit);
        QCOMPARE(page->notifier().vadeler.size(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(aptColumn(payments->instalmentsTable(), 1),
                                  QStringList({"333,33", "333,33", "333,34"}), kLimit);
        QCOMPARE(aptColumn(payments->instalmentsTable(), 0).first(),
                 first.toString(QStringLiteral("dd-MM-yyyy")));
        // 500 collected and 1000 scheduled cover the 1500. An open amount of 0 does not take the
        // save away.
        QTRY_COMPARE_WITH_TIMEOUT(aptLabel(page, "saleOpenAmount"), QStringLiteral("0,00 ₺"),
                                  kLimit);
        QCOMPARE(aptLabel(page, "saleScheduledTotal"), QStringLiteral("1.000,00 ₺"));
        QVERIFY(page->isShown(QStringLiteral("saleSaveButton")));
    }

    // A single instalment needs a due date and an amount within the open amount.
    void instalmentDialog()
    {
        signIn();
        AbonePaketTanimla *page = open();
        SalePaymentsSection *payments = page->paymentsSection();
        QTest::mouseClick(payments->addInstalmentButton(), Qt::LeftButton);
        core::FramedDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = visible<core::FramedDialog>()) != nullptr, kLimit);
        QCOMPARE(aptDialogInput(dialog, "paySecDlgAmount")->text(), QStringLiteral("1.500,00"));
        // The amount already in the field is valid, so the missing date is the only reason for
        // this refusal.
        aptPressAdd(dialog);
        QCOMPARE(aptDialogError(dialog), Lang::txt(QStringLiteral("tarih_secin")));
        QVERIFY(page->notifier().vadeler.isEmpty());

        auto *due = dialog->findChild<widget::SDateInput *>(QStringLiteral("paySecDlgDue"));
        QVERIFY(due);
        // The date input takes the day as year-month-day text, unlike the day-first form shown in
        // the table.
        due->choose(QDate::currentDate().addDays(10).toString(QStringLiteral("yyyy-MM-dd")));
        // With the date chosen, 1600 fails on the amount alone, as only 1500 is open. 400 then
        // passes and leaves 1.100,00.
        aptType(aptDialogInput(dialog, "paySecDlgAmount"), QStringLiteral("1600"));
        aptPressAdd(dialog);
        QCOMPARE(aptDialogError(dialog),
                 Lang::txt(QStringLiteral("siparis_kalan_tutarindan_fazla_tahsilat_yapilamaz")));
        aptType(aptDialogInput(dialog, "paySecDlgAmount"), QStringLiteral("400"));
        aptPressAdd(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<core::FramedDialog>(), kLimit);
        QCOMPARE(page->notifier().vadeler.size(), 1);
        QCOMPARE(page->notifier().vadeler.first().due.date(), QDate::currentDate().addDays(10));
        QTRY_COMPARE_WITH_TIMEOUT(aptLabel(page, "saleOpenAmount"), QStringLiteral("1.100,00 ₺"),
                                  kLimit);

        // With the card plan on, the plan is the card plan's: no buttons, no removal.
        page->notifier().setCardPlanActive(true);
        QTRY_VERIFY_WITH_TIMEOUT(payments->addInstalmentButton()->isHidden(), kLimit);
        QVERIFY(payments->planButton()->isHidden());
    }

    // A failed branch query shows its message with a retry, never an empty form; the retry
    // asks again and the form follows.
    void failedQueryRetry()
    {
        signIn();
        // Set between signIn() and open(), so that the very first query fails.
        m_reply = [] { return RestResult::failure(QStringLiteral("boom")); };
        AbonePaketTanimla *page = open();
        QVERIFY(!page->form());
        QVERIFY(page->errorPanel());
        // The page shows its own translated message, not the text "boom" that came with the
        // failure.
        QCOMPARE(aptLabel(page, "saleErrorMessage"),
                 Lang::txt(QStringLiteral("paket_getirme_hatasi")));
        QVERIFY(page->branchDropDown());
        // Exactly one query: the page does not ask again by itself before the retry button is
        // pressed.
        QCOMPARE(m_queries, QStringList{"p1|b1|u1"});

        m_reply = [] { return aptPrepared(false); };
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(page->form() != nullptr, kLimit);
        QCOMPARE(m_queries.size(), 2);
        QVERIFY(!page->errorPanel());
    }

    // Another branch clears the old branch's collections and says so, on the page and in a toast.
    void branchChangeNotice()
    {
        signIn();
        AbonePaketTanimla *page = open();
        // Without something booked there would be nothing for the branch change to clear, and no
        // table row to see disappear.
        QVERIFY(!page->notifier().tahsilatEkle(
            {QStringLiteral("nakit"), *Money::parse(QStringLiteral("500")).value,
             page->notifier().kasaBankaModel.kasalar().first(), std::nullopt}));
        QVERIFY(!page->isShown(QStringLiteral("saleBranchNotice")));
        // The change runs as a task of its own. The test follows it from outside, first through
        // the second query and then through the notice.
        core::fireAndForget(page->notifier().setSelectedBranch(aptBranch("b2")), "test branch");
        QTRY_COMPARE_WITH_TIMEOUT(m_queries.size(), 2, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(page->isShown(QStringLiteral("saleBranchNotice")), kLimit);
        const QString notice = Lang::txt(QStringLiteral("sube_degisti_secimler_temizlendi"));
        QVERIFY(aptToastTexts(page).contains(notice));
        QVERIFY(page->notifier().tahsilatlar.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(
            page->paymentsSection()->collectionsTable()->model()->items().size(), 0, kLimit);
    }

    // A save without the representative or the new lead's category is refused beside that
    // drop-down, in the card next to the save, and the refusal stays there until the choice is
    // made (the fault: a two-second toast far from the field). Nothing is sent meanwhile.
    void leadRefusalBesideTheField()
    {
        signIn();
        AbonePaketTanimla *page = open();
        int saves = 0;
        // The outer lambda is an ordinary function, so the count goes up at the moment the saver
        // is called. The task comes from an inner lambda that captures nothing, so the suspended
        // coroutine does not refer to a lambda object that is already gone.
        page->setSaver([&saves]() -> QCoro::Task<AbonePaketTanimlaNotifier::SaveOutcome> {
            ++saves;
            return []() -> QCoro::Task<AbonePaketTanimlaNotifier::SaveOutcome> {
                co_return AbonePaketTanimlaNotifier::SaveOutcome{false, QStringLiteral("olmadı")};
            }();
        });
        AbonePaketTanimlaNotifier &state = page->notifier();
        const auto press = [page] {
            QTest::mouseClick(page->part(QStringLiteral("saleSaveButton")), Qt::LeftButton);
        };
        QVERIFY(page->isShown(QStringLiteral("saleLeadCategoryBlock")));
        QVERIFY(page->shownError(QStringLiteral("saleLeadCategoryError")).isEmpty());

        // Both choices are missing, and the representative is the one asserted first.
        press();
        QTRY_COMPARE_WITH_TIMEOUT(page->shownError(QStringLiteral("saleRepresentativeError")),
                                  Lang::txt(QStringLiteral("temsilci_secin")), kLimit);
        // The choice alone moves the refusal on to the category, without another press of the
        // save.
        state.selectSatisTemsilcisi(state.satisTemsilcileri.first());
        QTRY_VERIFY_WITH_TIMEOUT(
            page->shownError(QStringLiteral("saleRepresentativeError")).isEmpty(), kLimit);
        // The representative is there now, the category still missing: said under its field.
        QTRY_COMPARE_WITH_TIMEOUT(page->shownError(QStringLiteral("saleLeadCategoryError")),
                                  Lang::txt(QStringLiteral("lead_kategori_secin")), kLimit);
        // A second press with the category still missing neither clears the text nor reaches the
        // saver.
        press();
        QCOMPARE(page->shownError(QStringLiteral("saleLeadCategoryError")),
                 Lang::txt(QStringLiteral("lead_kategori_secin")));
        QVERIFY(page->isShown(QStringLiteral("saleLeadCategoryError")));
        QCOMPARE(saves, 0);
        QVERIFY(!aptToastTexts(page).contains(Lang::txt(QStringLiteral("lead_kategori_secin"))));

        state.selectLeadKategori(state.leadKategorileri.first());
        QTRY_VERIFY_WITH_TIMEOUT(
            page->shownError(QStringLiteral("saleLeadCategoryError")).isEmpty(), kLimit);
        // With both choices made the press gets through. The saver answers with a refusal, but
        // only the number of calls matters here.
        press();
        QTRY_COMPARE_WITH_TIMEOUT(saves, 1, kLimit);
    }

    // A refused save keeps the page usable with its values and says why; a booked one says so
    // and closes the page with true.
    // An unreadable session count is said beside the field and keeps the save away, in a sale
    // and in an upgrade: the save once stayed and sent the count last read.
    void unreadableSessionCountBlocksTheSave_data()
    {
        QTest::addColumn<bool>("upgrade");
        QTest::newRow("sale") << false;
        QTest::newRow("upgrade") << true;
    }
    void unreadableSessionCountBlocksTheSave()
    {
        QFETCH(bool, upgrade);
        signIn();
        AbonePaketTanimla *page = open(QSize(1366, 768), upgrade);
        int saves = 0;
        page->setSaver([&saves]() -> QCoro::Task<AbonePaketTanimlaNotifier::SaveOutcome> {
            ++saves;
            return []() -> QCoro::Task<AbonePaketTanimlaNotifier::SaveOutcome> {
                co_return AbonePaketTanimlaNotifier::SaveOutcome{false, QStringLiteral("olmadı")};
            }();
        });
        AbonePaketTanimlaNotifier &state = page->notifier();
        // Chosen only where the list has entries, so the same steps serve the sale row and the
        // upgrade row.
        if (!state.satisTemsilcileri.isEmpty())
            state.selectSatisTemsilcisi(state.satisTemsilcileri.first());
        if (!state.leadKategorileri.isEmpty())
            state.selectLeadKategori(state.leadKategorileri.first());
        QLineEdit *sessions = page->input(QStringLiteral("saleSessions"));
        QVERIFY(sessions);
        // The save has to be there first. Otherwise its absence after clearing the field would
        // prove nothing about the session count.
        QTRY_VERIFY_WITH_TIMEOUT(page->isShown(QStringLiteral("saleSaveButton")), kLimit);

        // A cleared field does not read; the count read before it (12) is still in the state.
        aptType(sessions, QStringLiteral("12"));
        QTRY_COMPARE_WITH_TIMEOUT(state.sessionCount, 12, kLimit);
        aptType(sessions, QString());
        QTRY_VERIFY_WITH_TIMEOUT(!page->shownError(QStringLiteral("saleSessionsError")).isEmpty(),
                                 kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isShown(QStringLiteral("saleSaveButton")), kLimit);
        QCOMPARE(state.sessionCount, 12);
        // Nor does a save asked for some other way send anything.
        QCoro::waitFor(page->save());
        QCOMPARE(saves, 0);

        // Typing reads "2" first and then "20". The state must end with the last text, and the
        // save that returns with it reaches the saver once.
        aptType(sessions, QStringLiteral("20"));
        QTRY_VERIFY_WITH_TIMEOUT(page->shownError(QStringLiteral("saleSessionsError")).isEmpty(),
                                 kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(page->isShown(QStringLiteral("saleSaveButton")), kLimit);
        QCOMPARE(state.sessionCount, 20);
        QTest::mouseClick(page->part(QStringLiteral("saleSaveButton")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(saves, 1, kLimit);
    }

    // A save that throws something that is no std::exception is said as a failure and keeps
    // the page; it escaped the page, which stayed busy.
    void thrownSaveIsSaid()
    {
        signIn();
        AbonePaketTanimla *page = open();
        // There is no co_ keyword in this lambda, so it is no coroutine: the exception leaves the
        // call itself, before a task exists. An int is also missed by a handler for
        // std::exception, so the page has to deal with both.
        page->setSaver([]() -> QCoro::Task<AbonePaketTanimlaNotifier::SaveOutcome> { throw 42; });
        AbonePaketTanimlaNotifier &state = page->notifier();
        state.selectSatisTemsilcisi(state.satisTemsilcileri.first());
        state.selectLeadKategori(state.leadKategorileri.first());
        QTRY_VERIFY_WITH_TIMEOUT(page->isShown(QStringLiteral("saleSaveButton")), kLimit);
        QTest::mouseClick(page->part(QStringLiteral("saleSaveButton")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            aptToastTexts(page).contains(Lang::txt(QStringLiteral("islem_basarisiz_oldu"))),
            kLimit);
        // The page has not been closed. That the save button comes back shows it is no longer
        // busy.
        QVERIFY(!m_pushed->has_value());
        QTRY_VERIFY_WITH_TIMEOUT(page->isShown(QStringLiteral("saleSaveButton")), kLimit);
    }

    void save()
    {
        signIn();
        AbonePaketTanimla *page = open();
        QSignalSpy saved(page, &AbonePaketTanimla::saved);
        int saves = 0;
        page->setSaver([&saves]() -> QCoro::Task<AbonePaketTanimlaNotifier::SaveOutcome> {
            ++saves;
            // The number of the call is passed as a parameter, which copies it into the coroutine
            // frame. The first save gives 1 > 1, a refusal with the text "olmadı"; the second
            // gives 2 > 1, a success.
            return [](int n) -> QCoro::Task<AbonePaketTanimlaNotifier::SaveOutcome> {
                co_return AbonePaketTanimlaNotifier::SaveOutcome{n > 1, QStringLiteral("olmadı")};
            }(saves);
        });
        AbonePaketTanimlaNotifier &state = page->notifier();
        state.selectSatisTemsilcisi(state.satisTemsilcileri.first());
        state.selectLeadKategori(state.leadKategorileri.first());
        QWidget *button = page->part(QStringLiteral("saleSaveButton"));
        QVERIFY(button && page->isShown(QStringLiteral("saleSaveButton")));
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(aptToastTexts(page).contains(QStringLiteral("olmadı")), kLimit);
        QCOMPARE(saves, 1);
        QVERIFY(!m_pushed->has_value());
        // The button has to be back before it is pressed a second time; the price checked next
        // shows that the refusal kept the values.
        QTRY_VERIFY_WITH_TIMEOUT(page->isShown(QStringLiteral("saleSaveButton")), kLimit);
        QCOMPARE(page->input(QStringLiteral("salePrice"))->text(), QStringLiteral("1.500,00"));

        QPointer<AbonePaketTanimla> guard = page;
        QTest::mouseClick(page->part(QStringLiteral("saleSaveButton")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(m_pushed->has_value(), kLimit);
        // The first star goes through the shared pointer, the second through the optional, down to
        // the value the page was closed with.
        QCOMPARE(**m_pushed, QVariant(true));
        // Two presses, one signal: the refused save does not emit saved().
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saves, 2);
        // Looked up through the window, because the page has been taken off the stack by now.
        QVERIFY(
            aptToastTexts(m_window.get()).contains(Lang::txt(QStringLiteral("paket_tanimlandi"))));
    }
};

// Supplies main() with the application object that the widgets need. The class with Q_OBJECT is
// declared in a source file, so its generated moc code has to be included after it.
QTEST_MAIN(TestAbonePaketTanimla)
#include "tst_abone_paket_tanimla.moc"
