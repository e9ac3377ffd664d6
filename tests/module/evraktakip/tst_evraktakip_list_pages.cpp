// The module's list pages through the record-list kit's shared behaviours
// (support/record_list_page_tester.h): load, empty, a failed load and its retry, add, a refused
// add keeping the form, rename, delete, the latest load winning, the rights, an editor page of
// its own, contrast in every theme and right to left.

#include "module/evraktakip/public/ozel_kodlar.h"
#include "module/evraktakip/public/profil_evraklari.h"
#include "module/evraktakip/public/sablonlar.h"
#include "page/record_list/record_list_page.h"
#include "support/record_list_page_tester.h"

#include <QJsonObject>
#include <QTest>
#include <memory>

using recordlist::RecordListPage;
using testsupport::composedPage;
using testsupport::PageRecipe;

class TestEvraktakipListPages : public testsupport::ListPagesTest
{
    Q_OBJECT

private slots:
    void sharedBehaviours_data()
    {
        QTest::addColumn<PageRecipe>("page");
        QTest::newRow("special codes") << testsupport::createdPage([](recordlist::Calls calls) {
            return evraktakip::createOzelKodListePage(std::move(calls));
        });
        QTest::newRow("document templates")
            << testsupport::createdPage([](recordlist::Calls calls) {
                   return evraktakip::createSablonListePage(std::move(calls));
               });
        QTest::newRow("template items") << testsupport::createdPage([](recordlist::Calls calls) {
            return evraktakip::createSablonDetayPage(
                QJsonObject{{"objectId", "evrakSablonUyelik"}, {"name", "Yeni Üyelik"}},
                std::move(calls));
        });
        // A member's documents: the add is the page's own dialog, the view and the keys its own
        // card actions.
        QTest::newRow("member documents") << testsupport::createdPage([](recordlist::Calls calls) {
            return evraktakip::createProfilEvrakPage(QStringLiteral("musteri001"),
                                                     std::move(calls));
        });
    }
};

QTEST_MAIN(TestEvraktakipListPages)
#include "tst_evraktakip_list_pages.moc"
