#pragma once

// `StokDetayPage`: one product or service — its picture, name, VAT rate, prices, total stock and
// stock-control state — with the edit and history buttons, and below it three tabs: the
// identifiers (the barcode editable in place), the stock per warehouse and the branch prices.
// Everything the page shows comes from `StockInfoNotifier`'s one product record; a failed load
// shows the error with "tekrar_dene" in place of the page, never an old record.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/page/base_notifier.h"
#include "widget/input/s_text_input.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace widget {
class TextController;
} // namespace widget

namespace stock {

//! The product record of the detail page and its active tab. Loading is true from creation:
//! the page starts the first load as it opens.
class StockInfoNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! Tab keys.
    static constexpr QLatin1StringView kTabDetay{"stok_detay"};
    static constexpr QLatin1StringView kTabDepolar{"depolar"};
    static constexpr QLatin1StringView kTabSubeler{"subeler"};

    explicit StockInfoNotifier(QString productId, QObject *parent = nullptr);

    const QString &productId() const { return m_productId; }
    //! The record of the last successful load; none before one and after a failed one.
    const std::optional<QJsonObject> &product() const { return m_product; }
    //! The failed result of the last load; none after a successful one.
    const std::optional<core::RestResult> &loadFailure() const { return m_loadFailure; }
    const QString &activePage() const { return m_activePage; }
    void setActivePage(const QString &key);

    //! Loads the product and switches loading off. It never switches loading on: callers that
    //! want the spinner do that first. Only the latest of overlapping loads counts.
    QCoro::Task<> loadInfo();

private:
    QString m_productId;
    std::optional<QJsonObject> m_product;
    std::optional<core::RestResult> m_loadFailure;
    QString m_activePage{kTabDetay};
    core::LatestRequest m_loads;
};

//! The detail page. Without "stock-stokDetay" it shows the unauthorised panel and loads nothing.
class StokDetayPage : public QWidget
{
    Q_OBJECT
public:
    //! Opens a page (the edit page, a history page); completes when it closes. Replaceable for
    //! tests.
    using PageOpener = std::function<QCoro::Task<>(QWidget *page, bool noAppBar)>;

    explicit StokDetayPage(const QString &productId, QWidget *parent = nullptr);
    ~StokDetayPage() override;

    StockInfoNotifier &notifier() const { return *m_notifier; }
    void setPageOpener(PageOpener opener) { m_openPage = std::move(opener); }

    //! What the page shows: the spinner, the error, the product, or the unauthorised panel.
    QWidget *shownPanel() const;
    QWidget *spinnerPanel() const { return m_spinner; }
    QWidget *errorPanel() const { return m_error; }
    QWidget *contentPanel() const { return m_content; }
    QWidget *unauthorisedPanel() const { return m_unauthorised; }
    QWidget *retryButton() const { return m_retry; }

    //! A named element of the shown product ("kdv", "satis_fiyat", "vergi_dahil_alis_fiyat",
    //! "toplam_stok", "stok_kontrol" cards; "duzenle", "stok_gecmisi", "fiyat_gecmisi",
    //! "satislar", "alislar" buttons; "stok_detay", "depo_durumlari", "sube_ozel_fiyat" tab
    //! buttons; "resim_sec"; "paket_uyari"; the rows "id", "barkod", "stok_kod"); null when it is
    //! not shown.
    QWidget *element(const QString &key) const;
    //! The value text of a card or an identifier row.
    QString valueText(const QString &key) const;
    //! The product name heading.
    QString headingText() const;
    //! The content of the active tab (null for the identifier tab and while loading).
    QWidget *tabContent() const { return m_tabContent; }

    bool isEditingBarcode() const { return m_editingBarcode; }
    widget::STextInput *barcodeInput() const { return m_barcodeInput; }
    QAbstractButton *barcodeCancel() const { return m_barcodeCancel; }
    //! Taps the barcode row (as a click on it would).
    void beginBarcodeEdit();
    //! Submits the barcode field (as Enter in it would).
    void submitBarcode();
    //! Sets the picture from a stored file record (as a pick in the storage picker would).
    void chooseImage(const QJsonObject &file);

private:
    void rebuild();
    void rebuildContent(const QJsonObject &product);
    QWidget *buildImageColumn(const QJsonObject &product, bool canEdit);
    QWidget *buildInfoColumn(const QJsonObject &product, bool isPackage, bool stockControl);
    QWidget *buildActionColumn(bool isPackage, bool canEdit);
    QWidget *buildTabBar(bool stockControl);
    QWidget *buildIdentifierTab(const QJsonObject &product, bool isPackage, bool canEdit);
    void showTabContent(const QJsonObject &product);
    void dropTabContent();
    void reloadWithSpinner();
    void retry();
    QCoro::Task<> runBarcodeUpdate(QString barcode);
    QCoro::Task<> runImageUpdate(QString imageId);
    QCoro::Task<> openEdit(QString productId);
    void openHistory(const QString &key);

    StockInfoNotifier *m_notifier;
    PageOpener m_openPage;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_spinner = nullptr;
    QWidget *m_error = nullptr;
    QVBoxLayout *m_errorColumn = nullptr;
    QPointer<QWidget> m_errorView;
    QPointer<QWidget> m_retry;
    QScrollArea *m_content = nullptr;
    QWidget *m_unauthorised = nullptr;
    QPointer<QWidget> m_body;
    QVBoxLayout *m_bodyColumn = nullptr;
    QPointer<QWidget> m_infoBlock;
    QPointer<QWidget> m_tabContent;
    QString m_tabContentKey;
    QHash<QString, QPointer<QWidget>> m_elements;
    QHash<QString, QPointer<QLabel>> m_values;
    QPointer<QWidget> m_heading;
    widget::TextController *m_barcode = nullptr;
    bool m_editingBarcode = false;
    QPointer<widget::STextInput> m_barcodeInput;
    QPointer<QAbstractButton> m_barcodeCancel;
};

//! The detail page of `productId`, for the page framework (its app bar comes from the frame).
QWidget *createStokDetayPageReal(const QString &productId);

} // namespace stock
