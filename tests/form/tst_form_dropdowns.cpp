// The drop-downs driven as a user would: entries, choices and the all entry of the plain ones,
// the local filter of the searchable record field, and the delayed, latest-wins search of
// SDropDownSearch on a hand-driven clock.

#include "../core/fresh_context.h"
#include "../websocket/manual_scheduler.h"
#include "core/i18n/lang.h"
#include "widget/display/shrink_label.h"
#include "widget/dropdown/drop_down_parts.h"
#include "widget/dropdown/kasa_banka_form.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/style/style.h"

#include <QCheckBox>
#include <QCoroSignal>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using core::ServerRecord;
using widget::SDropDown;
using widget::SDropDownModel;
using widget::SDropDownSearch;
using widget::SDropModel;
using widget::SParseDropDown;

namespace {

using namespace std::chrono_literals;

//! A shown window holding one control at a usable size.
class Host
{
public:
    // The layout makes the window the parent of the control, so a control created with new is
    // deleted together with the Host at the end of the test. A failed QVERIFY only leaves this
    // constructor: the test is marked as failed but its remaining lines still run.
    explicit Host(QWidget *control)
    {
        auto *layout = new QVBoxLayout(&m_window);
        layout->addWidget(control);
        // The stretch takes up the spare height, which keeps the control at its natural height at
        // the top.
        layout->addStretch(1);
        m_window.resize(600, 700);
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    }
    QWidget &window() { return m_window; }

private:
    QWidget m_window;
};

// Record i has the identifier "s" + i and the i-th name, so records(3).at(1) is s1, "Ataşehir".
// There are eight names, so count must not exceed 8. Calls give equal records each time, which
// lets tests compare a picked record with a freshly built one.
QList<ServerRecord> records(int count)
{
    static const QStringList names = {"Kadıköy",  "Ataşehir", "Beşiktaş", "Moda",
                                      "Ümraniye", "Işıklar",  "Bostancı", "Göztepe"};
    QList<ServerRecord> out;
    for (int i = 0; i < count; ++i)
        out.append(ServerRecord(QStringLiteral("Sube"), {{"objectId", QStringLiteral("s%1").arg(i)},
                                                         {"name", names.at(i)}}));
    return out;
}

// Item views take mouse events on their viewport, and visualItemRect() uses its coordinates. The
// row must exist, and the click lands only where the list is actually showing it.
void clickRow(QListWidget *list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

//! Lets a test decide when a search answers.
class Gate : public QObject
{
    Q_OBJECT
signals:
    // Emitted by the test. It resumes a coroutine that is waiting at that moment; an emission with
    // nobody waiting is lost.
    void opened();
};

//! Answers after `gate` opens (at once without one) and notes the order of the answers.
QCoro::Task<QList<SDropModel>> gatedAnswer(Gate *gate, QStringList *answered, QString text)
{
    // Without a gate nothing suspends, so the whole answer is ready before the call returns.
    if (gate)
        co_await qCoro(gate, &Gate::opened);
    // Noted after the wait, so the list shows the order of the answers and not that of the
    // questions.
    answered->append(text);
    co_return QList<SDropModel>{{text + QStringLiteral(" sonucu"), text}};
}

QCoro::Task<QList<SDropModel>> failingAnswer(QString text)
{
    // Thrown inside the coroutine, so the error reaches the caller when it awaits the task and not
    // at the call itself.
    if (text == u"x")
        throw std::runtime_error("arama başarısız");
    co_return QList<SDropModel>{{text, text}};
}

} // namespace

// Tests for four controls: SDropDown, SParseDropDown, SDropDownSearch and KasaBankaForm. Most
// tests create the control with new, hand it to a Host, work it with simulated keys and clicks,
// and then read the shown text, the offered rows or the values passed to the callback.
class TstFormDropdowns : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // emplace() builds a new context for the coming test, and cleanup() destroys it, so no
        // state of the app carries over.
        m_context.emplace();
        // The expected texts "Hepsi", "Nakit" and "Sonuç bulunamadı" come from the Turkish
        // language file.
        QVERIFY(core::Lang::load(QStringLiteral("tr")));
    }
    void cleanup() { m_context.reset(); }

    void sDropDownChoice_data();
    void sDropDownChoice();
    void sDropDownPicksAndRebuilds();

    void parseDropDownSwitchesToSearchAboveFive();
    void parseAllEntry_data();
    void parseAllEntry();
    void parsePlainPick();
    void parseSearchFiltersLocally();
    void parseSearchPicksAndCloses();
    void parseSearchClosesOnScroll();
    void parseSetSelectedInPlace_data();
    void parseSetSelectedInPlace();
    void parseRebuildFromOwnCallback_data();
    void parseRebuildFromOwnCallback();

    void searchBlanksMakeNoCall();
    void searchDelayRestartsWhileTyping();
    void searchTypingRightAfterAPickIsIgnored();
    void searchLateReplyOfEarlierQueryIsDropped();
    void searchFailureKeepsPreviousRows();

    void kasaBankaFormFollowsTheSource();

private:
    std::optional<FreshContext> m_context;
};

// ---- SDropDown ---------------------------------------------------------------------------

void TstFormDropdowns::sDropDownChoice_data()
{
    QTest::addColumn<bool>("bosEkle");
    // An invalid QVariant in a row means that the option or the choice isn't given at all, which
    // differs from an empty text.
    QTest::addColumn<QVariant>("emptyLabel");
    QTest::addColumn<QVariant>("selected");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("shown");

    const QStringList plain = {"Bir", "İki"};
    QTest::newRow("blank with label, nothing selected")
        << true << QVariant(QStringLiteral("Seçiniz")) << QVariant()
        << QStringList{"Seçiniz", "Bir", "İki"} << "Seçiniz";
    QTest::newRow("blank without label")
        << true << QVariant() << QVariant() << QStringList{"", "Bir", "İki"} << "";
    // With no blank entry to fall back on, the control shows " - ", which is a display text and
    // not one of the entries.
    QTest::newRow("no blank, nothing selected")
        << false << QVariant() << QVariant() << plain << " - ";
    QTest::newRow("identifier text")
        << false << QVariant() << QVariant(QStringLiteral("2")) << plain << "İki";
    // An identifier that matches no entry shows " - " even though a blank entry is offered; it
    // doesn't fall back to the blank.
    QTest::newRow("unknown identifier") << true << QVariant() << QVariant(QStringLiteral("9"))
                                        << QStringList{"", "Bir", "İki"} << " - ";
    // The identifier "2" exists, but the number 2 is not converted to text to find it.
    QTest::newRow("a number is no choice") << false << QVariant() << QVariant(2) << plain << " - ";
    QTest::newRow("an entry") << false << QVariant()
                              << QVariant::fromValue(SDropDownModel{"1", "Bir"}) << plain << "Bir";
}

void TstFormDropdowns::sDropDownChoice()
{
    QFETCH(bool, bosEkle);
    QFETCH(QVariant, emptyLabel);
    QFETCH(QVariant, selected);
    QFETCH(QStringList, labels);
    QFETCH(QString, shown);

    SDropDown::Options options;
    options.bosEkle = bosEkle;
    // Set only when the row gives a label; otherwise the option keeps its default.
    if (emptyLabel.isValid())
        options.emptyLabel = emptyLabel.toString();
    auto *drop = new SDropDown({{"1", "Bir"}, {"2", "İki"}}, {}, selected, options);
    Host host(drop);
    QStringList shownLabels;
    for (int i = 0; i < drop->button()->count(); ++i)
        shownLabels.append(drop->button()->itemText(i));
    QCOMPARE(shownLabels, labels);
    QCOMPARE(drop->shownText(), shown);
}

void TstFormDropdowns::sDropDownPicksAndRebuilds()
{
    QList<std::optional<SDropDownModel>> picks;
    // The first entry has an empty identifier of its own. With the added blank the rows are: 0
    // blank, 1 "Kendi boş", 2 "Bir", 3 "İki".
    const QList<SDropDownModel> items = {{"", "Kendi boş"}, {"1", "Bir"}, {"2", "İki"}};
    auto *drop =
        new SDropDown(items, [&picks](auto entry) { picks.append(entry); }, {}, {.bosEkle = true});
    Host host(drop);
    drop->button()->setFocus();
    // End goes to row 3, Home to row 0 and Down to row 1, so the three picks are "İki", the blank
    // and "Kendi boş".
    QTest::keyClick(drop->button(), Qt::Key_End);
    QTest::keyClick(drop->button(), Qt::Key_Home);
    QTest::keyClick(drop->button(), Qt::Key_Down);
    QCOMPARE(picks.size(), 3);
    QCOMPARE(picks.at(0), std::optional(SDropDownModel{"2", "İki"}));
    QCOMPARE(picks.at(1), std::nullopt); // the blank entry
    QCOMPARE(picks.at(2), std::nullopt); // an entry whose own identifier is ""

    // Repeated on purpose: a rebuild that added to the old entries instead of replacing them would
    // end with more than four.
    for (int i = 0; i < 3; ++i)
        drop->rebuild(items, QStringLiteral("1"));
    QCOMPARE(drop->button()->count(), 4);
    QCOMPARE(drop->shownText(), QStringLiteral("Bir"));
}

// ---- SParseDropDown ----------------------------------------------------------------------

void TstFormDropdowns::parseDropDownSwitchesToSearchAboveFive()
{
    // Five records are the most that the plain button takes. The empty value at the front of the
    // list belongs to the entry for all records.
    SParseDropDown five(records(5), QStringLiteral("name"), {});
    QVERIFY(five.button());
    QVERIFY(!five.searchField());
    QCOMPARE(five.offeredValues(), (QStringList{"", "s0", "s1", "s2", "s3", "s4"}));

    SParseDropDown six(records(6), QStringLiteral("name"), {});
    QVERIFY(!six.button());
    QVERIFY(six.searchField());
    // The form is chosen again on each rebuild, so going from six records to three brings the
    // button back.
    six.rebuild(records(3), std::nullopt);
    QVERIFY(six.button());
}

void TstFormDropdowns::parseAllEntry_data()
{
    QTest::addColumn<int>("count");
    // Three states: true, false and absent. An absent value acts like true, as the first row
    // expects "Hepsi" at the top.
    QTest::addColumn<QVariant>("hepsiEkle");
    QTest::addColumn<QVariant>("emptyLabel");
    QTest::addColumn<QString>("firstLabel");
    QTest::addColumn<QString>("shown");

    const QString none = QStringLiteral(" - ");
    QTest::newRow("plain, absent") << 3 << QVariant() << QVariant() << "Hepsi" << none;
    // The label is a language key and not a finished text: "nakit" is shown as "Nakit".
    QTest::newRow("plain, true, own key")
        << 3 << QVariant(true) << QVariant(QStringLiteral("nakit")) << "Nakit" << none;
    QTest::newRow("plain, false") << 3 << QVariant(false) << QVariant() << "Kadıköy" << none;
    // Without an entry for all records, the empty label asks for a choice.
    QTest::newRow("plain, false, own key")
        << 3 << QVariant(false) << QVariant(QStringLiteral("nakit")) << "Kadıköy"
        << "Nakit";
    // Seven records are above the limit for the plain button, so this row and the next test the
    // searchable field.
    QTest::newRow("search, absent") << 7 << QVariant() << QVariant() << "Hepsi" << none;
    QTest::newRow("search, false") << 7 << QVariant(false) << QVariant() << "Kadıköy" << none;
}

void TstFormDropdowns::parseAllEntry()
{
    QFETCH(int, count);
    QFETCH(QVariant, hepsiEkle);
    QFETCH(QVariant, emptyLabel);
    QFETCH(QString, firstLabel);
    QFETCH(QString, shown);

    SParseDropDown::Options options;
    if (hepsiEkle.isValid())
        options.hepsiEkle = hepsiEkle.toBool();
    if (emptyLabel.isValid())
        options.emptyLabel = emptyLabel.toString();
    auto *drop = new SParseDropDown(records(count), QStringLiteral("name"), {}, options);
    Host host(drop);
    // With nothing selected the all entry is offered, never shown as the choice.
    QCOMPARE(drop->shownText(), shown);
    if (drop->button()) {
        QCOMPARE(drop->button()->itemText(0), firstLabel);
    } else {
        // The rows of the searchable field are read from its open panel, so it is opened first.
        QTest::mouseClick(drop->searchField(), Qt::LeftButton);
        QVERIFY(drop->searchField()->isOpen());
        // value(0) gives an empty text for an empty list, so the comparison fails cleanly where
        // at(0) would stop the program.
        QCOMPARE(drop->searchField()->shownLabels().value(0), firstLabel);
        QTest::keyClicks(drop->searchField()->searchBox(), QStringLiteral("a"));
        QVERIFY(!drop->searchField()->shownLabels().contains(QStringLiteral("Hepsi")));
    }
}

void TstFormDropdowns::parsePlainPick()
{
    QList<std::optional<ServerRecord>> picks;
    SParseDropDown::Options options;
    // No record has the identifier "yok", so the control shows " - " although a choice was passed
    // in.
    options.selectedItem = ServerRecord(QStringLiteral("Sube"), {{"objectId", "yok"}});
    auto *drop = new SParseDropDown(
        records(3), QStringLiteral("name"), [&picks](auto record) { picks.append(record); },
        options);
    Host host(drop);
    QCOMPARE(drop->shownText(), QStringLiteral(" - "));
    drop->button()->setFocus();
    // Row 0 is the entry for all, which shifts the records by one: End picks row 3, the record at
    // index 2, and Home picks row 0, reported as no record.
    QTest::keyClick(drop->button(), Qt::Key_End);
    QTest::keyClick(drop->button(), Qt::Key_Home);
    QCOMPARE(picks.size(), 2);
    QCOMPARE(picks.at(0), std::optional(records(3).at(2)));
    QCOMPARE(picks.at(1), std::nullopt);

    drop->rebuild(records(3), records(3).at(1));
    QCOMPARE(drop->shownText(), QStringLiteral("Ataşehir"));
}

void TstFormDropdowns::parseSearchFiltersLocally()
{
    QList<ServerRecord> items = records(8);
    // Only this record gets the nested object. extraVal below names the path to its value, user
    // and then name, which is added to the label in brackets; records without it keep their plain
    // name.
    items[3].set(QStringLiteral("user"), QJsonObject{{"name", "Ece"}});
    SParseDropDown::Options options;
    options.extraVal = QStringList{"user", "name"};
    auto *drop = new SParseDropDown(items, QStringLiteral("name"), {}, options);
    Host host(drop);
    auto *field = drop->searchField();
    QTest::mouseClick(field, Qt::LeftButton);
    QVERIFY(field->isOpen());
    // Eight records and the entry for all make nine rows, so the record at index 3 is in row 4.
    QCOMPARE(field->shownLabels().size(), 9);
    QCOMPARE(field->shownLabels().at(4), QStringLiteral("Moda (Ece)"));

    // Plain lower-casing: "i" finds "Beşiktaş" but not "Işıklar" (dotless ı).
    field->searchBox()->setText(QStringLiteral("  iK "));
    QCOMPARE(field->shownLabels(), (QStringList{"Beşiktaş"}));
    // The query is matched against the whole label, so the added value in brackets can be found as
    // well.
    field->searchBox()->setText(QStringLiteral("ece"));
    QCOMPARE(field->shownLabels(), (QStringList{"Moda (Ece)"}));

    field->searchBox()->setText(QStringLiteral("zzz"));
    QVERIFY(field->shownLabels().isEmpty());
    // With no match the list is hidden and this line takes its place.
    QVERIFY(field->emptyLine()->isVisible());
    QCOMPARE(field->emptyLine()->text(), QStringLiteral("Sonuç bulunamadı"));
    QVERIFY(!field->list()->isVisible());

    // The query stays between openings.
    QTest::mouseClick(field, Qt::LeftButton);
    QVERIFY(!field->isOpen());
    QTest::mouseClick(field, Qt::LeftButton);
    QCOMPARE(field->searchBox()->text(), QStringLiteral("zzz"));
}

void TstFormDropdowns::parseSearchPicksAndCloses()
{
    QList<std::optional<ServerRecord>> picks;
    SParseDropDown::Options options;
    // Index 5 is "Işıklar", which the open list shows in row 6, below the entry for all.
    options.selectedItem = records(7).at(5);
    auto *drop = new SParseDropDown(
        records(7), QStringLiteral("name"), [&picks](auto record) { picks.append(record); },
        options);
    Host host(drop);
    auto *field = drop->searchField();
    QCOMPARE(field->shownText(), QStringLiteral("Işıklar"));
    QTest::mouseClick(field, Qt::LeftButton);
    QVERIFY(field->arrowPointsUp());
    // The current choice is highlighted.
    QVERIFY(field->list()->item(6)->background().color().alpha() > 0);
    // Another row has no background brush at all, so the highlight marks the choice and not the
    // whole list.
    QCOMPARE(field->list()->item(1)->background().style(), Qt::NoBrush);

    // Row 2 is the record at index 1, again because of the entry for all in row 0.
    clickRow(field->list(), 2);
    QCOMPARE(picks, (QList<std::optional<ServerRecord>>{records(7).at(1)}));
    QVERIFY(!field->isOpen());
    QVERIFY(!field->arrowPointsUp());

    QTest::mouseClick(field, Qt::LeftButton);
    clickRow(field->list(), 0);
    QCOMPARE(picks.last(), std::nullopt);
    drop->rebuild(records(7), std::nullopt);
    QCOMPARE(drop->shownText(), QStringLiteral(" - "));

    // A click outside the panel closes it without a choice.
    QTest::mouseClick(field, Qt::LeftButton);
    // The panel lies on an overlay that receives clicks beside it. The point used is 5 pixels from
    // the overlay's left and bottom edges, away from the panel.
    QWidget *overlay = field->panel()->parentWidget();
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, overlay->height() - 5));
    QTRY_VERIFY(!field->isOpen());
    // Still the two picks from above: closing from outside must not call the callback.
    QCOMPARE(picks.size(), 2);
}

// A choice passed in from the control's own callback shows in the same control: the plain button
// and the searchable field both stay (the button is not freed inside its own signal); the plain
// button keeps a picked entry for all shown as the choice of none, the searchable field shows
// none as it always does.
void TstFormDropdowns::parseSetSelectedInPlace_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("plain") << 3;
    QTest::newRow("searchable") << 7;
}

void TstFormDropdowns::parseSetSelectedInPlace()
{
    QFETCH(int, count);
    // Declared before the control is created because the callback refers to this variable. The
    // callback may run only once the assignment below is done.
    SParseDropDown *drop = nullptr;
    drop = new SParseDropDown(
        records(count), QStringLiteral("name"),
        [&drop](std::optional<ServerRecord> record) { drop->setSelected(std::move(record)); });
    Host host(drop);
    // Remembers the widget that is there at the start. Comparing the address later shows whether
    // it was kept or replaced.
    QWidget *const control = drop->button() ? static_cast<QWidget *>(drop->button())
                                            : static_cast<QWidget *>(drop->searchField());
    const auto pick = [&](int row) {
        if (widget::DropDownButton *button = drop->button()) {
            // setCurrentIndex() doesn't send activated(), which stands for a choice by the user,
            // so the next line sends it by hand.
            button->setCurrentIndex(row);
            emit button->activated(row);
        } else {
            QTest::mouseClick(drop->searchField(), Qt::LeftButton);
            clickRow(drop->searchField()->list(), row);
        }
    };
    pick(2);
    // Carries out pending deleteLater() calls now. Without it a discarded control would still be
    // alive during the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(drop->shownText(), records(count).at(1).get(QStringLiteral("name")).toString());
    QVERIFY(drop->button() == control || drop->searchField() == control);
    // Choosing the entry for all calls setSelected() with no record. The plain button goes on
    // showing "Hepsi", while the searchable field shows " - ".
    pick(0);
    QCOMPARE(drop->shownText(),
             drop->button() ? core::Lang::txt(QStringLiteral("hepsi")) : QStringLiteral(" - "));
    // A choice made elsewhere.
    drop->setSelected(records(count).at(0));
    QCOMPARE(drop->shownText(), records(count).at(0).get(QStringLiteral("name")).toString());
    // Clearing from outside differs from picking the entry for all: now the plain button shows " -
    // " too.
    drop->setSelected(std::nullopt);
    QCOMPARE(drop->shownText(), QStringLiteral(" - "));
    QVERIFY(drop->button() == control || drop->searchField() == control);
}

// A page that rebuilds the drop-down from its own change callback, with as many records (the
// same form) or with enough to switch between the plain button and the searchable field: the
// control whose signal is running stays alive until its code is done, then goes.
void TstFormDropdowns::parseRebuildFromOwnCallback_data()
{
    QTest::addColumn<int>("count");
    // The number of records after the rebuild. 3 and 7 lie on either side of kPlainLimit, so the
    // four rows cover staying in each form and switching both ways.
    QTest::addColumn<int>("next");
    QTest::newRow("plain, again") << 3 << 3;
    QTest::newRow("plain to searchable") << 3 << 7;
    QTest::newRow("searchable, again") << 7 << 7;
    QTest::newRow("searchable to plain") << 7 << 3;
}

void TstFormDropdowns::parseRebuildFromOwnCallback()
{
    QFETCH(int, count);
    QFETCH(int, next);
    SParseDropDown *drop = nullptr;
    int changes = 0;
    drop = new SParseDropDown(records(count), QStringLiteral("name"),
                              [&](std::optional<ServerRecord> record) {
                                  // Counts the calls, because a rebuild that reported its new
                                  // choice would call back into itself.
                                  ++changes;
                                  drop->rebuild(records(next), std::move(record));
                              });
    Host host(drop);
    // A QPointer becomes null when its widget is destroyed, so the deletion can be checked without
    // touching freed memory.
    const QPointer<QWidget> control = drop->button() ? static_cast<QWidget *>(drop->button())
                                                     : static_cast<QWidget *>(drop->searchField());
    if (widget::DropDownButton *button = drop->button()) {
        // The keyboard choice runs inside the button's own key handling.
        button->setFocus();
        // Starts from row 1 so that Down reaches row 2, the same record that the click picks in
        // the other branch.
        button->setCurrentIndex(1);
        QTest::keyClick(button, Qt::Key_Down);
    } else {
        QTest::mouseClick(drop->searchField(), Qt::LeftButton);
        clickRow(drop->searchField()->list(), 2);
    }
    QCOMPARE(changes, 1);
    // The old control may only be scheduled for deletion while its own signal is running. This
    // carries the deletion out before the checks below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const bool searchable = next > SParseDropDown::kPlainLimit;
    QCOMPARE(drop->searchField() != nullptr, searchable);
    QCOMPARE(drop->button() != nullptr, !searchable);
    // The searchable field redraws itself in place; every other rebuild made a new control.
    QCOMPARE(control.isNull(), !(searchable && count > SParseDropDown::kPlainLimit));
    const QString picked = records(next).at(1).get(QStringLiteral("name")).toString();
    QCOMPARE(drop->shownText(), picked);
}

void TstFormDropdowns::parseSearchClosesOnScroll()
{
    auto *area = new QScrollArea;
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *drop = new SParseDropDown(records(7), QStringLiteral("name"), {});
    layout->addWidget(drop);
    // Makes the page much taller than the window, because without a scroll range setValue(40)
    // would change nothing.
    layout->addSpacing(2000);
    area->setWidget(page);
    area->setWidgetResizable(true);
    Host host(area);
    QTest::mouseClick(drop->searchField(), Qt::LeftButton);
    QVERIFY(drop->searchField()->isOpen());
    area->verticalScrollBar()->setValue(40);
    // Checked without waiting, so the panel has to close while the scroll bar is still reporting
    // its move.
    QVERIFY(!drop->searchField()->isOpen());
}

// ---- SDropDownSearch ---------------------------------------------------------------------

namespace {

// Collects what a search control asks for and what is picked. The lambdas in make() hold a pointer
// to the probe, so the probe must outlive the control; the tests declare it before the Host, which
// is then destroyed first.
struct SearchProbe
{
    QStringList calls;
    QList<SDropModel> picks;
    // Static with its arguments by value: the coroutine frame then has its own copy of the text
    // and doesn't depend on the lambda that called it.
    static QCoro::Task<QList<SDropModel>> answer(QStringList *calls, QString text)
    {
        calls->append(text);
        co_return QList<SDropModel>{{text + QStringLiteral(" Yılmaz"), text}};
    }

    SDropDownSearch *make(ManualScheduler &scheduler)
    {
        auto *search = new SDropDownSearch(
            QList<SDropModel>{{"Ayşe", "u1"}, {"Mehmet", "u2"}}, std::nullopt,
            [this](QString text) { return answer(&calls, std::move(text)); },
            [this](SDropModel row) { picks.append(row); });
        // With this clock the waits of the control pass only when a test calls advance(). The
        // scheduler must outlive the control, so tests create it first.
        search->setScheduler(&scheduler);
        return search;
    }
};

} // namespace

void TstFormDropdowns::searchBlanksMakeNoCall()
{
    ManualScheduler scheduler;
    SearchProbe probe;
    SDropDownSearch *search = probe.make(scheduler);
    Host host(search);
    QTest::mouseClick(search, Qt::LeftButton);
    QVERIFY(search->isOpen());
    QCOMPARE(search->list()->count(), 2); // the initial rows

    QTest::keyClicks(search->searchBox(), QStringLiteral("   "));
    // Twice the 500 ms wait between keystrokes, so a search still pending would have started by
    // now.
    scheduler.advance(1s);
    QTRY_VERIFY(!search->notifier().isLoading());
    QVERIFY(probe.calls.isEmpty());
    // A blank query clears the list, including the two initial rows, instead of bringing them
    // back.
    QCOMPARE(search->list()->count(), 0);
    QCOMPARE(search->panel()->height(), 40);
}

void TstFormDropdowns::searchDelayRestartsWhileTyping()
{
    ManualScheduler scheduler;
    SearchProbe probe;
    SDropDownSearch *search = probe.make(scheduler);
    Host host(search);
    QTest::mouseClick(search, Qt::LeftButton);
    // Opening the panel may start timers of its own; only those after this position come from
    // typing.
    const qsizetype before = scheduler.startedSingleShots().size();

    QTest::keyClicks(search->searchBox(), QStringLiteral("al"));
    // The first character would be searched at once; the second, before that started,
    // restarts a 500 ms wait.
    QCOMPARE(scheduler.startedSingleShots().mid(before),
             (QList<std::chrono::milliseconds>{0ms, 500ms}));
    QVERIFY(search->notifier().isLoading());
    // One millisecond short of the wait, so nothing may be asked yet. The next step completes the
    // 500 ms.
    scheduler.advance(499ms);
    QVERIFY(probe.calls.isEmpty());
    scheduler.advance(1ms);
    // Just one call: the search for "a" was cancelled by the second character before its 0 ms
    // timer could run.
    QTRY_COMPARE(probe.calls, QStringList{"al"});
    QTRY_VERIFY(!search->notifier().isLoading());
    QCOMPARE(search->list()->count(), 1);
    QCOMPARE(search->list()->item(0)->text(), QStringLiteral("al Yılmaz"));
    QCOMPARE(search->panel()->height(), 70);
}

void TstFormDropdowns::searchTypingRightAfterAPickIsIgnored()
{
    ManualScheduler scheduler;
    SearchProbe probe;
    SDropDownSearch *search = probe.make(scheduler);
    Host host(search);
    QTest::mouseClick(search, Qt::LeftButton);
    // This control has no entry for all, so row 1 is the second initial row, "Mehmet".
    clickRow(search->list(), 1);
    QCOMPARE(probe.picks, (QList<SDropModel>{{"Mehmet", "u2"}}));
    QVERIFY(!search->isOpen());
    QCOMPARE(search->shownText(), QStringLiteral("Mehmet"));

    // The pick closed the panel, so the text goes straight to the notifier instead of through the
    // search box.
    search->notifier().setSearchText(QStringLiteral("a"));
    // One millisecond before the hold of 100 ms ends. The "a" is ignored and not just postponed:
    // the calls below contain only "ab".
    scheduler.advance(99ms);
    QVERIFY(probe.calls.isEmpty());
    QVERIFY(!search->notifier().isLoading());

    scheduler.advance(1ms); // the hold is over
    search->notifier().setSearchText(QStringLiteral("ab"));
    // No other search is waiting, so this one starts with a 0 ms timer and needs no real advance
    // of the clock.
    scheduler.advance(0ms);
    QTRY_COMPARE(probe.calls, QStringList{"ab"});
}

void TstFormDropdowns::searchLateReplyOfEarlierQueryIsDropped()
{
    ManualScheduler scheduler;
    // The gate and the list are declared before the Host, so they still exist while the control
    // and its searches are being destroyed.
    Gate slowGate;
    QStringList answered;
    auto *search = new SDropDownSearch(
        QList<SDropModel>{}, std::nullopt,
        [&slowGate, &answered](QString text) {
            // Only the query "a" has to wait for the gate; others are answered at once and can
            // overtake it.
            return gatedAnswer(text == u"a" ? &slowGate : nullptr, &answered, text);
        },
        [](SDropModel) {});
    search->setScheduler(&scheduler);
    Host host(search);
    QTest::mouseClick(search, Qt::LeftButton);

    search->notifier().setSearchText(QStringLiteral("a"));
    scheduler.advance(0ms); // "a" starts and waits
    search->notifier().setSearchText(QStringLiteral("ab"));
    // "a" has already started and no timer is pending, so "ab" isn't held back by the 500 ms wait
    // and starts right away.
    scheduler.advance(0ms);
    QTRY_COMPARE(answered, QStringList{"ab"});
    QCOMPARE(search->notifier().results(), (QList<SDropModel>{{"ab sonucu", "ab"}}));

    emit slowGate.opened();
    // Waits until the late answer has really been given. Without this the two checks below could
    // pass before it arrives.
    QTRY_COMPARE(answered, (QStringList{"ab", "a"}));
    QCOMPARE(search->notifier().results(), (QList<SDropModel>{{"ab sonucu", "ab"}}));
    QCOMPARE(search->list()->item(0)->text(), QStringLiteral("ab sonucu"));
}

void TstFormDropdowns::searchFailureKeepsPreviousRows()
{
    ManualScheduler scheduler;
    auto *search = new SDropDownSearch(
        QList<SDropModel>{}, std::nullopt,
        [](QString text) { return failingAnswer(std::move(text)); }, [](SDropModel) {});
    search->setScheduler(&scheduler);
    Host host(search);
    QTest::mouseClick(search, Qt::LeftButton);
    // A successful search first, so that there is a row which the failure could wrongly remove.
    search->notifier().setSearchText(QStringLiteral("ok"));
    scheduler.advance(0ms);
    QTRY_COMPARE(search->notifier().results().size(), 1);
    search->notifier().setSearchText(QStringLiteral("x"));
    scheduler.advance(0ms);
    // A failed search must end the loading state as well, or the control would seem busy for good.
    QTRY_VERIFY(!search->notifier().isLoading());
    QCOMPARE(search->notifier().results(), (QList<SDropModel>{{"ok", "ok"}}));
}

// ---- Payment-source form ----------------------------------------------------------------

void TstFormDropdowns::kasaBankaFormFollowsTheSource()
{
    core::KasaBankaModel model;
    int changes = 0;
    const QList<ServerRecord> banks = {
        ServerRecord(QStringLiteral("Banka"), {{"objectId", "b1"}, {"name", "Ziraat"}}),
        ServerRecord(QStringLiteral("Banka"),
                     {{"objectId", "b2"}, {"name", "Vakıf"}, {"pos", false}})};
    const QList<ServerRecord> accounts = {
        ServerRecord(QStringLiteral("Hesap"),
                     {{"objectId", "h1"}, {"accountName", "Ziraat TL"}, {"bankId", "b1"}})};
    // The model is filled before the form is built from it. Neither step calls the callback, since
    // the count is 1 after the first click below.
    model.init(banks, accounts, records(2), [&changes] { ++changes; });
    auto *form = new widget::KasaBankaForm(model);
    Host host(form);
    // The "tip" caption shrinks to fit, but never grows past the medium title its siblings
    // share, however much room its column has.
    auto *caption = form->findChild<widget::ShrinkLabel *>();
    QVERIFY(caption);
    QCOMPARE(caption->text(), QStringLiteral("Tip*"));
    // The fitted size is known only after the label has been laid out, so this waits for a value
    // above zero.
    QTRY_VERIFY(caption->fittedFontSize() > 0);
    QCOMPARE(caption->fittedFontSize(), widget::style::titleMedium().size);
    QVERIFY(form->kasaDropDown());
    // The first of the two records is already chosen when the form opens, and "nakit" is the
    // source that is ticked.
    QCOMPARE(form->kasaDropDown()->shownText(), QStringLiteral("Kadıköy"));
    QVERIFY(form->sourceCheckbox(QStringLiteral("nakit"))->value());
    // Built without the all entry.
    QCOMPARE(form->kasaDropDown()->offeredValues(), (QStringList{"s0", "s1"}));

    QTest::mouseClick(form->sourceCheckbox(QStringLiteral("kk"))->box(), Qt::LeftButton);
    QCOMPARE(model.source(), QStringLiteral("kk"));
    QCOMPARE(changes, 1);
    // Changing the source replaces the drop-downs, which may take a turn of the event loop.
    QTRY_VERIFY(form->bankaDropDown() && form->hesapDropDown());
    QVERIFY(!form->kasaDropDown());
    QCOMPARE(form->bankaDropDown()->offeredValues(), QStringList{"b1"});
    // A source alone isn't enough: with no bank or account chosen yet, the check of the form
    // fails.
    QVERIFY(!widget::KasaBankaForm::kontrol(form, model));

    form->bankaDropDown()->button()->setFocus();
    // Nothing is chosen and there is no entry for all, so Home moves to the only row, the bank b1.
    QTest::keyClick(form->bankaDropDown()->button(), Qt::Key_Home);
    QCOMPARE(changes, 2);
    // Choosing the bank also selects its only account, h1, without a further click. Both changes
    // together are reported once, so the count goes from 1 to 2.
    QCOMPARE(model.selectedHesap()->objectId(), QStringLiteral("h1"));
    QTRY_COMPARE(form->hesapDropDown()->shownText(), QStringLiteral("Ziraat TL"));
    QVERIFY(widget::KasaBankaForm::kontrol(form, model));
}

// Widgets need a QApplication, which this main function creates. The moc file is included below
// because Gate and the test class are declared with Q_OBJECT in a source file.
QTEST_MAIN(TstFormDropdowns)
#include "tst_form_dropdowns.moc"
