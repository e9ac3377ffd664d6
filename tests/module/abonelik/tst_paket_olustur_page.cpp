// The package form page over the stand-in: which sections a new and a changed package show,
// the rule sections following the switches pressed on the page, the first entries of the
// drop-downs clearing their choice, the selection grid's buttons and tiles, the number fields,
// the price without campaign coming and going with online sale, and the save: a created and a
// changed package reach the server, run onSaved and close the page; a refused save keeps the
// page open with everything entered.

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/abonelik/notifier/package_form_state.h"
#include "module/abonelik/view/page/package_form_parts.h"
#include "module/abonelik/view/page/paket_olustur_page.h"
#include "module/abonelik/view/widget/selection_grid.h"
#include "standin/record_store.h"
#include "support/event_waits.h"
#include "support/signed_in_app.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/model/text_controller.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;
using abonelik::PackageCheckRow;
using abonelik::PackageSwitches;
using abonelik::PackageTexts;
using abonelik::PaketOlusturPage;
using abonelik::SelectionGrid;
using core::Lang;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using testsupport::visible;
using testsupport::waitVisible;

namespace {

// The longest wait in milliseconds for a QTRY check; a condition that holds earlier ends the wait
// at once.
constexpr int kLimit = 10000;
const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kPackageClass = QStringLiteral("GymPackets");

// A coroutine's parameters are kept in its frame, so taking the QPointer by value leaves it valid
// while the push is suspended. If the navigator is already gone, the page is not pushed.
QCoro::Task<> pushPage(QPointer<core::Navigator> navigator, QWidget *page)
{
    if (navigator)
        co_await navigator->push(page);
}

// A hidden section is a null pointer and gives an empty list, so callers can ask for the row count
// without checking first. The search goes through all levels below the section.
QList<PackageCheckRow *> rowsOf(QWidget *section)
{
    return section ? section->findChildren<PackageCheckRow *>() : QList<PackageCheckRow *>();
}

// Finds the section's first text input. Null means that the section is not shown or has no field
// at the moment, and the tests use that as their check that a field is absent.
QLineEdit *fieldOf(QWidget *section)
{
    auto *input = section ? section->findChild<widget::DefaultInput *>() : nullptr;
    return input ? input->lineEdit() : nullptr;
}

// Looks only at the toasts that the layer of `context` holds right now and compares the whole
// text, so it is called inside a QTRY wait where the toast may still be on its way.
bool toasted(QWidget *context, const QString &text)
{
    for (widget::Toast *toast : widget::ToastLayer::of(context)->toasts()) {
        if (toast && toast->text() == text)
            return true;
    }
    return false;
}

} // namespace

class TestPaketOlusturPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    // Owns the navigator and, through it, the pages; resetting it ends the form together with its
    // stack.
    std::unique_ptr<QWidget> m_window;
    // Becomes null by itself when the window deletes the navigator.
    QPointer<core::Navigator> m_navigator;
    // Counts the runs of the onSaved callback given to the page, so a test can tell one run from
    // none or from two.
    int m_saved = 0;

    // Pushes the form onto a page stack in a shown window and waits for its first load.
    PaketOlusturPage *open(std::optional<QJsonObject> packet, bool credit, QSize size = {1366, 768})
    {
        // Signs in as administrator only when the test has not signed in itself;
        // refusedSaveKeepsThePageOpenWithItsValues() signs in first to open the form as another
        // user.
        if (!m_app)
            m_app.signIn({.staff = Staff::admin(), .sharedServer = m_standin.get()});
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // An empty page at the bottom of the stack. It makes the depth 2 while the form is open
        // and 1 after the form has closed.
        auto *root = new QWidget;
        m_navigator = new core::Navigator(root);
        layout->addWidget(m_navigator);
        m_window->show();
        // Set on each open, because the window that the context pointed to before is destroyed in
        // cleanup().
        core::AppContext::instance().mainContext = m_window.get();
        // A `packet` without a value makes the form one for a new package; `credit` chooses
        // between a session package and a time package.
        auto *page = new PaketOlusturPage(std::move(packet), credit, [this] { ++m_saved; });
        core::fireAndForget(pushPage(m_navigator, page), "test push");
        // The QTRY macro returns without a value, which a function with a pointer result does not
        // allow, so it runs in a lambda. After a timeout the test is marked failed but still gets
        // the page.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit); }();
        return page;
    }

    // Reads the package from the server's store, past the page. An unknown id gives an empty
    // object, not an error.
    QJsonObject stored(const QString &id) const
    {
        const std::optional<standin::Record> record =
            m_standin->store().get(kDemo, kPackageClass, id);
        return record ? record->toJson() : QJsonObject();
    }

    // Presses the box of the first check-box row of a section.
    static void press(PaketOlusturPage *page, int section, int row = 0)
    {
        // The rows are looked up on each press because the previous press may have rebuilt them.
        // The range check turns a hidden section into a failure that names its number, but it
        // leaves only this helper, not the calling test.
        const QList<PackageCheckRow *> rows = rowsOf(page->section(section));
        QVERIFY2(row < rows.size(), qPrintable(QStringLiteral("section %1").arg(section)));
        QTest::mouseClick(rows.at(row)->checkbox()->box(), Qt::LeftButton);
    }

    // Searches by object name each time; a pointer from before a choice may belong to a form that
    // has since been replaced.
    static widget::SDropDown *dropDown(PaketOlusturPage *page, const QString &name)
    {
        return page->findChild<widget::SDropDown *>(name);
    }

    // Raises the button's signal for a chosen entry without opening the list. `index` counts in
    // shownEntries(), so where there is a clearing entry it is 0 and the first real one is 1.
    static void choose(widget::SDropDown *dropDown, int index)
    {
        emit dropDown->button()->activated(index);
    }

private slots:
    void initTestCase()
    {
        // Started once, since every test can share it; a failed start stops the run here with the
        // server's own error text.
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void init() { m_saved = 0; }
    void cleanup()
    {
        // The window with the form goes before the app. The server stays, and the next open()
        // signs in to it again.
        m_window.reset();
        m_app.reset();
    }
    void cleanupTestCase() { m_standin.reset(); }

    void newAndChangedPackagesShowTheirSections_data()
    {
        QTest::addColumn<QString>("packageId");
        QTest::addColumn<bool>("credit");
        QTest::newRow("new time package") << QString() << false;
        QTest::newRow("new session package") << QString() << true;
        QTest::newRow("changed time package") << QStringLiteral("gymAylik") << false;
        QTest::newRow("changed session package") << QStringLiteral("gymPt10") << true;
    }
    void newAndChangedPackagesShowTheirSections()
    {
        QFETCH(QString, packageId);
        QFETCH(bool, credit);
        const bool isNew = packageId.isEmpty();
        std::optional<QJsonObject> packet;
        // For a new package `packet` stays without a value, which is different from an empty
        // object; only a changed package hands its stored record to the form.
        if (!isNew)
            packet = stored(packageId);
        PaketOlusturPage *page = open(packet, credit);
        const QList<int> shown = page->shownSections();

        // The price and close-to-sale only for a new package; the session rules only for a
        // session package; everything else always.
        QCOMPARE(shown.contains(3), isNew);
        QCOMPARE(shown.contains(29), isNew);
        for (int always :
             {1, 2, 4, 5, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24, 25, 26, 27, 28, 30, 31})
            QVERIFY2(shown.contains(always), qPrintable(QString::number(always)));
        QCOMPARE(shown.contains(6), credit);
        QCOMPARE(shown.contains(7), credit);
        QCOMPARE(shown.contains(9), credit);
        // Covers 6 to 12 in full for a time package. For a session package 8 and 10 to 12 depend
        // on switches, so they are checked only through the exact list of a new package below.
        if (!credit) {
            for (int rule = 6; rule <= 12; ++rule)
                QVERIFY(!shown.contains(rule));
        }
        // A time package has the second title line of the services.
        const QStringList serviceTitles = [&] {
            QStringList texts;
            for (QLabel *label : page->section(13)->findChildren<QLabel *>("formTitle"))
                texts.append(label->text());
            return texts;
        }();
        QCOMPARE(serviceTitles.size(), credit ? 1 : 2);

        if (!isNew) {
            QCOMPARE(page->section(2)->findChild<widget::DefaultInput *>()->lineEdit()->text(),
                     stored(packageId).value("name").toString());
            return;
        }
        // The exact list, so an extra section or a different order fails as well. 8, 16 and 22 are
        // missing from both kinds because the switches that bring them are off in a new package; 6
        // to 12 are missing from the time package altogether.
        const QList<int> expected =
            credit ? QList<int>{1,  2,  3,  4,  5,  6,  7,  9,  10, 11, 12, 13, 14, 15,
                                17, 18, 19, 20, 21, 23, 24, 25, 26, 27, 28, 29, 30, 31}
                   : QList<int>{1,  2,  3,  4,  5,  13, 14, 15, 17, 18, 19,
                                20, 21, 23, 24, 25, 26, 27, 28, 29, 30, 31};
        QCOMPARE(shown, expected);
        // Nothing chosen yet: the hint, or the first entry where the drop-down has one.
        QCOMPARE(dropDown(page, "kategoriDropDown")->shownText(), QStringLiteral(" - "));
        QCOMPARE(dropDown(page, "subeDropDown")->shownText(), QStringLiteral("Tümü"));
        QCOMPARE(dropDown(page, "sozlesmeDropDown")->shownText(), QStringLiteral("Seçim Yapın"));
        QCOMPARE(dropDown(page, "hediyePaketDropDown")->shownText(), QStringLiteral(" - "));
        QCOMPARE(dropDown(page, "hediyePaket2DropDown")->shownText(), QStringLiteral(" - "));
        // This number field opens with a 0 in it, not empty.
        QCOMPARE(fieldOf(page->section(24))->text(), QStringLiteral("0"));
    }

    void ruleSectionsFollowTheSwitchesPressedOnThePage()
    {
        PaketOlusturPage *page = open(std::nullopt, true);
        // The notifier outlives the rebuilding of the sections, so unlike the widgets it can be
        // kept for the whole test.
        abonelik::PaketOlusturNotifier *state = page->notifier();
        const auto shows = [page](std::initializer_list<int> sections) {
            const QList<int> shown = page->shownSections();
            return std::all_of(sections.begin(), sections.end(),
                               [&shown](int s) { return shown.contains(s); });
        };
        // True only when none of the sections is shown, which is more than the opposite of
        // shows(): with 10 shown and 11 hidden, both shows({10, 11}) and hides({10, 11}) are
        // false.
        const auto hides = [page](std::initializer_list<int> sections) {
            const QList<int> shown = page->shownSections();
            return std::none_of(sections.begin(), sections.end(),
                                [&shown](int s) { return shown.contains(s); });
        };

        // Cancellation right: the count of cancellations comes with it.
        QVERIFY(hides({8}));
        press(page, 7);
        QVERIFY(state->switches.seanslariIptalEdilebilir);
        QVERIFY(shows({8}));

        // Blocking outside the appointment hides 10, 11 and 12 together.
        press(page, 9);
        QVERIFY(hides({10, 11, 12}));
        // A press flips the switch, so the second one restores the state that the next step starts
        // from.
        press(page, 9);
        QVERIFY(shows({10, 11, 12}));
        // Section 10 stays while it hides the two after it; otherwise there would be no way to
        // turn its own switch back.
        press(page, 10);
        QVERIFY(shows({10}) && hides({11, 12}));
        press(page, 10);

        // Section 12's rows: deducting brings two, single use a third; turning deducting off
        // hides all three and keeps their flags.
        QCOMPARE(rowsOf(page->section(12)).size(), 1);
        press(page, 12);
        QCOMPARE(rowsOf(page->section(12)).size(), 3);
        // Row 2 is the third row, which is there only since the press before; pressing it adds the
        // fourth.
        press(page, 12, 2);
        QVERIFY(state->switches.gunTekKullanim);
        QCOMPARE(rowsOf(page->section(12)).size(), 4);
        QCOMPARE(rowsOf(page->section(12)).at(3)->caption()->text(),
                 Lang::txt(QStringLiteral("1 Seans düşüldükten sonra o gün serbest geçir")));
        QVERIFY(rowsOf(page->section(12)).at(3)->warning());
        // Turns off the first row with the others still set. The row count falls from 4 to 1, yet
        // the flag behind the hidden row is unchanged, so turning it on again can bring the
        // earlier choice back.
        press(page, 12);
        QCOMPARE(rowsOf(page->section(12)).size(), 1);
        QVERIFY(state->switches.gunTekKullanim);

        // Freezing: the counts and the member's rights come and go; the box turns the member's
        // own freezing off either way, and hidden counts stay.
        QVERIFY(hides({16}));
        press(page, 15);
        QVERIFY(shows({16}));
        // Key clicks are sent to the field directly; the focus is set first so that it behaves as
        // it does under a user's typing.
        fieldOf(page->section(16))->setFocus();
        QTest::keyClicks(fieldOf(page->section(16)), QStringLiteral("3"));
        press(page, 16, 0);
        QVERIFY(state->switches.aboneDondurabilir);
        press(page, 15);
        QVERIFY(hides({16}));
        // Unlike the flags of section 12, this one is cleared when its section is hidden, while
        // the typed count of 3 is kept.
        QVERIFY(!state->switches.aboneDondurabilir);
        // The member pointer picks which of the form's texts is meant, so the value can be read
        // although its field is no longer on the page.
        QCOMPARE(state->textInput(&PackageTexts::dondurmaHakki)->text(), QStringLiteral("3"));

        // Family package: the member count under the row.
        QVERIFY(!fieldOf(page->section(20)));
        press(page, 20);
        QVERIFY(fieldOf(page->section(20)));

        // Device control: the devices of both turnstile families, with the red line.
        QVERIFY(hides({22}));
        press(page, 21);
        QVERIFY(shows({22}));
        auto *devices = page->section(22)->findChild<SelectionGrid *>();
        QCOMPARE(devices->tiles().size(), state->getAllDevices().size());
        QVERIFY(page->section(22)->findChild<QLabel *>("formWarning"));

        // Pressing the caption changes the value as the box does.
        QTest::mouseClick(rowsOf(page->section(18)).first()->caption(), Qt::LeftButton);
        QVERIFY(state->switches.forcedPacketGroup);
    }

    void firstEntriesOfTheDropDownsClearTheirChoice_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("firstEntry");
        QTest::newRow("branch") << "subeDropDown"
                                << "Tümü";
        QTest::newRow("contract") << "sozlesmeDropDown"
                                  << "Seçim Yapın";
        QTest::newRow("gift") << "hediyePaketDropDown"
                              << " - ";
        QTest::newRow("second gift") << "hediyePaket2DropDown"
                                     << " - ";
    }
    void firstEntriesOfTheDropDownsClearTheirChoice()
    {
        QFETCH(QString, name);
        QFETCH(QString, firstEntry);
        PaketOlusturPage *page = open(std::nullopt, false);
        // Maps the drop-down's name to the choice behind it; a name that is none of the first
        // three means the second gift. No value means nothing is chosen.
        const auto choice = [page, name]() -> std::optional<QString> {
            const abonelik::PackageChoices &c = page->notifier()->choices;
            if (name == u"subeDropDown")
                return c.branch;
            if (name == u"sozlesmeDropDown")
                return c.sozlesmeId;
            return name == u"hediyePaketDropDown" ? c.hediyePaket : c.hediyePaket2;
        };
        widget::SDropDown *box = dropDown(page, name);
        QCOMPARE(box->shownEntries().first().label, firstEntry);
        // Besides the clearing entry there must be a real one, because index 1 is chosen next.
        QVERIFY(box->shownEntries().size() > 1);
        choose(box, 1);
        QCOMPARE(choice(), std::optional(box->shownEntries().at(1).objectId));
        box = dropDown(page, name); // the form was built again
        QCOMPARE(box->shownText(), box->shownEntries().at(1).label);
        choose(box, 0);
        // The choice must have no value at all; an empty id left behind would fail here.
        QCOMPARE(choice(), std::nullopt);
        QCOMPARE(dropDown(page, name)->shownText(), firstEntry);

        // The category has no such entry: a choice stays a choice.
        widget::SDropDown *category = dropDown(page, "kategoriDropDown");
        // As many entries as categories means that no clearing entry has been put in front, so
        // index 0 is already a real category.
        QCOMPARE(category->shownEntries().size(), page->notifier()->lists.kategoriler.size());
        choose(category, 0);
        QCOMPARE(page->notifier()->choices.categoryId,
                 std::optional(category->shownEntries().first().objectId));
    }

    void selectAllThenOneTileLeavesTheOthers()
    {
        PaketOlusturPage *page = open(std::nullopt, false);
        // Looks the grid up on each call, since a press on a tile or a button may have replaced
        // it.
        const auto grid = [page] { return page->section(13)->findChild<SelectionGrid *>(); };
        // Ids in the order of the notifier's list. The tiles are taken to follow that order, which
        // is what lets tile 1 stand for `all[1]` below.
        const QStringList all = [page] {
            QStringList ids;
            for (const QJsonObject &entry : page->notifier()->lists.hizmetler)
                ids.append(entry.value("objectId").toString());
            return ids;
        }();
        // Two entries are the least with which one can be cleared while another stays ticked.
        QVERIFY(all.size() >= 2);
        QCOMPARE(grid()->tiles().size(), all.size());
        QVERIFY(grid()->selectAllButton() && grid()->clearAllButton());

        QTest::mouseClick(grid()->selectAllButton(), Qt::LeftButton);
        QCOMPARE(page->notifier()->hizmetIdList, all);
        for (abonelik::SelectionTile *tile : grid()->tiles())
            QVERIFY(tile->isTicked());
        // The tile is ticked, so this press clears it. With the ids a, b and c the list must go
        // from a, b, c to a, c, in the same order.
        QTest::mouseClick(grid()->tiles().at(1), Qt::LeftButton);
        QStringList rest = all;
        rest.removeAt(1);
        QCOMPARE(page->notifier()->hizmetIdList, rest);
        QVERIFY(!grid()->tiles().at(1)->isTicked());
        QVERIFY(grid()->tiles().at(0)->isTicked());
        QTest::mouseClick(grid()->clearAllButton(), Qt::LeftButton);
        QVERIFY(page->notifier()->hizmetIdList.isEmpty());

        // The groups' grid has no entries: no tiles, no buttons.
        auto *groups = page->section(19)->findChild<SelectionGrid *>();
        QVERIFY(groups->tiles().isEmpty());
        // Only the select-all button is asked for; it is null when the grid has no entries, so
        // users of it have to expect that.
        QVERIFY(!groups->selectAllButton());
    }

    void onlineSaleShowsThePriceWithoutCampaignAndKeepsIt()
    {
        PaketOlusturPage *page = open(std::nullopt, false);
        // Fetched anew for each press, because switching online sale changes what section 30
        // contains.
        const auto onlineBox = [page] {
            return page->section(30)->findChild<widget::SCheckbox *>()->box();
        };
        QVERIFY(!fieldOf(page->section(30)));
        QTest::mouseClick(onlineBox(), Qt::LeftButton);
        QVERIFY(page->notifier()->switches.onlineSale);
        QLineEdit *oldPrice = fieldOf(page->section(30));
        QVERIFY(oldPrice);
        // Only digits and one point get in; an edit that does not read is refused.
        oldPrice->setFocus();
        // Traced key by key: 2 and 7 go in, "a" is refused, 5 and 0 make 2750, the comma is
        // refused, the point and the 5 give 2750.5, the second point is refused and the 1 ends it
        // as 2750.51.
        QTest::keyClicks(oldPrice, QStringLiteral("27a50,.5.1"));
        QCOMPARE(oldPrice->text(), QStringLiteral("2750.51"));
        QCOMPARE(page->notifier()->textInput(&PackageTexts::oldPrice)->text(),
                 QStringLiteral("2750.51"));

        QTest::mouseClick(onlineBox(), Qt::LeftButton);
        // The field is gone but its text lives in the notifier, and the field made by the next
        // press is filled from there.
        QVERIFY(!fieldOf(page->section(30)));
        QCOMPARE(page->notifier()->textInput(&PackageTexts::oldPrice)->text(),
                 QStringLiteral("2750.51"));
        QTest::mouseClick(onlineBox(), Qt::LeftButton);
        QCOMPARE(fieldOf(page->section(30))->text(), QStringLiteral("2750.51"));
    }

    void acceptedSaveRunsOnSavedAndClosesThePage_data()
    {
        QTest::addColumn<QString>("packageId");
        QTest::addColumn<bool>("credit");
        QTest::newRow("new time package") << QString() << false;
        QTest::newRow("new session package") << QString() << true;
        QTest::newRow("changed session package") << QStringLiteral("gymPt10") << true;
    }
    void acceptedSaveRunsOnSavedAndClosesThePage()
    {
        QFETCH(QString, packageId);
        QFETCH(bool, credit);
        const bool isNew = packageId.isEmpty();
        std::optional<QJsonObject> packet;
        if (!isNew)
            packet = stored(packageId);
        PaketOlusturPage *page = open(packet, credit);
        // Turns null when the page is destroyed, which lets the test see that the page was deleted
        // and not just taken off the stack.
        QPointer<PaketOlusturPage> guard = page;
        QCOMPARE(m_navigator->depth(), 2);

        // Each row has a name of its own, because the packages of earlier rows are still in the
        // shared store and the search below must find exactly one. The names are plain ASCII, as
        // key clicks need.
        const QString name =
            isNew ? (credit ? QStringLiteral("Sabah PT 12") : QStringLiteral("Kis Uyeligi"))
                  : QStringLiteral("PT 10 Yenilendi");
        QLineEdit *nameField = fieldOf(page->section(2));
        // A changed package opens with its name filled in; with everything selected, the typing
        // replaces it.
        nameField->selectAll();
        QTest::keyClicks(nameField, name);
        QString categoryId;
        // Only a new package shows the price section, so the field typed into here does not exist
        // for a changed one.
        if (isNew) {
            QTest::keyClicks(fieldOf(page->section(3)), QStringLiteral("1250.5"));
            // The id is read before choosing, because the choice rebuilds the form and the
            // drop-down with it.
            categoryId = dropDown(page, "kategoriDropDown")->shownEntries().at(1).objectId;
            choose(dropDown(page, "kategoriDropDown"), 1);
        }
        QTest::mouseClick(page->findChild<widget::SButton *>("kaydetButton"), Qt::LeftButton);

        widget::ConfirmDialog *confirm = waitVisible<widget::ConfirmDialog>({}, kLimit);
        QVERIFY(confirm);
        // The confirmation is worded differently for creating and for changing, so a form that
        // took one for the other is caught before anything is saved.
        const QString title = Lang::txt(isNew ? QStringLiteral("paket_olusturulacak")
                                              : QStringLiteral("paket_guncellenicek"));
        bool titled = false;
        for (QLabel *label : confirm->findChildren<QLabel *>())
            titled = titled || label->text() == title;
        QVERIFY(titled);
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);

        // The waits follow the save: the callback has run, the form has left the stack, and then
        // the page itself is destroyed.
        QTRY_COMPARE_WITH_TIMEOUT(m_saved, 1, kLimit);
        QTRY_COMPARE_WITH_TIMEOUT(m_navigator->depth(), 1, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!guard, kLimit);
        // Asked of the window, since the page the save was made from no longer exists.
        QVERIFY(toasted(m_window.get(), Lang::txt(QStringLiteral("kayit_tamamlandi"))));

        standin::ListQuery byName;
        byName.equals = {{"name", name}};
        const QList<standin::Record> found = m_standin->store().list(kDemo, kPackageClass, byName);
        QCOMPARE(found.size(), 1);
        const QJsonObject record = found.first().fields;
        // The kind of package is stored twice, as a flag and as a word, and the two must agree:
        // true with "seans", false with "abonelik".
        QCOMPARE(record.value("isCreditable").toBool(), credit);
        QCOMPARE(record.value("type").toString(),
                 credit ? QStringLiteral("seans") : QStringLiteral("abonelik"));
        if (isNew) {
            // Compared as a JSON number, so a price stored as the text "1250.5" would fail.
            QCOMPARE(record.value("price"), QJsonValue(1250.5));
            QCOMPARE(record.value("categoryId").toString(), categoryId);
        } else {
            // The same id shows that the change was written to the existing package and did not
            // create a second one.
            QCOMPARE(found.first().objectId, packageId);
        }
    }

    void refusedSaveKeepsThePageOpenWithItsValues_data()
    {
        QTest::addColumn<QString>("problem");
        QTest::newRow("blank name") << "blank name";
        QTest::newRow("no category") << "no category";
        QTest::newRow("server refuses") << "server refuses";
    }
    void refusedSaveKeepsThePageOpenWithItsValues()
    {
        QFETCH(QString, problem);
        // A staff user without the catalogue's edit key may load the form, not save it.
        const bool refusing = problem == u"server refuses";
        // Signed in here and not in open(), which leaves an existing sign-in alone. The server is
        // the shared one in either case.
        m_app.signIn({.staff = refusing ? QJsonObject(Staff()) : QJsonObject(Staff::admin()),
                      .as = refusing ? testsupport::SignInAs{.userId = StandinFixture::kStaffUserId}
                                     : testsupport::SignInAs{},
                      .sharedServer = m_standin.get()});
        PaketOlusturPage *page = open(std::nullopt, false);
        // Taken after opening and before the save. Packages from earlier tests may be in the
        // store, so only the difference says anything.
        const qsizetype before = m_standin->store().list(kDemo, kPackageClass).size();

        // Each row leaves out or breaks one thing only, so that the refusal can have no other
        // cause.
        if (problem != u"blank name")
            QTest::keyClicks(fieldOf(page->section(2)), QStringLiteral("Reddedilen Paket"));
        QTest::keyClicks(fieldOf(page->section(3)), QStringLiteral("900"));
        if (problem != u"no category")
            choose(dropDown(page, "kategoriDropDown"), 0);
        QTest::mouseClick(page->findChild<widget::SButton *>("kaydetButton"), Qt::LeftButton);

        if (problem == u"blank name") {
            // A blank name is caught before the question is asked: the toast appears and no
            // confirmation may follow it.
            QTRY_VERIFY_WITH_TIMEOUT(
                toasted(page, Lang::txt(QStringLiteral("butun_alanlari_doldurun"))), kLimit);
            // An absence cannot be waited for, so the test watches for a short while and fails if
            // a dialog shows up in that time.
            QVERIFY(testsupport::expectNothingFor(
                100ms, [] { return visible<widget::ConfirmDialog>() != nullptr; }));
        } else {
            // The missing category and the server's refusal both come only after the confirmation,
            // so the dialog has to be accepted first.
            widget::ConfirmDialog *confirm = waitVisible<widget::ConfirmDialog>({}, kLimit);
            QVERIFY(confirm);
            QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
            if (problem == u"no category")
                QTRY_VERIFY_WITH_TIMEOUT(
                    toasted(page, Lang::txt(QStringLiteral("kategori_secimi_yapin"))), kLimit);
            // Waits for the sections as well as for the end of the save, because the checks below
            // read fields from them.
            QTRY_VERIFY_WITH_TIMEOUT(!page->isSaving() && page->section(2), kLimit);
            if (problem == u"server refuses") {
                // The server's refusal, in the red snack bar.
                const auto refusalShown = [page] {
                    for (widget::Toast *toast : widget::ToastLayer::of(page)->toasts()) {
                        if (toast && !toast->text().isEmpty() &&
                            toast->color() == widget::Template::toastColor(QStringLiteral("alert")))
                            return true;
                    }
                    return false;
                };
                QTRY_VERIFY_WITH_TIMEOUT(refusalShown(), kLimit);
            }
        }

        // Still open, nothing stored, everything entered still shown.
        QCOMPARE(m_saved, 0);
        // A depth of 2 means that the form is still on top of the empty root page.
        QCOMPARE(m_navigator->depth(), 2);
        QCOMPARE(m_standin->store().list(kDemo, kPackageClass).size(), before);
        QCOMPARE(fieldOf(page->section(3))->text(), QStringLiteral("900"));
        // For the blank name the field must still be empty; for the others it must hold the name
        // typed before the refused save.
        QCOMPARE(fieldOf(page->section(2))->text(),
                 problem == u"blank name" ? QString() : QStringLiteral("Reddedilen Paket"));
        // Only the row that chose no category may be without one; in the others the refusal must
        // not have cleared the choice.
        QCOMPARE(page->notifier()->choices.categoryId.has_value(), problem != u"no category");
    }
};

// Provides the main function and the QApplication; the .moc include after it holds the meta-object
// code for the class declared in this .cpp file.
QTEST_MAIN(TestPaketOlusturPage)
#include "tst_paket_olustur_page.moc"
