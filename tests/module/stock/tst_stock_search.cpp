// The product search field against the stand-in: one search per pause in typing, the list and
// its keyboard, the pick, and the reports for an empty text, no match and a failed search.
#include "core/i18n/lang.h"
#include "module/stock/public/stock_search.h"
#include "standin/standin_server.h"
#include "standin/test_control.h"
#include "support/event_waits.h"
#include "support/signed_in_app.h"
#include "widget/theme_fixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;
using stock::StockSearchResultModel;
using stock::StockSearchWidget;
using testsupport::SignedInApp;
using testsupport::Staff;

class TestStockSearch : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<QWidget> m_window;
    StockSearchWidget *m_field = nullptr;
    QList<StockSearchResultModel> m_noMatch;
    QList<StockSearchResultModel> m_selected;

    int searches()
    {
        return m_app->standin().requestCount(QStringLiteral("stock/urun-ara"), "GET");
    }

private slots:
    void init()
    {
        m_theme = std::make_unique<ThemeFixture>();
        m_app = std::make_unique<SignedInApp>(
            SignedInApp::Options{.staff = Staff(),
                                 .as = {.userId = testsupport::StandinFixture::kStaffUserId},
                                 .startServer = true,
                                 .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        core::Lang::load(QStringLiteral("tr"));
        m_noMatch.clear();
        m_selected.clear();
        m_window = std::make_unique<QWidget>();
        m_window->resize(600, 400);
        auto *layout = new QVBoxLayout(m_window.get());
        m_field = new StockSearchWidget(
            std::nullopt, QString(),
            [this](const StockSearchResultModel &result) { m_noMatch.append(result); },
            [this](const StockSearchResultModel &result) { m_selected.append(result); });
        layout->addWidget(m_field);
        layout->addStretch(1);
        m_window->show();
    }
    void cleanup()
    {
        m_window.reset();
        m_app.reset();
        m_theme.reset();
    }

    // Typing sends one search after the pause; the arrows wrap, Enter picks, and writing the
    // picked name into the field starts no new search.
    void typePickWithKeyboard()
    {
        QTest::keyClicks(m_field->lineEdit(), QStringLiteral("  prote "));
        QTRY_VERIFY_WITH_TIMEOUT(m_field->isListShown(), 5000);
        QCOMPARE(searches(), 1);
        QCOMPARE(m_field->list()->count(), 1);
        QCOMPARE(m_field->list()->geometry().height(), StockSearchWidget::kListHeight);
        QCOMPARE(m_field->highlightIndex(), -1);
        // Enter without a highlighted row does nothing.
        QTest::keyClick(m_field->lineEdit(), Qt::Key_Return);
        QVERIFY(m_selected.isEmpty());
        QTest::keyClick(m_field->lineEdit(), Qt::Key_Up);
        QCOMPARE(m_field->highlightIndex(), 0);
        QTest::keyClick(m_field->lineEdit(), Qt::Key_Down);
        QCOMPARE(m_field->highlightIndex(), 0);
        QTest::keyClick(m_field->lineEdit(), Qt::Key_Return);
        QCOMPARE(m_selected.size(), 1);
        QCOMPARE(m_selected.first().text, QStringLiteral("Protein Bar"));
        QCOMPARE(m_selected.first().product->value(QStringLiteral("objectId")).toString(),
                 QStringLiteral("urunPrtBar"));
        QCOMPARE(m_field->lineEdit()->text(), QStringLiteral("Protein Bar"));
        QVERIFY(!m_field->isListShown());
        QVERIFY(testsupport::expectNothingFor(800ms, [this] { return searches() > 1; }));
    }

    void reportsWithoutMatch()
    {
        QTest::keyClicks(m_field->lineEdit(), QStringLiteral("zzz"));
        QTRY_COMPARE_WITH_TIMEOUT(m_noMatch.size(), 1, 5000);
        QCOMPARE(m_noMatch.first().text, QStringLiteral("zzz"));
        QVERIFY(!m_noMatch.first().product);
        QVERIFY(!m_field->isListShown());

        // Emptying the field reports the empty text without asking the server.
        m_field->lineEdit()->clear();
        QTRY_COMPARE_WITH_TIMEOUT(m_noMatch.size(), 2, 5000);
        QCOMPARE(m_noMatch.last().text, QString());
        QCOMPARE(searches(), 1);

        // A failed search lists nothing and reports the text.
        QString problem;
        const auto fault = standin::Injection::fromJson(
            {{QStringLiteral("path"), QStringLiteral("/api/100200/stock/urun-ara")},
             {QStringLiteral("status"), 500}},
            &problem);
        QVERIFY2(fault, qPrintable(problem));
        m_app->standin().server().inject(*fault);
        QTest::keyClicks(m_field->lineEdit(), QStringLiteral("su"));
        QTRY_COMPARE_WITH_TIMEOUT(m_noMatch.size(), 3, 5000);
        QCOMPARE(m_noMatch.last().text, QStringLiteral("su"));
        QVERIFY(!m_field->isListShown());
        QVERIFY(m_selected.isEmpty());
    }
};

QTEST_MAIN(TestStockSearch)
#include "tst_stock_search.moc"
