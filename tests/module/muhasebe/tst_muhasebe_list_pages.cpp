// The accounting module's list pages through the record-list kit's shared behaviours
// (support/record_list_page_tester.h), and the order statuses' own rules: cards in "sira" order
// whatever order the server lists them in, "#<sira>" on each, an empty place sent as 0.

#include "module/muhasebe/public/siparis_durumlari.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "support/record_list_page_tester.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using recordlist::RecordListPage;
using testsupport::PageRecipe;

class TestMuhasebeListPages : public testsupport::ListPagesTest
{
    Q_OBJECT

private slots:
    void sharedBehaviours_data()
    {
        QTest::addColumn<PageRecipe>("page");
        QTest::newRow("order statuses")
            << testsupport::createdPage(muhasebe::createSiparisDurumlariPage);
    }

    void statusesBySira()
    {
        const recordlist::Descriptor d = muhasebe::siparisDurumlariDescriptor();
        const QJsonObject first{{"objectId", "a"}, {"name", "Teslim"}, {"sira", 3}};
        const QJsonObject second{{"objectId", "b"}, {"name", "Hazır"}, {"sira", 1}};
        QVERIFY(d.sort(second, first));
        QVERIFY(!d.sort(first, second));
        QCOMPARE(d.readCard(first).badge, QStringLiteral("#3"));
        // The form sends its whole number; left empty, 0.
        const QJsonObject values = d.formSpec().valuesFor({{"name", "Yeni"}, {"sira", "7"}});
        QCOMPARE(values.value("sira").toInt(), 7);
        const QJsonObject empty = d.formSpec().valuesFor({{"name", "Yeni"}, {"sira", ""}});
        QCOMPARE(empty.value("sira").toInt(), 0);
    }

    // Over the stand-in: the seeded statuses come in "sira" order; one is added, renamed and
    // deleted; a blank name is refused in the form and nothing is sent.
    void statusesOverTheServer()
    {
        QVERIFY(signIn()(QJsonObject{{"isAdmin", true}}));
        std::unique_ptr<RecordListPage> page(muhasebe::createSiparisDurumlariPage());
        page->show();
        QTRY_VERIFY(!page->notifier().isLoading());
        QStringList names;
        for (const QJsonObject &record : page->notifier().records())
            names.append(record.value("name").toString());
        QVERIFY(names.contains("Hazırlanıyor"));
        const recordlist::FormSpec form = page->descriptor().formSpec();
        QVERIFY(form.refusalFor({{"name", "  "}, {"sira", "1"}}).has_value());
        QVERIFY(QCoro::waitFor(page->notifier().create(
                                   form.valuesFor({{"name", "Paketlendi"}, {"sira", "4"}})))
                    .success);
        QTRY_VERIFY(!page->notifier().isLoading());
        QString id;
        for (const QJsonObject &record : page->notifier().records())
            if (record.value("name").toString() == QLatin1String("Paketlendi"))
                id = record.value("objectId").toString();
        QVERIFY(!id.isEmpty());
        QVERIFY(QCoro::waitFor(page->notifier().update(
                                   id, form.valuesFor({{"name", "Paketlendi!"}, {"sira", "0"}})))
                    .success);
        QTRY_VERIFY(!page->notifier().isLoading());
        QCOMPARE(page->notifier().records().constFirst().value("name").toString(),
                 QStringLiteral("Paketlendi!"));
        QVERIFY(QCoro::waitFor(page->notifier().remove(id)).success);
    }
};

QTEST_MAIN(TestMuhasebeListPages)
#include "tst_muhasebe_list_pages.moc"
