#pragma once

// `CustomerFieldsManagementPage`: per branch, the required-field rules of the customer form's
// fixed fields and the club's own fields, with the dialog that creates and edits one field.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/musteri/model/custom_field.h"
#include "module/musteri/model/required_field_config.h"
#include "page/overlay_dialog.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace widget {
class SCheckbox;
class SParseDropDown;
class STextInput;
class TextController;
} // namespace widget

namespace musteri {

class MusteriProvider;

//! The label key of a field type, as the page and its dialog show it (the icon is the form's,
//! CustomFieldBuilder::iconName).
QString customFieldTypeLabelKey(CustomFieldType type);

//! The on/off switch of a custom field's card. It keeps no state of its own: a click asks for
//! the other position through `onToggle`, and the owner shows the new position once the
//! server's list arrives.
class FieldActiveSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    FieldActiveSwitch(bool on, std::function<void(bool)> onToggle, QWidget *parent = nullptr);
    bool isOn() const { return m_on; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_on;
};

//! What the field dialog hands to its save callback.
struct CustomFieldDraft
{
    QString fieldKey;
    QString fieldLabel;
    CustomFieldType type = CustomFieldType::text;
    bool isRequired = false;
    std::optional<QList<CustomFieldOption>> options;
    std::optional<QString> placeholder;
    std::optional<QString> validationRegex;
    std::optional<QString> validationMessage;
    bool showForIndividual = true;
    bool showForCompany = true;
    std::optional<QString> branchId;
};

//! `_CustomFieldFormDialog`: creates or edits one custom field. Its checks run in order (key,
//! label, a drop-down's options, a pattern that compiles); a failed check shows its message and
//! keeps the dialog open. A passing dialog hands its values to the save callback and WAITS: on
//! a refusal it shows the server's message and stays open with everything typed; it closes
//! only after the server took the field.
class CustomFieldFormDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    //! Sends the field; the server's answer tells whether it was taken.
    using SaveCallback = std::function<QCoro::Task<core::RestResult>(CustomFieldDraft)>;

    CustomFieldFormDialog(QWidget *window, std::optional<CustomField> field,
                          std::optional<core::ServerRecord> pageBranch,
                          QList<core::ServerRecord> branches, SaveCallback onSave);
    ~CustomFieldFormDialog() override;

    //! What "kaydet" does; completes when the dialog closed or showed why it stays.
    QCoro::Task<> save();
    //! The values as they would be saved now (no checks).
    CustomFieldDraft draft() const;
    //! The first failing check's message key; none when all pass.
    std::optional<QString> check() const;

    bool isEditing() const { return m_field.has_value(); }
    bool isSaving() const { return m_saving; }
    const std::optional<core::ServerRecord> &selectedBranch() const { return m_branch; }
    void selectBranch(std::optional<core::ServerRecord> branch);
    CustomFieldType selectedType() const { return m_type; }
    void selectType(CustomFieldType type);
    const QList<CustomFieldOption> &workingOptions() const { return m_options; }
    //! `_addOption`: both inputs non-blank after trimming, else nothing happens.
    void addOption();
    void removeOption(int index);
    void setRequired(bool on);
    void setShowForIndividual(bool on);
    void setShowForCompany(bool on);

    widget::TextController *keyController() const { return m_key; }
    widget::TextController *labelController() const { return m_label; }
    widget::TextController *placeholderController() const { return m_placeholder; }
    widget::TextController *regexController() const { return m_regex; }
    widget::TextController *messageController() const { return m_message; }
    widget::TextController *optionValueController() const { return m_optionValue; }
    widget::TextController *optionLabelController() const { return m_optionLabel; }
    widget::STextInput *keyInput() const { return m_keyInput; }
    QComboBox *typeBox() const { return m_typeBox; }
    //! The scope note under the branch choice.
    QLabel *scopeNote() const { return m_scopeText; }
    //! True while the note is the orange one-branch note.
    bool scopeNoteIsBranch() const { return m_branch.has_value(); }
    //! The message line above the buttons (the last check or refusal), hidden when none.
    QLabel *errorLine() const { return m_errorLine; }
    QWidget *optionsSection() const { return m_optionsSection; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

private:
    void buildContent();
    void refreshScopeNote();
    void refreshOptions();
    void showError(const QString &text);

    std::optional<CustomField> m_field;
    QList<core::ServerRecord> m_branches;
    std::optional<core::ServerRecord> m_branch;
    SaveCallback m_onSave;
    CustomFieldType m_type = CustomFieldType::text;
    bool m_required = false;
    bool m_showForIndividual = true;
    bool m_showForCompany = true;
    QList<CustomFieldOption> m_options;
    bool m_saving = false;

    widget::TextController *m_key;
    widget::TextController *m_label;
    widget::TextController *m_placeholder;
    widget::TextController *m_regex;
    widget::TextController *m_message;
    widget::TextController *m_optionValue;
    widget::TextController *m_optionLabel;
    widget::STextInput *m_keyInput = nullptr;
    widget::SParseDropDown *m_branchChoice = nullptr;
    QWidget *m_scopeBox = nullptr;
    QLabel *m_scopeIcon = nullptr;
    QLabel *m_scopeText = nullptr;
    QComboBox *m_typeBox = nullptr;
    widget::SCheckbox *m_requiredBox = nullptr;
    widget::SCheckbox *m_individualBox = nullptr;
    widget::SCheckbox *m_companyBox = nullptr;
    QWidget *m_optionsSection = nullptr;
    QVBoxLayout *m_optionCards = nullptr;
    QLabel *m_optionsTitle = nullptr;
    QLabel *m_errorLine = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

//! `CustomerFieldsManagementPage`: two tabs, the required-field rules of the 22 fixed fields and
//! the club's custom fields, both for the branch chosen at their top (none: all branches). Every
//! change goes to the server at once and is followed by a reload; a refused change is shown in
//! red. Only the latest load is shown.
class CustomerFieldsPage : public QWidget
{
    Q_OBJECT
public:
    //! The page's server calls; its own client unless a test replaces them.
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>(std::optional<QString> branchId)> load{};
        std::function<QCoro::Task<core::RestResult>(CustomField field)> saveField{};
        std::function<QCoro::Task<core::RestResult>(QString fieldId)> deleteField{};
        std::function<QCoro::Task<core::RestResult>(std::optional<QString> branchId, QString key,
                                                    bool isRequired, bool forIndividual,
                                                    bool forCompany)>
            updateRule{};
    };
    //! The three check boxes of a rule card.
    enum class RuleFlag { required, individual, company };

    //! `branches`: the branch records to offer, read once.
    explicit CustomerFieldsPage(QList<core::ServerRecord> branches, QWidget *parent = nullptr);
    ~CustomerFieldsPage() override;

    //! Starts the first load.
    void start();
    void setCalls(Calls calls) { m_calls = std::move(calls); }
    const Calls &calls() const { return m_calls; }

    //! `_loadData`: loads the selected branch's rules and fields; a reply that arrives after a
    //! later load started is dropped.
    QCoro::Task<> loadData();
    //! Chooses a branch (none: all branches) and loads.
    void selectBranch(std::optional<core::ServerRecord> branch);
    //! Sends one rule change (the changed flag's new value, the others as shown), then loads.
    //! True when the server took it.
    QCoro::Task<bool> changeRule(QString fieldKey, RuleFlag flag, bool value);
    //! Sends the field with a new active flag, then loads. True when the server took it.
    QCoro::Task<bool> setFieldActive(CustomField field, bool active);
    //! Asks, then deletes the field and loads. True when it was deleted.
    QCoro::Task<bool> deleteCustomField(CustomField field);
    //! Opens the field dialog (a new field when none is given); completes when it closed.
    QCoro::Task<> showCustomFieldDialog(std::optional<CustomField> field);
    //! The save body's field for the dialog's values: order 10 × count for a new field, the
    //! edited field's order, id, key and active flag otherwise; options only for a drop-down.
    CustomField fieldFromDraft(const CustomFieldDraft &draft,
                               const std::optional<CustomField> &edited) const;

    bool isLoading() const { return m_loading; }
    const QList<CustomField> &customFields() const { return m_customFields; }
    const QHash<QString, RequiredFieldConfig> &requiredFields() const { return m_rules; }
    const std::optional<core::ServerRecord> &selectedBranch() const { return m_branch; }
    const QList<core::ServerRecord> &branches() const { return m_branches; }
    //! The rule shown for a key: the stored one, else a rule that is off and, once made
    //! required, required for both account types.
    RequiredFieldConfig shownRule(const QString &fieldKey) const;

    QTabBar *tabBar() const { return m_tabs; }
    QStackedWidget *tabPages() const { return m_pages; }
    QProgressBar *progressBar() const { return m_progress; }
    //! The rule card of a key; null when not shown.
    QWidget *ruleCard(const QString &fieldKey) const;
    //! The card of a custom field by its id; null when not shown.
    QWidget *fieldCard(const QString &objectId) const;
    //! The empty-state panel of the custom tab; null while fields are listed.
    QWidget *emptyState() const;
    //! The open field dialog, if any.
    CustomFieldFormDialog *openDialog() const { return m_dialog; }

private:
    void rebuild();
    void rebuildRules();
    void rebuildFields();
    QWidget *buildBranchChoice(QWidget *parent);
    QWidget *buildRuleCard(const QString &key, QWidget *parent);
    QWidget *buildFieldCard(const CustomField &field, QWidget *parent);
    void showNotice(const QString &text, bool isError);
    //! Runs a change, shows a refusal under `failureKey`, reloads; true when it was taken.
    QCoro::Task<bool> applyChange(std::function<QCoro::Task<core::RestResult>()> start,
                                  QString failureKey);
    //! Sends the dialog's field and reloads the page once the server took it.
    QCoro::Task<core::RestResult> saveFromDialog(CustomFieldDraft draft,
                                                 std::optional<CustomField> edited);

    std::unique_ptr<MusteriProvider> m_provider;
    Calls m_calls;
    QList<core::ServerRecord> m_branches;
    std::optional<core::ServerRecord> m_branch;
    QList<CustomField> m_customFields;
    QHash<QString, RequiredFieldConfig> m_rules;
    bool m_loading = true;
    core::LatestRequest m_loads;

    QTabBar *m_tabs = nullptr;
    QProgressBar *m_progress = nullptr;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_rulesContent = nullptr;
    QWidget *m_fieldsContent = nullptr;
    QVBoxLayout *m_rulesColumn = nullptr;
    QVBoxLayout *m_fieldsColumn = nullptr;
    QPointer<QWidget> m_rulesBody;
    QPointer<QWidget> m_fieldsBody;
    QPointer<CustomFieldFormDialog> m_dialog;
};

} // namespace musteri
