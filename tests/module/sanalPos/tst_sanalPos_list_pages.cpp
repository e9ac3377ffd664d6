// The module's list pages through the record-list kit's shared behaviours
// (support/record_list_page_tester.h): load, empty, a failed load and its retry, add, a refused
// add keeping the form, rename, delete, the latest load winning, the rights, an editor page of
// its own, contrast in every theme and right to left.

#include "module/sanalPos/public/sanal_pos_pages.h"
#include "page/record_list/record_list_page.h"
#include "support/record_list_page_tester.h"

#include <QJsonObject>
#include <QTest>
#include <memory>

using recordlist::RecordListPage;
using testsupport::composedPage;
using testsupport::PageRecipe;

class TestSanalPosListPages : public testsupport::ListPagesTest
{
    Q_OBJECT

private slots:
    void sharedBehaviours_data()
    {
        QTest::addColumn<PageRecipe>("page");
        QTest::newRow("POS accounts") << testsupport::createdPage(sanalPos::createSanalPoslar);
        for (const auto &[name, liste] :
             {std::pair{"waiting payment links", sanalPos::OdemeLinkListesi::aktif},
              std::pair{"invalid payment links", sanalPos::OdemeLinkListesi::gecersiz},
              std::pair{"completed payment links", sanalPos::OdemeLinkListesi::tamamlanan}}) {
            const sanalPos::OdemeLinkListesi shown = liste;
            QTest::newRow(name) << testsupport::createdPage([shown](recordlist::Calls calls) {
                return sanalPos::createOdemeLinkleri(shown, std::move(calls));
            });
        }
        for (const auto &[name, liste] :
             {std::pair{"active recurring payments", sanalPos::TekrarliListe::aktif},
              std::pair{"completed recurring payments", sanalPos::TekrarliListe::tamamlanan},
              std::pair{"failed recurring payments", sanalPos::TekrarliListe::basarisiz},
              std::pair{"cancelled recurring payments", sanalPos::TekrarliListe::iptal}}) {
            const sanalPos::TekrarliListe shown = liste;
            QTest::newRow(name) << testsupport::createdPage([shown](recordlist::Calls calls) {
                return sanalPos::createTekrarliOdemeler(shown, QString(), std::move(calls));
            });
        }
    }
};

QTEST_MAIN(TestSanalPosListPages)
#include "tst_sanalPos_list_pages.moc"
