#pragma once

// The form that defines a cashier account for one staff user, shown in a framework dialog: first
// the branch, then (after the branch's preparation lists arrived) the cash register, bank
// account and warehouse with the permission flags. The dialog's footer holds its save button.
// A created account closes the dialog with true; a refusal keeps the form with its values.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/market/api/market_kasiyer_api.h"
#include "widget/button/s_button.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QStackedLayout;

namespace market {

class KasiyerEkleForm final : public QWidget
{
    Q_OBJECT
public:
    //! The server calls; `server()` unless a test replaces them.
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>(std::optional<QString> branch)> prepare;
        std::function<QCoro::Task<core::RestResult>(QString userId, std::optional<QString> branch,
                                                    KasiyerBindings bindings, KasiyerFlags flags)>
            create;
        static Calls server();
    };

    enum class Stage { branchChoice, preparing, form, saving };

    //! The flag keys in the order of their checkboxes.
    static const QStringList &flagKeys();

    //! `user` is the staff user's record; `branches` are offered in the branch drop-down.
    KasiyerEkleForm(core::ServerRecord user, QList<core::ServerRecord> branches, Calls calls = {},
                    QWidget *parent = nullptr);
    ~KasiyerEkleForm() override;

    //! The footer with the save button, handed to the dialog once.
    QWidget *takeFooter();

    Stage stage() const { return m_stage; }
    const std::optional<core::ServerRecord> &branch() const { return m_branch; }
    const KasiyerBindings &bindings() const { return m_bindings; }
    const KasiyerFlags &flags() const { return m_flags; }

    // What the user sees, for tests.
    widget::SParseDropDown *branchDropDown() const { return m_branchDropDown; }
    //! "kasa", "hesap_adi" or "depo_adi"; null before the form is shown.
    widget::SParseDropDown *bindingDropDown(const QString &labelKey) const;
    //! The checkbox of a flag key ("aboneArama", ...); null before the form is shown.
    widget::SCheckbox *flagBox(const QString &flagKey) const;
    widget::SButton *saveButton() const { return m_save; }

    //! The save button: nothing while a register, bank account or warehouse is missing or a
    //! save is running; otherwise the create call, then success closes the dialog.
    QCoro::Task<> save();

    QSize sizeHint() const override { return {520, 560}; }

signals:
    //! The account was created (the dialog is closing).
    void created();

private:
    void chooseBranch(std::optional<core::ServerRecord> branch);
    QCoro::Task<> prepare(QString branchId);
    void showStage(Stage stage);
    QWidget *buildForm();
    bool &flagRef(const QString &key);

    core::ServerRecord m_user;
    QList<core::ServerRecord> m_branches;
    Calls m_calls;
    Stage m_stage = Stage::branchChoice;
    std::optional<core::ServerRecord> m_branch;
    KasiyerChoices m_choices;
    KasiyerBindings m_bindings;
    KasiyerFlags m_flags;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_branchPage = nullptr;
    QWidget *m_busyPage = nullptr;
    QWidget *m_formPage = nullptr;
    widget::SParseDropDown *m_branchDropDown = nullptr;
    QHash<QString, QPointer<widget::SParseDropDown>> m_bindingDropDowns;
    QHash<QString, QPointer<widget::SCheckbox>> m_flagBoxes;
    QPointer<QWidget> m_footer;
    QPointer<widget::SButton> m_save;
};

//! The cashier-account panel: empty for users who are not administrators; otherwise the warning
//! "hesap_bilgileri_tanimlanmamis" and the button "hesap_bilgileri_tanimla", which opens the form
//! for the signed-in user. After a created account it calls `onSaved`.
class HesapBilgileriFix final : public QWidget
{
    Q_OBJECT
public:
    explicit HesapBilgileriFix(std::function<void()> onSaved, KasiyerEkleForm::Calls calls = {},
                               QWidget *parent = nullptr);

    //! The button; null for users who are not administrators.
    QWidget *defineButton() const { return m_button; }
    //! Opens the form over this panel's window and waits for it.
    QCoro::Task<> openForm();

private:
    std::function<void()> m_onSaved;
    KasiyerEkleForm::Calls m_calls;
    QWidget *m_button = nullptr;
};

} // namespace market
