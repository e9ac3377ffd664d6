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
        // The special codes and the templates keep every record of the latest load beside the
        // page for their figures; a template's items offer the codes loaded beside them.
        const auto codes = std::make_shared<evraktakip::LoadedRecords>();
        QTest::newRow("special codes") << composedPage(
            [codes] { return evraktakip::ozelKodlarDescriptor(codes); },
            [codes](RecordListPage &page) { evraktakip::composeOzelKodlarPage(page, codes); });
        const auto templates = std::make_shared<evraktakip::SablonListesi>();
        QTest::newRow("document templates")
            << composedPage([templates] { return evraktakip::sablonlarDescriptor(templates); },
                            [templates](RecordListPage &page) {
                                evraktakip::composeSablonlarPage(page, templates);
                            });
        const QJsonObject sablon{{"objectId", "evrakSablonUyelik"}, {"name", "Yeni Üyelik"}};
        const auto itemCodes = std::make_shared<evraktakip::LoadedRecords>();
        QTest::newRow("template items") << composedPage(
            [sablon, itemCodes] {
                return evraktakip::sablonKalemleriDescriptor(sablon, itemCodes);
            },
            [sablon, itemCodes](RecordListPage &page) {
                evraktakip::composeSablonKalemleriPage(page, sablon, itemCodes);
            });
        // A member's documents: the add is the page's own dialog, the view and the keys its own
        // card actions.
        QTest::newRow("member documents") << composedPage(
            [] { return evraktakip::profilEvrakDescriptor(QStringLiteral("musteri001")); },
            [](RecordListPage &page) {
                evraktakip::composeProfilEvrakPage(page, QStringLiteral("musteri001"));
            });
    }
};

QTEST_MAIN(TestEvraktakipListPages)
#include "tst_evraktakip_list_pages.moc"
