#pragma once

// The income and expense filter row: source, cash register, bank, bank account, type and
// direction. It edits a `GelirGiderFilterModel` that the report owns and never queries the
// report itself: the report reads the model at its next query. The finance module's cash-flow
// report places it among its extra filters, and so does the shop's cash-flow report, each with a
// model of its own.
//
// The registers and banks load once, together, when the panel is made; a bank's accounts load
// again at every choice of a bank, and only the answer for the bank chosen last is taken. Each
// arrived list shows at once; a list that failed shows the request's error with a retry.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/finans/model/finans_report_models.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace widget {
class FlowLayout;
}

namespace finans {

//! The pure rules of the filter row: which fields it shows and what each choice resets.
namespace gelir_gider_filter {

//! The label keys of the fields shown for `model`, left to right: "kaynak" always, "kasalar" for
//! the source "cash", "bankalar", "banka_hesaplari" and "tip" for "bank", then "yon".
QStringList visibleFields(const GelirGiderFilterModel &model);

//! A new source: register, bank, account and type are cleared.
void chooseSource(GelirGiderFilterModel &model, const QString &source);
//! A register (none: all): the type is cleared.
void chooseKasa(GelirGiderFilterModel &model, std::optional<core::ServerRecord> kasa);
//! A bank (none: all): the type and the account are cleared.
void chooseBanka(GelirGiderFilterModel &model, std::optional<core::ServerRecord> banka);
//! An account (none: all): the type is cleared.
void chooseBankaHesap(GelirGiderFilterModel &model, std::optional<core::ServerRecord> hesap);
//! The type: "", "pos" or "havaleeft".
void chooseTip(GelirGiderFilterModel &model, const QString &extraKaynak);
//! The direction: "", "in" or "out".
void chooseYon(GelirGiderFilterModel &model, const QString &yon);

} // namespace gelir_gider_filter

//! The filter row over a report's `GelirGiderFilterModel`.
class GelirGiderReportFilters final : public QWidget
{
    Q_OBJECT
public:
    //! The three lists the row loads; each answers the request's result (records in "items").
    struct Calls
    {
        //! GET "finans/kasalar".
        std::function<QCoro::Task<core::RestResult>()> kasalar{};
        //! GET "finans/bankalar".
        std::function<QCoro::Task<core::RestResult>()> bankalar{};
        //! GET "finans/banka/hesaplar" with "bankId".
        std::function<QCoro::Task<core::RestResult>(QString bankId)> bankaHesaplari{};
    };
    static Calls serverCalls();

    //! Starts from whatever `model` holds and writes every choice into it.
    explicit GelirGiderReportFilters(std::shared_ptr<GelirGiderFilterModel> model,
                                     QWidget *parent = nullptr, Calls calls = serverCalls());
    ~GelirGiderReportFilters() override;

    const GelirGiderFilterModel &model() const { return *m_model; }
    const QList<core::ServerRecord> &kasalar() const { return m_kasalar; }
    const QList<core::ServerRecord> &bankalar() const { return m_bankalar; }
    const QList<core::ServerRecord> &bankaHesaplari() const { return m_bankaHesaplari; }
    //! The failed list's result, shown under the row; none while every list loaded.
    const std::optional<core::RestResult> &loadFailure() const { return m_failure; }
    //! Tells the row to follow the model; every choice and every arrived list notifies.
    GelirGiderFilterNotifier &notifier() { return *m_notifier; }

    // The choices, as the row's fields make them.
    void chooseSource(const QString &source);
    void chooseKasa(std::optional<core::ServerRecord> kasa);
    //! Loads the bank's accounts (none for the entry for all).
    void chooseBanka(std::optional<core::ServerRecord> banka);
    void chooseBankaHesap(std::optional<core::ServerRecord> hesap);
    void chooseTip(const QString &extraKaynak);
    void chooseYon(const QString &yon);
    //! Loads again the lists that failed.
    void retry();

    //! The fields on one line; where the width is shorter the row wraps (height for width).
    QSize sizeHint() const override;

private:
    QCoro::Task<> loadKasalar();
    QCoro::Task<> loadBankalar();
    QCoro::Task<> loadBankaHesaplari();
    void rebuild();
    //! What a field's widget was built from besides the model's value (its label, the records
    //! it lists): another content builds the field anew.
    QString fieldContent(const QString &field) const;
    QWidget *buildField(const QString &field);
    //! Shows the model's value in the field's existing control.
    void followField(const QString &field, QWidget *shown) const;
    QWidget *textChoice(const QString &labelKey, const QStringList &values, const QString &current,
                        std::function<void(QString)> choose);
    QWidget *recordChoice(const QString &labelKey, const QList<core::ServerRecord> &records,
                          const QString &labelField,
                          const std::optional<core::ServerRecord> &current,
                          std::function<void(std::optional<core::ServerRecord>)> choose);

    struct Loads;
    struct ShownField
    {
        QString key;
        QString content;
        QPointer<QWidget> widget;
    };

    std::shared_ptr<GelirGiderFilterModel> m_model;
    Calls m_calls;
    GelirGiderFilterNotifier *m_notifier = nullptr;
    QList<core::ServerRecord> m_kasalar;
    QList<core::ServerRecord> m_bankalar;
    QList<core::ServerRecord> m_bankaHesaplari;
    std::optional<core::RestResult> m_failure;
    std::unique_ptr<Loads> m_loads;
    widget::FlowLayout *m_row = nullptr;
    //! The fields the row shows, in order.
    QList<ShownField> m_shown;
    QPointer<QWidget> m_errorView;
    //! What the error view shows; empty while none is shown.
    QString m_errorKey;
};

} // namespace finans
