#pragma once

// The one cashier-definition editor, shown in a framework dialog. Creating: first the branch,
// then (after the branch's preparation lists arrived) the cash register, bank account and
// warehouse with the permission flags. Editing: the definition's own lists with its bindings and
// flags chosen (the branch first only when it is not among the user's branches; it is never
// sent). A failed preparation shows its error with a retry. The dialog's footer holds the save
// button, disabled whenever the form is not the one to save (also while a save runs). A saved
// definition closes the dialog with true; a refusal keeps the form with its values.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/market/api/market_kasiyer_api.h"
#include "widget/button/s_button.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QStackedLayout;

namespace widget {
class SCheckbox;
class SParseDropDown;
} // namespace widget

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
        std::function<QCoro::Task<core::RestResult>(QString id)> prepareEdit;
        std::function<QCoro::Task<core::RestResult>(QString id, KasiyerBindings bindings,
                                                    KasiyerFlags flags)>
            update;
        static Calls server();
    };

    enum class Stage { branchChoice, preparing, failed, form, saving };

    //! The flag keys in the order of their checkboxes.
    static const QStringList &flagKeys();

    //! Creates a definition for `user` (a staff user's record); `branches` are offered in the
    //! branch drop-down.
    KasiyerEkleForm(core::ServerRecord user, QList<core::ServerRecord> branches, Calls calls = {},
                    QWidget *parent = nullptr);
    //! Edits the stored `definition`.
    static KasiyerEkleForm *editing(core::ServerRecord definition,
                                    QList<core::ServerRecord> branches, Calls calls = {},
                                    QWidget *parent = nullptr);
    ~KasiyerEkleForm() override;

    //! The footer with the save button, handed to the dialog once.
    QWidget *takeFooter();

    bool isEditing() const { return m_definition.has_value(); }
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
    //! The error view of a failed preparation; null while none failed.
    QWidget *failurePage() const { return m_failurePage; }

    //! The save button: nothing while a register, bank account or warehouse is missing or a
    //! save is running; otherwise the create or update call, then success closes the dialog.
    QCoro::Task<> save();
    //! Asks for the preparation lists again after a failure.
    void retry();

    QSize sizeHint() const override { return {520, 560}; }

signals:
    //! The definition was saved (the dialog is closing).
    void saved();

private:
    KasiyerEkleForm(core::ServerRecord user, std::optional<core::ServerRecord> definition,
                    QList<core::ServerRecord> branches, Calls calls, QWidget *parent);
    void chooseBranch(std::optional<core::ServerRecord> branch);
    void startPreparation();
    QCoro::Task<> prepare();
    void showStage(Stage stage);
    QWidget *buildForm();
    bool &flagRef(const QString &key);

    core::ServerRecord m_user;
    std::optional<core::ServerRecord> m_definition;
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
    QPointer<QWidget> m_failurePage;
    QPointer<QWidget> m_formPage;
    widget::SParseDropDown *m_branchDropDown = nullptr;
    QHash<QString, QPointer<widget::SParseDropDown>> m_bindingDropDowns;
    QHash<QString, QPointer<widget::SCheckbox>> m_flagBoxes;
    QPointer<QWidget> m_footer;
    QPointer<widget::SButton> m_save;
};

//! Opens the editor in a framework dialog over `context`, titled with `title` and the
//! translation of `subtitleKey`; true when the definition was saved.
QCoro::Task<bool> openKasiyerEditor(QWidget *context, std::function<KasiyerEkleForm *()> make,
                                    QString title, QString subtitleKey);

//! The branches of the window's branch state, for the editor's branch drop-down.
QList<core::ServerRecord> kasiyerBranches();

//! Deletes one definition ("sil/<id>").
using KasiyerSilCall = std::function<QCoro::Task<core::RestResult>(QString id)>;
KasiyerSilCall kasiyerSilCall();
//! The delete of every cashier page: the yes/no question (only yes goes on), `busy(true)`, the
//! call; a success shows "kasiyer_silindi" and gives true with the page still busy (its reload
//! clears it), a refusal or an error shows its message and clears `busy`.
QCoro::Task<bool> deleteKasiyerDefinition(QWidget *context, QString id, KasiyerSilCall remove,
                                          std::function<void(bool busy)> busy);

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
