// Five list pages of the record-list kit, each with a look of its own, opened through their
// modules' public factories against the stand-in's demo club: the banks, the package groups,
// the turnstiles, the exercises and the customer groups, in Turkish and Arabic, light and dark,
// at one fixed window size. Every page shows the club's records and no error view. With
// STRAVON_RENDER_DIR set each screen is written as "<page>-<language>-<mode>-1100x760.png", so
// two runs (before and after a change of the kit) compare file by file with
// scripts/compare_renders.
//
// The pages are reached only through what their modules publish, and what is checked is read
// from the widget tree (a shown list holding rows, no shown failure view), so the test does not
// depend on how the kit is put together inside.

#include "module/abonelik/public/paket_gruplari.h"
#include "module/antreman/public/hareketler.h"
#include "module/finans/public/bankalar.h"
#include "module/geciskontrol/public/turnikeler.h"
#include "module/musteri/public/lookup_lists.h"
#include "page/record_list/error_panel.h"
#include "page/record_list/record_list_page.h"
#include "shell/api_error_widget.h"
#include "support/event_waits.h"
#include "support/kit_page_harness.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/test_app.h"
#include "template/theme/app_fonts.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QListView>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

using namespace std::chrono_literals;

using testsupport::StandinFixture;
using testsupport::TestApp;

using PageFactory = std::function<QWidget *()>;
Q_DECLARE_METATYPE(PageFactory)

namespace {

const QSize kWindow(1100, 760);

// The shown lists under `page` (a page may hold more than one, a chooser beside its cards).
QList<QListView *> shownLists(QWidget *page)
{
    QList<QListView *> lists;
    for (QListView *list : page->findChildren<QListView *>()) {
        if (list->isVisibleTo(page) && list->model())
            lists.append(list);
    }
    return lists;
}

int shownRows(QWidget *page)
{
    int rows = 0;
    for (const QListView *list : shownLists(page))
        rows += list->model()->rowCount();
    return rows;
}

bool showsFailure(QWidget *page)
{
    for (const QWidget *failure : page->findChildren<shell::ApiErrorWidget *>()) {
        if (failure->isVisibleTo(page))
            return true;
    }
    return false;
}

} // namespace

class TestRecordListLooks : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    std::unique_ptr<QWidget> m_window;

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        // The demo club is seeded today; the cards that show a record's creation date show
        // one fixed day instead, so that two runs on different days paint the same. The
        // records keep their order (by creation, then as they were stored).
        QSqlQuery fixDates(m_standin->store().database());
        QVERIFY2(fixDates.exec(QStringLiteral("UPDATE records SET createdAt = "
                                              "'2026-03-14T09:30:00.000Z', updatedAt = "
                                              "'2026-03-14T09:30:00.000Z'")),
                 qPrintable(fixDates.lastError().text()));
        // The program's fonts and its view of a failed load, as the application installs them.
        tmpl::AppFonts::load();
        recordlist::setErrorPanelFactory([](core::RestResult result, QWidget *retry) -> QWidget * {
            return new shell::ApiErrorWidget(std::move(result), retry);
        });
    }
    void cleanup()
    {
        m_window.reset();
        m_app.reset();
    }
    void cleanupTestCase() { m_standin.reset(); }

    void looks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<PageFactory>("factory");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("dark");
        const QList<std::pair<QString, PageFactory>> pages{
            {QStringLiteral("bankalar"), [] { return finans::createBankalarPage(); }},
            {QStringLiteral("paket-gruplari"), [] { return abonelik::createPaketGruplariPage(); }},
            {QStringLiteral("turnikeler"), [] { return geciskontrol::createTurnikelerPage(); }},
            {QStringLiteral("hareketler"), [] { return antreman::createHareketlerPage(); }},
            {QStringLiteral("musteri-gruplari"),
             [] { return musteri::createMusteriGruplariPage(); }},
        };
        for (const auto &[name, factory] : pages) {
            for (const QString &language : {QStringLiteral("tr"), QStringLiteral("ar")}) {
                for (const bool dark : {false, true}) {
                    const QString tag = name + u'-' + language + u'-' +
                                        (dark ? QStringLiteral("dark") : QStringLiteral("light"));
                    QTest::newRow(qPrintable(tag)) << name << factory << language << dark;
                }
            }
        }
    }
    void looks()
    {
        QFETCH(QString, name);
        QFETCH(PageFactory, factory);
        QFETCH(QString, language);
        QFETCH(bool, dark);
        QVERIFY(
            m_app.signIn({.staff = testsupport::Staff::admin(), .sharedServer = m_standin.get()},
                         {.dark = dark, .language = language}));
        const testsupport::LanguageScope scope(language);

        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget *page = factory();
        layout->addWidget(page);
        m_window->resize(kWindow);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

        QTRY_VERIFY_WITH_TIMEOUT(shownRows(page) > 0 || showsFailure(page), testsupport::kLimit);
        QVERIFY2(!showsFailure(page), qPrintable(name + QStringLiteral(" shows its error view")));
        // Whatever the page fetches after its records (figures, pictures) turns it to no failure;
        // a render waits for the pictures too.
        QVERIFY(testsupport::expectNothingFor(
            300ms, [&] { return showsFailure(page) || shownRows(page) == 0; }));
        if (testsupport::rendering())
            QTRY_VERIFY_WITH_TIMEOUT(testsupport::picturesShown(page), testsupport::kLimit);
        QVERIFY(!showsFailure(page));
        QVERIFY(shownRows(page) > 0);

        testsupport::renderAt(*m_window, QString::fromLatin1(QTest::currentDataTag()), kWindow);
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // A steady text cursor: a blinking one would be caught on or off at random.
    QApplication::setCursorFlashTime(0);
    TestRecordListLooks test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_record_list_looks.moc"
