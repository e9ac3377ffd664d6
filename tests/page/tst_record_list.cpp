// What every record-list page shares, run over each page's own descriptor: a failed load shows
// the error with a retry (never the empty panel) and the retry loads again; a save the server
// refuses keeps the form open with what was typed; a user without the page's permission sees a
// read-only list; of two overlapping loads the earlier reply, arriving last, never replaces the
// later one. A page that shows its records one scope at a time gets one scope and the same
// records in it; a page that adds and edits on a page of its own loads again when that page
// closes.

#include "core/api/api_request.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/abonelik/public/paket_gruplari.h"
#include "module/abonelik/public/paket_kampanyalari.h"
#include "module/abonelik/public/paket_kategorileri.h"
#include "module/antreman/public/hareketler.h"
#include "module/antreman/public/kas_gruplari.h"
#include "module/cabinet/public/locker_lists.h"
#include "module/diyetisyen/public/besinler.h"
#include "module/diyetisyen/public/beslenme_lookups.h"
#include "module/evraktakip/public/ozel_kodlar.h"
#include "module/evraktakip/public/profil_evraklari.h"
#include "module/evraktakip/public/sablonlar.h"
#include "module/finans/public/bankalar.h"
#include "module/finans/public/kasalar.h"
#include "module/finans/public/para_birimleri.h"
#include "module/finans/public/payment_types.h"
#include "module/finans/public/status_lists.h"
#include "module/geciskontrol/public/turnikeler.h"
#include "module/market/public/kasiyerler.h"
#include "module/market/public/urun_gruplari.h"
#include "module/mobil/public/icerik_pages.h"
#include "module/musteri/public/lookup_lists.h"
#include "module/otomat/public/otomatlar.h"
#include "module/otomat/public/product_groups.h"
#include "module/sanalPos/public/sanal_pos_lists.h"
#include "module/sms/public/kara_liste.h"
#include "module/sozlesme/public/sozlesmeler.h"
#include "module/stock/public/depolar.h"
#include "module/tavelo/public/prim_ayarlari.h"
#include "module/tavelo/public/studio_lists.h"
#include "page/page_shell.h"
#include "page/record_list/error_panel.h"
#include "page/record_list/loaded_records.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "shell/api_error_widget.h"
#include "support/answer_hold.h"
#include "support/event_waits.h"
#include "support/kit_page_harness.h"
#include "support/module_registration.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "template/visual_templates.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleOptionViewItem>
#include <QTest>
#include <functional>

using namespace std::chrono_literals;
using core::RestResult;
using recordlist::Descriptor;
using recordlist::RecordListNotifier;
using recordlist::RecordListPage;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using testsupport::visible;

using DescriptorFactory = std::function<Descriptor()>;
Q_DECLARE_METATYPE(DescriptorFactory)
using PageComposer = std::function<void(RecordListPage &)>;
Q_DECLARE_METATYPE(PageComposer)
Q_DECLARE_METATYPE(std::optional<recordlist::NoticeTexts::Join>)

namespace {

using testsupport::kLimit;
using testsupport::reply;

// A list reply of one record per name; every field of the descriptor gets a value.
RestResult listOf(const Descriptor &descriptor, const QStringList &names)
{
    RestResult result = RestResult::ok();
    for (int i = 0; i < names.size(); ++i) {
        // A page without form fields names its records by "name".
        QJsonObject record{{QStringLiteral("objectId"), QStringLiteral("id%1").arg(i)},
                           {QStringLiteral("name"), names.at(i)}};
        if (!descriptor.nameKey.isEmpty())
            record.insert(descriptor.nameKey, names.at(i));
        for (const recordlist::Field &field : descriptor.fields) {
            if (field.type == recordlist::Field::Type::wholeNumber)
                record.insert(field.key, i + 1);
            else
                record.insert(field.key, names.at(i));
        }
        result.results.append(record);
    }
    return result;
}

// A page with scopes gets one scope, and `calls.list` answers for it.
recordlist::Calls staged(const Descriptor &descriptor, recordlist::Calls calls)
{
    if (!descriptor.calls.scopes)
        return calls;
    if (!calls.scopes) {
        calls.scopes = [] {
            RestResult scopes = RestResult::ok();
            scopes.results.append(QJsonObject{{QStringLiteral("objectId"), QStringLiteral("s1")},
                                              {QStringLiteral("name"), QStringLiteral("Tek")}});
            return reply(scopes);
        };
    }
    if (calls.list && !calls.listIn)
        calls.listIn = [list = std::move(calls.list)](QString) { return list(); };
    calls.list = {};
    return calls;
}

// The view of a failed load the program installs.
void installShellErrorView()
{
    recordlist::setErrorPanelFactory([](RestResult result, QWidget *retry) -> QWidget * {
        return new shell::ApiErrorWidget(std::move(result), retry);
    });
}

QStringList namesOf(const RecordListNotifier &notifier)
{
    QStringList names;
    for (const QJsonObject &record : notifier.records())
        names.append(recordlist::nameOf(notifier.descriptor(), record));
    return names;
}

} // namespace

class TestRecordList : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    QList<std::pair<QString, bool>> m_notices;
    //! What the page's own factory adds to the kit's page, for the row under test: its header
    //! and panels, and its handlers.
    PageComposer m_look;
    PageComposer m_compose;

    void signIn(const QJsonObject &staff)
    {
        QVERIFY(m_app.signIn({.staff = staff, .sharedServer = m_standin.get()}));
    }

    // The page over `descriptor` with `calls` in place of the server's; notices are collected
    // instead of shown.
    std::unique_ptr<RecordListPage> open(const Descriptor &descriptor, recordlist::Calls calls,
                                         bool start = true)
    {
        auto *notifier = new RecordListNotifier(descriptor);
        notifier->setCalls(staged(descriptor, std::move(calls)));
        auto page = std::make_unique<RecordListPage>(notifier);
        if (m_look)
            m_look(*page);
        if (m_compose)
            m_compose(*page);
        notifier->setMessageCallback([this](const QString &text, bool isError) {
            m_notices.append({text, isError});
        });
        page->resize(1100, 760);
        page->show();
        if (start) {
            page->start();
            [&] { QTRY_VERIFY_WITH_TIMEOUT(!notifier->isLoading(), kLimit); }();
        }
        return page;
    }

    static void addDescriptorRows()
    {
        QTest::addColumn<DescriptorFactory>("factory");
        // What the page's own factory adds to the kit's page: its header and panels, and the
        // handlers it takes over.
        QTest::addColumn<PageComposer>("look");
        QTest::addColumn<PageComposer>("compose");
        QTest::newRow("musteri groups")
            << DescriptorFactory(musteri::gruplarDescriptor)
            << PageComposer(musteri::composeGruplarPage) << PageComposer();
        QTest::newRow("musteri professions")
            << DescriptorFactory(musteri::mesleklerDescriptor)
            << PageComposer(musteri::composeMesleklerPage) << PageComposer();
        const PageComposer lookup(diyetisyen::composeBeslenmeLookupPage);
        QTest::newRow("food categories")
            << DescriptorFactory(diyetisyen::kategoriDescriptor) << lookup << PageComposer();
        QTest::newRow("meal kinds")
            << DescriptorFactory(diyetisyen::ogunDescriptor) << lookup << PageComposer();
        QTest::newRow("portion units")
            << DescriptorFactory(diyetisyen::porsiyonDescriptor) << lookup << PageComposer();
        QTest::newRow("muscle groups")
            << DescriptorFactory(antreman::kasGruplariDescriptor)
            << PageComposer(antreman::composeKasGruplariPage) << PageComposer();
        QTest::newRow("package categories")
            << DescriptorFactory(abonelik::paketKategorileriDescriptor)
            << PageComposer(abonelik::composePaketKategorileriPage) << PageComposer();
        QTest::newRow("payment types")
            << DescriptorFactory(finans::paymentTypesDescriptor)
            << PageComposer(finans::composePaymentTypesPage) << PageComposer();
        QTest::newRow("exercises")
            << DescriptorFactory(antreman::hareketlerDescriptor)
            << PageComposer(antreman::composeHareketlerPage)
            << PageComposer([](RecordListPage &page) { antreman::editsExercisesOnPages(page); });
        QTest::newRow("foods") << DescriptorFactory(diyetisyen::besinlerDescriptor)
                               << PageComposer(diyetisyen::composeFoodListLook)
                               << PageComposer(diyetisyen::editsFoodsOnPages);
        QTest::newRow("package campaigns")
            << DescriptorFactory(abonelik::paketKampanyalariDescriptor)
            << PageComposer(abonelik::composePaketKampanyalariPage) << PageComposer();
        QTest::newRow("package groups")
            << DescriptorFactory(abonelik::paketGruplariDescriptor)
            << PageComposer(abonelik::composePaketGruplariPage) << PageComposer();
        QTest::newRow("warehouses") << DescriptorFactory([] { return stock::depolarDescriptor(); })
                                    << PageComposer(stock::composeDepolarPage) << PageComposer();
        QTest::newRow("cash registers")
            << DescriptorFactory([] { return finans::kasalarDescriptor(); })
            << PageComposer(finans::composeKasalarPage) << PageComposer();
        QTest::newRow("banks") << DescriptorFactory([] { return finans::bankalarDescriptor(); })
                               << PageComposer(finans::composeBankalarPage)
                               << PageComposer(
                                      [](RecordListPage &page) { finans::opensAccounts(page); });
        QTest::newRow("register statuses")
            << DescriptorFactory(finans::kasaDurumlariDescriptor)
            << PageComposer(finans::composeKasaDurumlariPage) << PageComposer();
        QTest::newRow("bank account statuses")
            << DescriptorFactory(finans::bankaHesapDurumlariDescriptor)
            << PageComposer(finans::composeBankaHesapDurumlariPage) << PageComposer();
        QTest::newRow("currencies") << DescriptorFactory([] {
            return finans::paraBirimleriDescriptor();
        }) << PageComposer([](RecordListPage &page) {
            finans::composeParaBirimleri(page, std::make_shared<finans::CurrencyCatalogue>());
        }) << PageComposer();
        QTest::newRow("turnstiles") << DescriptorFactory([] {
            return geciskontrol::turnikelerDescriptor(
                geciskontrol::TurnikeListVariant::teknikServis);
        }) << PageComposer([](RecordListPage &page) {
            geciskontrol::composeTurnikelerPage(page,
                                                geciskontrol::TurnikeListVariant::teknikServis);
        }) << PageComposer([](RecordListPage &page) {
            geciskontrol::editsOnPages(page, geciskontrol::TurnikeListVariant::teknikServis);
            geciskontrol::deletesThroughDialog(page);
        });
        QTest::newRow("vending product groups")
            << DescriptorFactory([] { return otomat::productGroupsDescriptor(); })
            << PageComposer(otomat::composeProductGroupsPage) << PageComposer();
        QTest::newRow("vending group products") << DescriptorFactory([] {
            return otomat::groupProductsDescriptor(
                otomat::serverProductGroups(),
                QJsonObject{{"objectId", "otGrupIcecek"}, {"groupName", "İçecekler"}});
        }) << PageComposer([](RecordListPage &page) {
            otomat::composeGroupProductsPage(page, otomat::serverProductGroups());
        }) << PageComposer();
        QTest::newRow("turnstile overview") << DescriptorFactory([] {
            return geciskontrol::turnikelerDescriptor(
                geciskontrol::TurnikeListVariant::musteriAyarlari);
        }) << PageComposer([](RecordListPage &page) {
            geciskontrol::composeTurnikelerPage(page,
                                                geciskontrol::TurnikeListVariant::musteriAyarlari);
        }) << PageComposer([](RecordListPage &page) {
            geciskontrol::editsOnPages(page, geciskontrol::TurnikeListVariant::musteriAyarlari);
        });
        // The shop's two lists: read-only to the kit, their own cards (widgets on the rows), the
        // page's own popups and questions behind its edit and delete.
        QTest::newRow("cashiers") << DescriptorFactory(market::kasiyerlerDescriptor)
                                  << PageComposer(market::composeKasiyerlerPage) << PageComposer();
        QTest::newRow("product groups")
            << DescriptorFactory(market::urunGruplariDescriptor)
            << PageComposer(market::composeUrunGruplariPage) << PageComposer();
        // The machines: a card of their own, the editor pages, the security code before a
        // delete; the descriptor's remove call reads the code the deletion asks for.
        const auto pending = std::make_shared<otomat::PendingCode>();
        QTest::newRow("vending machines") << DescriptorFactory([pending] {
            return otomat::otomatlarDescriptor(pending);
        }) << PageComposer([pending](RecordListPage &page) {
            otomat::composeOtomatlarPage(page, pending);
        }) << PageComposer([](RecordListPage &page) { otomat::editsMachinesOnPages(page); });
        // The contract templates: the type as a badge, the editor pages.
        QTest::newRow("contract templates") << DescriptorFactory(sozlesme::sozlesmelerDescriptor)
                                            << PageComposer(sozlesme::composeSozlesmelerPage)
                                            << PageComposer(sozlesme::editsSozlesmelerOnPages);
        // The trainer bonus settings: the whole list in one load, the package rule the only
        // change, the exception dialog the page's own.
        QTest::newRow("trainer bonus")
            << DescriptorFactory(tavelo::primAyarlariDescriptor)
            << PageComposer(tavelo::composePrimAyarlariPage) << PageComposer();
        // The studio's service categories, and the services of one with their own form body.
        QTest::newRow("service categories")
            << DescriptorFactory(tavelo::kategorilerDescriptor)
            << PageComposer(tavelo::composeKategorilerPage)
            << PageComposer([](RecordListPage &page) { tavelo::opensCategoryServices(page); });
        const QJsonObject category{{"objectId", "katGrup"}, {"name", "Grup Dersleri"}};
        QTest::newRow("category services") << DescriptorFactory([category] {
            return tavelo::hizmetlerDescriptor(category);
        }) << PageComposer([category](RecordListPage &page) {
            tavelo::composeHizmetlerPage(page, category);
        }) << PageComposer();
        // The SMS blacklist: each listed number a record, added through the form, removed
        // from its card or as typed through the bar.
        QTest::newRow("sms blacklist") << DescriptorFactory(sms::karaListeDescriptor)
                                       << PageComposer(sms::composeKaraListePage) << PageComposer();
        // The virtual POS accounts: the editor pages, no delete; the payment links: a card of
        // their own, cancelling as the delete (not on the completed list), the create page from
        // the waiting list.
        QTest::newRow("POS accounts")
            << DescriptorFactory([] { return sanalPos::sanalPoslarDescriptor(); })
            << PageComposer(sanalPos::composeSanalPoslarPage)
            << PageComposer(sanalPos::editsSanalPoslarOnPages);
        for (const auto &[name, liste] :
             {std::pair{"waiting payment links", sanalPos::OdemeLinkListesi::aktif},
              std::pair{"invalid payment links", sanalPos::OdemeLinkListesi::gecersiz},
              std::pair{"completed payment links", sanalPos::OdemeLinkListesi::tamamlanan}}) {
            const sanalPos::OdemeLinkListesi shown = liste;
            QTest::newRow(name) << DescriptorFactory([shown] {
                return sanalPos::odemeLinkleriDescriptor(shown);
            }) << PageComposer([shown](RecordListPage &page) {
                sanalPos::composeOdemeLinkleriPage(page, shown);
            }) << PageComposer([shown](RecordListPage &page) {
                if (shown == sanalPos::OdemeLinkListesi::aktif)
                    sanalPos::editsOdemeLinkleriOnPages(page);
            });
        }
        for (const auto &[name, liste] :
             {std::pair{"active recurring payments", sanalPos::TekrarliListe::aktif},
              std::pair{"completed recurring payments", sanalPos::TekrarliListe::tamamlanan},
              std::pair{"failed recurring payments", sanalPos::TekrarliListe::basarisiz},
              std::pair{"cancelled recurring payments", sanalPos::TekrarliListe::iptal}}) {
            const sanalPos::TekrarliListe shown = liste;
            QTest::newRow(name) << DescriptorFactory([shown] {
                return sanalPos::tekrarliOdemelerDescriptor(shown);
            }) << PageComposer([shown](RecordListPage &page) {
                sanalPos::composeTekrarliOdemelerPage(page, shown);
            }) << PageComposer([shown](RecordListPage &page) {
                if (shown == sanalPos::TekrarliListe::aktif)
                    sanalPos::editsTekrarliOdemelerOnPages(page);
            });
        }
        // The locker lists: their add is the strip's button over the kit's page, their edit
        // and delete their own (the technical locks' delete is half of a cell the page
        // answers, so only the plain locks are a row).
        QTest::newRow("locker panels")
            << DescriptorFactory([] { return cabinet::panelsDescriptor(true); })
            << PageComposer(cabinet::composeLockerList) << PageComposer();
        // Document tracking: the special codes and the templates keep every record of the
        // latest load beside the page for their figures; a template's items offer the codes
        // loaded beside them.
        const auto codes = std::make_shared<evraktakip::LoadedRecords>();
        QTest::newRow("special codes") << DescriptorFactory([codes] {
            return evraktakip::ozelKodlarDescriptor(codes);
        }) << PageComposer([codes](RecordListPage &page) {
            evraktakip::composeOzelKodlarPage(page, codes);
        }) << PageComposer();
        const auto templates = std::make_shared<evraktakip::SablonListesi>();
        QTest::newRow("document templates") << DescriptorFactory([templates] {
            return evraktakip::sablonlarDescriptor(templates);
        }) << PageComposer([templates](RecordListPage &page) {
            evraktakip::composeSablonlarPage(page, templates);
        }) << PageComposer();
        const QJsonObject sablon{{"objectId", "evrakSablonUyelik"}, {"name", "Yeni Üyelik"}};
        const auto itemCodes = std::make_shared<evraktakip::LoadedRecords>();
        QTest::newRow("template items") << DescriptorFactory([sablon, itemCodes] {
            return evraktakip::sablonKalemleriDescriptor(sablon, itemCodes);
        }) << PageComposer([sablon, itemCodes](RecordListPage &page) {
            evraktakip::composeSablonKalemleriPage(page, sablon, itemCodes);
        }) << PageComposer();
        // A member's documents: the add is the page's own dialog, the view and the keys its own
        // card actions.
        QTest::newRow("member documents") << DescriptorFactory([] {
            return evraktakip::profilEvrakDescriptor(QStringLiteral("musteri001"));
        }) << PageComposer([](RecordListPage &page) {
            evraktakip::composeProfilEvrakPage(page, QStringLiteral("musteri001"));
        }) << PageComposer();
        QTest::newRow("locks") << DescriptorFactory([] {
            return cabinet::locksDescriptor(QStringLiteral("panel1"));
        }) << PageComposer(cabinet::composeLockerList)
                               << PageComposer();
        // The members' app: announcements and slides, one descriptor function, the form a body
        // of its own.
        QTest::newRow("app announcements")
            << DescriptorFactory(mobil::duyuruDescriptor) << PageComposer(mobil::composeIcerikPage)
            << PageComposer();
        QTest::newRow("app slides") << DescriptorFactory(mobil::slaytDescriptor)
                                    << PageComposer(mobil::composeIcerikPage) << PageComposer();
        // The rooms of one branch, chosen beforehand (the add goes into it).
        const auto roomBranch =
            std::make_shared<tavelo::OdaSubesi>(tavelo::OdaSubesi{"subeMerkez"});
        QTest::newRow("rooms") << DescriptorFactory([roomBranch] {
            return tavelo::odalarDescriptor(roomBranch);
        }) << PageComposer([roomBranch](RecordListPage &page) {
            tavelo::composeOdalarPage(page, roomBranch);
        }) << PageComposer();
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        installShellErrorView();
    }
    void init()
    {
        m_notices.clear();
        m_look = {};
        m_compose = {};
    }
    void cleanup() { m_app.reset(); }
    void cleanupTestCase() { m_standin.reset(); }

    void failedLoadShowsRetry_data() { addDescriptorRows(); }
    void failedLoadShowsRetry()
    {
        QFETCH(DescriptorFactory, factory);
        QFETCH(PageComposer, look);
        QFETCH(PageComposer, compose);
        m_look = look;
        m_compose = compose;
        signIn(Staff::admin());
        const Descriptor descriptor = factory();
        bool fail = true;
        auto page = open(descriptor, {.list = [&fail, &descriptor] {
                             return reply(fail ? RestResult::failure(QStringLiteral("Zaman aşımı"))
                                               : listOf(descriptor, {QStringLiteral("Tek")}));
                         }});
        QVERIFY(page->errorView());
        QVERIFY(qobject_cast<shell::ApiErrorWidget *>(page->errorView()));
        QCOMPARE(page->shownPanel(), page->errorView());
        QVERIFY(page->shownPanel() != page->emptyPanel());
        QVERIFY(page->errorLabel());
        QVERIFY(page->errorLabel()->text().contains(QStringLiteral("Zaman aşımı")));
        QVERIFY(page->retryButton());
        fail = false;
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->shownPanel(), page->listView(), kLimit);
        QCOMPARE(page->model()->rowCount(), 1);
        QTRY_VERIFY(!page->errorView());
    }

    // Until the program installs the shell's view, the kit shows the message over its retry.
    void failedLoadWithoutInstalledView()
    {
        recordlist::setErrorPanelFactory({});
        const auto reinstall = qScopeGuard([] { installShellErrorView(); });
        signIn(Staff::admin());
        const Descriptor descriptor = musteri::gruplarDescriptor();
        bool fail = true;
        auto page = open(descriptor, {.list = [&fail, &descriptor] {
                             return reply(fail ? RestResult::failure(QStringLiteral("Zaman aşımı"))
                                               : listOf(descriptor, {QStringLiteral("Tek")}));
                         }});
        QVERIFY(page->errorView());
        QVERIFY(!qobject_cast<shell::ApiErrorWidget *>(page->errorView()));
        QVERIFY(page->errorLabel());
        QCOMPARE(page->errorLabel()->text(), QStringLiteral("Zaman aşımı"));
        QVERIFY(page->retryButton());
        QCOMPARE(page->retryButton()->parentWidget(), page->errorView());
        fail = false;
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->shownPanel(), page->listView(), kLimit);
    }

    // A request the page takes over reaches the page's handler with its record, and the kit's
    // own handler stands aside; the requests it keeps are still answered by the kit.
    void takenOverRequestSkipsTheKitsHandler()
    {
        signIn(Staff::admin());
        const Descriptor descriptor = musteri::gruplarDescriptor();
        auto page =
            open(descriptor, {.list = [&descriptor] {
                     return reply(listOf(descriptor, {QStringLiteral("A"), QStringLiteral("B")}));
                 }});
        page->takeOver(RecordListPage::Request::remove);
        QList<QJsonObject> removed;
        connect(page.get(), &RecordListPage::removeRequested, this,
                [&removed](const QJsonObject &record) { removed.append(record); });
        QWidget *viewport = page->listView()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, page->deleteArea(1).center());
        QCOMPARE(removed.size(), 1);
        QCOMPARE(recordlist::nameOf(descriptor, removed.first()), QStringLiteral("B"));
        QVERIFY(testsupport::expectNothingFor(
            100ms, [] { return visible<widget::ConfirmDialog>() != nullptr; }));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, page->editArea(0).center());
        QTRY_VERIFY(page->openForm());
        QCOMPARE(page->openForm()->controllers().first()->text(), QStringLiteral("A"));
        page->openForm()->reject();
    }

    void refusalKeepsWhatWasTyped_data() { addDescriptorRows(); }
    void refusalKeepsWhatWasTyped()
    {
        QFETCH(DescriptorFactory, factory);
        QFETCH(PageComposer, look);
        QFETCH(PageComposer, compose);
        m_look = look;
        m_compose = compose;
        const Descriptor descriptor = factory();
        if (descriptor.readOnly)
            QSKIP("a read-only list has no form");
        if (!descriptor.calls.create)
            QSKIP("adds nothing: its records come from elsewhere");
        signIn(Staff::admin());
        int creates = 0;
        // The idempotency key each try went out with.
        QStringList keys;
        auto page = open(
            descriptor,
            {.list = [&descriptor] { return reply(listOf(descriptor, {QStringLiteral("Var")})); },
             .create =
                 [&creates, &keys](QJsonObject) {
                     ++creates;
                     keys.append(core::ApiRequest::formKey().value_or(QString()));
                     return reply(RestResult::failure(QStringLiteral("Reddedildi.")));
                 }});
        if (page->takesOver(RecordListPage::Request::edit))
            QSKIP("adds and edits on a page of its own, whose tests keep what was typed");
        if (page->takesOver(RecordListPage::Request::add))
            QSKIP("adds through a picker of its own, whose tests tell its refusal");
        core::fireAndForget(page->showForm(std::nullopt), "test form");
        QTRY_VERIFY(page->openForm());
        QPointer<recordlist::RecordFormDialog> form = page->openForm();
        QStringList typed;
        for (int i = 0; i < form->controllers().size(); ++i) {
            typed.append(i == 0 ? QStringLiteral("Yeni kayıt") : QStringLiteral("7"));
            form->controllers().at(i)->setText(typed.last());
        }
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        // A page that asks before it sends is answered yes.
        if (const auto question =
                descriptor.form.question ? descriptor.form.question(false) : std::nullopt) {
            widget::ConfirmDialog *confirm = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT(
                (confirm = visible<widget::ConfirmDialog>(question->objectName)) != nullptr,
                kLimit);
            QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        }
        QTRY_COMPARE_WITH_TIMEOUT(creates, 1, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(form && !form->isBusy() && !page->notifier().isLoading(), kLimit);
        QVERIFY(form->isVisible());
        for (int i = 0; i < typed.size(); ++i)
            QCOMPARE(form->controllers().at(i)->text(), typed.at(i));
        // The refusal is told as a notice, under the form's fields, or both, as the page says.
        const bool asNotice = descriptor.form.refusal != recordlist::FormRefusal::form;
        const bool inForm = descriptor.form.refusal != recordlist::FormRefusal::notice;
        QCOMPARE(m_notices.size(), asNotice ? 1 : 0);
        if (asNotice) {
            QVERIFY(m_notices.first().second);
            QVERIFY2(m_notices.first().first.contains(QStringLiteral("Reddedildi.")),
                     qPrintable(m_notices.first().first));
        }
        QCOMPARE(form->refusalLabel()->isVisibleTo(form), inForm);
        if (inForm)
            QVERIFY(form->refusalLabel()->text().contains(QStringLiteral("Reddedildi.")));

        // The same form tried again is the same save: its key goes again. Another form is
        // another save.
        const auto tryAgain = [&](recordlist::RecordFormDialog *on, int count) {
            QTest::mouseClick(on->saveButton(), Qt::LeftButton);
            if (const auto question =
                    descriptor.form.question ? descriptor.form.question(false) : std::nullopt) {
                widget::ConfirmDialog *confirm = nullptr;
                QTRY_VERIFY_WITH_TIMEOUT(
                    (confirm = visible<widget::ConfirmDialog>(question->objectName)) != nullptr,
                    kLimit);
                QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
            }
            QTRY_COMPARE_WITH_TIMEOUT(creates, count, kLimit);
            QTRY_VERIFY_WITH_TIMEOUT(!on->isBusy() && !page->notifier().isLoading(), kLimit);
        };
        tryAgain(form, 2);
        QVERIFY(!keys.first().isEmpty());
        QCOMPARE(keys.at(1), keys.first());
        form->reject();
        QTRY_VERIFY(!page->openForm() || !page->openForm()->isVisible());
        core::fireAndForget(page->showForm(std::nullopt), "test form");
        QTRY_VERIFY(page->openForm() && page->openForm() != form);
        QPointer<recordlist::RecordFormDialog> next = page->openForm();
        for (int i = 0; i < next->controllers().size(); ++i)
            next->controllers().at(i)->setText(typed.at(i));
        tryAgain(next, 3);
        QVERIFY(!keys.at(2).isEmpty());
        QVERIFY(keys.at(2) != keys.first());
        next->reject();
        QTRY_VERIFY(!page->openForm() || !page->openForm()->isVisible());
    }

    void readOnlyWithoutThePermission_data() { addDescriptorRows(); }
    void readOnlyWithoutThePermission()
    {
        QFETCH(DescriptorFactory, factory);
        QFETCH(PageComposer, look);
        QFETCH(PageComposer, compose);
        m_look = look;
        m_compose = compose;
        const Descriptor descriptor = factory();
        const Staff plain = Staff().flag(QStringLiteral("isStaff"));
        // A page without a permission code may be changed by everyone who opens it, a
        // read-only list by nobody.
        const bool everyone = descriptor.permission.isEmpty();
        for (const bool granted : {false, true}) {
            signIn(granted ? QJsonObject(Staff(plain).grant(descriptor.module + u'-' +
                                                            descriptor.permission))
                           : QJsonObject(plain));
            auto page = open(descriptor, {.list = [&descriptor] {
                                 return reply(listOf(descriptor, {QStringLiteral("A")}));
                             }});
            const bool editable = (granted || everyone) && !descriptor.readOnly;
            QCOMPARE(page->canEdit(), editable);
            // A page may keep adding to fewer users (administrators only); a page that names no
            // add adds through a button of its own beside the kit's page.
            QCOMPARE(page->addButton() != nullptr, editable && !descriptor.addKey.isEmpty() &&
                                                       (!page->addRule() || page->addRule()()));
            // Where the add button was the app bar's whole right block, no empty block stays.
            if (!editable && page->appBar() && page->appBar()->rightBlock() &&
                page->barTools().isEmpty())
                QVERIFY(!page->appBar()->rightBlock()->isVisibleTo(page.get()));
            // A record the page's rights keep from its edit offers none (`setRecordRights`).
            const bool offersEdit =
                page->recordRights().offersEdit(page->notifier().records().first());
            QCOMPARE(page->editArea(0).isNull(), !editable || !offersEdit);
            // A page without a delete call offers none.
            QCOMPARE(page->deleteArea(0).isNull(), !editable || !descriptor.calls.remove);
            if (!page->takesOver(RecordListPage::Request::add)) {
                core::fireAndForget(page->showForm(std::nullopt), "test form");
                QCOMPARE(page->openForm() != nullptr, editable);
                if (page->openForm())
                    page->openForm()->reject();
            }
            page.reset();
            cleanup();
        }
    }

    // The editor page gets the scopes and the chosen one, and a new record none; closed
    // without a save, the list still loads again, once.
    // The permission is asked again at every build of the list: granted while the page is open,
    // the next load offers add, edit and delete; taken away, it takes them back.
    void permissionAskedAtEveryBuild_data() { addDescriptorRows(); }
    void permissionAskedAtEveryBuild()
    {
        QFETCH(DescriptorFactory, factory);
        QFETCH(PageComposer, look);
        QFETCH(PageComposer, compose);
        m_look = look;
        m_compose = compose;
        const Descriptor descriptor = factory();
        if (descriptor.permission.isEmpty() || descriptor.readOnly)
            QSKIP("the page's rights never change");
        const Staff plain = Staff().flag(QStringLiteral("isStaff"));
        signIn(plain);
        auto page = open(descriptor, {.list = [&descriptor] {
                             return reply(listOf(descriptor, {QStringLiteral("A")}));
                         }});
        QVERIFY(!page->canEdit() && !page->addButton());
        QVERIFY(page->editArea(0).isNull());
        for (const bool granted : {true, false}) {
            m_app->signIn(granted ? QJsonObject(Staff(plain).grant(descriptor.module + u'-' +
                                                                   descriptor.permission))
                                  : QJsonObject(plain));
            core::fireAndForget(page->notifier().load(), "test reload");
            QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
            QCOMPARE(page->canEdit(), granted);
            QCOMPARE(page->addButton() != nullptr, granted && !descriptor.addKey.isEmpty() &&
                                                       (!page->addRule() || page->addRule()()));
            if (page->addButton())
                QVERIFY(page->addButton()->isVisible());
            QCOMPARE(page->editArea(0).isNull(),
                     !granted ||
                         !page->recordRights().offersEdit(page->notifier().records().first()));
        }
    }

    void editorPageReloadsWhenItCloses_data() { addDescriptorRows(); }
    void editorPageReloadsWhenItCloses()
    {
        QFETCH(DescriptorFactory, factory);
        QFETCH(PageComposer, look);
        QFETCH(PageComposer, compose);
        m_look = look;
        m_compose = compose;
        const Descriptor descriptor = factory();
        if (descriptor.readOnly)
            QSKIP("the kit opens no editor for a read-only list; its own are tested beside it");
        signIn(Staff::admin());
        {
            RecordListPage probe(new RecordListNotifier(descriptor));
            if (compose)
                compose(probe);
            if (!probe.takesOver(RecordListPage::Request::edit))
                QSKIP("adds and edits in the form dialog");
        }
        // The page's own editor gives way to one that tells what it was given.
        m_compose = {};
        testsupport::PageWindow window;
        QList<std::optional<QJsonObject>> asked;
        int scopesSeen = 0;
        int loads = 0;
        auto page = open(descriptor, {.list = [&] {
                             ++loads;
                             return reply(listOf(descriptor, {QStringLiteral("A")}));
                         }});
        recordlist::editOnPages(*page, [&](const std::optional<QJsonObject> &record,
                                           const QList<QJsonObject> &scopes,
                                           const std::optional<QJsonObject> &scope) {
            asked.append(record);
            scopesSeen = int(scopes.size());
            if (scope)
                asked.append(scope);
            return recordlist::EditorPage{.page = new QLabel(QStringLiteral("editor"))};
        });
        QCOMPARE(loads, 1);
        // Inside the window's page stack, where the editor page goes.
        page->setParent(window.caller);
        page->show();
        // A page without scopes gives its editor none.
        const bool scoped = bool(descriptor.calls.scopes);
        for (const bool adding : {true, false}) {
            // A page that lets nobody add opens no editor for a new record.
            if (adding && !page->addButton())
                continue;
            asked.clear();
            if (adding)
                emit page->addRequested();
            else
                emit page->editRequested(page->notifier().records().first());
            QTRY_COMPARE_WITH_TIMEOUT(window.navigator->depth(), 2, kLimit);
            QCOMPARE(scopesSeen, scoped ? 1 : 0);
            QCOMPARE(asked.size(), scoped ? 2 : 1);
            QCOMPARE(asked.first().has_value(), !adding);
            if (scoped)
                QCOMPARE(asked.last()->value(QStringLiteral("objectId")).toString(),
                         QStringLiteral("s1"));
            const int before = loads;
            window.navigator->pop();
            QTRY_COMPARE_WITH_TIMEOUT(loads, before + 1, kLimit);
            QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
            QVERIFY(testsupport::expectNothingFor(100ms, [&] { return loads != before + 1; }));
        }
    }

    void lateReplyNeverOverwritesANewerOne_data() { addDescriptorRows(); }
    void lateReplyNeverOverwritesANewerOne()
    {
        QFETCH(DescriptorFactory, factory);
        QFETCH(PageComposer, look);
        QFETCH(PageComposer, compose);
        m_look = look;
        m_compose = compose;
        signIn(Staff::admin());
        const Descriptor descriptor = factory();
        testsupport::AnswerHold hold;
        int calls = 0;
        auto page = open(
            descriptor, {.list = [&] {
                ++calls;
                return hold.pass(reply(listOf(
                    descriptor, {calls == 2 ? QStringLiteral("eski") : QStringLiteral("yeni")})));
            }});
        // The records model keeps the item-model contract through both loads.
        QAbstractItemModelTester tester(page->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        hold.holdNext();
        core::fireAndForget(page->notifier().load(), "test first load");
        QTRY_VERIFY(hold.isHolding());
        core::fireAndForget(page->notifier().load(), "test second load");
        QTRY_COMPARE(namesOf(page->notifier()), QStringList{QStringLiteral("yeni")});
        hold.release();
        QTRY_COMPARE(hold.passed(), 3);
        QVERIFY(testsupport::expectNothingFor(100ms, [&] {
            return namesOf(page->notifier()) != QStringList{QStringLiteral("yeni")};
        }));
        QVERIFY(!page->notifier().isLoading());
        QCOMPARE(page->model()->rowCount(), 1);
    }

    // A header composed after the page was made still comes before its search box in the focus
    // chain, as on the page that built its app bar itself: the search never takes the first focus
    // from the header.
    void composedHeaderPrecedesTheSearchInTheFocusChain()
    {
        signIn(Staff::admin());
        const Descriptor descriptor = finans::kasaDurumlariDescriptor();
        m_look = finans::composeKasaDurumlariPage;
        auto page = open(descriptor, {.list = [&descriptor] {
                             return reply(listOf(descriptor, {QStringLiteral("A")}));
                         }});
        QVERIFY(page->appBar() && page->searchBox());
        QList<QWidget *> chain;
        for (QWidget *next = page->nextInFocusChain(); next != page.get() && chain.size() < 500;
             next = next->nextInFocusChain())
            chain.append(next);
        const qsizetype bar = chain.indexOf(page->appBar());
        const qsizetype search = chain.indexOf(page->searchBox());
        QVERIFY(bar >= 0 && search >= 0);
        QVERIFY2(bar < search,
                 qPrintable(QStringLiteral("bar %1, search %2").arg(bar).arg(search)));
    }

    // A page's tuning of one input holds in every form it opens, the add's and a rename's, and
    // for that input only. The pages that tune theirs: the muscle group's name
    // of at most 100 characters with its counter, the payment's amount on the number filter,
    // a currency's rates on their own entry filter.
    void tunedInputsInEveryForm_data()
    {
        QTest::addColumn<DescriptorFactory>("factory");
        QTest::addColumn<PageComposer>("look");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<bool>("filtered");
        QTest::newRow("muscle groups") << DescriptorFactory(antreman::kasGruplariDescriptor)
                                       << PageComposer(antreman::composeKasGruplariPage)
                                       << QStringLiteral("name") << 100 << false;
        QTest::newRow("payment types") << DescriptorFactory(finans::paymentTypesDescriptor)
                                       << PageComposer(finans::composePaymentTypesPage)
                                       << QStringLiteral("tutar") << 0 << true;
        QTest::newRow("currencies") << DescriptorFactory([] {
            return finans::paraBirimleriDescriptor();
        }) << PageComposer([](RecordListPage &page) {
            finans::composeParaBirimleri(page, std::make_shared<finans::CurrencyCatalogue>());
        }) << QStringLiteral("buying")
                                    << 0 << true;
        QTest::newRow("a page's own tuning") << DescriptorFactory([] {
            Descriptor d = musteri::gruplarDescriptor();
            d.fields.append({.key = QStringLiteral("kod"), .hintKey = QStringLiteral("kod")});
            return d;
        }) << PageComposer([](RecordListPage &page) {
            page.tuneInput(QStringLiteral("kod"),
                           [](widget::STextInputOptions &options) { options.maxLength = 4; });
        }) << QStringLiteral("kod") << 4 << false;
    }
    void tunedInputsInEveryForm()
    {
        QFETCH(DescriptorFactory, factory);
        QFETCH(PageComposer, look);
        QFETCH(QString, key);
        QFETCH(int, maxLength);
        QFETCH(bool, filtered);
        signIn(Staff::admin());
        m_look = look;
        const Descriptor descriptor = factory();
        auto page = open(descriptor, {.list = [&descriptor] {
                             return reply(listOf(descriptor, {QStringLiteral("A")}));
                         }});
        const QJsonObject record = page->notifier().records().first();
        for (const bool adding : {true, false}) {
            // A page that adds through a picker of its own opens the kit's form to rename only.
            if (adding && page->takesOver(RecordListPage::Request::add))
                continue;
            core::fireAndForget(
                page->showForm(adding ? std::nullopt : std::optional<QJsonObject>(record)),
                "test form");
            QTRY_VERIFY(page->openForm());
            recordlist::RecordFormDialog *form = page->openForm();
            widget::STextInput *input = form->input(key);
            QVERIFY(input);
            QCOMPARE(input->counter() != nullptr, maxLength > 0);
            if (maxLength > 0)
                QCOMPARE(input->lineEdit()->maxLength(), maxLength);
            QCOMPARE(!input->formatters().isEmpty(), filtered);
            // Only the tuned input counts its characters.
            for (widget::STextInput *other : form->inputs()) {
                if (other && other != input)
                    QVERIFY(!other->counter());
            }
            form->reject();
            QTRY_VERIFY(!page->openForm() || !page->openForm()->isVisible());
        }
    }

    // Headed groups: a heading row before each group, the groups in the order of their first
    // record and the records without a group first, under none; a heading takes no press, and
    // a card's buttons still name their own record under the groups (the second card of a
    // group opens its own form, not the row's in the list). Its text reads on the page in
    // every template, light and dark.
    void headedGroups()
    {
        signIn(Staff::admin());
        Descriptor descriptor;
        descriptor.topic = QStringLiteral("gruplu");
        descriptor.fields = {
            recordlist::requiredText(QStringLiteral("name"), QStringLiteral("ad_bos_birakilamaz"))};
        descriptor.sort = recordlist::asServed;
        const auto record = [](const char *name, const char *group) {
            return QJsonObject{{QStringLiteral("objectId"), QString::fromUtf8(name)},
                               {QStringLiteral("name"), QString::fromUtf8(name)},
                               {QStringLiteral("group"), QString::fromUtf8(group)}};
        };
        QList<QJsonObject> records{record("Koşu", "Kardiyo"), record("Squat", "Güç"),
                                   record("Bisiklet", "Kardiyo"), record("Esneme", "")};
        const auto answer = [&records] {
            RestResult result = RestResult::ok();
            for (const QJsonObject &one : std::as_const(records))
                result.results.append(one);
            return reply(result);
        };
        m_look = [](RecordListPage &page) {
            page.showGroups(new recordlist::RecordGroupModel([](const QJsonObject &one) {
                return one.value(QLatin1String("group")).toString();
            }));
        };
        auto page = open(descriptor, {.list = answer, .update = [](QString, QJsonObject) {
                                          return reply(RestResult::ok());
                                      }});
        recordlist::RecordGroupModel *groups = page->groups();
        QVERIFY(groups);
        QCOMPARE(page->listView()->model(), groups);
        QAbstractItemModelTester tester(groups,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        const auto rows = [groups] {
            QStringList shown;
            for (int row = 0; row < groups->rowCount(); ++row) {
                const QModelIndex index = groups->index(row, 0);
                shown.append((recordlist::RecordGroupModel::isHeading(index) ? u'#' : u' ') +
                             index.data().toString());
            }
            return shown;
        };
        QCOMPARE(rows(),
                 (QStringList{" Esneme", "#Kardiyo", " Koşu", " Bisiklet", "#Güç", " Squat"}));
        // A change of the records makes the groups again.
        records.append(record("Plank", "Güç"));
        records[0] = record("Koşu", "Güç");
        core::fireAndForget(page->notifier().load(), "test reload");
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QCOMPARE(rows(), (QStringList{" Esneme", "#Güç", " Koşu", " Squat", " Plank", "#Kardiyo",
                                      " Bisiklet"}));

        QList<QJsonObject> activated;
        connect(page.get(), &RecordListPage::activated, this,
                [&activated](const QJsonObject &one) { activated.append(one); });
        QWidget *viewport = page->listView()->viewport();
        const QRect heading = page->listView()->visualRect(groups->index(1, 0));
        QCOMPARE(heading.height(), recordlist::GroupHeadingDelegate::kHeadingHeight);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, heading.center());
        QVERIFY(activated.isEmpty());
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return page->openForm() != nullptr; }));
        // "Squat" is the model's second record and the list's fourth row.
        const int squat = int(page->model()->records().indexOf(records.at(1)));
        QCOMPARE(squat, 1);
        QCOMPARE(page->editArea(squat).center().y(),
                 page->listView()->visualRect(groups->index(3, 0)).center().y());
        QTest::mouseClick(viewport, Qt::LeftButton, {}, page->editArea(squat).center());
        QTRY_VERIFY(page->openForm());
        QCOMPARE(page->openForm()->controllers().first()->text(), QStringLiteral("Squat"));
        page->openForm()->reject();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, page->cardAreas(squat).name.center());
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.first().value(QLatin1String("name")).toString(),
                 QStringLiteral("Squat"));

        testsupport::saveRender(page.get(), QStringLiteral("record-groups-page"));

        // The heading's text on the page's surface, in every template.
        QStringList faint;
        for (const auto &shown : tmpl::allTemplates()) {
            for (const bool dark : {false, true}) {
                const ThemeFixture theme(shown->templateName(), dark);
                const QColor surface = tmpl::getColors().surface;
                recordlist::RecordCardDelegate cards(page->notifier().descriptor(),
                                                     recordlist::CardLook{});
                cards.setEditable(true);
                recordlist::GroupHeadingDelegate delegate(&cards);
                constexpr int kDense = 4;
                const QSize size(600, recordlist::GroupHeadingDelegate::kHeadingHeight);
                QImage dense(size * kDense, QImage::Format_ARGB32_Premultiplied);
                dense.setDevicePixelRatio(kDense);
                dense.fill(surface);
                QStyleOptionViewItem option;
                option.initFrom(page->listView()->viewport());
                option.rect = QRect(QPoint(), size);
                {
                    QPainter painter(&dense);
                    delegate.paint(&painter, option, groups->index(1, 0));
                }
                testsupport::saveRender(dense,
                                        QStringLiteral("record-group-heading-%1-%2")
                                            .arg(shown->templateName(), dark ? "dark" : "light"));
                const QRect text =
                    recordlist::GroupHeadingDelegate::textArea(option.rect, Qt::LeftToRight);
                const qreal seen = strongestContrast(
                    dense, QRect(text.topLeft() * kDense, text.size() * kDense), surface);
                if (seen < 4.5)
                    faint.append(QStringLiteral("%1 %2: %3")
                                     .arg(shown->templateName(), dark ? "dark" : "light")
                                     .arg(seen, 0, 'f', 2));
            }
        }
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
    }

    // A notice joins a page's text and what follows it as the page's format says, one kind of
    // notice (a refused rename, a call that threw, a failed load) by its own where it has one;
    // a message that itself holds "%1" or "%2" is shown as it came.
    // The cards' order and what they show sit between the loaded records and the view: the
    // folded name unless the page orders them itself (the server's order kept, or its own
    // rule, equal ones as served); the search and a drop-down narrow the cards, never what was
    // loaded, and when they hide every card the no-hits texts stand in the empty panel.
    void filterModelOrdersAndSiftsTheCards()
    {
        signIn(Staff::admin());
        Descriptor descriptor = musteri::gruplarDescriptor();
        m_look = musteri::composeGruplarPage;
        const QStringList served{QStringLiteral("Dans"), QStringLiteral("çocuk"),
                                 QStringLiteral("Bale"), QStringLiteral("Cimnastik")};
        const auto names = [&descriptor](const QList<QJsonObject> &records) {
            QStringList shown;
            for (const QJsonObject &record : records)
                shown.append(recordlist::nameOf(descriptor, record));
            return shown;
        };
        const recordlist::Calls calls{
            .list = [&descriptor, &served] { return reply(listOf(descriptor, served)); }};
        {
            auto page = open(descriptor, calls);
            QCOMPARE(names(page->model()->records()),
                     (QStringList{"Bale", "Cimnastik", "çocuk", "Dans"}));
            QCOMPARE(names(page->notifier().records()), served);
            // The model keeps the item-model contract through a search, a relayout and a
            // reload, and maps each card to its record and back.
            recordlist::RecordFilterModel *cards = page->model();
            QAbstractItemModelTester tester(cards,
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
            const auto mapsBothWays = [cards] {
                for (int row = 0; row < cards->rowCount(); ++row) {
                    const QModelIndex source = cards->mapToSource(cards->index(row));
                    if (cards->mapFromSource(source) != cards->index(row) ||
                        source.data(recordlist::RecordListModel::RecordRole).toJsonObject() !=
                            cards->record(row))
                        return false;
                }
                return true;
            };
            QVERIFY(mapsBothWays());
            cards->search(QStringLiteral("c"));
            QCOMPARE(names(cards->records()), (QStringList{"Cimnastik", "çocuk"}));
            QVERIFY(mapsBothWays());
            // "Dans", sifted out, has no card.
            QVERIFY(!cards->mapFromSource(cards->sourceModel()->index(0, 0)).isValid());
            page->remeasureCards();
            QCOMPARE(names(cards->records()), (QStringList{"Cimnastik", "çocuk"}));
            cards->search(QString());
            QCOMPARE(names(cards->records()), (QStringList{"Bale", "Cimnastik", "çocuk", "Dans"}));
            // Another answer of as many records is ordered by its own names, not the last one's.
            const QStringList other{QStringLiteral("Zeki"), QStringLiteral("Ali"),
                                    QStringLiteral("Ömer"), QStringLiteral("can")};
            page->notifier().setCalls(
                {.list = [&descriptor, &other] { return reply(listOf(descriptor, other)); }});
            core::fireAndForget(page->notifier().reload(), "test reload");
            QTRY_COMPARE_WITH_TIMEOUT(names(page->model()->records()),
                                      (QStringList{"Ali", "can", "Ömer", "Zeki"}), kLimit);
        }
        descriptor.sort = recordlist::asServed;
        {
            auto page = open(descriptor, calls);
            QCOMPARE(names(page->model()->records()), served);
            // Let through again after a search, they stand in the server's order still.
            page->model()->search(QStringLiteral("Bale"));
            QCOMPARE(names(page->model()->records()), QStringList{"Bale"});
            page->model()->search(QString());
            QCOMPARE(names(page->model()->records()), served);
        }
        descriptor.sort = [&descriptor](const QJsonObject &a, const QJsonObject &b) {
            return recordlist::nameOf(descriptor, a).size() <
                   recordlist::nameOf(descriptor, b).size();
        };
        QCOMPARE(names(open(descriptor, calls)->model()->records()),
                 (QStringList{"Dans", "Bale", "çocuk", "Cimnastik"}));

        descriptor.sort = {};
        auto page = open(descriptor, calls);
        QVERIFY(!page->searchBox());
        page->addSearch(
            {.headingKey = QStringLiteral("ara"),
             .hintKey = QStringLiteral("ara"),
             .filters = {{.key = QStringLiteral("short"),
                          .allKey = QStringLiteral("tumu"),
                          .choices = recordlist::yesNoChoices(QStringLiteral("evet"),
                                                              QStringLiteral("hayir")),
                          .matches =
                              [&descriptor](const QJsonObject &record, const QString &) {
                                  return recordlist::nameOf(descriptor, record).size() <= 4;
                              }}},
             .noHitsKey = QStringLiteral("arama_sonucu_bulunamadi")});
        QVERIFY(page->searchBox());
        QVERIFY(page->filterDropDown(QStringLiteral("short")));
        page->searchController()->setText(QStringLiteral("A"));
        QCOMPARE(names(page->model()->records()), (QStringList{"Bale", "Cimnastik", "Dans"}));
        page->model()->setFilter(QStringLiteral("short"), QStringLiteral("true"));
        QCOMPARE(names(page->model()->records()), (QStringList{"Bale", "Dans"}));
        QCOMPARE(page->shownPanel(), page->listView());
        page->searchController()->setText(QStringLiteral("zzz"));
        QCOMPARE(page->model()->rowCount(), 0);
        QCOMPARE(page->notifier().records().size(), 4);
        QCOMPARE(page->countLabel()->text(), QStringLiteral("4"));
        QCOMPARE(page->shownPanel(), page->emptyPanel());
        QCOMPARE(page->emptyText()->text(),
                 core::Lang::txt(QStringLiteral("arama_sonucu_bulunamadi")));
        // The search and the choices hold for the next load.
        core::fireAndForget(page->notifier().load(), "test reload");
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QCOMPARE(page->model()->rowCount(), 0);
        page->model()->clearFilters();
        QCOMPARE(page->model()->rowCount(), 4);
        QCOMPARE(page->shownPanel(), page->listView());
    }

    // A load's records as the kit keeps them: the objects among the reply's elements in their
    // order, alike whether one is asked for alone or the whole list; copies share one reading,
    // a change in place is its copy's alone, and the list a holder gives stays the holder's
    // across another load.
    void loadedRecordsAsAskedFor()
    {
        using recordlist::LoadedRecords;
        const auto object = [](int i) {
            return QJsonObject{{QStringLiteral("objectId"), QString::number(i)},
                               {QStringLiteral("name"), QStringLiteral("Kayıt %1").arg(i)}};
        };
        QJsonArray elements;
        for (int i = 0; i < 5; ++i)
            elements.append(object(i));
        const LoadedRecords served = LoadedRecords::served(elements);
        QCOMPARE(served.size(), 5);
        QCOMPARE(served.at(3), object(3));
        const LoadedRecords copy = served;
        QVERIFY(copy == served);
        QVERIFY(LoadedRecords::served(elements) == served);
        QCOMPARE(served.list(), core::resultObjects(elements));
        QCOMPARE(copy.at(4), object(4));
        QVERIFY(LoadedRecords::served(elements) == served);
        QVERIFY(LoadedRecords(core::resultObjects(elements)) == served);
        // An element that is no object is left out, as the envelope's reader leaves it.
        QJsonArray mixed = elements;
        mixed.insert(1, 7);
        mixed.append(QStringLiteral("x"));
        const LoadedRecords skipped = LoadedRecords::served(mixed);
        QCOMPARE(skipped.size(), 5);
        QCOMPARE(skipped.at(1), object(1));
        QVERIFY(skipped == served);
        // A change in place is the changed copy's alone.
        LoadedRecords changed = copy;
        changed.edit().removeFirst();
        QCOMPARE(changed.size(), 4);
        QCOMPARE(changed.at(0), object(1));
        QCOMPARE(copy.size(), 5);
        QCOMPARE(copy.at(0), object(0));
        QVERIFY(changed != copy);
        QVERIFY(LoadedRecords::served(elements) != LoadedRecords::served(QJsonArray{object(9)}));
        // The list a holder gave is the holder's own: another load changes what it holds.
        LoadedRecords holder = LoadedRecords::served(elements);
        const QList<QJsonObject> &shown = holder.list();
        holder = LoadedRecords::served(QJsonArray{object(9)});
        QCOMPARE(holder.list().size(), 1);
        QCOMPARE(shown, QList<QJsonObject>{object(9)});
        holder.clear();
        QVERIFY(holder.isEmpty());
        QVERIFY(holder.list().isEmpty());
    }

    // What one page alone changes on its form it changes on the dialog as the form opens: the
    // muscle groups' form has no title, the campaigns' a close button and a glyph on the save,
    // the warehouses' a progress panel for its save, the currencies' rate form a line naming the
    // currency; the kit's own form has none of them.
    void pagesChangeTheirOwnForm()
    {
        signIn(Staff::admin());
        const auto formOf = [this](const Descriptor &descriptor, PageComposer compose,
                                   bool rename) {
            m_compose = std::move(compose);
            auto page = open(descriptor, {.list = [descriptor] {
                                 return reply(listOf(descriptor, {QStringLiteral("Dolar")}));
                             }});
            m_compose = {};
            core::fireAndForget(
                page->showForm(rename ? std::optional<QJsonObject>(page->model()->record(0))
                                      : std::nullopt),
                "test form");
            return page;
        };
        {
            auto page = formOf(musteri::gruplarDescriptor(), {}, false);
            QTRY_VERIFY(page->openForm());
            recordlist::RecordFormDialog *form = page->openForm();
            QVERIFY(!form->titleLabel()->isHidden());
            QVERIFY(!form->closeButton());
            QVERIFY(form->saveButton()->icon().isNull());
            QVERIFY(!form->findChild<QWidget *>(QStringLiteral("recordFormBusy")));
            QVERIFY(!form->findChild<QLabel *>(QStringLiteral("recordFormLead")));
            form->reject();
        }
        {
            auto page = formOf(
                antreman::kasGruplariDescriptor(),
                [](RecordListPage &page) { antreman::composeKasGruplariPage(page); }, false);
            QTRY_VERIFY(page->openForm());
            QVERIFY(page->openForm()->titleLabel()->isHidden());
            page->openForm()->reject();
        }
        {
            auto page = formOf(
                abonelik::paketKampanyalariDescriptor(),
                [](RecordListPage &page) { abonelik::composePaketKampanyalariPage(page); }, false);
            QTRY_VERIFY(page->openForm());
            QVERIFY(page->openForm()->closeButton());
            QVERIFY(!page->openForm()->saveButton()->icon().isNull());
            QTest::mouseClick(page->openForm()->closeButton(), Qt::LeftButton);
            QTRY_VERIFY(!page->openForm() || !page->openForm()->isVisible());
        }
        {
            auto page = formOf(
                stock::depolarDescriptor(),
                [](RecordListPage &page) { stock::composeDepolarPage(page); }, false);
            QTRY_VERIFY(page->openForm());
            QWidget *busy =
                page->openForm()->findChild<QWidget *>(QStringLiteral("recordFormBusy"));
            QVERIFY(busy);
            QVERIFY(busy->isHidden());
            page->openForm()->reject();
        }
        {
            auto page = formOf(
                finans::paraBirimleriDescriptor(),
                [](RecordListPage &page) {
                    finans::composeParaBirimleri(page,
                                                 std::make_shared<finans::CurrencyCatalogue>());
                },
                true);
            QTRY_VERIFY(page->openForm());
            auto *lead = page->openForm()->findChild<QLabel *>(QStringLiteral("recordFormLead"));
            QVERIFY(lead);
            QVERIFY(lead->text().contains(QStringLiteral("Dolar")));
            page->openForm()->reject();
        }
    }

    // A record picked from another list opens the add form starting from what the page takes
    // of it, and the form adds as the kit's own does; a picker closed without a pick opens no
    // form. (A pick asked first and added at once is the currencies'.)
    void pickedRecordOpensTheAddForm()
    {
        signIn(Staff::admin());
        const Descriptor descriptor = musteri::gruplarDescriptor();
        QList<QJsonObject> created;
        auto page =
            open(descriptor, {.list = [&descriptor] { return reply(listOf(descriptor, {"Var"})); },
                              .create =
                                  [&created](QJsonObject values) {
                                      created.append(values);
                                      return reply(RestResult::ok());
                                  }});
        QPointer<recordlist::RecordPicker> picker;
        recordlist::addFromPicked(
            *page, {.picker =
                        [&picker](QWidget *window) {
                            picker = new recordlist::RecordPicker(window, true);
                            return picker.data();
                        },
                    .values =
                        [](const QJsonObject &picked) {
                            return QJsonObject{
                                {QStringLiteral("name"),
                                 QString(picked.value(QLatin1String("title")).toString() + u'!')}};
                        }});
        QVERIFY(page->takesOver(RecordListPage::Request::add));
        emit page->addRequested();
        QTRY_VERIFY(picker && picker->isVisible());
        QVERIFY(!page->openForm());
        picker->reject();
        QTRY_VERIFY(!picker);
        QVERIFY(
            testsupport::expectNothingFor(100ms, [&page] { return page->openForm() != nullptr; }));

        emit page->addRequested();
        QTRY_VERIFY(picker && picker->isVisible());
        emit picker->recordChosen(QJsonObject{{QStringLiteral("title"), QStringLiteral("Yoga")}});
        QTRY_VERIFY(!picker);
        QTRY_VERIFY(page->openForm());
        QCOMPARE(page->openForm()->controllers().first()->text(), QStringLiteral("Yoga!"));
        QTest::mouseClick(page->openForm()->saveButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(created.size(), 1, kLimit);
        QCOMPARE(created.first().value(QLatin1String("name")).toString(), QStringLiteral("Yoga!"));
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kLimit);
    }

    void noticeTextsJoinTheirParts_data()
    {
        QTest::addColumn<std::optional<recordlist::NoticeTexts::Join>>("join");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("expected");
        using Join = recordlist::NoticeTexts::Join;
        QTest::newRow("general") << std::optional<Join>() << QStringLiteral("Sunucu")
                                 << QStringLiteral("Metin : Sunucu");
        QTest::newRow("own format") << std::optional(Join::updateFailure)
                                    << QStringLiteral("Sunucu") << QStringLiteral("Metin  Sunucu");
        QTest::newRow("no own format")
            << std::optional(Join::loadFailure) << QStringLiteral("Sunucu")
            << QStringLiteral("Metin : Sunucu");
        QTest::newRow("placeholders in the message")
            << std::optional(Join::thrown) << QStringLiteral("%1 ve %2")
            << QStringLiteral("Metin: %1 ve %2");
    }
    void noticeTextsJoinTheirParts()
    {
        QFETCH(std::optional<recordlist::NoticeTexts::Join>, join);
        QFETCH(QString, rest);
        QFETCH(QString, expected);
        using Join = recordlist::NoticeTexts::Join;
        recordlist::NoticeTexts texts{.format = QStringLiteral("%1 : %2")};
        texts.formats.insert(Join::updateFailure, QStringLiteral("%1  %2"));
        texts.formats.insert(Join::thrown, QStringLiteral("%1: %2"));
        QCOMPARE(texts.joined(join, QStringLiteral("Metin"), rest), expected);
    }

    // Several actions on one card, each by its name: the kit asks before the one it answers
    // and then calls it, telling the outcome; the one the page takes over by its name opens
    // the page's own dialog with the record, and the kit neither asks nor calls for it.
    void cardActionsByName()
    {
        signIn(Staff::admin());
        Descriptor descriptor = musteri::gruplarDescriptor();
        QStringList called;
        const auto action = [&called](const QString &name, const QString &icon) {
            return recordlist::CardAction{.name = name,
                                          .icon = icon,
                                          .question =
                                              [name](const QJsonObject &) {
                                                  return recordlist::SaveQuestion{
                                                      .title = name,
                                                      .text = name,
                                                      .confirmText = QStringLiteral("Evet"),
                                                      .cancelText = QStringLiteral("Hayır"),
                                                      .objectName = name + QStringLiteral("Ask")};
                                              },
                                          .call =
                                              [&called, name](QString id) {
                                                  called.append(name + u':' + id);
                                                  return reply(RestResult::ok());
                                              },
                                          .doneKey = name + QStringLiteral("_tamam"),
                                          .failedKey = name + QStringLiteral("_hata")};
        };
        descriptor.actions = {action(QStringLiteral("arsivle"), QStringLiteral("archive")),
                              action(QStringLiteral("ayrinti"), QStringLiteral("info"))};
        auto page = open(descriptor, {.list = [&descriptor] {
                             return reply(listOf(descriptor, {QStringLiteral("A")}));
                         }});
        // The page's own dialog for its action.
        page->takeOver(QStringLiteral("ayrinti"));
        QPointer<QDialog> own;
        connect(page.get(), &RecordListPage::actionTriggered, this,
                [&own, &page](const QJsonObject &record, const QString &name) {
                    if (name != QStringLiteral("ayrinti"))
                        return;
                    own = new QDialog(page.get());
                    own->setObjectName(QStringLiteral("ayrinti_") + recordlist::idOf(record));
                    own->open();
                });
        const QRect archive = page->actionArea(0, QStringLiteral("arsivle"));
        const QRect details = page->actionArea(0, QStringLiteral("ayrinti"));
        QVERIFY(!archive.isNull() && !details.isNull());
        QVERIFY(!archive.intersects(details) && !details.intersects(page->editArea(0)) &&
                !archive.intersects(page->deleteArea(0)));
        // The first action offered is the one named first.
        QCOMPARE(page->actionArea(0), archive);
        QWidget *viewport = page->listView()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, details.center());
        QTRY_VERIFY(own && own->isVisible());
        QCOMPARE(own->objectName(), QStringLiteral("ayrinti_id0"));
        QVERIFY(testsupport::expectNothingFor(
            100ms, [] { return visible<widget::ConfirmDialog>() != nullptr; }));
        QVERIFY(called.isEmpty());
        own->reject();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, archive.center());
        widget::ConfirmDialog *ask = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (ask = visible<widget::ConfirmDialog>(QStringLiteral("arsivleAsk"))) != nullptr,
            kLimit);
        QTest::mouseClick(ask->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(called, QStringList{QStringLiteral("arsivle:id0")}, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!m_notices.isEmpty(), kLimit);
        QCOMPARE(m_notices.first(), testsupport::Notice(QStringLiteral("arsivle_tamam"), false));
    }

    // A row of ticks on a card: each is a hit area that triggers its action by name, for the
    // page to answer; the kit's own handler has nothing to ask for it.
    void ticksOnACard()
    {
        signIn(Staff::admin());
        Descriptor descriptor = musteri::gruplarDescriptor();
        recordlist::CardLook look;
        look.rowHeight = 90;
        look.ticks = [](const QJsonObject &record) {
            return QList<recordlist::Tick>{{QStringLiteral("sabah"), QStringLiteral("Sabah"),
                                            record.value(QLatin1String("sabah")).toBool()},
                                           {QStringLiteral("aksam"), QStringLiteral("Akşam"),
                                            record.value(QLatin1String("aksam")).toBool()}};
        };
        descriptor.cards = recordlist::RecordCardDelegate::with(look);
        auto page = open(descriptor, {.list = [&descriptor] {
                             RestResult list = listOf(descriptor, {QStringLiteral("A")});
                             QJsonObject record = list.results.first().toObject();
                             record.insert(QStringLiteral("sabah"), true);
                             list.results[0] = record;
                             return reply(list);
                         }});
        QStringList triggered;
        connect(page.get(), &RecordListPage::actionTriggered, this,
                [&triggered](const QJsonObject &record, const QString &name) {
                    triggered.append(name + u':' +
                                     (record.value(QLatin1String("sabah")).toBool() ? u'1' : u'0'));
                });
        testsupport::saveRender(page.get(), QStringLiteral("record-card-ticks"));
        const auto parts = page->cardAreas(0);
        QCOMPARE(parts.ticks.size(), 2);
        QVERIFY(parts.ticks.at(0).right() < parts.ticks.at(1).left());
        QVERIFY(parts.name.bottom() < parts.ticks.at(0).top());
        QVERIFY(parts.card.contains(parts.ticks.at(1)));
        QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {},
                          parts.ticks.at(1).center());
        QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {},
                          parts.ticks.at(0).center());
        QCOMPARE(triggered, (QStringList{QStringLiteral("aksam:1"), QStringLiteral("sabah:1")}));
        QVERIFY(testsupport::expectNothingFor(
            100ms, [] { return visible<widget::ConfirmDialog>() != nullptr; }));
        QVERIFY(!page->openForm());
    }

    // The per-record rule: a record whose "removable" is false offers no delete, one whose
    // "editable" is false no edit; a press where the button would be asks nothing.
    void perRecordEditAndDeleteRule()
    {
        signIn(Staff::admin());
        const Descriptor descriptor = musteri::gruplarDescriptor();
        auto page = open(descriptor, {.list = [&descriptor] {
                             RestResult list =
                                 listOf(descriptor, {QStringLiteral("A"), QStringLiteral("B"),
                                                     QStringLiteral("C")});
                             QJsonObject kept = list.results.at(1).toObject();
                             kept.insert(QStringLiteral("removable"), false);
                             list.results[1] = kept;
                             QJsonObject fixed = list.results.at(2).toObject();
                             fixed.insert(QStringLiteral("editable"), false);
                             list.results[2] = fixed;
                             return reply(list);
                         }});
        QList<QJsonObject> asked;
        connect(page.get(), &RecordListPage::removeRequested, this,
                [&asked](const QJsonObject &record) { asked.append(record); });
        connect(page.get(), &RecordListPage::editRequested, this,
                [&asked](const QJsonObject &record) { asked.append(record); });
        QVERIFY(!page->editArea(0).isNull() && !page->deleteArea(0).isNull());
        QVERIFY(!page->editArea(1).isNull() && page->deleteArea(1).isNull());
        QVERIFY(page->editArea(2).isNull() && !page->deleteArea(2).isNull());
        // Where the buttons of the first card stand, the others have none to press.
        QWidget *viewport = page->listView()->viewport();
        const int step = page->listView()->visualRect(page->model()->index(1)).top() -
                         page->listView()->visualRect(page->model()->index(0)).top();
        QTest::mouseClick(viewport, Qt::LeftButton, {},
                          page->deleteArea(0).center() + QPoint(0, step));
        QTest::mouseClick(viewport, Qt::LeftButton, {},
                          page->editArea(0).center() + QPoint(0, 2 * step));
        QVERIFY(asked.isEmpty());
        core::fireAndForget(page->showDeleteDialog(page->model()->records().at(1)), "test");
        core::fireAndForget(page->showForm(page->model()->records().at(2)), "test");
        QVERIFY(testsupport::expectNothingFor(
            100ms, [] { return visible<widget::ConfirmDialog>() != nullptr; }));
        QVERIFY(!page->openForm());
    }

    // The rights a page composes hold for every record, whatever its keys say: no edit, or
    // neither edit nor delete; a press where the button would be, or a handler asked directly,
    // asks nothing.
    void composedRecordRights_data()
    {
        QTest::addColumn<bool>("removes");
        QTest::newRow("without edit") << true;
        QTest::newRow("without changes") << false;
    }
    void composedRecordRights()
    {
        QFETCH(bool, removes);
        signIn(Staff::admin());
        const Descriptor descriptor = musteri::gruplarDescriptor();
        m_compose = [removes](RecordListPage &page) {
            page.setRecordRights(removes ? recordlist::RecordRights::withoutEdit()
                                         : recordlist::RecordRights::withoutChanges());
        };
        auto page = open(descriptor, {.list = [&descriptor] {
                             RestResult list = listOf(descriptor, {QStringLiteral("A")});
                             QJsonObject editable = list.results.at(0).toObject();
                             editable.insert(QStringLiteral("editable"), true);
                             list.results[0] = editable;
                             return reply(list);
                         }});
        m_compose = {};
        QVERIFY(page->canEdit());
        QVERIFY(page->editArea(0).isNull());
        QCOMPARE(!page->deleteArea(0).isNull(), removes);
        QList<QJsonObject> asked;
        connect(page.get(), &RecordListPage::editRequested, this,
                [&asked](const QJsonObject &record) { asked.append(record); });
        connect(page.get(), &RecordListPage::removeRequested, this,
                [&asked](const QJsonObject &record) { asked.append(record); });
        emit page->cards()->editRequested(0);
        if (!removes)
            emit page->cards()->deleteRequested(0);
        QVERIFY(asked.isEmpty());
        core::fireAndForget(page->showForm(page->model()->records().at(0)), "test");
        if (!removes)
            core::fireAndForget(page->showDeleteDialog(page->model()->records().at(0)), "test");
        QVERIFY(testsupport::expectNothingFor(
            100ms, [] { return visible<widget::ConfirmDialog>() != nullptr; }));
        QVERIFY(!page->openForm());
    }

    // The texts of a topic are named after it.
    void noticeTextsOfATopic()
    {
        const recordlist::NoticeTexts texts =
            recordlist::NoticeTexts::ofTopic(QStringLiteral("grup"));
        QCOMPARE((QStringList{texts.added, texts.updated, texts.removed, texts.addFailed,
                              texts.updateFailed, texts.removeFailed}),
                 (QStringList{"grup_eklendi", "grup_guncellendi", "grup_silindi",
                              "grup_ekleme_hata", "grup_guncelleme_hata", "grup_silme_hata"}));
        QVERIFY(texts.loadFailed.isEmpty());
        QCOMPARE(texts.format, QStringLiteral("%1 %2"));
    }

    // A card's name reads on the card in every colour template, light and dark: in dark mode
    // the names were painted in the primary colour, a dark blue or red on the dark surface. So
    // do its second line and trailing text (4.5:1), and its icons stand out from what they are
    // drawn on (3:1, as for any graphic): the tile's glyph on the tile, the edit, action and
    // delete glyphs on their buttons; the tile and edit glyphs were the primary colour on the
    // dark card.
    void cardNamesReadInEveryTheme_data() { addDescriptorRows(); }
    void cardNamesReadInEveryTheme()
    {
        QFETCH(DescriptorFactory, factory);
        QFETCH(PageComposer, look);
        QFETCH(PageComposer, compose);
        m_look = look;
        m_compose = compose;
        const Descriptor descriptor = factory();
        {
            // A page's own delegate may tune the list it paints.
            recordlist::RecordListModel model(descriptor);
            QListView probe;
            probe.setModel(&model);
            if (!testsupport::kitCards(descriptor, &probe))
                QSKIP("the page paints its own cards");
        }
        QList<QJsonObject> records;
        for (const QJsonValue &record : listOf(descriptor, {QStringLiteral("Örnek kayıt")}).results)
            records.append(record.toObject());
        QStringList faint;
        for (const auto &shown : tmpl::allTemplates()) {
            for (const bool dark : {false, true}) {
                const ThemeFixture theme(shown->templateName(), dark);
                recordlist::RecordListModel model(descriptor);
                model.setRecords(records);
                QListView view;
                view.setModel(&model);
                recordlist::RecordCardDelegate &delegate =
                    *testsupport::kitCards(descriptor, &view);
                delegate.setEditable(true);
                view.setItemDelegate(&delegate);
                view.resize(1100, 200);
                view.show();
                QVERIFY(QTest::qWaitForWindowExposed(&view));
                const QRect item = view.visualRect(model.index(0, 0));
                const auto parts = delegate.areas(item, Qt::LeftToRight, delegate.isStacked(&view),
                                                  true, records.first());
                const QImage shot = view.viewport()->grab().toImage();
                if (const QString folder = testsupport::renderDir(); !folder.isEmpty()) {
                    shot.copy(item).save(QStringLiteral("%1/record-card-%2-%3-%4.png")
                                             .arg(folder,
                                                  QString::fromLatin1(QTest::currentDataTag()),
                                                  shown->templateName(), dark ? "dark" : "light"));
                }
                // The card's own colour, above the name and clear of its corners.
                const QColor card = shot.pixelColor(parts.name.center().x(), parts.card.top() + 3);
                const qreal contrast = strongestContrast(shot, parts.name, card);
                QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1 %2: %3 on %4")
                                                         .arg(shown->templateName())
                                                         .arg(dark ? "dark" : "light")
                                                         .arg(contrast)
                                                         .arg(card.name())));
                // The second line and the trailing text, in an accent's colour or not, read on
                // the card: in dark mode the accent colours were dark on the dark card, in light
                // mode the grey of a second line was faint. Read from the card painted at four
                // times the density: the smoothed edges of a small text at one pixel a point
                // never reach its colour.
                constexpr int kDense = 4;
                QImage dense(item.size() * kDense, QImage::Format_ARGB32_Premultiplied);
                dense.setDevicePixelRatio(kDense);
                dense.fill(card);
                {
                    QStyleOptionViewItem option;
                    option.initFrom(view.viewport());
                    option.rect = QRect(QPoint(), item.size());
                    option.widget = &view;
                    option.state &= ~QStyle::State_MouseOver;
                    QPainter painter(&dense);
                    delegate.paint(&painter, option, model.index(0, 0));
                }
                const auto text = [&](const char *what, QRect box) {
                    if (box.isNull())
                        return;
                    box.translate(-item.topLeft());
                    const QRect denseBox(box.topLeft() * kDense, box.size() * kDense);
                    const qreal seen = strongestContrast(dense, denseBox, card);
                    if (seen < 4.5)
                        faint.append(QStringLiteral("%1 %2 %3: %4 on %5")
                                         .arg(shown->templateName(), dark ? "dark" : "light",
                                              QLatin1String(what))
                                         .arg(seen, 0, 'f', 2)
                                         .arg(card.name()));
                };
                text("subtitle", parts.subtitle);
                text("trailing", parts.trailing);
                // A glyph of `size` centred in `box`, against the colour at `behind`; in light
                // mode too, where the green and yellow templates' tile glyphs were faint on
                // their tiles.
                const auto glyph = [&](const char *what, const QRect &box, int size,
                                       QPoint behind) {
                    if (box.isNull())
                        return;
                    const QRect drawn(box.center() - QPoint(size / 2, size / 2), QSize(size, size));
                    const QColor ground = shot.pixelColor(behind);
                    const qreal seen = strongestContrast(shot, drawn, ground);
                    if (seen < 3.0)
                        faint.append(QStringLiteral("%1 %2 %3: %4 on %5")
                                         .arg(shown->templateName(), dark ? "dark" : "light",
                                              QLatin1String(what))
                                         .arg(seen, 0, 'f', 2)
                                         .arg(ground.name()));
                };
                const recordlist::CardLook &look = delegate.look();
                // Beside the glyph, inside the tile; a filled button's own colour above its
                // glyph, else the card's.
                const QPoint besideTile =
                    parts.tile.center() + QPoint((look.tileSize + look.iconSize) / 4, 0);
                const bool bare = look.buttons == recordlist::CardLook::Buttons::glyph;
                const int buttonGlyph = bare ? 20 : 18;
                const auto above = [&](const QRect &button) {
                    if (look.buttons != recordlist::CardLook::Buttons::filled)
                        return QPoint(parts.name.center().x(), parts.card.top() + 3);
                    return QPoint(button.center().x(),
                                  button.top() + (button.height() - buttonGlyph) / 4);
                };
                glyph("tile", parts.tile, look.iconSize, besideTile);
                glyph("edit", parts.edit, buttonGlyph, above(parts.edit));
                glyph("action", parts.action, buttonGlyph, above(parts.action));
                glyph("delete", parts.remove, buttonGlyph, above(parts.remove));
            }
        }
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestRecordList)
#include "tst_record_list.moc"
