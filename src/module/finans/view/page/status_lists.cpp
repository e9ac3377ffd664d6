/*
 * Sets up the two read-only status lists, one for registers and one for bank accounts, on the
 * shared record list page. A common base descriptor fixes the card look, the three figures and the
 * order; each list adds its name field, topic, texts and the API call that fetches its records. A
 * compose function then puts the app bar and the loading style on the page. The create functions
 * hand a descriptor and its compose function to recordlist::startedPage and return the page it
 * gives.
 */
#include "module/finans/public/status_lists.h"

#include "core/i18n/lang.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/model/kasa_rules.h"
#include "module/finans/view/page/finans_settings_pages.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "template/theme/theme_access.h"

#include <QListView>
#include <memory>

namespace finans {

using core::Lang;
using recordlist::Descriptor;

namespace {

// A status's card: no icon tile, a faint border.
class StatusCard final : public recordlist::RecordCardDelegate
{
public:
    StatusCard(recordlist::CardLook look, QObject *parent)
        : recordlist::RecordCardDelegate(std::move(look), parent)
    {
        // Set after the base has taken `look`, so these two values win over whatever the caller
        // put there.
        paintLook().tile = false;
        paintLook().borderAlpha = 0.12;
    }
};

// What both lists share: a read-only list in the server's order, one card per record with its
// name over the three figures.
Descriptor statusDescriptor(const QString &nameKey)
{
    // Topic, log name, empty text and list call stay unset here; each list has to fill them in.
    Descriptor d;
    d.readOnly = true;
    d.nameKey = nameKey;
    d.icon = QStringLiteral("account_balance_wallet");
    d.emptyIcon = QStringLiteral("account_balance_wallet");
    recordlist::CardLook card;
    card.rowHeight = 96;
    card.primaryName = false;
    card.nameSize = 16;
    card.padding = 16;
    d.listTopPadding = 12;
    // Labels and the primary colour are looked up whenever a record is read, not once when the
    // descriptor is built.
    const auto figuresOf = [](const QJsonObject &record) {
        return QList<recordlist::Figure>{
            {Lang::txt(QStringLiteral("durum_giris")),
             kasa::figureText(record.value(QLatin1String("inTotal"))), QColor(0xff, 0x52, 0x52)},
            {Lang::txt(QStringLiteral("durum_cikis")),
             kasa::figureText(record.value(QLatin1String("outTotal"))), QColor(0x21, 0x96, 0xf3)},
            {Lang::txt(QStringLiteral("bakiye")),
             kasa::figureText(record.value(QLatin1String("balance"))), tmpl::getColors().primary}};
    };
    d.readCard = [figuresOf](const QJsonObject &record) {
        return recordlist::CardContent{.figures = figuresOf(record)};
    };
    // The look is captured by value because the descriptor outlives this function; the delegate
    // gets the list as its parent.
    d.cards = [card](QListView *list) -> recordlist::CardDelegate * {
        return new StatusCard(card, list);
    };
    d.sort = recordlist::asServed;
    return d;
}

// The app bar with its back block and the refresh button.
void composeStatusList(recordlist::RecordListPage &page, const QString &backLabelKey, int backWidth,
                       recordlist::Loading loading)
{
    page.addHeader(new recordlist::AppBarHeader(
        {.backLabelKey = backLabelKey, .backWidth = backWidth, .refresh = true}));
    page.setLoading(loading);
}

} // namespace

void composeKasaDurumlariPage(recordlist::RecordListPage &page)
{
    // By name in Unicode lower case, no Turkish rule: "BILGI" finds "Bilgi".
    page.addSearch({QStringLiteral("kasa_ara"), QStringLiteral("kasa_adi_ara")});
    // The busy bar over the bar.
    composeStatusList(page, QStringLiteral("kasalar_ozet"), 140, recordlist::Loading::barOnTop);
}

void composeBankaHesapDurumlariPage(recordlist::RecordListPage &page)
{
    // Nothing in the cards' place while it loads.
    composeStatusList(page, QStringLiteral("hesap_durumlari"), 160, recordlist::Loading::hidden);
}

Descriptor kasaDurumlariDescriptor()
{
    // The name key is the JSON field the card's name comes from, and it differs between the lists:
    // `kasaName` here, `accountName` for bank accounts.
    Descriptor d = statusDescriptor(QStringLiteral("kasaName"));
    d.topic = QStringLiteral("kasaDurum");
    d.logName = QStringLiteral("kasadurumlari");
    d.emptyKey = QStringLiteral("kasa_bulunamadi");
    // The list call holds a share of the client, so the client stays alive after this function
    // returns, for as long as a copy of the call exists.
    auto api = std::make_shared<KasaHareketleriApi>();
    d.calls.list = [api] { return api->getKasaDurumlari(); };
    return d;
}

Descriptor bankaHesapDurumlariDescriptor()
{
    Descriptor d = statusDescriptor(QStringLiteral("accountName"));
    d.topic = QStringLiteral("hesapDurum");
    d.logName = QStringLiteral("hesapdurumlari");
    d.emptyKey = QStringLiteral("banka_hesabi_bulunamadi");
    auto api = std::make_shared<BankaHareketleriApi>();
    d.calls.list = [api] { return api->getBankaHesapDurumlari(); };
    return d;
}

QWidget *createKasaDurumlariPage()
{
    return recordlist::startedPage(kasaDurumlariDescriptor(), composeKasaDurumlariPage);
}

QWidget *createBankaHesapDurumlariPage()
{
    return recordlist::startedPage(bankaHesapDurumlariDescriptor(), composeBankaHesapDurumlariPage);
}

} // namespace finans
