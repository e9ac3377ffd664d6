#pragma once

// The POS account forms: `SanalPosEkle` adds an account, `SanalPosGuncelle` changes the one it
// is opened with. The branches come from the branch state (one branch is chosen at once); the
// update form loads the bank accounts first (a failed load shows why with "tekrar_dene"). The
// merchant password and the secure key are masked, start empty in both forms and are never
// filled from a record; an update sends each only when it was typed again. While a needed
// choice is missing the button is disabled and the line under it names the choice. A refused
// save shows the server's message and keeps every value; a saved form closes its page.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/sanalPos/model/sanal_pos_rules.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace widget {
class SButton;
class SParseDropDown;
class TextController;
} // namespace widget

namespace sanalPos {

//! The server calls of the forms; tests replace them.
struct PosFormCalls
{
    //! The club's branches, as the branch state holds them when the form opens.
    std::function<QList<core::ServerRecord>()> branches;
    std::function<QCoro::Task<core::RestResult>()> bankAccounts;
    std::function<QCoro::Task<core::RestResult>(core::OrderedJsonObject body)> add;
    std::function<QCoro::Task<core::RestResult>(QString id, core::OrderedJsonObject body)> update;
};
PosFormCalls posFormCalls();

class SanalPosForm : public QWidget
{
    Q_OBJECT
public:
    ~SanalPosForm() override;

    bool isBusy() const;
    //! The failed bank account load's view; null unless the last load failed.
    QWidget *errorView() const { return m_error; }
    //! What the form holds now.
    PosFormu values() const;
    void chooseBranch(const QString &id);
    void chooseBankAccount(const QString &id);
    //! The missing choice's key ("sube_secin", "banka_hesabi_secin"), empty when none is.
    QString missingChoice() const;

    widget::TextController *name() const { return m_name; }
    widget::TextController *merchant() const { return m_merchant; }
    widget::TextController *merchantUser() const { return m_merchantUser; }
    widget::TextController *merchantPassword() const { return m_password; }
    widget::TextController *secureToken() const { return m_secureKey; }

    void loadBankAccounts();
    QCoro::Task<> save();

protected:
    SanalPosForm(std::optional<QJsonObject> record, PosFormCalls calls, QWidget *parent);

private:
    static QCoro::Task<> runLoad(QPointer<SanalPosForm> self);
    void buildForm();
    void showMissing();

    std::optional<QJsonObject> m_record;
    PosFormCalls m_calls;
    QList<core::ServerRecord> m_branches;
    QList<core::ServerRecord> m_bankAccounts;
    QString m_branchId;
    QString m_bankAccountId;
    widget::TextController *m_name;
    widget::TextController *m_merchant;
    widget::TextController *m_merchantUser;
    widget::TextController *m_password;
    widget::TextController *m_secureKey;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_busy = nullptr;
    QWidget *m_errorHolder = nullptr;
    QPointer<QWidget> m_error;
    QWidget *m_form = nullptr;
    widget::SParseDropDown *m_bankBox = nullptr;
    widget::SButton *m_button = nullptr;
    QLabel *m_missing = nullptr;
    bool m_saving = false;
    quint64 m_loads = 0;
};

//! Adds a POS account ("kaydet").
class SanalPosEkle final : public SanalPosForm
{
    Q_OBJECT
public:
    explicit SanalPosEkle(PosFormCalls calls = posFormCalls(), QWidget *parent = nullptr);
};

//! Changes the POS account `record` as the list holds it ("guncelle").
class SanalPosGuncelle final : public SanalPosForm
{
    Q_OBJECT
public:
    explicit SanalPosGuncelle(QJsonObject record, PosFormCalls calls = posFormCalls(),
                              QWidget *parent = nullptr);
};

} // namespace sanalPos
