#pragma once

// `PaketYukseltmeSub`: the upgrade of a member package. It shows the package being upgraded and
// the catalogue packages the server offers the same member, grouped by category and, for a long
// list, narrowed by a search text. A tapped package opens the sale page in upgrade mode, which
// books the upgrade and its payments; after a saved upgrade this page reads the package and the
// offer again and tells the detail page once.
//
// An offer that could not be loaded is said so, with a retry; it never reads as "no packages".

#include "core/async/latest_request.h"
#include "module/abonelik/view/page/abone_paket_tanimla.h"
#include "module/abonelik/view/profile/sub/package_sub_page.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace widget {
class STextInput;
class TextController;
} // namespace widget

namespace abonelik {

class CatalogueTileGrid;
struct CatalogueTileRef;

class PaketYukseltmeSub : public PackageSubPage
{
    Q_OBJECT
public:
    //! Opens the sale page for `entry` and completes when it has closed: true when a sale was
    //! saved.
    using SaleOpener = std::function<QCoro::Task<bool>(QWidget *context, SaleEntry entry)>;

    PaketYukseltmeSub(QString userPackId, OnChanged onChanged, QWidget *parent = nullptr);
    ~PaketYukseltmeSub() override;

    //! What a tapped package opens; `AbonePaketTanimla::open` unless a test replaces it.
    void setSaleOpener(SaleOpener opener) { m_opener = std::move(opener); }

    //! Loads the offer for the member who holds the package; nothing while no package is held.
    //! A failure keeps the offer shown so far and, while none has been loaded, shows the reason
    //! with "tekrar_dene".
    QCoro::Task<> loadSalePackets();
    //! Opens the sale page in upgrade mode for `packet` and, after a saved upgrade, fetches the
    //! package (and with it the offer) again and calls on-changed once. Completes when the sale
    //! page has closed and the refresh has ended.
    QCoro::Task<> openUpgrade(QJsonObject packet);

    // What is shown now, for tests and renders.
    //! Every offered package, in the server's order.
    const QList<QJsonObject> &salePackets() const { return m_salePackets; }
    bool isLoadingSalePackets() const { return m_salesLoading; }
    //! Why the offer could not be loaded, while none has been; none otherwise.
    const std::optional<QString> &salePacketsError() const { return m_salesError; }
    //! How many offer loads have ended (failed ones included).
    int finishedSaleLoads() const { return m_finishedSaleLoads; }
    widget::TextController *searchController() const { return m_search; }
    //! The search section (shown for more than 12 offered packages).
    QWidget *searchSection() const { return m_searchSection; }
    //! The titles of the category groups shown now, in order.
    QStringList shownGroupTitles() const;
    //! The package tiles shown now, in order.
    QList<CatalogueTileRef> shownTiles() const;
    //! The retry of a failed offer, or null.
    QWidget *retryButton() const { return m_retry; }
    //! The text of the banner shown in place of the tiles ("" when the tiles are shown).
    QString noticeText() const;
    //! The centred text while no package is held ("" when the page is shown).
    QString placeholderText() const;
    //! True when the page shows only the missing-permission section.
    bool showsNoPermission() const;

protected:
    void recordFetched() override;

private:
    //! Shows the placeholder, the missing permission or the page as the record stands.
    void syncFrame();
    //! The current package's texts.
    void syncCurrent();
    //! Builds the offered part again: spinner, error, groups or notice.
    void rebuildOffer();

    OnChanged m_reportChange;
    SaleOpener m_opener;
    QList<QJsonObject> m_salePackets;
    bool m_salesLoading = true;
    bool m_salesLoaded = false;
    std::optional<QString> m_salesError;
    int m_finishedSaleLoads = 0;
    bool m_saleOpen = false;
    core::LatestRequest m_saleRequests;

    widget::TextController *m_search = nullptr;
    QLabel *m_placeholder = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_currentSection = nullptr;
    QLabel *m_currentName = nullptr;
    QLabel *m_currentDates = nullptr;
    QLabel *m_currentSessions = nullptr;
    QWidget *m_searchSection = nullptr;
    QWidget *m_offerSection = nullptr;
    QWidget *m_offerDescription = nullptr;
    QWidget *m_offerHost = nullptr;
    QVBoxLayout *m_offerColumn = nullptr;
    QWidget *m_noPermission = nullptr;
    QPointer<QWidget> m_offerContent;
    QPointer<QWidget> m_retry;
    QPointer<QLabel> m_notice;
    QStringList m_groupTitles;
    QList<QPointer<CatalogueTileGrid>> m_grids;
};

} // namespace abonelik
