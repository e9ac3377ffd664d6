// The work inside a plan against the stand-in: a food added to six slots, edited with two of
// its other occurrences, deleted with one; amounts that are no positive number refused with the
// dialog kept; a stored 1.5 shown as 1.5; the reload after a delete only once the server
// answered; completion after recording an end measurement showing the results tab; the start
// date moved with and without a picked day; a failed completion preparation said at once.
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/diyetisyen/notifier/plan_detay_state.h"
#include "module/diyetisyen/view/page/beslenme_plan_detay.h"
#include "module/diyetisyen/view/page/olcum_ekle.h"
#include "module/diyetisyen/view/page/plan_completion_dialogs.h"
#include "module/diyetisyen/view/page/plan_content_view.h"
#include "module/diyetisyen/view/page/plan_food_dialogs.h"
#include "module/diyetisyen/view/page/plan_printout.h"
#include "page/manager.h"
#include "support/answer_hold.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/module_registration.h"
#include "support/render.h"
#include "support/test_app.h"
#include "widget/dialog/toast.h"
#include "widget/model/text_controller.h"
#include "widget/print/document_printer.h"
#include "widget/print/print_seams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace diyetisyen;
using core::Lang;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

// Account whose records the tests read and create directly in the server's store.
const QString kDemo = StandinFixture::kDemoAccountNo;

// Counts a food's occurrences over all days and meals, from the items the page has loaded and not
// from the server's store. A changed count therefore also shows that the page has reloaded. An
// item without a food object gives an empty id and does not match a real one.
int itemsOfFood(const PlanDetayState &state, const QString &food)
{
    int count = 0;
    for (const QJsonObject &item : state.items())
        count += item.value("besin").toObject().value("objectId").toString() == food ? 1 : 0;
    return count;
}

} // namespace

// One server is shared by the whole class, while sign-in and window are made anew for every test.
// Tests that need special plan data copy an existing plan under an id of their own, and food
// counts are taken relative to a starting count.
class TestPlanFoodDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // Declared after the server so that it is destroyed before it, as is the window that follows.
    TestApp m_app;
    std::unique_ptr<testsupport::PageWindow> m_window;

    // Pushes the page without waiting for it and returns at once, so the plan is usually still
    // loading; callers wait for page && loaded(*page) first. The guard becomes null if the page is
    // deleted. The coroutine lambda takes its pointers as parameters, not captures: parameters are
    // copied into the coroutine frame, while captures would vanish with the temporary lambda at
    // the first suspension.
    QPointer<BeslenmePlanDetay> openPlan(const QString &id)
    {
        auto *page = new BeslenmePlanDetay(id);
        QPointer<BeslenmePlanDetay> guard(page);
        core::fireAndForget(
            [](QWidget *page, QWidget *context) -> QCoro::Task<> {
                QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(page, context);
                co_await std::move(opened);
            }(page, m_window->caller),
            "plan");
        return guard;
    }
    // Waits until the page's open dialog is of the requested type and visible, which also covers
    // one dialog giving way to the next. QTRY_VERIFY leaves its function with a bare return, which
    // a function returning a pointer does not allow, hence the inner void lambda. After a timeout
    // the failure is recorded and the last pointer seen, possibly null, is returned.
    template <typename Dialog> Dialog *dialogOf(BeslenmePlanDetay &page)
    {
        Dialog *dialog = nullptr;
        [&] {
            QTRY_VERIFY((dialog = qobject_cast<Dialog *>(page.openDialog())) &&
                        dialog->isVisible());
        }();
        return dialog;
    }
    // Loading that has ended without a plan does not count as loaded. After a change this can
    // still be true for the earlier load, so callers combine it with the data they expect.
    bool loaded(const BeslenmePlanDetay &page) const
    {
        return !page.state()->isLoading() && page.state()->plan().has_value();
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        // A failure here makes Qt Test skip the test functions, as none of them can work without
        // the server.
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanupTestCase() { m_standin.reset(); }
    void init()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(),
                              .as = {.userId = StandinFixture::kAdminUserId},
                              .sharedServer = m_standin.get()}));
        m_window = std::make_unique<testsupport::PageWindow>();
    }
    void cleanup()
    {
        // Taken down in the reverse order of init(): the window first, then the signed-in app it
        // was built on.
        m_window.reset();
        m_app.reset();
    }

    // The steps build on one another. Starting from n occurrences of the food, six are added at
    // 1.5 (n + 6), three of those are changed to 2, and two are deleted, which leaves n + 4.
    void addEditDelete()
    {
        QPointer<BeslenmePlanDetay> page = openPlan("planEmreAktif");
        QTRY_VERIFY(page && loaded(*page));
        // The content tab is selected first because the click below needs the list on show and a
        // non-empty add area to aim at.
        page->state()->selectTab(PlanDetayState::ContentTab);
        QVERIFY(page->contentList()->contentModel()->isEditable());
        QVERIFY(!page->contentList()->addArea(0).isEmpty());
        const QString food = QStringLiteral("besin045");
        // The plan may already contain this food, so later counts are compared with this one.
        const int before = itemsOfFood(*page->state(), food);

        // The add button of the first meal opens the picker, then the slots.
        QTest::mouseClick(page->contentList()->viewport(), Qt::LeftButton, {},
                          page->contentList()->addArea(0).center());
        BesinSecDialog *picker = dialogOf<BesinSecDialog>(*page);
        // The search text is read from the store, so the test keeps working if the food is renamed
        // there.
        const QString name =
            m_standin->store().get(kDemo, "Besin", food)->fields["name"].toString();
        picker->search(name);
        QTRY_VERIFY(!picker->shownFoods().isEmpty());
        int row = -1;
        // The search may list other foods too, so the row is found by id; it stays -1 if the food
        // is not shown.
        for (int i = 0; i < picker->shownFoods().size(); ++i)
            row = picker->shownFoods().at(i).value("objectId").toString() == food ? i : row;
        QVERIFY(row >= 0);
        picker->chooseFood(row);
        BesinEkleSlotDialog *add = dialogOf<BesinEkleSlotDialog>(*page);
        // Opened from the first meal of the chosen day: that slot is ticked.
        QCOMPARE(add->selection().countTotalSelected(), 1);
        // Drops the slot ticked in advance, so that the selection is exactly the 2 days times 3
        // meals set below.
        add->clearAll();
        const QString day1 = page->state()->planGroups().at(0).value("objectId").toString();
        const QString day2 = page->state()->planGroups().at(1).value("objectId").toString();
        const QString meal1 = page->state()->ogunler().at(0).value("objectId").toString();
        const QString meal2 = page->state()->ogunler().at(1).value("objectId").toString();
        const QString meal3 = page->state()->ogunler().at(2).value("objectId").toString();
        for (const QString &day : {day1, day2})
            for (const QString &meal : {meal1, meal2, meal3})
                add->setMeal(day, meal, true);
        QCOMPARE(add->selection().countTotalSelected(), 6);
        // With slots and a portion chosen, the amount is what remains to be refused.
        add->portionBox()->setCurrentIndex(0);
        // An amount that is no number is refused and the dialog keeps everything.
        add->amountField()->setText("abc");
        // The busy state is read straight after the call, with no event loop in between: the
        // refusal has to happen before anything is sent.
        core::fireAndForget(add->save(), "save");
        QVERIFY(!add->isBusy());
        QTRY_VERIFY(testsupport::toastTexts(m_window->window.get())
                        .contains(Lang::txt("miktar_pozitif_olmali")));
        QVERIFY(add->isVisible());
        QCOMPARE(add->selection().countTotalSelected(), 6);
        // Surrounding blanks and a decimal comma are accepted; this entry has to be stored as 1.5,
        // the amount the edit step looks for.
        add->amountField()->setText(" 1,5 ");
        core::fireAndForget(add->save(), "save");
        core::fireAndForget(add->save(), "second tap"); // ignored while the first is sent
        // Six slots give six new items; a second save that got through would add six more.
        QTRY_VERIFY(loaded(*page) && itemsOfFood(*page->state(), food) == before + 6);

        // Edited with two of its other occurrences: the stored 1.5 shows as it is.
        QJsonObject edited;
        // Keeps the last match. Comparing doubles with == is fine here because 1.5 has an exact
        // binary form.
        for (const QJsonObject &item : page->state()->items())
            if (item.value("besin").toObject().value("objectId").toString() == food &&
                item.value("amount").toDouble() == 1.5)
                edited = item;
        QVERIFY(!edited.isEmpty());
        core::fireAndForget(page->besinDuzenle(edited), "edit");
        BesinItemDialog *edit = dialogOf<BesinItemDialog>(*page);
        QCOMPARE(edit->amountField()->text(), QStringLiteral("1.5"));
        // The boxes 0 and 1 used below stand for other occurrences of the same food, so at least
        // two must be offered.
        QVERIFY(edit->others().size() >= 2);
        // Ticked in reverse on purpose: the choice must hold the edited item plus two, and its
        // second id must be that of box 1, so the ids follow the order of the clicks and not that
        // of the list.
        edit->otherBox(1)->click();
        edit->otherBox(0)->click();
        QCOMPARE(edit->choice().ids().size(), 3);
        QCOMPARE(edit->choice().ids().at(1), edit->others().at(1).value("objectId").toString());
        edit->amountField()->setText("2");
        core::fireAndForget(edit->save(), "save");
        // The dialog goes away only after a successful save, so this waits for the server's
        // answer.
        QTRY_VERIFY(!page->openDialog());
        // The page may still show its earlier load for a moment: wait for the reload's items.
        const auto twos = [&] {
            // Only items at the new amount are counted, since the edit leaves the total number of
            // occurrences as it was. The check is for at least 3, as the plan may hold others at 2
            // already.
            int count = 0;
            for (const QJsonObject &item : page->state()->items())
                count += item.value("besin").toObject().value("objectId").toString() == food &&
                                 item.value("amount").toDouble() == 2
                             ? 1
                             : 0;
            return count;
        };
        QTRY_VERIFY(loaded(*page) && twos() >= 3);

        // Deleted with one other occurrence; the reload waits for the server's answer.
        const int all = itemsOfFood(*page->state(), food);
        QJsonObject removed;
        for (const QJsonObject &item : page->state()->items())
            if (item.value("besin").toObject().value("objectId").toString() == food)
                removed = item;
        core::fireAndForget(page->besinSil(removed), "delete");
        BesinItemDialog *del = dialogOf<BesinItemDialog>(*page);
        del->otherBox(0)->click();
        // The item itself and the one ticked box: two ids, hence the drop of two checked below.
        QCOMPARE(del->choice().ids().size(), 2);
        core::fireAndForget(del->save(), "delete");
        QTest::keyClick(del, Qt::Key_Escape); // closing while the delete is sent does nothing
        QTRY_VERIFY(!page->openDialog());
        QTRY_VERIFY(loaded(*page) && itemsOfFood(*page->state(), food) == all - 2);
        // Takes the page pushed by openPlan() off the navigator again.
        m_window->navigator->pop();
    }

    // Walks one plan through its end: start date saved unchanged, then moved by a day, a
    // measurement recorded from the completion dialog, and finally the completion. Each step needs
    // the result of the one before it.
    void completionAndStartDate()
    {
        // A plan of musteri003 that started a week ago.
        QJsonObject fields = m_standin->store().get(kDemo, "BeslenmePlan", "planEmreAktif")->fields;
        // Dates are relative to today so that the plan has always started and ended already,
        // whenever the test runs. With a start on the 10th, the expiry is on the 12th.
        const QDateTime start(QDate::currentDate().addDays(-7), QTime(0, 0));
        fields["customerId"] = "musteri003";
        fields["startDate"] = start.toString("yyyy-MM-ddTHH:mm:ss.zzz");
        fields["expiryDate"] = start.addDays(2).toString("yyyy-MM-ddTHH:mm:ss.zzz");
        m_standin->store().create(kDemo, "BeslenmePlan", fields, "planDialog");
        QPointer<BeslenmePlanDetay> page = openPlan("planDialog");
        QTRY_VERIFY(page && loaded(*page));

        // The start date without a picked day goes back as it was shown; with one, the day.
        core::fireAndForget(page->changeStartDate(), "start");
        PlanBaslamaDialog *date = dialogOf<PlanBaslamaDialog>(*page);
        // The field shows the stored text with a blank in place of the T. Saving it untouched must
        // be accepted in that form.
        QCOMPARE(date->date()->text(), start.toString("yyyy-MM-dd HH:mm:ss.zzz"));
        core::fireAndForget(date->save(), "save");
        QTRY_VERIFY(!page->openDialog());
        QTRY_VERIFY(loaded(*page));
        core::fireAndForget(page->changeStartDate(), "start");
        date = dialogOf<PlanBaslamaDialog>(*page);
        // A picked day comes without a time of day, unlike the text the field started with.
        date->date()->setText(start.addDays(-1).toString("yyyy-MM-dd"));
        core::fireAndForget(date->save(), "save");
        QTRY_VERIFY(!page->openDialog());
        // The expiry moves along with the start, so the length is kept: a plan from the 10th to
        // the 12th now runs from the 9th to the 11th.
        QTRY_COMPARE(page->state()->plan()->value("expiryDate").toString(),
                     start.addDays(1).toString("yyyy-MM-ddTHH:mm:ss.zzz"));

        // No measurement yet: one is recorded from the dialog, then the plan is completed.
        page->sidebar()->findChild<QPushButton *>("planComplete")->click();
        PlanTamamlaDialog *done = dialogOf<PlanTamamlaDialog>(*page);
        // The dialog is busy while it fetches its preparation; the list of offered measurements
        // means nothing before that.
        QTRY_VERIFY(!done->isBusy());
        QVERIFY(done->offered().isEmpty());
        // With no measurement to choose, completing must leave the dialog open; this is checked at
        // once, without waiting.
        core::fireAndForget(done->complete(), "complete");
        QVERIFY(done->isVisible()); // "olcum_secin"
        QVERIFY(done->addOlcumButton()->isEnabled());
        core::fireAndForget(done->addOlcum(), "measurement");
        OlcumEkle *olcum = nullptr;
        // The measurement form is a page pushed over the plan, not a dialog of it, so it is looked
        // up through the navigator.
        QTRY_VERIFY((olcum = m_window->navigator->topPage()->findChild<OlcumEkle *>()));
        olcum->field("boy")->setText("165");
        olcum->field("kilo")->setText("61,5");
        // Lies after the plan's moved expiry (start plus one day) and still before today (start
        // plus seven).
        olcum->setDate(start.addDays(3));
        core::fireAndForget(olcum->save(), "save");
        // Once the form is saved, the waiting dialog takes up the new measurement by itself and
        // fills in its weight, with "61,5" shown as 61.5.
        QTRY_VERIFY(!done->isBusy() && done->offered().size() == 1);
        QCOMPARE(done->weightField()->text(), QStringLiteral("61.5"));
        // Two taps on the same star give a half step: the score ends at 3.5 and not at 4.
        done->tapStar(4);
        done->tapStar(4);
        QCOMPARE(*done->score(), 3.5);
        core::fireAndForget(done->complete(), "complete");
        QTRY_VERIFY(page->state()->isCompleted());
        QTRY_COMPARE(page->state()->selectedTab(), int(PlanDetayState::ResultsTab));
        // Read from the server's store, which shows that the half star was sent and kept and is
        // not just displayed.
        QCOMPARE(
            m_standin->store().get(kDemo, "BeslenmePlan", "planDialog")->fields["score"].toDouble(),
            3.5);
        m_window->navigator->pop();
    }

    // Prints a finished plan to a real PDF and reads its text back, then tries a cancelled dialog
    // and a missing font. Printer and font files are set for the whole process, so the test has to
    // put both back before it ends.
    void printout()
    {
        QTemporaryDir folder;
        // The test keeps its own handle to the printer in order to read the files it has written.
        // The temporary folder must outlive the checks, as it is removed with everything in it.
        auto pdf = std::make_shared<widget::PdfFileDocumentPrinter>(folder.path());
        widget::PrintSeams::setPrinter(pdf);
        QPointer<BeslenmePlanDetay> page = openPlan("planEmreBiten");
        QTRY_VERIFY(page && loaded(*page));
        QJsonObject item = page->state()->items().first();
        QVERIFY(page->state()->items().size() > 3);
        page->sidebar()->findChild<QPushButton *>("planPrint")->click();
        QTRY_COMPARE(pdf->files().size(), 1);
        // The file can exist before the printing has wound up, so the flag is waited for
        // separately.
        QTRY_VERIFY(!PlanPrintout::isPrinting());
        QTRY_VERIFY(
            testsupport::toastTexts(m_window->window.get()).contains(Lang::txt("plan_yazdirildi")));
        QProcess text;
        // Needs the pdftotext program on the machine; without it waitForFinished() returns false
        // and the test fails. The final "-" sends the text to standard output.
        text.start("pdftotext", {"-layout", pdf->files().first(), "-"});
        QVERIFY(text.waitForFinished(20000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(printed.contains("Beslenme Planı"), qPrintable(printed.left(400)));
        QVERIFY2(printed.contains("Plan Hedefi: "), qPrintable(printed.left(600)));
        QVERIFY(printed.contains("Toplam Gün: 3"));
        // The plan's dates are fixed in the data, so the day headings can be compared literally:
        // three days from 1 to 3 October.
        QVERIFY(printed.contains("1. Gün (01-10-2026)") && printed.contains("3. Gün (03-10-2026)"));
        QVERIFY(printed.contains("Kahvaltı") && printed.contains("Öğle"));
        QVERIFY(printed.contains("71 × Gram")); // the seeded first item: 71 g of sea bass
        QVERIFY(printed.contains("Levrek"));
        // A cancelled print dialog says nothing; a missing font says why.
        class Cancelling final : public widget::DocumentPrinter
        {
        public:
            // An empty device pointer is how a printer reports that the user backed out.
            QCoro::Task<std::unique_ptr<QPagedPaintDevice>> open(QPointer<QWidget>,
                                                                 widget::PrintJob) override
            {
                co_return std::unique_ptr<QPagedPaintDevice>();
            }
            bool succeeded(const QPagedPaintDevice &) const override { return false; }
        };
        widget::PrintSeams::setPrinter(std::make_shared<Cancelling>());
        // Silence cannot be waited for, so the number of toasts is noted and then watched for 150
        // ms.
        const int before = int(testsupport::toastTexts(m_window->window.get()).size());
        core::fireAndForget(page->printPlan(), "print");
        QVERIFY(testsupport::expectNothingFor(std::chrono::milliseconds(150), [this, before] {
            return int(testsupport::toastTexts(m_window->window.get()).size()) != before;
        }));
        // This file is never created in the folder. The PDF printer is put back as well, so that
        // the failure comes from the font and not from a cancelled dialog.
        PlanPrintout::setFontFiles({folder.filePath("yok.ttf")});
        widget::PrintSeams::setPrinter(pdf);
        core::fireAndForget(page->printPlan(), "print");
        QTRY_VERIFY(testsupport::toastTexts(m_window->window.get())
                        .join(u'|')
                        .contains("Yazdırma hatası: "));
        // Still the one file from the first print: the failed attempt must not leave a second.
        QCOMPARE(pdf->files().size(), 1);
        PlanPrintout::setFontFiles(
            {":/assets/fonts/Roboto-Regular.ttf", ":/assets/fonts/Roboto-Bold.ttf"});
        widget::PrintSeams::reset();
        m_window->navigator->pop();
        Q_UNUSED(item)
    }

    // Builds the dialogs directly on the window, without a plan page, to reach two states that are
    // awkward to get to through the page.
    void failedPreparationIsSaid()
    {
        // A completed plan's preparation works, but the plan has no dates: no measurement can be
        // added.
        QJsonObject fields = m_standin->store().get(kDemo, "BeslenmePlan", "planEmreAktif")->fields;
        fields.remove("startDate");
        fields.remove("expiryDate");
        m_standin->store().create(kDemo, "BeslenmePlan", fields, "planTarihsiz");
        PlanTamamlaDialog dialog(
            m_window->window.get(),
            m_standin->store().get(kDemo, "BeslenmePlan", "planTarihsiz")->toJson());
        // Holds as soon as the dialog is built, since it follows from the plan passed in and not
        // from a server answer.
        QVERIFY(!dialog.addOlcumButton()->isEnabled());
        // No plan has this id, so the preparation started by open() is refused. The dialog must
        // stop being busy, offer nothing and pass the reason on as a toast.
        PlanTamamlaDialog missing(m_window->window.get(), QJsonObject{{"objectId", "yok"}});
        missing.open();
        QTRY_VERIFY(!missing.isBusy());
        QVERIFY(missing.offered().isEmpty());
        QTRY_VERIFY(
            testsupport::toastTexts(m_window->window.get()).join(u'|').contains("bulunamadı"));
    }

    void renders_data()
    {
        // The rows "wide" and "arabic" share a size and differ in language. Both go into the
        // picture's name, so no row overwrites another's files.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::newRow("wide") << QSize(1366, 768) << "tr";
        QTest::newRow("narrow") << QSize(700, 900) << "tr";
        QTest::newRow("arabic") << QSize(1366, 768) << "ar";
    }
    void renders()
    {
        // Pictures are made only on request: with no target folder set the test is skipped before
        // a page is opened.
        const QString folder = testsupport::renderDir();
        if (folder.isEmpty())
            QSKIP("STRAVON_RENDER_DIR is not set");
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // The language is set before the page and its dialogs are built, so that their texts are
        // created in it, and the scope object has to live until the last picture.
        const testsupport::LanguageScope scope(language);
        m_window->window->resize(size);
        QPointer<BeslenmePlanDetay> page = openPlan("planEmreAktif");
        QTRY_VERIFY(page && loaded(*page));
        // Runs the event loop a few turns so that pending layout and paint work is done before the
        // grab. A picture is named like tr-besin-ekle-1366x768.png.
        const auto shot = [&](QWidget *dialog, const QString &name) {
            for (int turn = 0; turn < 4; ++turn)
                QCoreApplication::processEvents();
            dialog->grab().save(folder + u'/' + language + u'-' + name + u'-' +
                                QString::number(size.width()) + u'x' +
                                QString::number(size.height()) + QStringLiteral(".png"));
        };
        const QJsonObject food = m_standin->store().get(kDemo, "Besin", "besin001")->toJson();
        // The dialogs are shown with open(), which returns at once; exec() would block before the
        // picture could be taken. Each is closed before the next one is opened.
        BesinEkleSlotDialog add(m_window->window.get(), "planEmreAktif", food,
                                page->state()->planGroups(), page->state()->ogunler(),
                                page->state()->planGroups().first().value("objectId").toString(),
                                page->state()->ogunler().first().value("objectId").toString());
        add.open();
        shot(&add, "besin-ekle");
        add.close();
        BesinItemDialog edit(m_window->window.get(), page->state()->items().first(),
                             page->state()->items(), false);
        edit.open();
        shot(&edit, "besin-duzenle");
        edit.close();
        PlanTamamlaDialog done(m_window->window.get(), *page->state()->plan(), page);
        done.open();
        // The picture is taken after the preparation has arrived, with a score set so that filled
        // stars can be seen.
        QTRY_VERIFY(!done.isBusy());
        done.tapStar(4);
        shot(&done, "plan-tamamla");
        done.close();
        m_window->navigator->pop();
    }
};

QTEST_MAIN(TestPlanFoodDialogs)
#include "tst_plan_food_dialogs.moc"
