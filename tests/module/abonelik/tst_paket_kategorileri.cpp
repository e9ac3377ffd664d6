// The package categories page: the category record on the cards, a failed load shown with its
// retry (never as an empty list), add, rename and delete over the stand-in, the server's refusals
// (blank name, repeated name, a category a package still names, a user without the edit
// permission) with the form kept open on what was typed, and the read-only page.

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/abonelik/public/paket_kategorileri.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "standin/record_store.h"
#include "support/kit_page_harness.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>
#include <tuple>

using core::Lang;
using core::RestResult;
using recordlist::RecordCardDelegate;
using recordlist::RecordFormDialog;
using recordlist::RecordListModel;
using recordlist::RecordListNotifier;
using recordlist::RecordListPage;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using testsupport::visible;
using testsupport::waitVisible;

namespace {

using testsupport::kLimit;
using testsupport::Notice;
using testsupport::reply;

// The grant that permission() first leaves out and then hands to the client; with it the page has
// an add button.
const QString kEditGrant = QStringLiteral("abonelik-sistemPaketKategoriDuzenleme");

// Builds a record of exactly the two fields the faked list calls need. A record without a name has
// to be written by hand, as the load test does for "k3".
QJsonObject kategori(const QString &id, const QString &name)
{
    return {{QStringLiteral("objectId"), id}, {QStringLiteral("name"), name}};
}

// Wraps the records, in the order given, in a successful answer. An empty list is still a success,
// which is how a test tells "nothing there" from a failed load.
RestResult listOf(const QList<QJsonObject> &records)
{
    RestResult result = RestResult::ok();
    for (const QJsonObject &record : records)
        result.results.append(record);
    return result;
}

// Reads the names through the model's display role, in row order, so comparing the result also
// checks the order of the cards. A card without a name adds an empty string, so there are as many
// names as rows.
QStringList cardNames(const RecordListPage *page)
{
    QStringList names;
    for (int row = 0; row < page->model()->rowCount(); ++row)
        names.append(page->model()->index(row).data(Qt::DisplayRole).toString());
    return names;
}

// The row of the card named `name`; -1 when there is none.
int cardNamed(const RecordListPage *page, const QString &name)
{
    // The match is exact and the first one wins: "Yoga" does not find a card named "Yoga Salonu".
    return int(cardNames(page).indexOf(name));
}

// value() gives an empty object for a row outside the list, including the -1 of cardNamed(), where
// at() would assert.
QJsonObject recordAt(const RecordListPage *page, int row)
{
    return page->model()->records().value(row);
}

// A card's parts where the page paints them.
RecordCardDelegate::Areas cardAreas(const RecordListPage *page, int row)
{
    // Asks the page's own delegate for the areas, with the row's rectangle, the layout direction,
    // the stacked state and the edit right. A change in any of these moves the parts, so the areas
    // have to be read again after a resize.
    const QListView *list = page->listView();
    const RecordCardDelegate &cards = testsupport::kitCardsOf(page);
    return cards.areas(list->visualRect(page->model()->index(row)), list->layoutDirection(),
                       cards.isStacked(list), page->canEdit());
}

// The list gets its mouse events at its viewport, so the click goes there and `area` must be in
// viewport coordinates.
void clickArea(const RecordListPage *page, const QRect &area)
{
    QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {}, area.center());
}

// Takes the form's first input as the name field; the form must have at least one input, since
// first() may not be called on an empty list.
QLineEdit *nameInput(const RecordFormDialog *form)
{
    return form->inputs().first()->lineEdit();
}

} // namespace

class TestPaketKategorileri : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Owns the page as well, because adding it to the layout makes it a child of the window. After
    // a reset, pointers returned by open() must not be used.
    std::unique_ptr<QWidget> m_window;
    // Filled by the connection made in open() and emptied only in init(), so a contains() check
    // sees every notice since the test began, not just the latest one.
    QList<Notice> m_notices;

    // A QVERIFY that fails here leaves only this helper: the test is marked failed, but the
    // calling test goes on to its next line.
    void signIn(const QJsonObject &staff, bool withServer, const QString &userId = {})
    {
        QVERIFY(
            m_app.signIn({.staff = staff, .as = {.userId = userId}, .startServer = withServer}));
    }

    // The page as the program makes it, over `calls` in place of the server's.
    RecordListPage *open(recordlist::Calls calls = {})
    {
        RecordListPage *page =
            abonelik::createPaketKategorileriPage(testsupport::listAnsweredLater(std::move(calls)));
        RecordListNotifier *notifier = &page->notifier();
        m_window = std::make_unique<QWidget>();
        m_window->resize(1100, 760);
        // The window paints its own plain background, so that the images grabbed in
        // facesAtWindowSizes() have a defined colour behind the page.
        m_window->setAutoFillBackground(true);
        QPalette palette = m_window->palette();
        palette.setColor(QPalette::Window, QColor(0xf3, 0xf5, 0xfa));
        m_window->setPalette(palette);
        auto *layout = new QVBoxLayout(m_window.get());
        // Without margins the page fills the window, so the window sizes of facesAtWindowSizes()
        // are the page's sizes too.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        m_window->show();
        // Connected before the first wait below lets the event loop run. A notice sent by the
        // first load before this point would be missing from m_notices, and
        // failedLoadShowsErrorWithRetry() looks for exactly such a notice.
        connect(notifier, &RecordListNotifier::messageShown, this,
                [this](const QString &text, bool isError) {
                    m_notices.append({text, isError});
                });
        // The QTRY macros contain a plain `return;`, which does not compile in a function that
        // returns a pointer, hence the lambda. On a timeout the failure is recorded and the page
        // is still returned.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!notifier->isLoading(), kLimit); }();
        return page;
    }

    // Waits until the page shows its content again after a change and its reload.
    static bool settled(RecordListPage *page)
    {
        // Not loading is not enough: the list or the empty panel must be showing, so a reload that
        // ends in the error view times out and gives false. A page that is already at rest passes
        // at once, so callers first wait for the notice or the closed form that marks the change.
        return QTest::qWaitFor(
            [page] {
                return !page->notifier().isLoading() && (page->shownPanel() == page->listView() ||
                                                         page->shownPanel() == page->emptyPanel());
            },
            kLimit);
    }

    // Opens the add form (or the rename form of the card in `row`), replaces the name and
    // confirms.
    RecordFormDialog *submit(RecordListPage *page, int row, const QString &name)
    {
        // Any row from 0 up opens that card's rename form; -1 opens the add form. A failed
        // cardNamed() lookup therefore has to be caught by the caller, or the wrong form opens.
        if (row >= 0)
            clickArea(page, page->editArea(row));
        else
            QTest::mouseClick(page->addButton(), Qt::LeftButton);
        auto *form = waitVisible<RecordFormDialog>();
        if (!form)
            return nullptr;
        // The rename form opens with the card's name in it. Clearing it first makes `name` the
        // whole text, and lets an empty `name` stand for a field the user has emptied.
        nameInput(form)->selectAll();
        nameInput(form)->del();
        // Typed through the editor (key clicks take ASCII only).
        nameInput(form)->insert(name);
        // Returns right after the press, without waiting for the answer. The caller waits either
        // for the form to disappear or for its refusal label.
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        return form;
    }

private slots:
    void init() { m_notices.clear(); }
    void cleanup()
    {
        // The window goes first, so the page is gone before the signed-in app it was opened under.
        m_window.reset();
        m_app.reset();
    }

    // The fault: a failed load showed an empty list and the count 0. Now the error and
    // a retry; the retry's list shows the cards in the server's order, an empty list the panel.
    void failedLoadShowsErrorWithRetry()
    {
        // No server is started; the list call below answers from `fails` and `list`, which it
        // captures by reference so that the test can change the next answer between loads.
        signIn(Staff::admin(), false);
        bool fails = true;
        QList<QJsonObject> list;
        int lists = 0;
        RecordListPage *page = open({.list = [&] {
            ++lists;
            return reply(fails ? RestResult::failure(QStringLiteral("Sunucu meşgul"))
                               : listOf(list));
        }});
        QCOMPARE(page->shownPanel(), page->errorView());
        QVERIFY(page->retryButton());
        const QString heading = Lang::txt(QStringLiteral("kategoriler_listelenirken_hata"));
        auto *message = page->errorLabel();
        QVERIFY(message);
        // The same failure is worded in two ways: the panel puts a colon and a space between
        // heading and reason, the notice a colon alone.
        QCOMPARE(message->text(), heading + QStringLiteral(": Sunucu meşgul"));
        QVERIFY(m_notices.contains(Notice(heading + QStringLiteral(":Sunucu meşgul"), true)));

        fails = false;
        // The names are deliberately not in alphabetical order, so a page that sorted them would
        // fail. The third record has no name and must still get a card and be counted.
        list = {kategori("k2", "Yüzme"), kategori("k1", "Fitness"), {{"objectId", "k3"}}};
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QVERIFY(settled(page));
        // One load from opening the page and one from the retry press; a higher number would mean
        // the press loaded more than once.
        QCOMPARE(lists, 2);
        QCOMPARE(cardNames(page), QStringList({"Yüzme", "Fitness", ""}));
        QCOMPARE(page->countLabel()->text(), QStringLiteral("3"));
        QVERIFY(page->shownPanel() != page->emptyPanel());

        // A successful answer with no records has to lead to the empty panel and a count of 0, the
        // state that the failed load above must not be mistaken for.
        list.clear();
        // load() gives a task to await, and a test slot is no coroutine, so the task is started on
        // its own and settled() does the waiting.
        core::fireAndForget(page->notifier().load(), "test reload");
        QVERIFY(settled(page));
        QCOMPARE(page->model()->rowCount(), 0);
        QCOMPARE(page->countLabel()->text(), QStringLiteral("0"));
        QCOMPARE(page->shownPanel(), page->emptyPanel());
    }

    // A change whose call throws: a red notice with the error's text, the form open on what was
    // typed, the list as it was and no reload.
    void thrownChangeKeepsTheList()
    {
        signIn(Staff::admin(), false);
        int lists = 0;
        RecordListPage *page = open({.list =
                                         [&lists] {
                                             ++lists;
                                             return reply(listOf({kategori("k1", "Fitness")}));
                                         },
                                     .create = [](QJsonObject) -> QCoro::Task<RestResult> {
                                         // The lambda has no co_await or co_return, so it is an
                                         // ordinary function: the exception leaves the call
                                         // itself, before there is any task to await. The page has
                                         // to catch it there too.
                                         throw std::runtime_error("bağlantı koptu");
                                     }});
        RecordFormDialog *form = submit(page, -1, QStringLiteral("Yoga"));
        QVERIFY(form);
        const QString refusal = Lang::txt(QStringLiteral("kategori_eklenirken__hata")) +
                                QStringLiteral(":bağlantı koptu");
        // The notice is the sign that the failed change has been handled; the form and the list
        // are read only after it.
        QTRY_VERIFY_WITH_TIMEOUT(m_notices.contains(Notice(refusal, true)), kLimit);
        QVERIFY(form->isVisible());
        QCOMPARE(form->refusalLabel()->text(), refusal);
        QCOMPARE(nameInput(form)->text(), QStringLiteral("Yoga"));
        QVERIFY(settled(page));
        // Still the single load made on opening, so the failed change did not ask for the list
        // again.
        QCOMPARE(lists, 1);
        QCOMPARE(cardNames(page), QStringList({"Fitness"}));
        // Closes the form that the refusal left open, so it is not still there when the window is
        // torn down.
        form->reject();
    }

    // Add, rename and delete over the stand-in; the add form opens empty after a rename, the
    // rename form with the card's name.
    void addRenameDeleteOnTheStandin()
    {
        signIn(Staff::admin(), true);
        RecordListPage *page = open();
        QCOMPARE(page->shownPanel(), page->listView());
        QCOMPARE(cardNames(page).size(), 3);
        QVERIFY(cardNames(page).contains(QStringLiteral("Fitness")));

        RecordFormDialog *form = submit(page, -1, QStringLiteral("Yoga"));
        QVERIFY(form);
        QCOMPARE(form->titleLabel()->text(), Lang::txt(QStringLiteral("paket_kategori_ekle")));
        // Looks the form up by its object name instead of asking `form`, which may no longer exist
        // once the save is accepted.
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("kategoriForm")), kLimit);
        QVERIFY(settled(page));
        QVERIFY(m_notices.contains(
            Notice(Lang::txt(QStringLiteral("abonelik_kategori_eklendi")), false)));
        QCOMPARE(page->countLabel()->text(), QStringLiteral("4"));
        int yoga = cardNamed(page, QStringLiteral("Yoga"));
        QVERIFY(yoga >= 0);
        // The id is kept because the name is about to change and the row may; it is what finds the
        // record in the store from here on.
        const QString yogaId = recordAt(page, yoga).value(QStringLiteral("objectId")).toString();

        clickArea(page, page->editArea(yoga));
        form = waitVisible<RecordFormDialog>();
        QVERIFY(form);
        QCOMPARE(form->titleLabel()->text(), Lang::txt(QStringLiteral("kategori_guncelle")));
        QCOMPARE(nameInput(form)->text(), QStringLiteral("Yoga"));
        // Cancelled on purpose: the next step opens the add form and checks that the name just
        // shown in the rename form has not carried over to it.
        form->reject();
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("kategoriForm")), kLimit);
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        form = waitVisible<RecordFormDialog>();
        QVERIFY(form);
        QVERIFY(nameInput(form)->text().isEmpty());
        form->reject();
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("kategoriForm")), kLimit);

        // `yoga` is still the right row, since only cancelled forms came between reading it and
        // using it.
        QVERIFY(submit(page, yoga, QStringLiteral("Yoga Salonu")));
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("kategoriForm")), kLimit);
        QVERIFY(settled(page));
        const std::optional<standin::Record> stored = m_app->standin().store().get(
            StandinFixture::kDemoAccountNo, QStringLiteral("PaketKategori"), yogaId);
        QVERIFY(stored);
        QCOMPARE(stored->fields.value(QStringLiteral("name")).toString(),
                 QStringLiteral("Yoga Salonu"));
        // The reload may have put the renamed card in another place, so its row is looked up again
        // before the delete area is used.
        yoga = cardNamed(page, QStringLiteral("Yoga Salonu"));
        QVERIFY(yoga >= 0);

        // Delete asks first, titled with the name; "iptal" keeps the category.
        clickArea(page, page->deleteArea(yoga));
        auto *confirm = waitVisible<widget::ConfirmDialog>(QStringLiteral("kategoriDeleteConfirm"));
        QVERIFY(confirm);
        // Goes through all labels of the dialog and asks for one whose whole text is the name; a
        // sentence that merely contains the name does not count.
        bool titled = false;
        for (QLabel *label : confirm->findChildren<QLabel *>())
            titled = titled || label->text() == QStringLiteral("Yoga Salonu");
        QVERIFY(titled);
        QTest::mouseClick(confirm->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("kategoriDeleteConfirm")),
                                 kLimit);
        // The record must still be stored after cancelling, before the same card is deleted for
        // real below.
        QVERIFY(m_app->standin().store().get(StandinFixture::kDemoAccountNo,
                                             QStringLiteral("PaketKategori"), yogaId));

        clickArea(page, page->deleteArea(yoga));
        confirm = waitVisible<widget::ConfirmDialog>(QStringLiteral("kategoriDeleteConfirm"));
        QVERIFY(confirm);
        QCOMPARE(confirm->confirmButton()->text(), Lang::txt(QStringLiteral("sil")));
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        // Waits for the success notice before settled(), because the page could still count as
        // settled just after the press, with the old list showing.
        QTRY_VERIFY_WITH_TIMEOUT(
            m_notices.contains(
                Notice(Lang::txt(QStringLiteral("abonelik_kategori_silindi")), false)),
            kLimit);
        QVERIFY(settled(page));
        QCOMPARE(page->model()->rowCount(), 3);
        QVERIFY(!m_app->standin().store().get(StandinFixture::kDemoAccountNo,
                                              QStringLiteral("PaketKategori"), yogaId));
    }

    // Refusals of the stand-in: the form stays open on what was typed and names the reason after
    // the operation's error text; nothing is stored.
    void refusedFormKeepsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("renamed"); // empty: the add form
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("errorKey");
        QTest::addColumn<QString>("reason");
        // Three spaces count as blank, although the field is not empty.
        QTest::newRow("blank name")
            << QString() << QStringLiteral("   ") << QStringLiteral("kategori_eklenirken__hata")
            << QStringLiteral("Kategori adı boş olamaz.");
        // Differs from the stored "Fitness" by its case and the spaces around it and is still
        // refused, so the comparison of names ignores both.
        QTest::newRow("repeated name") << QString() << QStringLiteral(" fitness ")
                                       << QStringLiteral("kategori_eklenirken__hata")
                                       << QStringLiteral("Bu adla bir paket kategorisi zaten var.");
        // An empty `typed` makes submit() clear the "Fitness" the rename form opens with and save
        // the empty field.
        QTest::newRow("rename to blank") << QStringLiteral("Fitness") << QString()
                                         << QStringLiteral("kategori_guncellenirken__hata")
                                         << QStringLiteral("Kategori adı boş olamaz.");
        QTest::newRow("rename to another's name")
            << QStringLiteral("Fitness") << QStringLiteral("Stüdyo Dersleri")
            << QStringLiteral("kategori_guncellenirken__hata")
            << QStringLiteral("Bu adla bir paket kategorisi zaten var.");
    }
    void refusedFormKeepsWhatWasTyped()
    {
        QFETCH(QString, renamed);
        QFETCH(QString, typed);
        QFETCH(QString, errorKey);
        QFETCH(QString, reason);
        signIn(Staff::admin(), true);
        RecordListPage *page = open();
        const QStringList before = cardNames(page);
        const int card = renamed.isEmpty() ? -1 : cardNamed(page, renamed);
        // Without this check a missing card would give -1, and submit() would quietly open the add
        // form instead of the rename form.
        QVERIFY(renamed.isEmpty() || card >= 0);
        RecordFormDialog *form = submit(page, card, typed);
        QVERIFY(form);
        // For the blank name this is the text of "kategori_eklenirken__hata", a colon without a
        // space, and then "Kategori adı boş olamaz."; the label and the notice must both carry it
        // in full.
        const QString refusal = Lang::txt(errorKey) + u':' + reason;
        // Both conditions are needed: the label alone could be read while the save is still
        // running, and an idle form alone could be one whose save has not begun.
        QTRY_VERIFY_WITH_TIMEOUT(!form->isBusy() && !form->refusalLabel()->isHidden(), kLimit);
        QVERIFY(form->isVisible());
        QCOMPARE(form->refusalLabel()->text(), refusal);
        // Compared with the text exactly as typed, so " fitness " must keep its spaces and its
        // small letter.
        QCOMPARE(nameInput(form)->text(), typed);
        QVERIFY(m_notices.contains(Notice(refusal, true)));
        QVERIFY(settled(page));
        QCOMPARE(cardNames(page), before);
        // Checked a second time once the page has settled, because a list loaded behind the open
        // form must not reset the field.
        QCOMPARE(nameInput(form)->text(), typed);
        form->reject();
    }

    // A category a package still names is not deleted; the list stays as it was.
    void categoryInUseIsNotDeleted()
    {
        signIn(Staff::admin(), true);
        RecordListPage *page = open();
        const int fitness = cardNamed(page, QStringLiteral("Fitness"));
        QVERIFY(fitness >= 0);
        clickArea(page, page->deleteArea(fitness));
        auto *confirm = waitVisible<widget::ConfirmDialog>(QStringLiteral("kategoriDeleteConfirm"));
        QVERIFY(confirm);
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        const QString refusal = Lang::txt(QStringLiteral("kategori_silinirken__hata")) +
                                QStringLiteral(":Bu kategoriye bağlı paketler var; kategori "
                                               "silinemez.");
        QTRY_VERIFY_WITH_TIMEOUT(m_notices.contains(Notice(refusal, true)), kLimit);
        QVERIFY(settled(page));
        QVERIFY(cardNamed(page, QStringLiteral("Fitness")) >= 0);
        // Looked up by its fixed id, so a category deleted and added again under the same name
        // would not pass.
        QVERIFY(m_app->standin().store().get(StandinFixture::kDemoAccountNo,
                                             QStringLiteral("PaketKategori"),
                                             QStringLiteral("katFitness")));
    }

    // Without "sistemPaketKategoriDuzenleme" the cards and the count only; a client that
    // believes it may edit is still refused by the server, and its form keeps the name.
    void permission()
    {
        signIn(Staff(), true, StandinFixture::kStaffUserId);
        RecordListPage *page = open();
        QVERIFY(!page->canEdit());
        // The button is absent, not merely disabled, so code that uses addButton() has to expect
        // null.
        QVERIFY(!page->addButton());
        QCOMPARE(page->countLabel()->text(), QStringLiteral("3"));
        // Without the edit right each card has null rectangles in place of the edit and delete
        // areas, so there is nothing to click.
        for (int row = 0; row < page->model()->rowCount(); ++row)
            QVERIFY(page->editArea(row).isNull() && page->deleteArea(row).isNull());
        // Removes the first page before the session under it changes; open() then builds a new one
        // that reads the new grants.
        m_window.reset();

        // Changes only what the client holds: the server started by signIn() above keeps running
        // and still knows this user without the grant.
        m_app->signIn(Staff().grant(kEditGrant), {.userId = StandinFixture::kStaffUserId});
        page = open();
        QVERIFY(page->addButton());
        RecordFormDialog *form = submit(page, -1, QStringLiteral("Pilates"));
        QVERIFY(form);
        QTRY_VERIFY_WITH_TIMEOUT(!form->isBusy() && !form->refusalLabel()->isHidden(), kLimit);
        QVERIFY(form->isVisible());
        // Only the operation's text and the colon are compared; the reason after them is left to
        // the server.
        QVERIFY(form->refusalLabel()->text().startsWith(
            Lang::txt(QStringLiteral("kategori_eklenirken__hata")) + u':'));
        QCOMPARE(nameInput(form)->text(), QStringLiteral("Pilates"));
        form->reject();
        QVERIFY(settled(page));
        QVERIFY(cardNamed(page, QStringLiteral("Pilates")) < 0);
    }

    // The page at a laptop and a narrow width, and in Arabic; renders go to STRAVON_RENDER_DIR
    // when it is set.
    void facesAtWindowSizes_data()
    {
        // The page is opened at 1100x760 and then resized, so both a wider and a narrower window
        // are reached from a finished layout.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::newRow("1366x768 tr") << QSize(1366, 768) << QStringLiteral("tr");
        QTest::newRow("700x900 tr") << QSize(700, 900) << QStringLiteral("tr");
        QTest::newRow("1366x768 ar") << QSize(1366, 768) << QStringLiteral("ar");
    }
    void facesAtWindowSizes()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        signIn(Staff::admin(), true);
        // Set before open(), so that the page is built in the row's language and direction.
        const testsupport::LanguageScope languageScope(language);
        const bool rightToLeft = languageScope.rightToLeft();
        RecordListPage *page = open();
        m_window->resize(size);
        QVERIFY(testsupport::laidOut(page));
        QListView *list = page->listView();
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        QVERIFY(page->model()->rowCount() > 0);
        // Read after laidOut(), because the areas taken before the resize would belong to the old
        // width.
        const RecordCardDelegate::Areas card = cardAreas(page, 0);
        // From left to right the name ends before the edit area begins; in Arabic the card is
        // mirrored and the edit area ends before the name begins.
        QVERIFY(rightToLeft ? card.edit.right() < card.name.left()
                            : card.name.right() < card.edit.left());
        QVERIFY(card.card.right() <= list->viewport()->width());

        const QString renders = testsupport::renderDir();
        // The layout checks above run on every machine; only the images, and the form opened for
        // them, depend on the folder.
        if (renders.isEmpty())
            return;
        // Gives for example "1366x768-ar", so that the rows do not overwrite each other's images.
        const QString suffix =
            QStringLiteral("%1x%2-%3").arg(size.width()).arg(size.height()).arg(language);
        m_window->grab().save(QStringLiteral("%1/paket-kategorileri-%2.png").arg(renders, suffix));
        RecordFormDialog *form = submit(page, -1, QStringLiteral("   "));
        if (form) {
            QTRY_VERIFY_WITH_TIMEOUT(!form->isBusy() && !form->refusalLabel()->isHidden(), kLimit);
            QVERIFY(testsupport::laidOut(form));
            form->grab().save(
                QStringLiteral("%1/paket-kategorileri-form-%2.png").arg(renders, suffix));
            form->reject();
        }
    }
};

// Makes the main function with a QApplication, which widgets need, and runs the private slots. The
// .moc file is included below because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPaketKategorileri)
#include "tst_paket_kategorileri.moc"
