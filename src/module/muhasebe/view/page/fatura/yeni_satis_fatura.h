#pragma once

// The sales invoice editor: a retail receipt, a paper invoice or an e-invoice for a customer,
// with its lines (the shared lines table), the totals, payments, instalments and plan, saved
// through "satis-kaydet" and then shown in the invoice view. What the save sends is built by
// `satisKaydiOf`, a plain function over the editor's state, so its refusals and its body are
// checked without the page.

#include "module/muhasebe/api/fatura_api.h"
#include "module/muhasebe/notifier/fis_fatura_notifier.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace muhasebe {

class DocumentLinesTable;
class DocumentTotalsPanel;

//! What the editor keeps beside the document core.
struct SatisFaturaSecimleri
{
    QString departman = QStringLiteral("muhasebe");
    QString belgeNo;
    //! The invoice date as the date input holds it ("yyyy-MM-dd HH:mm:ss.zzz000").
    QString tarih;
    std::optional<QJsonObject> proje;
    std::optional<QJsonObject> temsilci;
    QString kurAlisSatis = QStringLiteral("alis");
    bool sabitKur = true;
    //! The wallet credit as typed.
    QString krediText = QStringLiteral("0");
};

//! The save's body, or the translated reason it cannot be sent and the field it names.
struct SatisKaydiTaslagi
{
    std::optional<SatisKaydi> kayit;
    QString error;
    //! The object name of the field the refusal is shown beside ("cariKutusu",
    //! "faturaBilgisiKutusu", "belgeNo", "doviz", "kurKutusu"); empty for the lines and the credit.
    QString field = {};
};

//! The date text of a new invoice: the local moment with six fraction digits.
QString yeniFaturaTarihi(const QDateTime &now);

//! Checks in order: a customer unless retail ("cari_secilmeli"), a party for an e-invoice
//! ("fatura_bilgisi_gelmeli"), the number of a paper invoice ("fatura_no_giriniz"), lines
//! ("kalem_ekleyin"; an untouched line without a product is left out, one with amounts but no
//! product is refused with "urunsuz_kalem"), a line's own refusal, a currency ("doviz_secin"), a
//! rate above 0 for a foreign currency ("kur_giriniz"), the wallet credit. The main currency goes
//! out at "kur" 1.
SatisKaydiTaslagi satisKaydiOf(const FaturaNotifier &notifier, const SatisFaturaSecimleri &secim);

class YeniSatisFatura final : public QWidget
{
    Q_OBJECT
public:
    //! Opens the invoice view of a saved invoice in the editor's place (`context` is the page
    //! stack the editor was on); the default pushes `FaturaGoruntule`.
    using OpenSaved = std::function<void(QWidget *context, QString invoiceId)>;

    explicit YeniSatisFatura(QList<QJsonObject> branches, QWidget *parent = nullptr);
    ~YeniSatisFatura() override;

    FaturaNotifier &notifier() { return *m_notifier; }
    SatisFaturaSecimleri &secimler() { return m_secim; }
    DocumentLinesTable *linesTable() const { return m_lines; }
    void setOpenSaved(OpenSaved open) { m_openSaved = std::move(open); }

    //! The chooser's tiles and the form's controls run these.
    void chooseType(const QString &typeId);
    void chooseCustomer(std::optional<QJsonObject> customer);
    void chooseCurrency(const QString &currencyId);
    void chooseRateSide(const QString &side);
    //! Checks, sends and, on success, closes the editor and opens the saved invoice in its
    //! place; a refusal keeps every entry and is shown beside its field. A saved invoice is
    //! never sent again.
    QCoro::Task<bool> save();
    //! The id the last successful save returned.
    const QString &savedId() const { return m_savedId; }
    //! The refusal shown beside a field: the field's object name and the text.
    const QString &fieldErrorName() const { return m_fieldError; }
    const QString &fieldErrorText() const { return m_fieldErrorText; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QByteArray formShape() const;
    void rebuild();
    QWidget *chooser();
    QWidget *branchRow();
    QWidget *customerBox();
    QWidget *partyBox();
    QWidget *detailsGrid();
    //! The refusal under the field, when it names this one.
    void markField(QVBoxLayout *column, const QString &name);
    void clearFieldError(const QString &name);
    void refreshTotals();

    FaturaNotifier *m_notifier = nullptr;
    QList<QJsonObject> m_branches;
    SatisFaturaSecimleri m_secim;
    QVBoxLayout *m_layout = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_form = nullptr;
    QWidget *m_top = nullptr;
    DocumentLinesTable *m_lines = nullptr;
    QWidget *m_bottom = nullptr;
    DocumentTotalsPanel *m_totals = nullptr;
    //! True while the form shows its lines, totals and save button.
    bool m_formReady = false;
    bool m_narrow = false;
    QByteArray m_formShape;
    OpenSaved m_openSaved;
    QString m_savedId;
    QString m_fieldError;
    QString m_fieldErrorText;
    bool m_saving = false;
    bool m_saved = false;
};

} // namespace muhasebe
