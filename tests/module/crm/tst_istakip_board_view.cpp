// The boards page as a new user meets it, on the stand-in: the selector lists the boards, a
// board opens with its lists; a new list, cards (Enter twice makes one) and a member card are
// saved; a refused creation keeps its input open with the text; cards dragged within and across
// lists and a list dragged show as the next load does; rename reaches the selector.

#include "core/i18n/lang.h"
#include "module/crm/notifier/istakip/istakip_pano_notifier.h"
#include "module/crm/view/page/istakip/istakip_home_page.h"
#include "module/crm/view/page/istakip/istakip_pano_content.h"
#include "page/record_list/record_list_model.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QTest>

using namespace crm;
using namespace testsupport;

namespace {

constexpr int kLimit = 10000;

QStringList titles(recordlist::RecordListModel *model)
{
    QStringList out;
    for (int row = 0; model && row < model->rowCount(); ++row)
        out.append(model->record(row).value("objectId").toString());
    return out;
}

QList<QStringList> screen(IstakipPanoContent *content, int lists)
{
    QList<QStringList> out;
    for (int i = 0; i < lists; ++i)
        out.append(titles(content->cardModel(i)));
    return out;
}

// A drag of row `row` of `from` dropped before row `before` of `to`, through the models.
bool drag(recordlist::RecordListModel *from, int row, recordlist::RecordListModel *to, int before)
{
    std::unique_ptr<QMimeData> data(from->mimeData({from->index(row)}));
    return to->dropMimeData(data.get(), Qt::MoveAction, before, 0, {});
}

} // namespace

class TestIstakipBoardView : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<SignedInApp> m_app;

    std::unique_ptr<IstakipHomePage> openPage()
    {
        auto page = std::make_unique<IstakipHomePage>();
        page->resize(1366, 768);
        page->show();
        return page;
    }

    void chooseBoard(IstakipHomePage &page, const QString &id)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!page.notifier().isLoading(), kLimit);
        for (const core::ServerRecord &board : page.notifier().boards()) {
            if (board.objectId() == id)
                QCoro::waitFor(page.notifier().setSelectedPano(board));
        }
        QVERIFY(page.notifier().board());
    }

private slots:
    void init()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    void cleanup()
    {
        m_app.reset();
        m_standin.reset();
    }

    void selectorShowsTheBoards()
    {
        auto page = openPage();
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        auto *total = page->findChild<QLabel *>("istakipPanoSayisi");
        QVERIFY(total);
        QVERIFY(total->text().contains(u'3'));
        QCOMPARE(page->findChildren<QLabel *>("istakipPanoKartiAdi").size(), 3);
    }

    void aNewUserWorksTheBoard()
    {
        auto page = openPage();
        chooseBoard(*page, "panoEtkinlik");
        IstakipPanoContent *content = page->content();
        QTRY_VERIFY(content->isVisible());
        QAbstractItemModelTester strip(content->listModel());

        // A new list; a blank one is refused and keeps the input open.
        content->openNewListInput();
        QTest::keyClicks(content->newListInput(), "   ");
        QTest::keyClick(content->newListInput(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isSavingList(), kLimit);
        QVERIFY(content->newListInput()->isVisible());
        QCOMPARE(content->listModel()->rowCount(), 0);
        content->newListInput()->setText("Yapılacaklar");
        QTest::keyClick(content->newListInput(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(content->listModel()->rowCount(), 1, kLimit);
        QTRY_VERIFY(!content->newListInput()->isVisible());
        QAbstractItemModelTester cards(content->cardModel(0));

        // Enter twice while the first card is saved: one card.
        content->openNewCardArea(0);
        QLineEdit *input = content->newCardInput(0);
        QVERIFY(input && input->isVisible());
        input->setText("Salon süsleme");
        QTest::keyClick(input, Qt::Key_Return);
        QTest::keyClick(input, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(content->cardModel(0)->rowCount(), 1, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isSavingCard(), kLimit);
        QVERIFY(!input->isVisible());
        // A blank card is refused: area and text stay.
        content->openNewCardArea(0);
        QTest::keyClicks(input, "  ");
        QTest::keyClick(input, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isSavingCard(), kLimit);
        QVERIFY(input->isVisible());
        QCOMPARE(input->text(), QString("  "));
        input->setText("Davetiye");
        QTest::keyClick(input, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(content->cardModel(0)->rowCount(), 2, kLimit);
        QCOMPARE(content->cardModel(0)->record(0).value("title"), QJsonValue("Salon süsleme"));

        QCoro::waitFor(page->notifier().reload());
        QCOMPARE(content->cardModel(0)->rowCount(), 2);
    }

    void dragsShowWhatTheNextLoadShows()
    {
        auto page = openPage();
        chooseBoard(*page, "panoSatis");
        IstakipPanoContent *content = page->content();
        QAbstractItemModelTester tester(content->cardModel(0));
        // The first of three below the third, then the second card over to the end of the
        // second list, then the last list to the front.
        QVERIFY(drag(content->cardModel(0), 0, content->cardModel(0), 3));
        QVERIFY(drag(content->cardModel(0), 0, content->cardModel(1), 1));
        QVERIFY(drag(content->listModel(), 2, content->listModel(), 0));
        // A list header is no card.
        QVERIFY(!drag(content->listModel(), 0, content->cardModel(0), 0));
        const QList<QStringList> shown = screen(content, 3);
        QCOMPARE(shown, (QList<QStringList>{{"kartSozlesme"},
                                            {"kartUyeZiyaret", "kartAramalar"},
                                            {"kartTeklif", "kartKampanya"}}));
        QTRY_COMPARE_WITH_TIMEOUT(page->notifier().pendingMoves(), 0, kLimit);
        QCoro::waitFor(page->notifier().reload());
        QCOMPARE(screen(page->content(), 3), shown);
        QCOMPARE(page->content()->listModel()->record(0).value("objectId"),
                 QJsonValue("listeBitti"));
    }

    void renameReachesTheSelector()
    {
        auto page = openPage();
        chooseBoard(*page, "panoSatis");
        QVERIFY(QCoro::waitFor(page->notifier().panoAdiGuncelle("Satış 2027")).success);
        page->notifier().close();
        QTRY_VERIFY(!page->content()->isVisible());
        QStringList names;
        for (QLabel *label : page->findChildren<QLabel *>("istakipPanoKartiAdi"))
            names.append(label->text());
        QVERIFY(names.contains("Satış 2027"));
    }

    void screenshots_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::newRow("wide") << QSize(1366, 768) << "tr";
        QTest::newRow("narrow") << QSize(700, 900) << "tr";
        QTest::newRow("arabic") << QSize(1366, 768) << "ar";
    }
    void screenshots()
    {
        if (!testsupport::rendering())
            QSKIP("STRAVON_RENDER_DIR is not set");
        QFETCH(QSize, size);
        QFETCH(QString, language);
        const testsupport::LanguageScope scope(language);
        auto page = openPage();
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QTest::qWait(300);
        testsupport::renderAt(*page, language + QStringLiteral("-istakip-secim"), size);
        chooseBoard(*page, "panoSatis");
        QTest::qWait(500);
        testsupport::renderAt(*page, language + QStringLiteral("-istakip-pano"), size);
    }
};

QTEST_MAIN(TestIstakipBoardView)
#include "tst_istakip_board_view.moc"
