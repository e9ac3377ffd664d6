// The record-list kit's README example (docs/examples/record_list/), compiled into this test and
// run: the README shows the file as it is; a press on a card's capacity button opens the page's
// own dialog, which is deleted once it has closed, so pressing again and again leaves none
// behind; a save goes through awaitedSave, closes the dialog and loads the list again.

#include "page/record_list/record_list_page.h"
#include "salonlar_page.h"
#include "support/kit_page_harness.h"
#include "support/test_app.h"

#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <memory>

using core::RestResult;
using recordlist::RecordListPage;
using testsupport::kLimit;
using testsupport::reply;
using testsupport::Staff;

namespace {

QString textOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QList<QDialog *> capacityDialogs()
{
    QList<QDialog *> dialogs;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *dialog = qobject_cast<QDialog *>(widget);
            dialog && dialog->objectName() == u"kapasiteDialog")
            dialogs.append(dialog);
    }
    return dialogs;
}

} // namespace

class TestRecordListExample : public QObject
{
    Q_OBJECT

    testsupport::TestApp m_app;
    int m_loads = 0;
    QList<std::pair<QString, int>> m_saved;

    std::unique_ptr<RecordListPage> open()
    {
        example::SalonCalls calls;
        calls.records.list = [this] {
            ++m_loads;
            RestResult list = RestResult::ok();
            list.results = {QJsonObject{{QStringLiteral("objectId"), QStringLiteral("s1")},
                                        {QStringLiteral("name"), QStringLiteral("Büyük Salon")},
                                        {QStringLiteral("capacity"), 30}}};
            return reply(list);
        };
        calls.setCapacity = [this](QString id, int capacity) {
            m_saved.append({id, capacity});
            return reply(RestResult::ok());
        };
        std::unique_ptr<RecordListPage> page(example::createSalonlarPage(std::move(calls)));
        page->resize(900, 600);
        page->show();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(page->model()->rowCount() == 1, kLimit); }();
        return page;
    }

    static void pressCapacity(RecordListPage &page)
    {
        QTest::mouseClick(page.listView()->viewport(), Qt::LeftButton, {},
                          page.actionArea(0).center());
    }

private slots:
    void init()
    {
        QVERIFY(m_app.signIn(Staff::admin()));
        m_loads = 0;
        m_saved.clear();
    }
    void cleanup() { m_app.reset(); }

    void readmeShowsTheExample()
    {
        const QString source = textOf(QStringLiteral(EXAMPLE_SOURCE));
        const QString readme = textOf(QStringLiteral(KIT_README));
        QVERIFY(!source.isEmpty());
        QVERIFY2(readme.contains(QStringLiteral("```cpp\n") + source + QStringLiteral("```")),
                 "the kit's README shows docs/examples/record_list/salonlar_page.cpp as it is");
    }

    // Each press makes one dialog; closed, it is deleted: after several presses and closes none
    // is left.
    void eachPressFreesItsDialog()
    {
        auto page = open();
        for (int press = 0; press < 3; ++press) {
            pressCapacity(*page);
            QTRY_COMPARE_WITH_TIMEOUT(capacityDialogs().size(), 1, kLimit);
            QDialog *dialog = capacityDialogs().first();
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->findChild<QSpinBox *>()->value(), 30);
            dialog->reject();
            QTRY_VERIFY_WITH_TIMEOUT(capacityDialogs().isEmpty(), kLimit);
        }
        QVERIFY(m_saved.isEmpty());
        QCOMPARE(m_loads, 1);
    }

    // The save sends the capacity through awaitedSave; accepted, the dialog closes (and goes)
    // and the list loads again.
    void saveSendsAndReloads()
    {
        auto page = open();
        pressCapacity(*page);
        QTRY_COMPARE_WITH_TIMEOUT(capacityDialogs().size(), 1, kLimit);
        QDialog *dialog = capacityDialogs().first();
        dialog->findChild<QSpinBox *>()->setValue(42);
        QTest::mouseClick(dialog->findChild<QPushButton *>(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(capacityDialogs().isEmpty(), kLimit);
        QCOMPARE(m_saved, (QList<std::pair<QString, int>>{{QStringLiteral("s1"), 42}}));
        QTRY_COMPARE_WITH_TIMEOUT(m_loads, 2, kLimit);
    }
};

QTEST_MAIN(TestRecordListExample)
#include "tst_record_list_example.moc"
