#pragma once

// The quotation editor: branch and customer, name, status and validity date, the shared lines
// table without warehouses, the totals, the terms, and the save through "muhasebe/teklif"
// "kaydet". The main currency goes out at rate 1.0000 and the terms as "teklifKosullari"; a
// saved quotation is confirmed as a quotation and closes its page with its identifier.

#include "core/model/ordered_json.h"
#include "module/muhasebe/notifier/fis_fatura_notifier.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QScrollArea;

namespace muhasebe {

class DocumentLinesTable;
class DocumentTotalsPanel;

//! What the quotation keeps beside the document core.
struct TeklifSecimleri
{
    QString kayitAdi;
    //! The validity date as "yyyy-MM-dd"; empty until one is picked.
    QString tarih;
    QString kosullar;
};

//! The save's body, or the translation key of the reason it cannot be sent.
struct TeklifTaslagi
{
    std::optional<core::OrderedJsonObject> body;
    QString refusalKey;
};

//! Checks in order: a customer ("musteri_secimi_yapin"), lines ("kalem_ekleyin"), a line's own
//! refusal, the main currency ("siparis_doviz_secin"); then the body in the server's key order.
TeklifTaslagi teklifKaydiOf(const TeklifNotifier &notifier, const TeklifSecimleri &secim);

class YeniTeklif final : public QWidget
{
    Q_OBJECT
public:
    explicit YeniTeklif(QList<QJsonObject> branches, QWidget *parent = nullptr);
    ~YeniTeklif() override;

    TeklifNotifier &notifier() { return *m_notifier; }
    TeklifSecimleri &secimler() { return m_secim; }
    DocumentTotalsPanel *totalsPanel() const;

    void chooseCustomer(std::optional<QJsonObject> customer);
    //! Checks, sends and, on success, closes the page with the quotation's identifier.
    QCoro::Task<bool> save();
    const QString &savedId() const { return m_savedId; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QByteArray shape() const;
    void rebuild();
    QWidget *customerBox();
    QWidget *headerGrid();
    QWidget *termsBox();

    std::unique_ptr<TeklifNotifier> m_notifier;
    QList<QJsonObject> m_branches;
    TeklifSecimleri m_secim;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_busy = nullptr;
    QPointer<DocumentLinesTable> m_lines;
    QPointer<DocumentTotalsPanel> m_totals;
    QByteArray m_shape;
    QString m_savedId;
    bool m_saving = false;
};

} // namespace muhasebe
