/*
 * Builds the page's widgets once and then switches and fills them as the package record, the offer
 * and the search text change. A fetched record starts an offer load, whose reply is kept in
 * m_salePackets, m_salesLoaded and m_salesError. rebuildOffer draws the offer part from that state
 * and the search text, while syncFrame decides which sections are visible. Tapping a tile runs
 * openUpgrade, and a saved sale fetches the record again, which leads back to a new offer load.
 * Code that changes the offer state has to call rebuildOffer itself, because nothing watches those
 * fields.
 */
#include "module/abonelik/view/profile/sub/paket_yukseltme_sub.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/model/rest_result.h"
#include "core/session/account_model.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/model/member_package_catalogue.h"
#include "module/abonelik/view/profile/profile_packs_page.h"
#include "module/abonelik/view/profile/sub/sub_ui.h"
#include "module/abonelik/view/widget/catalogue_tile_grid.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace abonelik {

using core::Lang;

namespace {

// The member the offer is asked for: "userId", else the "user" reference's id, else "".
QString upgSubMemberId(const MemberPackage &pack)
{
    const QString userId = plainValueText(pack.raw.value(QStringLiteral("userId")));
    if (!userId.isEmpty())
        return userId;
    // A missing "user", or one that is not an object, becomes an empty object here, so the lookup
    // goes on with an undefined value instead of failing.
    return plainValueText(
        pack.raw.value(QStringLiteral("user")).toObject().value(QStringLiteral("objectId")));
}

// The label is made without a parent; the layout it is added to gives it one. Word wrap lets long
// package names grow downwards instead of widening the page.
QLabel *upgSubText(const QString &text, int size, bool bold, const QColor &color)
{
    QLabel *label = widget::textLabel(text, size, bold, color, nullptr);
    label->setWordWrap(true);
    label->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    return label;
}

} // namespace

// The base class is initialised first and gets a copy of onChanged; only then is the original
// moved into m_reportChange. Moving it in the base call would leave this page with an emptied
// callback.
PaketYukseltmeSub::PaketYukseltmeSub(QString userPackId, OnChanged onChanged, QWidget *parent)
    : PackageSubPage(std::move(userPackId), onChanged, parent)
    , m_reportChange(std::move(onChanged))
    , m_opener(&AbonePaketTanimla::open)
    , m_search(new widget::TextController(QString(), this))
{
    setObjectName(QStringLiteral("paketYukseltmeSub"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    // The placeholder and the scroll area share the outer layout, and syncFrame shows exactly one
    // of them at a time.
    m_placeholder = widget::textLabel(QString(), 15, false, colors.onSurface, this);
    m_placeholder->setObjectName(QStringLiteral("paketYukseltmePlaceholder"));
    m_placeholder->setAlignment(Qt::AlignCenter);
    m_placeholder->setWordWrap(true);
    outer->addWidget(m_placeholder, 1);

    // The package being upgraded.
    auto *current = new QWidget;
    auto *currentColumn = new QVBoxLayout(current);
    currentColumn->setContentsMargins(0, 0, 0, 0);
    currentColumn->setSpacing(4);
    m_currentName = upgSubText(QString(), 15, true, colors.onSurface);
    m_currentName->setObjectName(QStringLiteral("paketYukseltmeCurrentName"));
    currentColumn->addWidget(m_currentName);
    m_currentDates = upgSubText(QString(), 13, false, sub_ui::mutedColor());
    m_currentDates->setObjectName(QStringLiteral("paketYukseltmeCurrentDates"));
    currentColumn->addWidget(m_currentDates);
    m_currentSessions = upgSubText(QString(), 13, false, colors.onSurface);
    m_currentSessions->setObjectName(QStringLiteral("paketYukseltmeCurrentSessions"));
    currentColumn->addWidget(m_currentSessions);
    m_currentSection = sub_ui::section(QStringLiteral("inventory_2"),
                                       Lang::txt(QStringLiteral("mevcut_paket")), current);
    m_currentSection->setObjectName(QStringLiteral("paketYukseltmeCurrent"));

    // The search: built once, so typing keeps the field and its focus.
    widget::STextInput::Options searchOptions;
    searchOptions.hintText = QStringLiteral("paket_adi_yazin");
    searchOptions.prefixIcon =
        widget::iconLabel(QStringLiteral("search"), sub_ui::mutedColor(), 18, nullptr);
    auto *searchInput = new widget::STextInput(m_search, searchOptions);
    searchInput->setObjectName(QStringLiteral("paketYukseltmeSearch"));
    m_searchSection = sub_ui::section(QStringLiteral("search"),
                                      Lang::txt(QStringLiteral("paket_ara")), searchInput);
    m_searchSection->setObjectName(QStringLiteral("paketYukseltmeSearchSection"));
    // Each change of the text redraws the offer from the packages already held; typing sends no
    // request.
    connect(m_search, &widget::TextController::textChanged, this, &PaketYukseltmeSub::rebuildOffer);

    // The offered packages: rebuilt whenever what they show changes.
    m_offerHost = new QWidget;
    m_offerColumn = new QVBoxLayout(m_offerHost);
    m_offerColumn->setContentsMargins(0, 0, 0, 0);
    m_offerSection = sub_ui::section(
        QStringLiteral("upgrade"), Lang::txt(QStringLiteral("yukseltilebilir_paketler")),
        m_offerHost, Lang::txt(QStringLiteral("yukseltilebilir_paketler_aciklama")));
    m_offerSection->setObjectName(QStringLiteral("paketYukseltmeOffer"));
    // The lookup by object name can come back null, which is why rebuildOffer tests the pointer
    // before using it.
    m_offerDescription =
        m_offerSection->findChild<QWidget *>(QStringLiteral("subSectionDescription"));

    // Without the module's full permission only this is shown.
    m_noPermission =
        sub_ui::section(QStringLiteral("lock"), Lang::txt(QStringLiteral("yetkisiz")),
                        sub_ui::infoBanner(QStringLiteral("info_outline"),
                                           Lang::txt(QStringLiteral("paket_yukseltme_yetkisi_yok")),
                                           sub_ui::orange700()));
    m_noPermission->setObjectName(QStringLiteral("paketYukseltmeNoPermission"));

    // All four sections live in the page from the start. Permission and offer size only change
    // their visibility, so no section has to be built later.
    m_scroll = sub_ui::pageScaffold(
        {m_noPermission, m_currentSection, m_searchSection, m_offerSection}, this);
    outer->addWidget(m_scroll, 1);

    connect(this, &PackageSubPage::stateChanged, this, &PaketYukseltmeSub::syncFrame);
    // m_salesLoading starts as true, so this first build shows the spinner and not the notice for
    // an empty offer.
    rebuildOffer();
    syncFrame();
}

PaketYukseltmeSub::~PaketYukseltmeSub() = default;

void PaketYukseltmeSub::recordFetched()
{
    // The current package's texts are refreshed at once, without waiting for the offer, which
    // loads on its own and redraws its part when it ends.
    syncCurrent();
    core::fireAndForget(loadSalePackets(), "upgrade offer");
}

QCoro::Task<> PaketYukseltmeSub::loadSalePackets()
{
    if (!record())
        co_return;
    // Every load takes a new number, so when two overlap only the newer reply is used. If load 2
    // starts while load 1 is waiting, reply 1 is dropped at the latest check below.
    const quint64 request = m_saleRequests.next();
    m_salesLoading = true;
    rebuildOffer();
    // The member id is read before the wait, so the request does not depend on the record staying
    // the same while the coroutine is suspended.
    const QString memberId = upgSubMemberId(*record());
    AbonelikApi *client = &api();
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_saleRequests, request,
                              [client, memberId] { return client->getUserPackets(memberId); });
    const core::CallOutcome reply = co_await std::move(waiting);
    // An overtaken load leaves without touching any state: the spinner and the loading flag now
    // belong to the newer load, which clears them itself.
    if (!reply.latest)
        co_return;
    ++m_finishedSaleLoads;
    if (reply.ok()) {
        QList<QJsonObject> packets;
        // The conversions yield an empty array when the result or "salePackets" is missing or has
        // another type. Such a reply counts as a loaded offer with no packages, not as a failure.
        const QJsonArray offered =
            reply.result.result.toObject().value(QStringLiteral("salePackets")).toArray();
        for (const QJsonValue &packet : offered)
            if (packet.isObject())
                packets.append(packet.toObject());
        m_salePackets = packets;
        m_salesLoaded = true;
        m_salesError.reset();
    } else {
        // A failed offer is not an empty one: before any offer was shown the page says why and
        // offers a retry; an offer already shown stays.
        const QString reason = reply.failureNotice();
        // The error from an earlier failed load is not cleared when a retry starts; rebuildOffer
        // hides it behind the spinner, and only a successful reply resets it.
        if (!m_salesLoaded)
            m_salesError = reason;
        core::MessageDialog::show(QVariant(reason));
    }
    // The flag must drop before rebuildOffer runs, since that method tests it first and would
    // otherwise draw the spinner again.
    m_salesLoading = false;
    rebuildOffer();
    // The number of packages may have changed, and with it whether the search field is shown.
    syncFrame();
}

QCoro::Task<> PaketYukseltmeSub::openUpgrade(QJsonObject packet)
{
    // One sale page at a time.
    if (!record() || isSaving() || m_saleOpen)
        co_return;
    // The page can be destroyed while the sale page is open or the fetch runs, so the guard is
    // tested after each wait before any member is touched.
    QPointer<PaketYukseltmeSub> self(this);
    // Set before the wait, so a second tap on a tile meanwhile returns at the check above. It is
    // cleared on return whether or not a sale was saved.
    m_saleOpen = true;
    SaleEntry entry{packet, std::nullopt, true, record()->raw};
    QCoro::Task<bool> shown = m_opener(this, std::move(entry));
    const bool saved = co_await std::move(shown);
    if (!self)
        co_return;
    m_saleOpen = false;
    if (!saved)
        co_return;
    // The fetch also starts an offer load through recordFetched. That load is not awaited here, so
    // the report below can go out while the offer is still loading.
    QCoro::Task<> fetching = fetchPacket();
    co_await std::move(fetching);
    if (!self)
        co_return;
    // The callback gets the record as held after the fetch, and it may be empty, hence the test.
    if (record() && m_reportChange)
        m_reportChange(*record());
}

QStringList PaketYukseltmeSub::shownGroupTitles() const
{
    return m_groupTitles;
}

QList<CatalogueTileRef> PaketYukseltmeSub::shownTiles() const
{
    // Each tile is named by its grid and its index there, grid after grid: groups of 3 and 2
    // packages give indexes 0, 1, 2 and then 0, 1. A grid that is already gone is skipped.
    QList<CatalogueTileRef> shown;
    for (const QPointer<CatalogueTileGrid> &grid : m_grids) {
        if (!grid)
            continue;
        for (int i = 0; i < grid->shown().size(); ++i)
            shown.append({grid.data(), i});
    }
    return shown;
}

QString PaketYukseltmeSub::noticeText() const
{
    return m_notice ? m_notice->text() : QString();
}

QString PaketYukseltmeSub::placeholderText() const
{
    // isVisibleTo asks whether the label would show if the page did, so the answer also holds
    // while the page itself is not on screen.
    return m_placeholder->isVisibleTo(this) ? m_placeholder->text() : QString();
}

bool PaketYukseltmeSub::showsNoPermission() const
{
    return m_scroll->isVisibleTo(this) && m_noPermission->isVisibleTo(this);
}

void PaketYukseltmeSub::syncFrame()
{
    const bool hasRecord = record().has_value();
    // While the first fetch runs the placeholder stays blank; the not-found text appears only once
    // loading has ended without a record.
    if (!hasRecord)
        m_placeholder->setText(isLoading() ? QString()
                                           : Lang::txt(QStringLiteral("paket_bulunamdi")));
    m_placeholder->setVisible(!hasRecord);
    m_scroll->setVisible(hasRecord);
    const bool refused =
        core::AccountService::yetkiHatasi(QStringLiteral("abonelik"), QStringLiteral("full"));
    m_noPermission->setVisible(refused);
    m_currentSection->setVisible(!refused);
    m_offerSection->setVisible(!refused);
    // The whole offer is counted, not the matches. With 20 packages and a text that matches one,
    // the field stays and the user can go on typing.
    const bool searchable = showsCatalogueSearch(m_salePackets.size());
    m_searchSection->setVisible(!refused && searchable);
    // A search that is no longer shown no longer narrows the offer.
    if (!searchable && !m_search->text().isEmpty())
        m_search->setText(QString());
    if (hasRecord)
        syncCurrent();
}

void PaketYukseltmeSub::syncCurrent()
{
    if (!record())
        return;
    const MemberPackage &pack = *record();
    m_currentName->setText(!pack.packName.isEmpty() ? pack.packName : pack.gymPacketName);
    // Digits alone would be laid out left to right: a right-to-left mark keeps the start first
    // in reading order.
    const QString direction =
        QGuiApplication::isRightToLeft() ? QStringLiteral("\u200F") : QString();
    // The mark has to come before the first date, because it sets the direction for the digits
    // that follow it.
    m_currentDates->setText(direction + packageDateText(pack.startDate, false) +
                            QStringLiteral(" – ") + packageDateText(pack.expiryDate, false));
    // The test is for the key and not its value, so a count of 0 is still shown; only a record
    // without "creditCount" hides the line.
    const bool hasCredits = pack.raw.contains(QStringLiteral("creditCount"));
    m_currentSessions->setVisible(hasCredits);
    m_currentSessions->setText(hasCredits ? Lang::txt(QStringLiteral("kalan_seans")) +
                                                QStringLiteral(": ") + pack.creditCountText
                                          : QString());
}

void PaketYukseltmeSub::rebuildOffer()
{
    // The grids, titles, retry button and notice recorded below describe the content being
    // retired, so they are reset together with it and filled again by the branch that runs.
    widget::retireWidget(m_offerContent);
    m_grids.clear();
    m_groupTitles.clear();
    m_retry = nullptr;
    m_notice = nullptr;
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QWidget *content = nullptr;
    bool described = false;
    // The order of the branches matters: loading hides an old error, and an error comes before the
    // empty notice, so a failed load never reads as an offer without packages.
    if (m_salesLoading) {
        content = widget::loadingPanel(QString(), nullptr);
    } else if (m_salesError) {
        QPointer<PaketYukseltmeSub> self(this);
        widget::SButton *retry = shell::retryButton([self] {
            if (self)
                core::fireAndForget(self->loadSalePackets(), "upgrade offer retry");
        });
        retry->setObjectName(QStringLiteral("paketYukseltmeRetry"));
        m_retry = retry;
        auto *failure = new shell::ApiErrorWidget(
            core::RestResult::failure(Lang::txt(QStringLiteral("paketler_yuklenemedi")) +
                                      QStringLiteral(": ") + *m_salesError),
            retry);
        // The failure's label is kept as the notice, so noticeText reports a failed load in the
        // same way as an empty offer.
        m_notice = failure->messageLabel();
        content = failure;
    } else if (const QList<CatalogueGroup> groups =
                   groupCatalogue(searchPackets(m_salePackets, m_search->text()));
               !groups.isEmpty()) {
        described = true;
        content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        QPointer<PaketYukseltmeSub> self(this);
        for (const CatalogueGroup &group : groups) {
            // Titles and grids are appended in the same pass, so both lists follow the order of
            // the groups on screen.
            m_groupTitles.append(group.title);
            auto *heading = new QWidget(content);
            heading->setObjectName(QStringLiteral("paketYukseltmeGroup"));
            auto *row = new QHBoxLayout(heading);
            row->setContentsMargins(0, 6, 0, 0);
            row->setSpacing(6);
            row->addWidget(
                widget::iconLabel(QStringLiteral("local_offer"), colors.primary, 16, heading));
            QLabel *title = widget::textLabel(group.title, 14, true, colors.primary, heading);
            title->setAlignment(widget::lineStart() | Qt::AlignVCenter);
            row->addWidget(title, 1);
            column->addWidget(heading);
            auto *grid = new CatalogueTileGrid({.xs = 12, .sm = 6, .md = 4, .lg = 3}, content);
            grid->setPackets(group.packets);
            connect(grid, &CatalogueTileGrid::tileClicked, this, [self](const QJsonObject &packet) {
                if (self)
                    core::fireAndForget(self->openUpgrade(packet), "package upgrade");
            });
            m_grids.append(grid);
            column->addWidget(grid);
        }
    } else {
        // Blanks count as a search here: the search found nothing.
        const QString key = m_search->text().isEmpty() ? QStringLiteral("paket_bulunamadi")
                                                       : QStringLiteral("arama_sonucu_bulunamadi");
        QWidget *banner = sub_ui::infoBanner(QStringLiteral("info_outline"), Lang::txt(key));
        m_notice = banner->findChild<QLabel *>(QStringLiteral("subInfoBannerText"));
        content = banner;
    }
    // The section's description speaks of the tiles, so it is hidden for the spinner, the error
    // and the notice.
    if (m_offerDescription)
        m_offerDescription->setVisible(described);
    content->setParent(m_offerHost);
    m_offerColumn->addWidget(content);
    // Remembered so that the next rebuild can retire it; losing this pointer would leave old
    // content stacked above the new one.
    m_offerContent = content;
}

} // namespace abonelik
