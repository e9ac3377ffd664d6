// The package catalogue page: the seeded packages in the table with their category names, the
// package kind question (either answer opens the package form with its kind, a dismissed
// question opens nothing), a row opening the form with the stored package and its name, the
// reloads after the form, its own app bar, a catalogue of more than 1000 packages in pages, and
// a failed load shown with its retry.

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/abonelik/notifier/abonelik_paketleri_notifier.h"
#include "module/abonelik/view/page/abonelik_paketleri_page.h"
#include "page/page_shell.h"
#include "report/view/report_page_bar.h"
#include "standin/record_store.h"
#include "standin/write_transaction.h"
#include "support/event_waits.h"
#include "support/signed_in_app.h"
#include "support/test_app.h"
#include "support/widget_waits.h"
#include "widget/table/responsive_table.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <tuple>

using abonelik::AbonelikPaketleriNotifier;
using abonelik::AbonelikPaketleriPage;
using abonelik::CatalogueQuery;
using abonelik::PackageFormRequest;
using abonelik::PackageTypeDialog;
using core::Lang;
using core::RestResult;
using testsupport::expectNothingFor;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::TestApp;
using namespace std::chrono_literals;
using testsupport::laidOut;

namespace {

constexpr int kLimit = 10000;
const QString kDemo = testsupport::StandinFixture::kDemoAccountNo;

QCoro::Task<RestResult> reply(RestResult result)
{
    co_return result;
}

// The test's package form: records what the catalogue would open and closes at once.
QCoro::Task<> recordOpened(QList<PackageFormRequest> *opened, PackageFormRequest request)
{
    opened->append(std::move(request));
    co_return;
}

template <typename T> T *waitForTopLevel()
{
    T *found = nullptr;
    std::ignore = QTest::qWaitFor(
        [&] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *typed = qobject_cast<T *>(widget);
                if (typed && typed->isVisible()) {
                    found = typed;
                    return true;
                }
            }
            return false;
        },
        5000);
    return found;
}

bool noVisible(const QString &objectName)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->objectName() == objectName)
            return false;
    }
    return true;
}

// The texts of the row of item `item`.
QStringList rowTexts(widget::ResponsiveTable *table, int item)
{
    widget::ResponsiveTableModel *model = table->model();
    const int row = model->headerInRows() ? item + 1 : item;
    QStringList texts;
    for (int column = 0; column < model->columnCount(); ++column) {
        const widget::TableCell *cell = model->cell(row, column);
        texts.append(cell ? cell->text : QString());
    }
    return texts;
}

} // namespace

class TestAbonelikPaketleri : public QObject
{
    Q_OBJECT

    TestApp m_app;
    std::unique_ptr<QWidget> m_window;
    QList<PackageFormRequest> m_opened;

    AbonelikPaketleriPage *open(AbonelikPaketleriNotifier *notifier, bool ownAppBar = false)
    {
        auto *page = new AbonelikPaketleriPage(notifier, ownAppBar);
        QList<PackageFormRequest> *opened = &m_opened;
        page->setFormOpener([opened](QWidget *, PackageFormRequest request) {
            return recordOpened(opened, std::move(request));
        });
        m_window = std::make_unique<QWidget>();
        m_window->resize(1100, 760);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        m_window->show();
        page->start();
        [&] { QTRY_COMPARE_WITH_TIMEOUT(notifier->finishedLoads(), 1, kLimit); }();
        return page;
    }

    // Clicks the table row of item `item`, as a user would.
    static void clickRow(AbonelikPaketleriPage *page, int item)
    {
        QTableView *view = page->table()->view();
        const int row = page->table()->model()->headerInRows() ? item + 1 : item;
        const QModelIndex index = page->table()->model()->index(row, 0);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }

private slots:
    void init() { m_opened.clear(); }
    void cleanup()
    {
        m_window.reset();
        m_app.reset();
    }

    // The seeded catalogue of seven packages; the time and session packages first (by "sira"),
    // each with its category's name, kind, days, sessions and sale state; with its own app bar
    // titled "paketler_ve_ayarlari".
    void listLoadsTheSeededPackages()
    {
        m_app.signIn({.staff = Staff::admin(), .startServer = true});
        AbonelikPaketleriPage *page = open(new AbonelikPaketleriNotifier, true);
        QCOMPARE(page->shownPanel(), page->listPanel());
        auto *bar = qobject_cast<core::PageAppBar *>(page->appBar());
        QVERIFY(bar);
        QVERIFY(bar->closeButton());
        QCOMPARE(page->notifier().paketler().size(), 7);
        const QStringList time = rowTexts(page->table(), 0);
        QCOMPARE(time.value(0), QStringLiteral("Aylık Fitness"));
        QCOMPARE(time.value(1), QStringLiteral("Fitness"));
        QVERIFY(time.value(2).contains(QStringLiteral("1.500")));
        QCOMPARE(time.value(3), Lang::txt(QStringLiteral("abonelik")));
        QCOMPARE(time.value(4), QStringLiteral("30"));
        QCOMPARE(time.value(5), QStringLiteral("-"));
        QCOMPARE(time.value(6), Lang::txt(QStringLiteral("evet")));
        const QStringList session = rowTexts(page->table(), 1);
        QCOMPARE(session.value(0), QStringLiteral("10 Ders Kişisel Antrenman"));
        QCOMPARE(session.value(1), QStringLiteral("Kişisel Antrenman"));
        QCOMPARE(session.value(3), Lang::txt(QStringLiteral("seanslik")));
        QCOMPARE(session.value(5), QStringLiteral("10"));
        QVERIFY(page->emptyPanel()->isHidden());

        // Opened inside the frame's app bar it brings none.
        m_window.reset();
        page = open(new AbonelikPaketleriNotifier, false);
        QVERIFY(!page->appBar());
    }

    // "seanslik" opens a new session package, "abonelik" a time package, a dismissed question
    // nothing; the catalogue reloads once the form has closed, and after a save.
    void kindQuestion_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("seanslik") << QStringLiteral("seanslik");
        QTest::newRow("abonelik") << QStringLiteral("abonelik");
        QTest::newRow("dismissed") << QString();
    }
    void kindQuestion()
    {
        QFETCH(QString, answer);
        m_app.signIn({.staff = Staff::admin(), .startServer = true});
        AbonelikPaketleriPage *page = open(new AbonelikPaketleriNotifier);
        QTest::mouseClick(page->newPackageButton(), Qt::LeftButton);
        auto *dialog = waitForTopLevel<PackageTypeDialog>();
        QVERIFY(dialog);
        bool titled = false;
        for (QLabel *label : dialog->findChildren<QLabel *>())
            titled = titled || label->text() == Lang::txt(QStringLiteral("paket_turu"));
        QVERIFY(titled);
        QCOMPARE(dialog->sessionButton()->text(), Lang::txt(QStringLiteral("seanslik")));
        QCOMPARE(dialog->timeButton()->text(), Lang::txt(QStringLiteral("abonelik")));
        if (answer == QLatin1String("seanslik"))
            QTest::mouseClick(dialog->sessionButton(), Qt::LeftButton);
        else if (answer == QLatin1String("abonelik"))
            QTest::mouseClick(dialog->timeButton(), Qt::LeftButton);
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(noVisible(QStringLiteral("packageTypeDialog")), kLimit);
        if (answer.isEmpty()) {
            QVERIFY(expectNothingFor(50ms, [&] {
                return !m_opened.isEmpty() || page->notifier().finishedLoads() != 1;
            }));
            QVERIFY(m_opened.isEmpty());
            QCOMPARE(page->notifier().finishedLoads(), 1);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_opened.size(), 1, kLimit);
        const PackageFormRequest &request = m_opened.first();
        QVERIFY(!request.packet);
        QCOMPARE(request.isCreditable, answer == QLatin1String("seanslik"));
        // Closed: reloaded.
        QTRY_COMPARE_WITH_TIMEOUT(page->notifier().finishedLoads(), 2, kLimit);
        request.onSaved();
        QTRY_COMPARE_WITH_TIMEOUT(page->notifier().finishedLoads(), 3, kLimit);
    }

    // A row opens the form with every key of the stored package and its objectId, its kind and
    // its name as the title; a save reloads the catalogue.
    void rowOpensItsPackage()
    {
        m_app.signIn({.staff = Staff::admin(), .startServer = true});
        AbonelikPaketleriPage *page = open(new AbonelikPaketleriNotifier);
        clickRow(page, 1);
        QTRY_COMPARE_WITH_TIMEOUT(m_opened.size(), 1, kLimit);
        PackageFormRequest request = m_opened.first();
        const QJsonObject row = page->notifier().paketler().at(1);
        QVERIFY(request.packet);
        QCOMPARE(*request.packet, row);
        QCOMPARE(request.packet->value(QStringLiteral("objectId")).toString(),
                 QStringLiteral("gymPt10"));
        QVERIFY(request.isCreditable);
        QCOMPARE(request.title, QStringLiteral("10 Ders Kişisel Antrenman"));
        QCOMPARE(page->notifier().finishedLoads(), 1);
        request.onSaved();
        QTRY_COMPARE_WITH_TIMEOUT(page->notifier().finishedLoads(), 2, kLimit);

        // A row without "isCreditable" is a time package.
        QJsonObject bare{{QStringLiteral("objectId"), QStringLiteral("p9")},
                         {QStringLiteral("name"), QStringLiteral("Eski Paket")}};
        const PackageFormRequest plain = page->rowRequest(bare);
        QVERIFY(!plain.isCreditable);
        QCOMPARE(*plain.packet, bare);
        QCOMPARE(plain.title, QStringLiteral("Eski Paket"));
    }

    // Regression: the catalogue asked for 1000 packages and showed no more, with no pages. It
    // shows a page of 30 with the report pages' buttons, and a button loads its page.
    void aLargeCatalogueIsPaged()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        // A deleted package is not in the catalogue.
        standin::ListQuery everyPackage;
        everyPackage.limit = -1;
        const QList<standin::Record> stored =
            m_app->standin().store().list(kDemo, QStringLiteral("GymPackets"), everyPackage);
        const qint64 seeded = std::count_if(stored.begin(), stored.end(), [](const auto &record) {
            return !record.fields.value(QStringLiteral("remove")).toBool(false);
        });
        {
            standin::WriteTransaction transaction(m_app->standin().store());
            for (int i = 0; i < 1000; ++i)
                m_app->standin().store().create(
                    kDemo, QStringLiteral("GymPackets"),
                    {{QStringLiteral("name"),
                      QStringLiteral("Paket %1").arg(i, 4, 10, QChar(u'0'))},
                     {QStringLiteral("sira"), 500},
                     {QStringLiteral("isCreditable"), false},
                     {QStringLiteral("expiryDateLimit"), 30},
                     {QStringLiteral("price"), 100}});
            transaction.commit();
        }
        const qint64 total = seeded + 1000;
        AbonelikPaketleriPage *page = open(new AbonelikPaketleriNotifier);
        AbonelikPaketleriNotifier &notifier = page->notifier();
        QCOMPARE(notifier.totalCount(), total);
        QCOMPARE(notifier.paketler().size(), AbonelikPaketleriNotifier::kPageSize);
        QCOMPARE(notifier.pageCount(), int((total + 29) / 30));
        QVERIFY(page->pageBar()->isVisible());
        QCOMPARE(page->pageBar()->pageCount(), qint64(notifier.pageCount()));
        QCOMPARE(page->pageBar()->currentPage(), qint64(0));

        // The last page holds what is left, past the old 1000.
        const int last = notifier.pageCount() - 1;
        QPushButton *button = nullptr;
        for (QPushButton *candidate : page->pageBar()->findChildren<QPushButton *>())
            if (candidate->text() == QString::number(last + 1))
                button = candidate;
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(notifier.finishedLoads(), 2, kLimit);
        QCOMPARE(notifier.page(), last);
        QCOMPARE(notifier.paketler().size(), int(total - qint64(last) * 30));
        QCOMPARE(notifier.paketler().last().value("name").toString(), QStringLiteral("Paket 0999"));
        QCOMPARE(page->pageBar()->currentPage(), qint64(last));
        // A reload keeps the page.
        core::fireAndForget(notifier.getPaketler(), "catalogue test reload");
        QTRY_COMPARE_WITH_TIMEOUT(notifier.finishedLoads(), 3, kLimit);
        QCOMPARE(notifier.page(), last);
    }

    // A failed load shows the error and a retry, not an empty table; categories that cannot be
    // read leave the ids in their place.
    void failedLoadShowsErrorWithRetry()
    {
        m_app.signIn(Staff::admin());
        bool fails = true;
        int lists = 0;
        auto *notifier = new AbonelikPaketleriNotifier;
        notifier->setCalls(
            {.list =
                 [&](CatalogueQuery query) {
                     ++lists;
                     if (query.window.limit != AbonelikPaketleriNotifier::kPageSize)
                         return reply(RestResult::failure(QStringLiteral("limit")));
                     if (fails)
                         return reply(RestResult::failure(QStringLiteral("Sunucu meşgul")));
                     RestResult result = RestResult::ok();
                     result.result =
                         QJsonObject{{QStringLiteral("items"),
                                      QJsonArray{QJsonObject{
                                          {QStringLiteral("objectId"), QStringLiteral("p1")},
                                          {QStringLiteral("name"), QStringLiteral("Yaz Paketi")},
                                          {QStringLiteral("categoryId"), QStringLiteral("katYaz")},
                                          {QStringLiteral("price"), 900},
                                          {QStringLiteral("blockSale"), true}}}},
                                     {QStringLiteral("totalCount"), 1}};
                     return reply(result);
                 },
             .categories = [] { return reply(RestResult::failure(QStringLiteral("yok"))); }});
        AbonelikPaketleriPage *page = open(notifier);
        QCOMPARE(page->shownPanel(), page->errorPanel());
        auto *message = page->errorPanel()->findChild<QLabel *>(QStringLiteral("errorMessage"));
        QVERIFY(message);
        QCOMPARE(message->text(), Lang::txt(QStringLiteral("paketler_listelenirken_hata")) +
                                      QStringLiteral(": Sunucu meşgul"));
        QVERIFY(page->retryButton());

        fails = false;
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->shownPanel(), page->listPanel(), kLimit);
        QCOMPARE(lists, 2);
        const QStringList texts = rowTexts(page->table(), 0);
        QCOMPARE(texts.value(0), QStringLiteral("Yaz Paketi"));
        QCOMPARE(texts.value(1), QStringLiteral("katYaz"));
        QCOMPARE(texts.value(6), Lang::txt(QStringLiteral("hayir")));
    }

    // Renders for looking at the page; only when STRAVON_RENDER_DIR is set.
    void renders_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::newRow("1366x768 tr") << QSize(1366, 768) << QStringLiteral("tr");
        QTest::newRow("700x900 tr") << QSize(700, 900) << QStringLiteral("tr");
        QTest::newRow("1366x768 ar") << QSize(1366, 768) << QStringLiteral("ar");
    }
    void renders()
    {
        const QString renders = qEnvironmentVariable("STRAVON_RENDER_DIR");
        if (renders.isEmpty())
            QSKIP("STRAVON_RENDER_DIR is not set");
        QFETCH(QSize, size);
        QFETCH(QString, language);
        m_app.signIn({.staff = Staff::admin(), .startServer = true});
        Lang::load(language);
        QGuiApplication::setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft
                                                                            : Qt::LeftToRight);
        const auto restore = qScopeGuard([] {
            Lang::load(QStringLiteral("tr"));
            QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        });
        AbonelikPaketleriPage *page = open(new AbonelikPaketleriNotifier, true);
        m_window->resize(size);
        QVERIFY(laidOut(m_window.get()));
        QDir().mkpath(renders);
        const QString suffix =
            QStringLiteral("%1x%2-%3").arg(size.width()).arg(size.height()).arg(language);
        m_window->grab().save(QStringLiteral("%1/abonelik-paketleri-%2.png").arg(renders, suffix));
        QTest::mouseClick(page->newPackageButton(), Qt::LeftButton);
        if (auto *dialog = waitForTopLevel<PackageTypeDialog>()) {
            QVERIFY(laidOut(dialog));
            dialog->grab().save(
                QStringLiteral("%1/abonelik-paketleri-turu-%2.png").arg(renders, suffix));
            dialog->reject();
        }
    }
};

QTEST_MAIN(TestAbonelikPaketleri)
#include "tst_abonelik_paketleri.moc"
