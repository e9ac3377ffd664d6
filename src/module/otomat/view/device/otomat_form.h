#pragma once

// The machine form: `OtomatEkle` creates a vending machine, `OtomatDuzenle` edits the record it
// is opened with. Both load the club's branches first (a failed load shows why with
// "tekrar_dene"; the form cannot be sent before), then show the same inputs: branch, name,
// session key, device type, connection protocol, balance type, balance multiplier and the
// club's security code. Session key and security code are masked and never read back from the
// record. Values go as typed; without a branch nothing is sent and the form says which field is
// missing. A refused save shows the server's message and keeps every value; a saved form closes
// its page.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/otomat/api/otomat_api.h"
#include "module/otomat/view/device/device_calls.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace widget {
class TextController;
} // namespace widget

namespace otomat {

//! One entry of an option table: the label shown as written and the code kept and sent.
struct OtomatOption
{
    QString label;
    QString value;
};

//! The device types ("cihaz_tipi"), connection protocols ("baglanti_protokolu") and balance
//! types ("bakiye_turu") in the order the drop-downs offer them.
const QList<OtomatOption> &deviceTypeOptions();
const QList<OtomatOption> &protocolOptions();
const QList<OtomatOption> &balanceTypeOptions();
//! The label `options` give the stored code `value` (the machine list shows the drop-down's own
//! words, "Seriport" for "serial"); a code they do not know as it came.
QString optionLabel(const QList<OtomatOption> &options, const QString &value);

//! What the form starts with. A new machine (no record): every code empty, the multiplier "1".
//! An edited one: its `name`, `modelCode` (else `type`), `connectionType`, and `data`'s
//! `carpan` and `bakiyeTuru` (the multiplier "1" without them); the session key always empty.
struct OtomatFormValues
{
    //! The record's `branchId` as text; empty: none.
    QString branchId;
    QString name;
    QString token;
    QString modelCode;
    QString protokol;
    QString bakiyeTuru;
    QString carpan = QStringLiteral("1");

    friend bool operator==(const OtomatFormValues &, const OtomatFormValues &) = default;
};
OtomatFormValues otomatFormStartValues(const std::optional<QJsonObject> &record);

//! The definition a save sends: the values as typed, the chosen branch's id, the code.
OtomatTanim otomatTanimOf(const OtomatFormValues &values, const QString &branchId,
                          const QString &updateKod);

//! The server calls of the form; tests replace them.
struct OtomatFormCalls
{
    //! The club's branches (GET "branch").
    std::function<QCoro::Task<core::RestResult>()> branches;
    //! "otomat-ekle"; a refusal is a failed result with the server's message.
    std::function<QCoro::Task<core::RestResult>(OtomatTanim machine)> add;
    //! "otomat-guncelle" for the machine `id`.
    std::function<QCoro::Task<core::RestResult>(QString id, OtomatTanim machine)> update;
};
OtomatFormCalls otomatFormCalls();

//! The shared form of both pages.
class OtomatForm : public QWidget
{
    Q_OBJECT
public:
    //! True while the branches load or a save is out (the form gives way to the busy bar).
    bool isLoading() const;
    //! The failed branch load's view, with its retry; null unless the last load failed.
    QWidget *errorView() const { return m_branches.errorView(); }

    const QList<core::ServerRecord> &branches() const { return m_branches.records(); }
    const std::optional<core::ServerRecord> &chosenBranch() const { return m_branches.chosen(); }
    void chooseBranch(std::optional<core::ServerRecord> branch);
    //! What the form holds now: the typed texts and the three codes ("" while none is chosen).
    OtomatFormValues values() const;
    void chooseDeviceType(const QString &code);
    void chooseProtocol(const QString &code);
    void chooseBalanceType(const QString &code);

    widget::TextController *name() const { return m_name; }
    widget::TextController *token() const { return m_token; }
    widget::TextController *carpan() const { return m_carpan; }
    widget::TextController *securityCode() const { return m_code; }

    //! Loads the branches again (the retry of a failed load).
    void loadBranches();
    //! "kaydet": refused at once without a branch (the notice names the field); otherwise
    //! sends the form, closes the page when saved and keeps everything when refused.
    QCoro::Task<> save();

protected:
    OtomatForm(std::optional<QJsonObject> record, OtomatFormCalls calls, QWidget *parent);

private:
    static QCoro::Task<> runLoad(QPointer<OtomatForm> self);
    void buildForm();
    void showBusy(bool busy);

    std::optional<QJsonObject> m_record;
    OtomatFormCalls m_calls;
    //! The codes and the branch id as the form started; the texts live in the controllers.
    OtomatFormValues m_values;
    OfferedChoice m_branches;
    widget::TextController *m_name;
    widget::TextController *m_token;
    widget::TextController *m_carpan;
    widget::TextController *m_code;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_busy = nullptr;
    QWidget *m_errorHolder = nullptr;
    QWidget *m_form = nullptr;
    bool m_loaded = false;
    bool m_saving = false;
};

//! Creates a vending machine.
class OtomatEkle final : public OtomatForm
{
    Q_OBJECT
public:
    explicit OtomatEkle(OtomatFormCalls calls = otomatFormCalls(), QWidget *parent = nullptr);
};

//! Edits the machine `record` (as the machine list has it).
class OtomatDuzenle final : public OtomatForm
{
    Q_OBJECT
public:
    explicit OtomatDuzenle(QJsonObject record, OtomatFormCalls calls = otomatFormCalls(),
                           QWidget *parent = nullptr);
};

} // namespace otomat
