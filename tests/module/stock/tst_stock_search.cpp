// The product search field against the stand-in, driven by real key presses with its timers on a
// hand-moved clock: one search per pause in typing, the list and its keyboard, the pick, the badge
// and the save button, the reports for an empty text, no match and a failed search, and the
// reply of an earlier search arriving late. With STRAVON_RENDER_DIR set the open list is rendered.
#include "core/i18n/lang.h"
#include "module/stock/api/stock_provider.h"
#include "module/stock/public/stock_search.h"
#include "module/stock/public/urun_secim_dialog.h"
#include "standin/standin_server.h"
#include "standin/test_control.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/test_app.h"
#include "websocket/manual_scheduler.h"
#include "widget/button/s_button.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;
using stock::StockSearchResultModel;
using stock::StockSearchWidget;
using testsupport::Staff;
using testsupport::TestApp;

namespace {

QString txt(const char *key)
{
    return core::Lang::txt(QLatin1String(key));
}

} // namespace

namespace {

QJsonObject row(const QString &name, int i = 0)
{
    return {{QStringLiteral("objectId"), QStringLiteral("urun%1").arg(i)},
            {QStringLiteral("productName"), name},
            {QStringLiteral("productPrice"), 10 + i}};
}

QJsonObject rowsBody(const QStringList &names)
{
    QJsonArray results;
    for (int i = 0; i < names.size(); ++i)
        results.append(row(names.at(i), i));
    return {{QStringLiteral("success"), true}, {QStringLiteral("results"), results}};
}

QStringList numbered(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("Cola %1").arg(i));
    return names;
}

// The real search, with the texts it was asked for written down.
QCoro::Task<QList<QJsonObject>> recordedSearch(QStringList *asked, QString text)
{
    asked->append(text);
    stock::StockProvider provider;
    QCoro::Task<QList<QJsonObject>> call = provider.stokSearch(text);
    co_return co_await std::move(call);
}

QCoro::Task<std::optional<QJsonObject>> closedWith(std::optional<QJsonObject> record)
{
    co_return record;
}

} // namespace

class TestStockSearch : public QObject
{
    Q_OBJECT

    static constexpr int kLimit = 5000;

    TestApp m_app;
    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_next = nullptr;
    ManualScheduler m_clock;
    StockSearchWidget *m_field = nullptr;
    QStringList m_asked;
    QList<StockSearchResultModel> m_noMatch;
    QList<StockSearchResultModel> m_selected;

    int searches()
    {
        return m_app->standin().requestCount(QStringLiteral("stock/urun-ara"), "GET");
    }

    // The next search answers with these rows (after `delayMs`).
    void answerNext(const QStringList &names, int delayMs = 0)
    {
        QString problem;
        QJsonObject answer{{QStringLiteral("path"), QStringLiteral("/api/100200/stock/urun-ara")},
                           {QStringLiteral("status"), 200},
                           {QStringLiteral("body"), rowsBody(names)},
                           {QStringLiteral("times"), 1}};
        if (delayMs > 0)
            answer.insert(QStringLiteral("delayMs"), delayMs);
        const auto fault = standin::Injection::fromJson(answer, &problem);
        QVERIFY2(fault, qPrintable(problem));
        m_app->standin().server().inject(*fault);
    }

    void failNext()
    {
        QString problem;
        const auto fault = standin::Injection::fromJson(
            {{QStringLiteral("path"), QStringLiteral("/api/100200/stock/urun-ara")},
             {QStringLiteral("status"), 500},
             {QStringLiteral("times"), 1}},
            &problem);
        QVERIFY2(fault, qPrintable(problem));
        m_app->standin().server().inject(*fault);
    }

    // Builds the field in a form with another input after it.
    void makeField(std::optional<StockSearchResultModel> initial = std::nullopt)
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(600, 400);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->addWidget(new QLabel(QStringLiteral("Ürün"), m_window.get()));
        m_field = new StockSearchWidget(
            std::move(initial),
            [this](const StockSearchResultModel &result) { m_noMatch.append(result); },
            [this](const StockSearchResultModel &result) { m_selected.append(result); });
        m_field->setScheduler(&m_clock);
        m_field->setSearchCall([this](QString text) { return recordedSearch(&m_asked, text); });
        layout->addWidget(m_field);
        m_next = new QLineEdit(m_window.get());
        m_next->setObjectName(QStringLiteral("nextInput"));
        layout->addWidget(m_next);
        layout->addStretch(1);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_field->lineEdit()->setFocus();
        QTRY_VERIFY(m_field->lineEdit()->hasFocus());
    }

    QLineEdit *input() const { return m_field->lineEdit(); }

    // The pause passes and the search it started is answered.
    void settle()
    {
        m_clock.advance(StockSearchWidget::kDebounce);
        QTRY_VERIFY_WITH_TIMEOUT(!m_field->isLoading(), kLimit);
    }

    // Typing `text` and the pause: the list shows the injected rows.
    void typeAndList(const QString &text, const QStringList &names)
    {
        answerNext(names);
        QTest::keyClicks(input(), text);
        settle();
        QVERIFY(m_field->isListShown());
        QCOMPARE(m_field->list()->count(), names.size());
    }

    QStringList listedNames() const
    {
        QStringList names;
        for (const QJsonObject &result : m_field->results())
            names.append(result.value(QStringLiteral("productName")).toString());
        return names;
    }

private slots:
    void init()
    {
        QVERIFY(m_app.signIn({.staff = Staff(),
                              .as = {.userId = testsupport::StandinFixture::kStaffUserId},
                              .startServer = true}));
        m_asked.clear();
        m_noMatch.clear();
        m_selected.clear();
    }
    void cleanup()
    {
        m_window.reset();
        m_field = nullptr;
        m_app.reset();
    }

    // One request per pause, 500 ms after the last key, for the trimmed text; a cursor move
    // searches the same text again.
    void searchesOncePerPause_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("cola") << QStringLiteral("cola");
        QTest::newRow("blanks around") << QStringLiteral("  cola  ");
    }
    void searchesOncePerPause()
    {
        QFETCH(QString, typed);
        makeField();
        QTest::keyClicks(input(), typed);
        m_clock.advance(StockSearchWidget::kDebounce - 1ms);
        QVERIFY(testsupport::expectNothingFor(100ms, [this] { return searches() > 0; }));
        m_clock.advance(1ms);
        QTRY_COMPARE_WITH_TIMEOUT(searches(), 1, kLimit);
        QCOMPARE(m_asked, QStringList{QStringLiteral("cola")});
        QTRY_VERIFY_WITH_TIMEOUT(!m_field->isLoading(), kLimit);

        // Moving the cursor is a change too: the same text is searched after the pause.
        QTest::keyClick(input(), Qt::Key_Left);
        QTest::keyClick(input(), Qt::Key_Home);
        m_clock.advance(StockSearchWidget::kDebounce);
        QTRY_COMPARE_WITH_TIMEOUT(searches(), 2, kLimit);
        QCOMPARE(m_asked, (QStringList{QStringLiteral("cola"), QStringLiteral("cola")}));
    }

    // The arrows wrap over the rows and move the highlight only; the list stays shown, under
    // the input, and the input keeps the focus.
    void arrowsWrap_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("highlight");
        QTest::newRow("five rows, down") << 5 << QList<int>{Qt::Key_Down} << 0;
        QTest::newRow("five rows, up from none") << 5 << QList<int>{Qt::Key_Up} << 3;
        QTest::newRow("five rows, down past the last") << 5 << QList<int>(6, Qt::Key_Down) << 0;
        QTest::newRow("five rows, down down up")
            << 5 << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << 0;
        QTest::newRow("one row, up") << 1 << QList<int>{Qt::Key_Up} << 0;
    }
    void arrowsWrap()
    {
        QFETCH(int, rows);
        QFETCH(QList<int>, keys);
        QFETCH(int, highlight);
        makeField();
        const QRect nextBefore = m_next->geometry();
        typeAndList(QStringLiteral("cola"), numbered(rows));
        for (const int key : keys)
            QTest::keyClick(input(), Qt::Key(key));
        QCOMPARE(m_field->highlightIndex(), highlight);
        QCOMPARE(m_field->listModel()->highlight(), highlight);
        QVERIFY(m_field->listModel()
                    ->data(m_field->listModel()->index(highlight),
                           stock::StockSearchListModel::HighlightRole)
                    .toBool());
        QVERIFY(m_field->isListShown());
        QVERIFY(input()->hasFocus());
        QCOMPARE(input()->text(), QStringLiteral("cola"));
        QVERIFY(m_selected.isEmpty());
        // Exactly 200 px high whatever the rows, as wide as the input and 5 px under it.
        const QRect list = m_field->list()->geometry();
        const QPoint inputOnWindow = input()->mapTo(m_window.get(), QPoint(0, 0));
        QCOMPARE(list.height(), StockSearchWidget::kListHeight);
        QCOMPARE(list.width(), input()->width());
        QCOMPARE(list.topLeft(), inputOnWindow + QPoint(0, input()->height() + 5));
        // The list floats: the host's layout does not move.
        QCOMPARE(m_next->geometry(), nextBefore);
    }

    // A highlight left from a longer list marks no row of a shorter reply: Enter is ignored
    // until an arrow brings it back ((8 + 1) mod 3 = 0).
    void highlightBeyondNewRows()
    {
        makeField();
        // The list keeps the item-model contract through a reply, a shorter one and the moves.
        QAbstractItemModelTester tester(m_field->listModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        typeAndList(QStringLiteral("cola"), numbered(10));
        for (int i = 0; i < 9; ++i)
            QTest::keyClick(input(), Qt::Key_Down);
        QCOMPARE(m_field->highlightIndex(), 8);
        answerNext(numbered(3));
        QTest::keyClick(input(), Qt::Key_Backspace);
        settle();
        QCOMPARE(m_field->list()->count(), 3);
        QCOMPARE(m_field->highlightIndex(), 8);
        QTest::keyClick(input(), Qt::Key_Return);
        QVERIFY(m_selected.isEmpty());
        QTest::keyClick(input(), Qt::Key_Down);
        QCOMPARE(m_field->highlightIndex(), 0);
        QTest::keyClick(input(), Qt::Key_Return);
        QCOMPARE(m_selected.size(), 1);
        QCOMPARE(m_selected.first().text, QStringLiteral("Cola 0"));
    }

    // Enter and Tab pick the highlighted row: its name goes into the input (cursor at the end),
    // the list closes, the host gets the row, and writing the name starts no search.
    void pickWithKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
    }
    void pickWithKey()
    {
        QFETCH(int, key);
        makeField();
        typeAndList(QStringLiteral("cola"), numbered(5));
        QTest::keyClick(input(), Qt::Key_Up);
        QTest::keyClick(input(), Qt::Key(key));
        QCOMPARE(m_selected.size(), 1);
        QCOMPARE(m_selected.first().text, QStringLiteral("Cola 3"));
        QCOMPARE(m_selected.first().product->value(QStringLiteral("objectId")).toString(),
                 QStringLiteral("urun3"));
        QCOMPARE(input()->text(), QStringLiteral("Cola 3"));
        QCOMPARE(input()->cursorPosition(), 6);
        QVERIFY(!m_field->isListShown());
        QCOMPARE(m_field->highlightIndex(), -1);
        // The key was the pick's: the focus stays.
        QVERIFY(input()->hasFocus());
        QCOMPARE(m_field->badgeKey(), QStringLiteral("kayitli"));
        QVERIFY(!m_field->saveButton()->isVisible());
        m_clock.advance(1000ms);
        QVERIFY(testsupport::expectNothingFor(300ms, [this] { return searches() > 1; }));
        QCOMPARE(m_noMatch.size(), 0);

        // Once the hold is over, changes search again.
        QTest::keyClick(input(), Qt::Key_Backspace);
        m_clock.advance(StockSearchWidget::kDebounce);
        QTRY_COMPARE_WITH_TIMEOUT(searches(), 2, kLimit);
        QCOMPARE(m_asked.last(), QStringLiteral("Cola"));
    }

    // Without a highlighted row Enter does nothing and Tab moves the focus on; a click picks a
    // row without taking the focus from the input.
    void keysWithoutHighlightAndClick()
    {
        makeField();
        typeAndList(QStringLiteral("cola"), numbered(4));
        QTest::keyClick(input(), Qt::Key_Return);
        QVERIFY(m_selected.isEmpty());
        QVERIFY(m_field->isListShown());
        // Escape and the other keys are the input's.
        QTest::keyClick(input(), Qt::Key_Escape);
        QVERIFY(m_field->isListShown());

        const QRect second = m_field->list()->visualRect(m_field->listModel()->index(1));
        QCOMPARE(second.height(), StockSearchWidget::kRowHeight);
        QTest::mouseClick(m_field->list()->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(m_selected.size(), 1);
        QCOMPARE(m_selected.first().text, QStringLiteral("Cola 1"));
        QVERIFY(input()->hasFocus());

        // The rows stay: the focus coming back shows them again; Tab leaves, and the list goes
        // 200 ms after the focus went.
        QTest::keyClick(input(), Qt::Key_Tab);
        QTRY_VERIFY(m_next->hasFocus());
        QVERIFY(m_selected.size() == 1);
        input()->setFocus();
        QTRY_VERIFY(m_field->isListShown());
        m_next->setFocus();
        QTRY_VERIFY(m_next->hasFocus());
        m_clock.advance(StockSearchWidget::kHideAfterFocusLoss - 1ms);
        QVERIFY(m_field->isListShown());
        m_clock.advance(1ms);
        QVERIFY(!m_field->isListShown());
    }

    // Emptying the input, a search without rows and a failed search report the typed text
    // alone and close the list; a failure is shown, and the previous rows stay for the badge.
    void reportsWithoutMatch()
    {
        makeField();
        typeAndList(QStringLiteral("Cola"), numbered(2));
        input()->selectAll();
        QTest::keyClick(input(), Qt::Key_Backspace);
        m_clock.advance(StockSearchWidget::kDebounce);
        QCOMPARE(m_noMatch.size(), 1);
        QCOMPARE(m_noMatch.last().text, QString());
        QVERIFY(!m_noMatch.last().product);
        QVERIFY(!m_field->isListShown());
        QVERIFY(m_field->results().isEmpty());
        QCOMPARE(m_field->badgeKey(), QString());
        QVERIFY(!m_field->saveButton()->isVisible());
        QCOMPARE(searches(), 1);

        answerNext({});
        QTest::keyClicks(input(), QStringLiteral(" zzz "));
        settle();
        QCOMPARE(m_noMatch.size(), 2);
        QCOMPARE(m_noMatch.last().text, QStringLiteral("zzz"));
        QVERIFY(!m_field->isListShown());
        QCOMPARE(m_field->badgeKey(), QStringLiteral("yeni"));
        QVERIFY(m_field->saveButton()->isVisible());

        typeAndList(QStringLiteral("a"), numbered(2));
        failNext();
        QTest::keyClick(input(), Qt::Key_Backspace);
        settle();
        QCOMPARE(m_noMatch.size(), 3);
        QCOMPARE(m_noMatch.last().text, QStringLiteral("zzz"));
        QVERIFY(!m_field->isListShown());
        auto *error = m_field->findChild<QLabel *>(QStringLiteral("stockSearchError"));
        QVERIFY(error->isVisible());
        QVERIFY2(error->text().startsWith(QStringLiteral("Error: ")) && error->text().size() > 7,
                 qPrintable(error->text()));
        QCOMPARE(listedNames(), numbered(2));
        // The arrows still work on the kept rows; the next search clears the error.
        QTest::keyClick(input(), Qt::Key_Down);
        QVERIFY(m_field->isListShown());
        answerNext(numbered(1));
        QTest::keyClicks(input(), QStringLiteral("z"));
        m_clock.advance(StockSearchWidget::kDebounce);
        QVERIFY(!error->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!m_field->isLoading(), kLimit);
        QVERIFY(m_selected.isEmpty());
    }

    // The badge compares trimmed names exactly, case included; the save button shows with
    // "yeni" only.
    void badge_data()
    {
        QTest::addColumn<QString>("rowName");
        QTest::addColumn<QString>("badge");
        QTest::newRow("name with a trailing blank") << QStringLiteral("cola ") << "kayitli";
        QTest::newRow("other case") << QStringLiteral("Cola") << "yeni";
        QTest::newRow("longer name") << QStringLiteral("cola light") << "yeni";
    }
    void badge()
    {
        QFETCH(QString, rowName);
        QFETCH(QString, badge);
        makeField();
        typeAndList(QStringLiteral(" cola"), {rowName});
        QCOMPARE(m_field->badgeKey(), badge);
        auto *label = m_field->findChild<QLabel *>(QStringLiteral("stockSearchBadge"));
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), core::Lang::txt(badge));
        QCOMPARE(m_field->saveButton()->isVisible(), badge == QStringLiteral("yeni"));
        // While a search runs the badge is a progress mark and the button hides.
        answerNext({rowName}, 400);
        QTest::keyClick(input(), Qt::Key_Home);
        m_clock.advance(StockSearchWidget::kDebounce);
        QVERIFY(m_field->isLoading());
        QCOMPARE(m_field->badgeKey(), QString());
        QVERIFY(m_field->findChild<QWidget *>(QStringLiteral("stockSearchBusy"))->isVisible());
        QVERIFY(!m_field->saveButton()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!m_field->isLoading(), kLimit);
        QCOMPARE(m_field->badgeKey(), badge);
    }

    // A field opened with the host's product shows no list for a reply holding only that
    // product, and none when it gets the focus.
    void initialProductShowsNoList()
    {
        const QJsonObject product = row(QStringLiteral("Protein Bar"), 7);
        makeField(StockSearchResultModel{
            .text = QStringLiteral("Protein Bar"), .product = product, .reopen = std::nullopt});
        QCOMPARE(input()->text(), QStringLiteral("Protein Bar"));
        QCOMPARE(m_field->results(), QList<QJsonObject>{product});
        QVERIFY(!m_field->isListShown());
        QCOMPARE(m_field->badgeKey(), QStringLiteral("kayitli"));
        answerNext({QStringLiteral("Protein Bar")});
        QTest::keyClick(input(), Qt::Key_Left);
        settle();
        QCOMPARE(m_field->results().size(), 1);
        QVERIFY(!m_field->isListShown());
        // Two rows are listed.
        answerNext({QStringLiteral("Protein Bar"), QStringLiteral("Protein Shake")});
        QTest::keyClick(input(), Qt::Key_Left);
        settle();
        QVERIFY(m_field->isListShown());
    }

    // The reply of an earlier search never replaces a later one: the same text searched twice
    // (a cursor move), and a text typed on while the first search runs.
    void lateReplyIsDropped_data()
    {
        QTest::addColumn<bool>("typeOn");
        QTest::newRow("same text") << false;
        QTest::newRow("text typed on") << true;
    }
    void lateReplyIsDropped()
    {
        QFETCH(bool, typeOn);
        makeField();
        answerNext({QStringLiteral("Eski 1"), QStringLiteral("Eski 2")}, 1200);
        answerNext({QStringLiteral("Yeni 1")});
        QTest::keyClicks(input(), QStringLiteral("su"));
        m_clock.advance(StockSearchWidget::kDebounce);
        QCOMPARE(m_asked.size(), 1);
        if (typeOn)
            QTest::keyClicks(input(), QStringLiteral("t"));
        else
            QTest::keyClick(input(), Qt::Key_Left);
        m_clock.advance(StockSearchWidget::kDebounce);
        QCOMPARE(m_asked.size(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(listedNames(), QStringList{QStringLiteral("Yeni 1")}, kLimit);
        // The earlier search may still be on its way on a busy machine; once it is answered the
        // field is idle and the later list stays.
        QTRY_COMPARE_WITH_TIMEOUT(searches(), 2, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!m_field->isLoading(), kLimit);
        QVERIFY(testsupport::expectNothingFor(
            300ms, [this] { return listedNames() != QStringList{QStringLiteral("Yeni 1")}; }));
        QCOMPARE(m_field->list()->count(), 1);
        QCOMPARE(m_noMatch.size(), 0);
    }

    // A reply arriving after a pick opens nothing: the pick ended that search.
    void replyAfterPickIsDropped()
    {
        makeField();
        typeAndList(QStringLiteral("cola"), numbered(3));
        answerNext(numbered(5), 600);
        QTest::keyClick(input(), Qt::Key_Left);
        m_clock.advance(StockSearchWidget::kDebounce);
        QVERIFY(m_field->isLoading());
        m_field->selectRow(1);
        QVERIFY(!m_field->isLoading());
        QTRY_COMPARE_WITH_TIMEOUT(searches(), 2, kLimit);
        QVERIFY(testsupport::expectNothingFor(
            300ms, [this] { return m_field->isListShown() || m_field->results().size() != 3; }));
        QCOMPARE(input()->text(), QStringLiteral("Cola 1"));
    }

    // The save button opens the new-product page with the trimmed text; a product it closes
    // with is picked, closing without one changes nothing.
    void saveButtonCreates_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved") << true;
        QTest::newRow("closed without saving") << false;
    }
    void saveButtonCreates()
    {
        QFETCH(bool, saved);
        makeField();
        QStringList opened;
        QWidget *context = nullptr;
        const QJsonObject created{{QStringLiteral("objectId"), QStringLiteral("urunYeni")},
                                  {QStringLiteral("productName"), QStringLiteral("Soda Limon")}};
        m_field->setCreatePageCall([&, saved](QWidget *from, QString name) {
            opened.append(name);
            context = from;
            return closedWith(saved ? std::optional(created) : std::nullopt);
        });
        typeAndList(QStringLiteral("  Soda Limon "), {QStringLiteral("Soda")});
        QCOMPARE(m_field->badgeKey(), QStringLiteral("yeni"));
        QVERIFY(m_field->saveButton()->isVisible());
        QCOMPARE(m_field->saveButton()->width(), StockSearchWidget::kSaveButtonWidth);
        QTest::mouseClick(m_field->saveButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(opened, QStringList{QStringLiteral("Soda Limon")}, kLimit);
        QCOMPARE(context, static_cast<QWidget *>(m_field));
        if (saved) {
            QTRY_COMPARE_WITH_TIMEOUT(m_selected.size(), 1, kLimit);
            QCOMPARE(m_selected.first().text, QStringLiteral("Soda Limon"));
            QCOMPARE(*m_selected.first().product, created);
            QCOMPARE(input()->text(), QStringLiteral("Soda Limon"));
            QCOMPARE(listedNames(),
                     (QStringList{QStringLiteral("Soda"), QStringLiteral("Soda Limon")}));
            QCOMPARE(m_field->badgeKey(), QStringLiteral("kayitli"));
            QVERIFY(!m_field->saveButton()->isVisible());
        } else {
            QVERIFY(testsupport::expectNothingFor(100ms, [this] { return !m_selected.isEmpty(); }));
            QCOMPARE(input()->text(), QStringLiteral("  Soda Limon "));
            QCOMPARE(listedNames(), QStringList{QStringLiteral("Soda")});
            QVERIFY(m_field->saveButton()->isVisible());
        }
        m_clock.advance(1000ms);
        QCOMPARE(m_asked.size(), 1);
    }

    // A host asking for a new choice rebuilds the field with `reopen`: it takes the focus,
    // is busy, and searches its text after the pause; the flag is honoured once.
    void reopenSearchesAgain()
    {
        makeField(StockSearchResultModel{
            .text = QStringLiteral("prote"), .product = std::nullopt, .reopen = true});
        m_next->setFocus();
        QTRY_VERIFY(m_next->hasFocus());
        QVERIFY(m_field->isLoading());
        QVERIFY(!m_field->initialResult()->reopen);
        m_clock.advance(0ms);
        QTRY_VERIFY(input()->hasFocus());
        m_clock.advance(StockSearchWidget::kCursorDelay);
        QCOMPARE(input()->cursorPosition(), 5);
        QCOMPARE(searches(), 0);
        m_clock.advance(StockSearchWidget::kDebounce);
        QTRY_VERIFY_WITH_TIMEOUT(!m_field->isLoading(), kLimit);
        QCOMPARE(m_asked, QStringList{QStringLiteral("prote")});
        QVERIFY(m_field->isListShown());
        QVERIFY(listedNames().contains(QStringLiteral("Protein Bar")));
    }

    // The open list over a form, at a laptop size and in a narrow window, Turkish and Arabic.
    void layout_data() { testsupport::addScreenRows(); }
    // The chosen-product card of the product choice (a branch's card or QR binding), from the
    // product map as the stock list sends it.
    void chosenProductCard_data()
    {
        QTest::addColumn<QJsonObject>("product");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("state");
        QTest::newRow("service") << QJsonObject{{"productName", "Kişisel Antrenman"},
                                                {"productPrice", 750},
                                                {"hizmet", true},
                                                {"enable", true}}
                                 << "serviceIcon"
                                 << "Kişisel Antrenman"
                                 << "750"
                                 << "aktif";
        QTest::newRow("no price, no name, not enabled")
            << QJsonObject{{"productCode", "X1"}} << "productIcon" << txt("isimsiz_urun") << "0"
            << "pasif";
    }
    void chosenProductCard()
    {
        QFETCH(QJsonObject, product);
        QFETCH(QString, icon);
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(QString, state);
        product.insert(QStringLiteral("objectId"), QStringLiteral("urunT1"));
        QWidget window;
        window.resize(1000, 700);
        stock::UrunSecimDialog dialog(&window, QStringLiteral("Kart"), QStringLiteral("urunT1"),
                                      {QJsonObject{{"objectId", "urunBaska"}}, product});
        QCOMPARE(dialog.selectedProduct(), std::optional<QJsonObject>(product));
        QVERIFY(dialog.findChild<QLabel *>(icon));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("productName"))->text(), name);
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("productPrice"))->text(),
                 txt("fiyat") + QStringLiteral(": ") + price + QStringLiteral(" ₺"));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("productState"))->text(),
                 core::Lang::txt(state));
    }

    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        const testsupport::LanguageScope scope(language);
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *column = new QVBoxLayout(m_window.get());
        column->addWidget(new QLabel(core::Lang::txt(QStringLiteral("urun_ara")), m_window.get()));
        m_field = new StockSearchWidget(std::nullopt, {}, {}, m_window.get());
        m_field->setScheduler(&m_clock);
        column->addWidget(m_field);
        auto *table = new QTableWidget(8, 3, m_window.get());
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 3; ++c)
                table->setItem(r, c, new QTableWidgetItem(QStringLiteral("Satır %1").arg(r + 1)));
        }
        column->addWidget(table, 1);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_field->lineEdit()->setFocus();
        typeAndList(QStringLiteral("cola"),
                    {QStringLiteral("Cola 0,33 L"), QStringLiteral("Cola Zero 1 L"),
                     QStringLiteral("Cola Light 0,5 L"), QStringLiteral("Kola Gazozu"),
                     QStringLiteral("Coca Cola Kutu 330 ml çok uzun bir ürün adı ile birlikte")});
        QTest::keyClick(input(), Qt::Key_Down);
        QTest::keyClick(input(), Qt::Key_Down);
        const QRect list = m_field->list()->geometry();
        const QRect inputBox(input()->mapTo(m_window.get(), QPoint(0, 0)), input()->size());
        QCOMPARE(list.left(), inputBox.left());
        QCOMPARE(list.width(), inputBox.width());
        QVERIFY(list.right() < m_window->width());
        QCOMPARE(m_field->height(), 40);
        const bool rightToLeft = scope.rightToLeft();
        // The badge sits at the input's trailing end.
        auto *badge = m_field->findChild<QLabel *>(QStringLiteral("stockSearchBadge"));
        QVERIFY(badge->isVisible());
        QCOMPARE(badge->geometry().center().x() > input()->width() / 2, !rightToLeft);
        const QString renders = testsupport::renderDir();
        if (renders.isEmpty())
            return;
        m_window->grab().save(renders + QStringLiteral("/stock-search-%1x%2-%3.png")
                                            .arg(size.width())
                                            .arg(size.height())
                                            .arg(language));
    }
};

QTEST_MAIN(TestStockSearch)
#include "tst_stock_search.moc"
