#pragma once

// The state of the document editors. `FisFaturaParentNotifier` is the one document core: lines,
// their forward and reverse calculation, the document totals in kuruş, payments, instalments and
// the temporary plan. `FaturaNotifier` adds the invoice's branch preparation (the latest branch
// chosen wins; a failed preparation is kept as a notice the page shows with a retry), the
// invoice parties and the warehouse memory; `TeklifNotifier` adds the quotation's preparation
// and status. The order editor builds on the same core. A document's save carries one
// idempotency key, which belongs to the editor until a save succeeds, so a save sent again after
// a lost answer books the invoice or order once.

#include "core/async/latest_request.h"
#include "core/page/base_notifier.h"
#include "module/muhasebe/api/fatura_api.h"
#include "module/muhasebe/model/document_totals.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace muhasebe {

//! The document kinds; choices use the member names as identifiers.
enum class DocumentType { order, retail, paper, eArchive, eInvoice };
QString documentTypeName(DocumentType type);

class FisFaturaParentNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    explicit FisFaturaParentNotifier(QObject *parent = nullptr);

    FaturaType evrakTipi = FaturaType::satis;
    QList<FisFaturaItemModel> satirlar;
    QList<SDropDownModel> vergiler;
    QString birincilVergiOrani;
    QList<QJsonObject> birimler;
    QList<QJsonObject> depolar;
    QList<QJsonObject> dovizler;
    QJsonArray kategoriler;
    std::optional<QJsonObject> seciliDoviz;
    std::optional<QJsonObject> anaDoviz;
    std::optional<QJsonObject> seciliSube;
    std::optional<QJsonObject> cari;
    QList<SDropDownModel> indirimTurleri{{QStringLiteral("oran"), QStringLiteral("%")},
                                         {QStringLiteral("sabit"), QStringLiteral("-")}};
    std::optional<SDropDownModel> sabitIndirimTuru;
    QList<SDropDownModel> stopajOranlari;
    Fixed4 stopajOrani;
    core::Money kullanilanKredi;
    QList<PaymentEntry> tahsilatlar;
    QList<InstalmentEntry> taksitler;
    QList<InstalmentEntry> geciciTaksitler;
    QString taksitSayisiText;
    QString taksitTutariText;
    QDateTime ilkVadeTarihi = QDateTime::currentDateTime();
    //! The exchange-rate text of the document ("kur"); empty until typed.
    QString kurText;
    //! "aktif" while the document moves stock: the lines then carry a warehouse.
    QString stokDurumu = QStringLiteral("aktif");
    //! The warehouse last picked in a line of this document.
    std::optional<QJsonObject> sonSecilenDepo;
    //! The texts of the payment and instalment dialogs; the single instalment's due date stays
    //! from one opening to the next.
    QString tahsilatTutarText;
    QString tekTaksitTutarText;
    std::optional<QDate> tekTaksitVadesi;

    const DocumentTotals &totals() const { return m_totals; }

    //! The key every save of this document sends until one succeeds.
    const QString &idempotencyKey() const { return m_idempotencyKey; }
    //! After a successful save: another save is another document.
    void renewIdempotencyKey();

    //! Appends a line with the primary VAT, the primary unit, the default warehouse and the
    //! fixed discount kind; a fresh UUID as its key.
    void addSatir();
    //! Reads the line's quantity and price texts, recalculates it and the document.
    void calculateItem(qsizetype index);
    //! Derives the line's unit price from its typed total and recalculates the document.
    void calculateFromTotalController(qsizetype index);
    //! Recomputes every line and the totals, then notifies.
    void calculateInvoice();
    //! Rebuilds the temporary plan; a count that is not a whole number keeps the previous one.
    void tempTaksitOlustur();
    void tahsilatEkle(std::optional<QJsonObject> hesap, std::optional<QJsonObject> kasa,
                      const QString &source, core::Money amount);
    //! The fixed discount kind is labelled with the chosen currency's symbol.
    void changeSabitIndirimName();
    QString getCurrencyIcon() const;
    QString getMainCurrencyIcon() const;
    //! The warehouse for a stock-tracked product: the last one picked, else the main one.
    std::optional<QJsonObject> birincilDepoAl() const;

protected:
    //! Loads the lists every editor keeps once (currencies, units, VAT choices, warehouses,
    //! categories) from a preparation answer, each only while it is still empty.
    void takeOnceLoadedLists(const QJsonObject &result);
    //! The steps after every preparation, whether it succeeded or not.
    void finishPreparation();

private:
    DocumentTotals m_totals;
    QString m_idempotencyKey;
};

class FaturaNotifier final : public FisFaturaParentNotifier
{
    Q_OBJECT
public:
    explicit FaturaNotifier(QObject *parent = nullptr);

    bool eFaturaStatus = false;
    QList<QJsonObject> faturaBilgileri;
    std::optional<QJsonObject> seciliFaturaBilgisi;
    QList<QJsonObject> projeler;
    QList<QJsonObject> siparisDurumlari;
    QList<QJsonObject> satisTemsilcileri;
    std::optional<SDropDownModel> evrakTuru;

    //! Loads the branch's data; an earlier preparation still running is dropped when it ends.
    QCoro::Task<> setSelectedBranch(QJsonObject branch);
    //! The last preparation's failure, shown with a retry; none after a success.
    const std::optional<QString> &preparationError() const { return m_preparationError; }
    //! Runs the preparation of the chosen branch again.
    QCoro::Task<> retryPreparation();

private:
    FaturaApi m_api;
    core::LatestRequest m_preparations;
    std::optional<QString> m_preparationError;
};

class TeklifNotifier final : public FisFaturaParentNotifier
{
    Q_OBJECT
public:
    explicit TeklifNotifier(QObject *parent = nullptr);

    QList<SDropDownModel> teklifDurumlari;
    SDropDownModel teklifDurumu;
    QList<QJsonObject> kasalar;
    QList<QJsonObject> bankalar;
    QList<QJsonObject> posBankalari;
    QList<QJsonObject> eftBankalari;

    QCoro::Task<> setSelectedBranch(QJsonObject branch);
    const std::optional<QString> &preparationError() const { return m_preparationError; }

private:
    TekliApi m_api;
    core::LatestRequest m_preparations;
    std::optional<QString> m_preparationError;
};

} // namespace muhasebe
