#pragma once

// `BesinEkleNotifier`: the state of the food form for one food, new or stored. It loads the
// form's choices (categories and portion units), copies a stored food into its inputs, decides
// whether the food may be changed at all (foods of the system catalogue may not), holds what
// the user enters and sends it. A failed preparation is kept as an error for the page to show
// with a retry: without its choices the form could never be saved.

#include "core/async/latest_request.h"
#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/page/base_notifier.h"
#include "module/diyetisyen/model/besin_record.h"

#include <QCoroTask>
#include <QList>
#include <QLoggingCategory>
#include <QPair>
#include <QString>
#include <array>
#include <chrono>
#include <functional>
#include <optional>

namespace widget {
class TextController;
}

Q_DECLARE_LOGGING_CATEGORY(lcDiyetisyenBesinForm)

namespace diyetisyen {

//! The meal kinds a food may be eaten at: code and label, shown as they stand.
const QList<QPair<QString, QString>> &ogunTipleri();

class BesinEkleNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The server calls; `DiyetisyenBesinApi`'s unless a test replaces them.
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>()> prepare;
        std::function<QCoro::Task<core::RestResult>(core::OrderedJsonObject body)> add;
        std::function<QCoro::Task<core::RestResult>(QString id, core::OrderedJsonObject body)>
            update;
    };

    //! The text inputs, in the form's order.
    enum class Text {
        porsiyonMiktari,
        ad,
        aciklama,
        uyari,
        hazirlanmaSuresi,
        kalori,
        protein,
        karbonhidrat,
        yag,
        seker,
        lif,
        doymusYag,
        transYag,
    };
    static constexpr int kTextCount = 13;

    explicit BesinEkleNotifier(QObject *parent = nullptr);
    BesinEkleNotifier(Calls calls, QObject *parent = nullptr);
    ~BesinEkleNotifier() override;

    //! How long the form waits after its preparation before it shows (the progress bar stays
    //! up that long, so a quick reply does not flash).
    void setSettleDelay(std::chrono::milliseconds delay) { m_settle = delay; }

    //! Remembers the food, loads the choices, copies the food. Returns once the form is ready
    //! or the preparation failed.
    QCoro::Task<> init(std::optional<QString> onSeciliKategoriId,
                       std::optional<core::ServerRecord> duzenlenenBesin);
    //! Asks for the choices again after a failed preparation.
    QCoro::Task<> retryPreparation();

    //! The failure of the preparation; none once it succeeded.
    const std::optional<QString> &prepareError() const { return m_prepareError; }

    widget::TextController *input(Text which) const;
    const QList<core::ServerRecord> &kategoriListesi() const { return m_kategoriler; }
    const QList<core::ServerRecord> &porsiyonTanimlari() const { return m_porsiyonlar; }
    const std::optional<core::ServerRecord> &secilenKategori() const { return m_secilenKategori; }
    const std::optional<core::ServerRecord> &duzenlenenBesin() const { return m_duzenlenen; }
    bool sistemBesini() const { return m_sistem; }
    bool isEditing() const { return m_duzenlenen.has_value(); }

    //! The selections, maps, portions and flags (texts come from the inputs).
    const BesinFormValues &selections() const { return m_values; }
    //! Everything the form holds now, the texts included.
    BesinFormValues values() const;

    // Changes; none is made for a system food. Each notifies.
    void setKategori(const std::optional<core::ServerRecord> &kategori);
    void setDiyetBesini(bool on);
    //! Removes `code` when chosen, else appends it; `list` is one of the six code lists.
    void toggle(QStringList BesinFormValues::*list, const QString &code);
    void setAmount(AmountMap BesinFormValues::*map, const QString &code, double amount);
    void removeAmount(AmountMap BesinFormValues::*map, const QString &code);
    void addPorsiyon(const PorsiyonModel &porsiyon);
    void removePorsiyon(int index);
    //! Replaces every selection at once (a benchmark's full form); texts stay.
    void setSelections(const BesinFormValues &values);

    //! What saving refuses before sending, in the order name, category, portions, numbers:
    //! the message for the user, or none when the food may be sent.
    std::optional<QString> saveRefusal() const;
    //! Sends the food: added when new, updated when stored. The page checks `saveRefusal`
    //! first.
    QCoro::Task<core::RestResult> save();

private:
    QCoro::Task<> prepare();
    void chooseKategori(const QString &id);

    Calls m_calls;
    std::array<widget::TextController *, kTextCount> m_inputs{};
    QList<core::ServerRecord> m_kategoriler;
    QList<core::ServerRecord> m_porsiyonlar;
    std::optional<core::ServerRecord> m_secilenKategori;
    std::optional<core::ServerRecord> m_duzenlenen;
    std::optional<QString> m_onSecili;
    std::optional<QString> m_prepareError;
    BesinFormValues m_values;
    bool m_sistem = false;
    std::chrono::milliseconds m_settle{500};
    core::LatestRequest m_prepares;
};

} // namespace diyetisyen
