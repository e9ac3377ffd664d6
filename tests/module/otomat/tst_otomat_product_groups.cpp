// The vending product groups: the rules without a screen (the active flag, the group search,
// the branch choices, the price text), the product search that waits for the typing to stop,
// the product picker (a tap adds at once, taps during an add are ignored, a refused add keeps
// the choice), and over the stand-in a new user's round: a group created in a branch, two
// products added by search, one removed after its question, the group renamed; a create whose
// reload fails is told as done and creates one group. With STRAVON_RENDER_DIR set the screens
// case writes the pages as PNG files.

#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/otomat/model/product_group_rules.h"
#include "module/otomat/public/product_groups.h"
#include "module/otomat/view/groups/otomat_product_group_notifier.h"
#include "module/otomat/view/groups/product_picker_dialog.h"
#include "page/record_list/record_form_dialog.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "standin/record_store.h"
#include "standin/test_control.h"
#include "standin/texts.h"
#include "support/answer_hold.h"
#include "support/kit_page_harness.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "websocket/manual_scheduler.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/search/urun_ara_panel.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace otomat;
using core::RestResult;
using recordlist::RecordListPage;
using testsupport::kLimit;
using testsupport::reply;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using namespace std::chrono_literals;

namespace {

// Several toasts can be up at once, so callers look for their text in the list rather than expect
// a single one.
QStringList toasts()
{
    QStringList texts;
    for (const widget::Toast *toast : testsupport::everyWidget<widget::Toast>())
        texts.append(toast->text());
    return texts;
}

// Called with {}, this is a successful answer with no records, which is not the same as a failed
// one.
RestResult listReply(const QList<QJsonObject> &records)
{
    RestResult result = RestResult::ok();
    for (const QJsonObject &record : records)
        result.results.append(record);
    return result;
}

// The id is read as Latin-1 and has to stay plain ASCII. The name is read as UTF-8, so Turkish
// letters survive.
QJsonObject product(const char *id, const char *name)
{
    return {{"objectId", QLatin1String(id)},
            {"productName", QString::fromUtf8(name)},
            {"productPrice", 12.5}};
}

// A confirm dialog can be a window of its own or a child of another top-level widget, so both
// places are searched. A null answer means not open yet, and callers poll until it changes.
widget::ConfirmDialog *openQuestion(const QString &name)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<widget::ConfirmDialog *>(top);
        if (!dialog)
            dialog = top->findChild<widget::ConfirmDialog *>(name);
        // The name is checked again because the cast above accepts any confirm dialog. Visibility
        // is checked because a closed dialog object may still exist.
        if (dialog && dialog->objectName() == name && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

// The tests share one app, one window and one navigator. A test signs in if it needs a user, calls
// show() if it needs a page, and cleanup() takes everything down again, so no test may count on
// what an earlier one left.
class TestOtomatProductGroups : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // The window is the owner. The navigator below is its child, so that pointer is valid only as
    // long as this window lives.
    std::unique_ptr<QWidget> m_window;
    core::Navigator *m_navigator = nullptr;

    // Puts the page into a new window under a navigator that becomes the application's root, and
    // hands the same page back so that callers can cast it. A second call within one test replaces
    // the window and destroys the earlier one with its children, so pointers into the earlier
    // window must not be used afterwards.
    QWidget *show(QWidget *page, QSize size = {1100, 760})
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        // Without margins the navigator gets the whole window, so the requested size is also the
        // size the page is laid out in.
        layout->setContentsMargins(0, 0, 0, 0);
        m_navigator = new core::Navigator(page, m_window.get());
        layout->addWidget(m_navigator);
        core::Navigator::setRoot(m_navigator);
        m_window->show();
        return page;
    }

    // Gives null when no picker is visible, so the tests poll it both for the opening and for the
    // closing.
    ProductPickerDialog *picker() { return testsupport::visible<ProductPickerDialog>(); }

private slots:
    // Qt Test runs this after each test function and each data row, also after a failed one. The
    // root is cleared first, because the navigator it points to dies with the window. The app is
    // reset last, when no widget is left that could still use it.
    void cleanup()
    {
        core::Navigator::setRoot(nullptr);
        m_window.reset();
        m_navigator = nullptr;
        m_app.reset();
    }

    // ---- the rules ---------------------------------------------------------------------------

    void activeFlag_data()
    {
        // A group without the flag counts as active, so older or partial records are not hidden.
        // The other rows fix how each JSON type is read.
        QTest::addColumn<QJsonObject>("group");
        QTest::addColumn<bool>("active");
        QTest::newRow("missing") << QJsonObject{} << true;
        QTest::newRow("true") << QJsonObject{{"isActive", true}} << true;
        QTest::newRow("false") << QJsonObject{{"isActive", false}} << false;
        QTest::newRow("1") << QJsonObject{{"isActive", 1}} << true;
        QTest::newRow("0") << QJsonObject{{"isActive", 0}} << false;
        // A whole number is active only when it is 1: 2 is refused like 0, although both 2 and 1.5
        // are non-zero and 1.5 is accepted below.
        QTest::newRow("2") << QJsonObject{{"isActive", 2}} << false;
        // Text is read by its content: "1" and "true" in any case are active, and a word such as
        // "x" is not.
        QTest::newRow("text 0") << QJsonObject{{"isActive", "0"}} << false;
        QTest::newRow("text 1") << QJsonObject{{"isActive", "1"}} << true;
        QTest::newRow("TrUe") << QJsonObject{{"isActive", "TrUe"}} << true;
        QTest::newRow("FALSE") << QJsonObject{{"isActive", "FALSE"}} << false;
        QTest::newRow("x") << QJsonObject{{"isActive", "x"}} << false;
        QTest::newRow("1.5") << QJsonObject{{"isActive", 1.5}} << true;
        QTest::newRow("a list") << QJsonObject{{"isActive", QJsonArray{0}}} << true;
    }
    void activeFlag()
    {
        QFETCH(QJsonObject, group);
        QFETCH(bool, active);
        QCOMPARE(groupActive(group), active);
    }

    // The search looks in the name and the description: "kahve" finds "a" by its name "Kahve
    // Köşesi" and "c" by its description "çay ve kahve". Blanks around the text are ignored, so
    // text made only of blanks is no filter and all four groups remain.
    void groupSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("blanks end the search")
            << QStringLiteral("   ") << QStringList{"a", "b", "c", "d"};
        QTest::newRow("lower case finds a capitalised name and a description")
            << QStringLiteral("kahve") << QStringList{"a", "c"};
        QTest::newRow("trimmed") << QStringLiteral("  protein ") << QStringList{"b"};
        QTest::newRow("groupName when there is no name")
            << QStringLiteral("eski") << QStringList{"d"};
        QTest::newRow("a part of a word") << QStringLiteral("ro") << QStringList{"b"};
        QTest::newRow("nothing") << QStringLiteral("zzz") << QStringList{};
    }
    void groupSearch()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        // Group "d" carries "groupName" but no "name", so it can be found only if the search falls
        // back to the other field.
        const QList<QJsonObject> groups{
            {{"objectId", "a"}, {"name", "Kahve Köşesi"}},
            {{"objectId", "b"}, {"name", "Protein"}, {"description", "Bar ve içecek"}},
            {{"objectId", "c"}, {"name", "Sıcak"}, {"description", "çay ve kahve"}},
            {{"objectId", "d"}, {"groupName", "Eski Kampanya"}},
        };
        QStringList shown;
        // Ids are collected in the order of the list above, so the expected lists have to keep
        // that order too.
        for (const QJsonObject &group : groups) {
            if (groupMatches(group, text))
                shown.append(group.value("objectId").toString());
        }
        QCOMPARE(shown, found);
    }

    // Four branches go in and two come out. One without an id, or with an empty one, is dropped
    // even when it has a name, since an empty value already stands for "no branch" in the form.
    // One with an id but no name is kept under a substitute label.
    void branchChoices()
    {
        const QList<recordlist::Choice> choices = subeChoices({
            {{"objectId", "subeMerkez"}, {"branchName", "Kadıköy"}},
            {{"branchName", "Kimliksiz"}},
            {{"objectId", ""}, {"branchName", "Boş kimlik"}},
            {{"objectId", "subeAtashr"}},
        });
        QCOMPARE(choices.size(), 2);
        QCOMPARE(choices.at(0).value, QStringLiteral("subeMerkez"));
        QCOMPARE(choices.at(0).label, QStringLiteral("Kadıköy"));
        QCOMPARE(choices.at(1).value, QStringLiteral("subeAtashr"));
        QCOMPARE(choices.at(1).label, QStringLiteral("Unknown Branch"));
        QVERIFY(subeChoices({}).isEmpty());
    }

    // The refusal is a text key for a blank name and empty for a usable one, so the blanks around
    // " Çay " are no reason to refuse it. Prices use a decimal comma, two decimals and a dot for
    // thousands: 3499 becomes "3.499,00 ₺".
    void nameAndPrice()
    {
        QCOMPARE(groupNameRefusal(QStringLiteral("   ")),
                 QStringLiteral("kategori_adi_bos_olamaz"));
        QVERIFY(!groupNameRefusal(QStringLiteral(" Çay ")));
        QCOMPARE(productPriceText({}), QStringLiteral("0,00 ₺"));
        // A price can also arrive as text that already has a decimal comma; it has to be read as
        // 12.5, not as 12 or 1250.
        QCOMPARE(productPriceText({{"productPrice", "12,50"}}), QStringLiteral("12,50 ₺"));
        QCOMPARE(productPriceText({{"productPrice", 85.5}}), QStringLiteral("85,50 ₺"));
        QCOMPARE(productPriceText({{"productPrice", 3499}}), QStringLiteral("3.499,00 ₺"));
    }

    // A failed branch load asks for no group and names what failed.
    void branchesLoadBeforeGroups()
    {
        ProductGroupCalls calls;
        int groupCalls = 0;
        calls.branches = [] { return reply(RestResult::failure(QStringLiteral("Zaman aşımı"))); };
        calls.groups = [&groupCalls] {
            ++groupCalls;
            return reply(listReply({}));
        };
        // The notifier is shared because loadGroups takes it as a shared pointer, while the test
        // still reads its branches after the load.
        auto groups = std::make_shared<OtomatProductGroupNotifier>(calls);
        RestResult result;
        // The coroutine lambda captures nothing and gets its inputs as parameters. Parameters are
        // copied into the coroutine's frame, while captures would stay in the temporary lambda
        // object. The pointer to the local result holds because waitFor returns only when the task
        // is finished.
        QCoro::waitFor([](std::shared_ptr<OtomatProductGroupNotifier> groups,
                          RestResult *out) -> QCoro::Task<> {
            *out = co_await OtomatProductGroupNotifier::loadGroups(groups);
        }(groups, &result));
        QVERIFY(!result.success);
        QVERIFY(result.messageOr(QString()).contains(QStringLiteral("Zaman aşımı")));
        QCOMPARE(groupCalls, 0);
        QVERIFY(groups->subeler().isEmpty());
    }

    // ---- the product search's delay ------------------------------------------------------------

    void searchDelay_data()
    {
        // Each row gives the texts in the order they are typed and the searches they must cause.
        // The entry "@wait" is not typed; it lets the whole delay pass.
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("searched");
        QTest::newRow("three quick characters: one search")
            << QStringList{"s", "su", "su "} << QStringList{"su "};
        // This row and the next both end with an empty field. Here "s" was never searched, so the
        // full list is still on show and nothing is asked. In the next row "su" was searched, so
        // the empty text has to bring the full list back.
        QTest::newRow("typed and deleted: none") << QStringList{"s", ""} << QStringList{};
        QTest::newRow("cleared after a search lists every product")
            << QStringList{"su", "@wait", ""} << QStringList{"su", ""};
    }
    void searchDelay()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, searched);
        // Time moves only through advance(), so the result does not depend on the speed of the
        // machine. The scheduler is declared before the panel and therefore outlives it.
        ManualScheduler scheduler;
        QStringList asked;
        widget::UrunAraPanel::Options options;
        options.delay = kProductSearchDelay;
        options.scheduler = &scheduler;
        widget::UrunAraPanel panel(
            [&asked](QString text) {
                asked.append(text);
                return reply(listReply({}));
            },
            options);
        // The first search goes out at once, without any advance, and with an empty text. It is
        // cleared from the record so that the rows list only what the typing caused.
        panel.searchNow();
        QCOMPARE(asked, QStringList{QString()});
        asked.clear();
        for (const QString &text : typed) {
            // A search is expected during this wait, so the step skips the check below that
            // nothing was asked.
            if (text == u"@wait") {
                scheduler.advance(kProductSearchDelay);
                continue;
            }
            // Each text is followed by 100 ms, which has to stay shorter than kProductSearchDelay
            // for this check to hold. For "s", "su", "su " that makes 300 ms of typing, and each
            // new text must start the wait again.
            const qsizetype before = asked.size();
            panel.setText(text);
            scheduler.advance(100ms);
            // Nothing is asked while the typing goes on.
            QCOMPARE(asked.size(), before);
        }
        // Only after a full delay with no further typing may the last text be searched, and it is
        // passed on as typed: "su " keeps its blank.
        scheduler.advance(kProductSearchDelay);
        QCOMPARE(asked, searched);
    }

    // An older search answered after a newer one never replaces its hits.
    void latestSearchWins()
    {
        ManualScheduler scheduler;
        testsupport::AnswerHold hold;
        widget::UrunAraPanel::Options options;
        options.delay = kProductSearchDelay;
        options.scheduler = &scheduler;
        widget::UrunAraPanel panel(
            [&hold](QString text) {
                // The one product in the answer is named after the searched text, so the hit
                // itself tells which search it came from.
                return hold.pass(reply(listReply({product("id", text.toUtf8().constData())})));
            },
            options);
        // Only the next answer is held back, so "su" hangs while "bar" passes straight through.
        hold.holdNext();
        panel.setText(QStringLiteral("su"));
        scheduler.advance(kProductSearchDelay);
        // The first search has to be on its way before the second text is typed; otherwise the
        // delay would merge the two and no answer could come late.
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit);
        panel.setText(QStringLiteral("bar"));
        scheduler.advance(kProductSearchDelay);
        // The panel must stop searching once "bar" is answered, although the answer to "su" is
        // still held.
        QTRY_VERIFY_WITH_TIMEOUT(!panel.isSearching(), kLimit);
        QCOMPARE(panel.hits().first().toObject().value("productName").toString(),
                 QStringLiteral("bar"));
        // The answer to "su" is let go only now, as the last to arrive, and the hit must still be
        // "bar".
        hold.release();
        QCOMPARE(panel.hits().first().toObject().value("productName").toString(),
                 QStringLiteral("bar"));
    }

    // ---- the product picker --------------------------------------------------------------------

    // A tap adds at once; taps during the add are ignored; a refused add keeps the product chosen
    // and "ekle" tries it again; the accepted one closes the picker.
    void pickerAddsOnTapAndIgnoresTapsWhileAdding()
    {
        // No server is started here: the picker gets its search and its add as the functions
        // below, so the test decides each answer and its moment.
        QVERIFY(m_app.signIn(Staff::admin()));
        QWidget *window = show(new QWidget);
        ManualScheduler scheduler;
        testsupport::AnswerHold hold;
        // The add function captures this by reference and reads it at each call, so assigning a
        // new answer later changes what the next tap gets.
        RestResult answer = RestResult::failure(QStringLiteral("Ürün bu grupta zaten var."));
        QStringList added;
        ProductPickerDialog::Calls calls;
        // The typed text is ignored; both products come back for the first search that opening the
        // dialog causes.
        calls.search = [](std::optional<QString>) {
            return reply(listReply({product("urunSu", "Su"), product("urunBar", "Bar")}));
        };
        // The id is recorded before the answer can be held, so the list counts attempts, including
        // refused ones.
        calls.add = [&hold, &added, &answer](QString id) {
            added.append(id);
            return hold.pass(reply(answer));
        };
        auto *dialog = new ProductPickerDialog(window, calls, &scheduler, kProductSearchDelay);
        dialog->open();
        QTRY_COMPARE_WITH_TIMEOUT(dialog->panel()->hits().size(), 2, kLimit);
        const QJsonObject su = dialog->panel()->hits().at(0).toObject();
        const QJsonObject bar = dialog->panel()->hits().at(1).toObject();

        // Holding the answer freezes the picker in the middle of an add, so the state of its
        // buttons can be checked without a race.
        hold.holdNext();
        dialog->tap(su);
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit);
        QVERIFY(dialog->isAdding());
        QVERIFY(!dialog->cancelButton()->isEnabled());
        QVERIFY(dialog->addButton()->isHidden());
        // Outside an add, the first of these taps would choose the other product and the second
        // would un-choose "urunSu". Here neither may change the choice or cause another call.
        dialog->tap(bar);
        dialog->tap(su);
        QCOMPARE(added, QStringList{"urunSu"});
        QCOMPARE(dialog->chosen()->value("objectId").toString(), QStringLiteral("urunSu"));

        hold.release();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isAdding(), kLimit);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->chosen()->value("objectId").toString(), QStringLiteral("urunSu"));

        // A tap on the chosen product un-chooses it without a call.
        dialog->tap(su);
        QVERIFY(!dialog->chosen());
        QCOMPARE(added.size(), 1);

        // From here on the add is accepted. The hold was armed for one answer only, so this one
        // passes through. The list ends with "urunSu" twice: the refused try and the accepted one.
        answer = RestResult::ok();
        dialog->tap(su);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isAdding(), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kLimit);
        QCOMPARE(added, (QStringList{"urunSu", "urunSu"}));
    }

    // ---- over the stand-in -------------------------------------------------------------------

    // A group's state is its badge: "aktif" on green, "pasif" on orange, as painted; the form
    // says under the branch's caption what no branch means.
    void stateBadgesAndBranchNote()
    {
        // This test needs the server, because the page loads its groups through it rather than
        // from functions given by the test.
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        auto *page = qobject_cast<RecordListPage *>(show(createProductGroupPage(), {1366, 768}));
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->notifier().isLoaded(), kLimit);
        const QColor green(0x2e, 0x7d, 0x32);
        const QColor orange(0xef, 0x6c, 0x00);
        // Collects which states the rows really had, so the loop cannot pass with only one of the
        // two colours tested.
        QSet<bool> states;
        QListView *list = page->listView();
        // The viewport is grabbed below, so the list has to be on screen and laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(list));
        // Only the viewport is grabbed, because visualRect gives its rectangles in viewport
        // coordinates. A card's corner can then be used directly as a pixel position, which takes
        // one image pixel per widget pixel.
        const QImage shot = list->viewport()->grab().toImage();
        for (int row = 0; row < page->model()->rowCount(); ++row) {
            const QJsonObject record = page->model()->records().at(row);
            const bool active = groupActive(record);
            states.insert(active);
            const recordlist::CardContent content = testsupport::cardContentAt(page, row);
            QCOMPARE(content.badge,
                     core::Lang::txt(active ? QStringLiteral("aktif") : QStringLiteral("pasif")));
            QCOMPARE(content.badgeColor, active ? green : orange);
            const QRect card = list->visualRect(page->model()->index(row, 0));
            // A card that is scrolled out or cut off by the edge is tested by its content only,
            // since its badge may be missing from the picture.
            if (!shot.rect().contains(card))
                continue;
            // The pill itself, not a tinted tile: a whole pill's worth of its exact colour, and
            // none of the other state's.
            int own = 0;
            int other = 0;
            // The bottom and right of a QRect belong to the rectangle, hence <=: a card with top 0
            // and height 80 has its bottom at 79.
            for (int y = card.top(); y <= card.bottom(); ++y) {
                for (int x = card.left(); x <= card.right(); ++x) {
                    const QColor at = shot.pixelColor(x, y);
                    // A comparison adds 1 or 0. Only exact matches count, so blended pixels at the
                    // rounded edge or around the letters add to neither sum.
                    own += at == (active ? green : orange);
                    other += at == (active ? orange : green);
                }
            }
            // More than 300 exact pixels are asked for, which is more than an area of 30 by 10. A
            // few stray pixels or a thin line in the right colour are not enough.
            QVERIFY2(own > 300 && other == 0,
                     qPrintable(QStringLiteral("row %1: %2 %3").arg(row).arg(own).arg(other)));
        }
        // The seed has groups of both states.
        QCOMPARE(states.size(), 2);

        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        recordlist::RecordFormDialog *form = nullptr;
        // The assignment inside the check is repeated with every poll, so the form pointer is set
        // as soon as the dialog is there. The inner parentheses mark it as intended. The same
        // pattern is used for the other dialogs below.
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kLimit);
        auto *note = form->findChild<QLabel *>(QStringLiteral("recordFieldNote_branch"));
        QVERIFY(note);
        QCOMPARE(note->text(), core::Lang::txt(QStringLiteral("opsiyonel_sube_secimi_aciklama")));
        // Without this line, a lookup that hands back the key itself would satisfy the comparison
        // above.
        QVERIFY(note->text() != QStringLiteral("opsiyonel_sube_secimi_aciklama"));
        QVERIFY(note->isVisible());
        // Between the caption "sube_secimi" and the drop-down.
        QWidget *choice = form->dropDown(QStringLiteral("branch"));
        QVERIFY(choice);
        // Both positions are mapped into the form, because a widget's own coordinates start at 0
        // and cannot be compared. The lower edge of the note must not be below the upper edge of
        // the drop-down.
        QVERIFY(note->mapTo(form, QPoint(0, note->height())).y() <=
                choice->mapTo(form, QPoint(0, 0)).y());
        QLabel *caption = nullptr;
        // The caption is found by its translated text. If several labels carry that text, the last
        // one found is used.
        for (auto *label : form->findChildren<QLabel *>()) {
            if (label->text() == core::Lang::txt(QStringLiteral("sube_secimi")))
                caption = label;
        }
        QVERIFY(caption);
        QVERIFY(caption->mapTo(form, QPoint(0, caption->height())).y() <=
                note->mapTo(form, QPoint(0, 0)).y());
        form->reject();
    }

    // One long story in which each step builds on the one before. The group created first is
    // followed by its object id through products, removal and renaming, so the steps cannot be
    // reordered or run on their own.
    void newUsersRound()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        standin::RecordStore &store = m_app->standin().store();
        const QString account = StandinFixture::kDemoAccountNo;
        // Looks into the store itself, not at the page, and compares the name exactly, with case.
        // So "soğuk sular" finds nothing while "Soğuk Sular" exists, which the refusal checks
        // below rely on.
        const auto groupsNamed = [&](const QString &name) {
            QList<standin::Record> found;
            for (const standin::Record &group :
                 store.list(account, QStringLiteral("OtomatUrunGrubu"))) {
                if (group.fields.value("groupName").toString() == name)
                    found.append(group);
            }
            return found;
        };

        auto *page = qobject_cast<RecordListPage *>(show(createProductGroupPage(), {1366, 768}));
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->notifier().isLoaded(), kLimit);
        QVERIFY(page->notifier().records().size() >= 6);

        // Created in Ataşehir.
        QVERIFY(page->addButton());
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        recordlist::RecordFormDialog *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kLimit);
        // The name is typed with blanks around it. The lookup below asks for "Soğuk Sular"
        // exactly, so it succeeds only if the blanks were cut before storing.
        form->controller(QStringLiteral("name"))->setText(QStringLiteral("  Soğuk Sular "));
        form->controller(QStringLiteral("branch"))->setText(QStringLiteral("subeAtashr"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(
            toasts().contains(core::Lang::txt(QStringLiteral("grup_basariyla_eklendi"))), kLimit);
        // Exactly one stored group is expected. Its record is then copied, and the id in the copy
        // stays usable after the group is renamed.
        QTRY_COMPARE_WITH_TIMEOUT(groupsNamed(QStringLiteral("Soğuk Sular")).size(), 1, kLimit);
        const standin::Record created = groupsNamed(QStringLiteral("Soğuk Sular")).first();
        QCOMPARE(created.fields.value("branchId").toString(), QStringLiteral("subeAtashr"));
        QJsonObject group;
        // The lambda runs again with each poll, because the page shows the new group only after
        // its list has been loaded again. The record found here is the one that the card action
        // and the edit request get later.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QJsonObject &record : page->notifier().records()) {
                    if (record.value("objectId") == created.objectId)
                        group = record;
                }
                return !group.isEmpty();
            }(),
            kLimit);
        QVERIFY(groupActive(group));

        // The same name in the same branch is refused, the form keeps what was typed.
        emit page->addRequested();
        // The form is asked for through the page's signal this time, the same request without a
        // click on the button.
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kLimit);
        form->controller(QStringLiteral("name"))->setText(QStringLiteral("soğuk sular"));
        form->controller(QStringLiteral("branch"))->setText(QStringLiteral("subeAtashr"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        // The form stops being busy after an accepted save as well, so only the next line, which
        // expects it still open, tells that this one was refused.
        QTRY_VERIFY_WITH_TIMEOUT(!form->isBusy(), kLimit);
        QVERIFY(page->openForm());
        QCOMPARE(groupsNamed(QStringLiteral("soğuk sular")).size(), 0);
        // The seeded "İçecekler" of no branch, typed with a lower-case dotted i: the form tells
        // the server's refusal and keeps the text.
        form->controller(QStringLiteral("name"))->setText(QStringLiteral("içecekler"));
        form->controller(QStringLiteral("branch"))->setText(QString());
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        // The label may not exist until there is a refusal, so the pointer is tested before it is
        // used, and the whole condition is polled.
        QTRY_VERIFY_WITH_TIMEOUT(form->refusalLabel() && form->refusalLabel()->isVisible() &&
                                     form->refusalLabel()->text().contains(
                                         QStringLiteral("Bu şubede bu adda bir grup zaten var.")),
                                 kLimit);
        QVERIFY(page->openForm());
        QCOMPARE(form->controller(QStringLiteral("name"))->text(), QStringLiteral("içecekler"));
        QCOMPARE(groupsNamed(QStringLiteral("içecekler")).size(), 0);
        form->reject();
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kLimit);

        // Its products: two added by search, one taken out after the question.
        recordlist::triggerOn(page->cardActions().all().value(0), group);
        // The first card action opens the products of the group as a second page on the navigator,
        // while the group list stays below it.
        QTRY_COMPARE_WITH_TIMEOUT(m_navigator->depth(), 2, kLimit);
        RecordListPage *products = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((products = testsupport::visible<RecordListPage>(
                                      QStringLiteral("otomatGroupProductsPage"))),
                                 kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(products->notifier().isLoaded(), kLimit);
        QCOMPARE(products->notifier().records().size(), 0);
        // Each text is chosen to leave a single product, so the click on row 0 below can only mean
        // that one.
        for (const QString &typed : {QStringLiteral("0,5"), QStringLiteral("bar")}) {
            QVERIFY(products->addButton());
            QTest::mouseClick(products->addButton(), Qt::LeftButton);
            ProductPickerDialog *dialog = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((dialog = picker()), kLimit);
            // The unfiltered list, with two hits or more, has to be there before anything is
            // typed. Only then does a count of exactly one prove that the typed search was
            // answered.
            QTRY_VERIFY_WITH_TIMEOUT(
                !dialog->panel()->isSearching() && dialog->panel()->hits().size() >= 2, kLimit);
            dialog->panel()->setText(typed);
            QTRY_VERIFY_WITH_TIMEOUT(
                !dialog->panel()->isSearching() && dialog->panel()->hits().size() == 1, kLimit);
            // One click on the hit is enough: the product is added and the picker closes without
            // its add button.
            QTest::mouseClick(dialog->panel()->hitRow(0), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!picker(), kLimit);
        }
        // Products are listed in the order they were added, so the one found by "0,5" comes first.
        QTRY_COMPARE_WITH_TIMEOUT(products->notifier().records().size(), 2, kLimit);
        QCOMPARE(products->notifier().records().first().value("productCode").toString(),
                 QStringLiteral("SU-05"));
        // The stored group is checked next to the page, so a product shown on the page but never
        // saved would be noticed.
        QCOMPARE(store.get(account, QStringLiteral("OtomatUrunGrubu"), created.objectId)
                     ->fields.value("productIds")
                     .toArray()
                     .size(),
                 2);
        // A copy is taken before the removal, because the first entry of the list is a different
        // product afterwards.
        const QJsonObject first = products->notifier().records().first();
        emit products->removeRequested(first);
        widget::ConfirmDialog *question = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (question = openQuestion(QStringLiteral("otomatGroupProductRemove"))), kLimit);
        QVERIFY(question->findChildren<QLabel *>().size() > 0);
        QTest::mouseClick(question->confirmButton(), Qt::LeftButton);
        // Counting alone would not tell which product went, so the next check makes sure that the
        // remaining one is not the one asked about.
        QTRY_COMPARE_WITH_TIMEOUT(products->notifier().records().size(), 1, kLimit);
        QVERIFY(products->notifier().records().first().value("objectId") !=
                first.value("objectId"));
        QCOMPARE(store.get(account, QStringLiteral("OtomatUrunGrubu"), created.objectId)
                     ->fields.value("productIds")
                     .toArray()
                     .size(),
                 1);
        // Back to the group list, which is still the same page object, so the edit request below
        // can be sent through the old pointer.
        m_navigator->pop();
        QTRY_COMPARE_WITH_TIMEOUT(m_navigator->depth(), 1, kLimit);

        // Renamed; its branch stays.
        emit page->editRequested(group);
        // The record passed in dates from just after the creation, and the form is filled from it
        // with the trimmed name and the branch id.
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kLimit);
        QCOMPARE(form->controller(QStringLiteral("name"))->text(), QStringLiteral("Soğuk Sular"));
        QCOMPARE(form->controller(QStringLiteral("branch"))->text(), QStringLiteral("subeAtashr"));
        // "sube_secin" stands first for no branch, then the two open branches.
        QVERIFY(form->dropDown(QStringLiteral("branch")));
        // The entry for no branch has an empty id, the same empty value that the form's branch
        // field held above for a group of no branch.
        QCOMPARE(form->dropDown(QStringLiteral("branch"))->shownEntries().first().objectId,
                 QString());
        QCOMPARE(form->dropDown(QStringLiteral("branch"))->shownEntries().size(), 3);
        // Only the name is changed. The branch is compared in the store afterwards, because a save
        // that sent just the edited field could lose it.
        form->controller(QStringLiteral("name"))->setText(QStringLiteral("Soğuklar"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kLimit);
        QTRY_COMPARE_WITH_TIMEOUT(
            store.get(account, QStringLiteral("OtomatUrunGrubu"), created.objectId)
                ->fields.value("groupName")
                .toString(),
            QStringLiteral("Soğuklar"), kLimit);
        QCOMPARE(store.get(account, QStringLiteral("OtomatUrunGrubu"), created.objectId)
                     ->fields.value("branchId")
                     .toString(),
                 QStringLiteral("subeAtashr"));
    }

    // The stand-in's refusals of the group changes, each with its sentence and nothing written.
    void refusedChanges_data()
    {
        // The number is an index into the array of changes in the test, so a new row needs its
        // change at the same position there.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("blank name") << 0 << QStringLiteral("Grup adı boş olamaz.");
        QTest::newRow("a name twice in one branch, another case")
            << 1 << QStringLiteral("Bu şubede bu adda bir grup zaten var.");
        QTest::newRow("unknown branch") << 2 << standin::texts::branchNotFound();
        QTest::newRow("renamed onto another group's name")
            << 3 << QStringLiteral("Bu şubede bu adda bir grup zaten var.");
        QTest::newRow("unknown group") << 4 << standin::texts::categoryNotFound();
        QTest::newRow("a product already in the group")
            << 5 << QStringLiteral("Ürün bu grupta zaten var.");
        QTest::newRow("a product not in the group") << 6 << QStringLiteral("Ürün bu grupta değil.");
        QTest::newRow("no vending product")
            << 7 << QStringLiteral("Ürün otomat ürünü olarak tanımlı değil.");
        // Qt's own case folding keeps the dotted and the dotless i apart.
        QTest::newRow("a name twice, dotted İ lowered")
            << 8 << QStringLiteral("Bu şubede bu adda bir grup zaten var.");
        QTest::newRow("a name twice, dotless ı raised")
            << 9 << QStringLiteral("Bu şubede bu adda bir grup zaten var.");
    }
    void refusedChanges()
    {
        QFETCH(int, which);
        QFETCH(QString, sentence);
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        standin::RecordStore &store = m_app->standin().store();
        const QString account = StandinFixture::kDemoAccountNo;
        // Whole records are compared, so a refused change that still touched a single field, or
        // added a group, is noticed.
        const auto snapshot = [&] {
            QList<QJsonObject> groups;
            for (const standin::Record &group :
                 store.list(account, QStringLiteral("OtomatUrunGrubu")))
                groups.append(group.toJson());
            return groups;
        };
        const QList<QJsonObject> before = snapshot();
        // The changes go to the server directly, without the form. This way even the blank name,
        // which the rule for names refuses by itself, reaches the server and has to be refused
        // there.
        const ProductGroupCalls calls = productGroupCalls();
        // The entries are functions, not started tasks, so only the one picked by the row ever
        // runs. Entries 1 and 3 meet the same name in two branches: "Sıcak İçecekler" is taken in
        // "subeAtashr" and in "subeMerkez", so a name has to be unique only within its branch.
        const std::function<QCoro::Task<RestResult>()> changes[] = {
            [&] { return calls.create(QStringLiteral("   "), QString()); },
            [&] {
                return calls.create(QStringLiteral("sıcak İÇECEKLER"),
                                    QStringLiteral("subeAtashr"));
            },
            [&] { return calls.create(QStringLiteral("Yeni"), QStringLiteral("subeYok")); },
            [&] {
                return calls.update(QStringLiteral("otGrupEskiKdk"),
                                    QStringLiteral("Sıcak İçecekler"),
                                    QStringLiteral("subeMerkez"));
            },
            [&] {
                return calls.addProduct(QStringLiteral("grupYok"), QStringLiteral("urunSu05lt"));
            },
            [&] {
                return calls.addProduct(QStringLiteral("otGrupIcecek"),
                                        QStringLiteral("urunSu05lt"));
            },
            [&] {
                return calls.removeProduct(QStringLiteral("otGrupIcecek"),
                                           QStringLiteral("urunPrtBar"));
            },
            [&] {
                return calls.addProduct(QStringLiteral("otGrupIcecek"),
                                        QStringLiteral("urunAylikPk"));
            },
            [&] { return calls.create(QStringLiteral(" içecekler"), QString()); },
            [&] {
                return calls.create(QStringLiteral("ATIŞTIRMALIKLAR"),
                                    QStringLiteral("subeMerkez"));
            },
        };
        const RestResult result = QCoro::waitFor(changes[which]());
        QVERIFY(!result.success);
        // The sentence only has to be part of the message, so text added around it does not
        // matter. On a failure the message received is printed.
        QVERIFY2(result.messageOr(QString()).contains(sentence),
                 qPrintable(result.messageOr(QString())));
        QCOMPARE(snapshot(), before);
    }

    // A create that succeeded but whose reload failed is done: the form closes, the success is
    // told, the reload's failure on its own; a second save cannot create the group twice.
    void createWithFailedReloadIsDone()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        standin::RecordStore &store = m_app->standin().store();
        const QString account = StandinFixture::kDemoAccountNo;
        auto *page = qobject_cast<RecordListPage *>(show(createProductGroupPage()));
        QTRY_VERIFY_WITH_TIMEOUT(page->notifier().isLoaded(), kLimit);
        // Counted before the create, so the result can be checked as one more, whatever number of
        // groups the seed has.
        const qsizetype before = store.list(account, QStringLiteral("OtomatUrunGrubu")).size();

        // Set up only after the page's first load, so the failure cannot hit that one. It matches
        // GET on the list address, so the create goes through and the reload after it fails.
        standin::Injection failure;
        failure.method = "GET";
        failure.path = QStringLiteral("/api/") + account +
                       QStringLiteral("/otomat-panel/urun-kategori-listesi");
        failure.status = 500;
        // One failure only: the reload uses it up, and the retry at the end of the test gets a
        // real answer.
        failure.times = 1;
        m_app->standin().server().inject(failure);

        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        recordlist::RecordFormDialog *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kLimit);
        form->controller(QStringLiteral("name"))->setText(QStringLiteral("Tek Grup"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(
            toasts().contains(core::Lang::txt(QStringLiteral("grup_basariyla_eklendi"))), kLimit);
        // The reload may still be running when the success toast appears, so its end is awaited
        // before the error is read.
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QVERIFY(page->notifier().loadError().has_value());
        // The store must hold exactly one group more: none would mean that the create was lost,
        // two that it was sent again.
        QCOMPARE(store.list(account, QStringLiteral("OtomatUrunGrubu")).size(), before + 1);
        // No branch chosen: the group is every branch's.
        for (const standin::Record &group :
             store.list(account, QStringLiteral("OtomatUrunGrubu"))) {
            if (group.fields.value("groupName").toString() == u"Tek Grup")
                QCOMPARE(group.fields.value("branchId").toString(), QString());
        }
        // The groups already shown stay; the retry loads them again with the new one.
        QVERIFY(!page->notifier().records().isEmpty());
        // The injected failure is spent, so this load succeeds and the page catches up with the
        // store.
        QCoro::waitFor(page->notifier().load());
        QTRY_COMPARE_WITH_TIMEOUT(page->notifier().records().size(), before + 1, kLimit);
    }

    // Takes pictures of four stations per run: the group list, the form, the products of a group
    // and the picker. It checks that they open and can be saved, not how they look.
    void screens()
    {
        if (!testsupport::rendering())
            QSKIP("STRAVON_RENDER_DIR not set");
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        // A failed check inside the lambda leaves only the lambda, so the remaining sizes are
        // still tried. Each run begins with show(), which gives it a new window and page.
        const auto shoot = [&](QSize size, const QString &name) {
            auto *page = qobject_cast<RecordListPage *>(show(createProductGroupPage(), size));
            QTRY_VERIFY_WITH_TIMEOUT(page->notifier().isLoaded(), kLimit);
            QVERIFY(
                testsupport::saveLaidOut(m_window.get(), QStringLiteral("otomat-gruplar-") + name));
            emit page->addRequested();
            recordlist::RecordFormDialog *form = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kLimit);
            QVERIFY(testsupport::saveLaidOut(form, QStringLiteral("otomat-grup-formu-") + name));
            form->reject();
            QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kLimit);
            QJsonObject group;
            // The group is picked by its id, not by its position, so the pictures show the same
            // one whatever the order of the list.
            for (const QJsonObject &record : page->notifier().records()) {
                if (record.value("objectId").toString() == u"otGrupProteinAts")
                    group = record;
            }
            recordlist::triggerOn(page->cardActions().all().value(0), group);
            RecordListPage *products = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((products = testsupport::visible<RecordListPage>(
                                          QStringLiteral("otomatGroupProductsPage"))),
                                     kLimit);
            QTRY_VERIFY_WITH_TIMEOUT(products->notifier().isLoaded(), kLimit);
            QVERIFY(testsupport::saveLaidOut(m_window.get(),
                                             QStringLiteral("otomat-grup-urunleri-") + name));
            QTest::mouseClick(products->addButton(), Qt::LeftButton);
            ProductPickerDialog *dialog = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((dialog = picker()), kLimit);
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->panel()->isSearching(), kLimit);
            QVERIFY(testsupport::saveLaidOut(dialog, QStringLiteral("otomat-urun-sec-") + name));
            // The picker is closed before the next run replaces the window.
            dialog->reject();
        };
        shoot({1366, 768}, QStringLiteral("1366x768"));
        shoot({700, 900}, QStringLiteral("700x900"));
        // The language is switched before the page is built, so its texts are looked up in Arabic
        // from the start. The scope lasts until the end of the method.
        testsupport::LanguageScope arabic(QStringLiteral("ar"));
        // The layout direction belongs to the whole application and is not part of the language
        // scope here, so it is set by hand and put back after the last picture. Otherwise later
        // windows would be laid out from right to left too.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        shoot({1366, 768}, QStringLiteral("ar"));
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }
};

QTEST_MAIN(TestOtomatProductGroups)
#include "tst_otomat_product_groups.moc"
