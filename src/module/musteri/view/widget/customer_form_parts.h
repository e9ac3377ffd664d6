#pragma once

// The pieces both customer forms are made of: labelled rows on the 12-column grid, numbered
// panels, the inputs bound to the form state, and the frame that shows the spinner, the load
// error or the form with its save button.
//
// The form's widgets are built once per form shape (account type, name lock, ...). A state
// notification only runs the registered refreshers, which update labels, marks, drop-down lists
// and selections in place, so that the field being typed into keeps its focus and its text.

#include "core/model/server_record.h"
#include "widget/layout/responsive_grid_layout.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace widget {
class SButton;
class STextInput;
class ShrinkLabel;
class TextController;
} // namespace widget

namespace musteri {

class CustomerNotifier;

//! A field's label: an 18-pixel icon in the primary colour, a 6-pixel gap, then the text on one
//! line, shrinking from 18 to 8 pixels to fit.
class FormFieldLabel : public QWidget
{
    Q_OBJECT
public:
    //! `iconName` is a Material icon name; empty: no icon.
    FormFieldLabel(const QString &iconName, const QString &text, QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const;
    //! 500 for a required custom field, 300 for an optional one; 500 by default.
    void setWeight(int weight);

private:
    widget::ShrinkLabel *m_text;
};

//! Sizes of one labelled cell: the label part is `labelWidth` wide in every cell, so that the
//! controls of a panel line up whether a cell takes a half or the whole row; label and control
//! are 70 high unless `fixedHeight` is false (multi-line controls grow).
struct RowSizes
{
    int labelWidth = 170;
    bool fixedHeight = true;
};

//! One labelled cell: the label part beside the control part (mirrored right to left).
QWidget *formRow(QWidget *label, QWidget *control, RowSizes sizes = {});
//! A cell spanning the full row on every width.
inline widget::GridSpan fullSpan()
{
    return {};
}
//! A cell on `md` of twelve columns from medium width up, the full row below.
inline widget::GridSpan mdSpan(int md)
{
    return {.xs = 12, .md = md};
}

//! One numbered line of the form: a primary content panel holding cells on the grid.
QWidget *formPanel(const QList<QPair<QWidget *, widget::GridSpan>> &cells);

//! What a drop-down over server records shows and changes.
struct RecordDropDownSetup
{
    std::function<QList<core::ServerRecord>()> items;
    std::function<std::optional<core::ServerRecord>()> selected;
    //! Stores the choice in the state; the form is notified afterwards.
    std::function<void(std::optional<core::ServerRecord>)> choose;
    QString labelField = QStringLiteral("name");
    //! Translation key of the frame's caption.
    QString captionKey;
    //! Offer the empty first entry.
    bool emptyEntry = true;
    //! Translation key of the empty entry's label; none: the component's own.
    std::optional<QString> emptyLabel;
    QString objectName;
};

//! Builds the controls of one form and keeps the refreshers that bring them up to date with
//! the state. The widgets it returns belong to the caller's layout.
class CustomerFormParts : public QObject
{
    Q_OBJECT
public:
    explicit CustomerFormParts(CustomerNotifier *notifier, QObject *parent = nullptr);

    CustomerNotifier *notifier() const { return m_notifier; }

    //! Runs every refresher, in the order registered.
    void refresh();
    //! Forgets the refreshers (before the form is built anew).
    void clear();
    //! Runs `refresher` on every `refresh` while `owner` exists.
    void addRefresher(QWidget *owner, std::function<void()> refresher);

    //! A label whose text is the translation of `textKey` with `before` appended, then the
    //! rule's "*" (getFieldLabel of `ruleKey`, when given), then `after`; kept up to date.
    FormFieldLabel *label(const QString &iconName, const QString &textKey,
                          const QString &ruleKey = {}, const QString &before = {},
                          const QString &after = {});

    //! Options of a bound text field.
    struct TextOptions
    {
        bool upperCase = false;
        //! Visible lines; 1: a single-line field.
        int lines = 1;
        //! Every change notifies the form.
        bool notify = false;
        bool readOnly = false;
        QWidget *suffixIcon = nullptr;
        QString objectName;
    };
    widget::STextInput *text(widget::TextController *controller, const TextOptions &options);
    //! The e-mail field with its mark: a mail icon while empty, else a green tick when the
    //! validity flag is set, else a red warning triangle. A change that leaves text sets the
    //! flag from the trimmed text; emptying the field leaves it.
    QWidget *email();
    //! The international phone field on `controller`; the number reads left to right.
    QWidget *phone(widget::TextController *controller, const QString &objectName);
    //! A framed drop-down over server records; its list and choice follow the state.
    QWidget *recordDropDown(RecordDropDownSetup setup);
    //! `recordDropDown` over one of the state's lists and the selection it writes.
    QWidget *stateDropDown(const QString &objectName,
                           QList<core::ServerRecord> CustomerNotifier::*items,
                           std::optional<core::ServerRecord> CustomerNotifier::*selected,
                           const QString &captionKey,
                           const QString &labelField = QStringLiteral("name"),
                           std::optional<QString> emptyLabel = std::nullopt);
    //! "kadin" and "erkek", each behind its icon, man first; the pair acts as one choice.
    QWidget *genderChoice();
    //! The referrer: "secim_yap" opening the member search, or the chosen name with a red
    //! clear button.
    QWidget *referrer();
    //! The custom fields shown for the account type, one cell each; rebuilt when the branch's
    //! fields change, hidden when there are none.
    QWidget *customFieldsPanel();
    //! A heading (icon and the translation of `headingKey`) above `control`.
    QWidget *assignmentBlock(const QString &iconName, const QString &headingKey, QWidget *control);

    //! A cell of the standard row: the label beside the control.
    QWidget *cell(QWidget *label, QWidget *control, bool fixedHeight = true);

    //! The branch drop-down over the state's branches; `pick` gets the chosen branch (choosing
    //! the empty entry, offered only with `emptyEntry`, changes nothing).
    QWidget *branchDropDown(bool emptyEntry, std::function<void(core::ServerRecord)> pick);
    //! "bireysel" and "kurumsal": a tap sets that account type; a ticked box stays ticked.
    QWidget *accountTypeChoice();

    //! What differs between the new and the edit form in the field column.
    struct FieldLines
    {
        //! The first line's cells (the branch, and the account type on the new form).
        QList<QWidget *> firstLine;
        bool editForm = false;
        //! The first name is read-only with a lock, and the notice shows under the names.
        bool nameLocked = false;
        //! The mobile number shows as the verified-administrator notice.
        bool verifiedAdmin = false;
    };
    //! Fills the field column for the state's account type, one panel per numbered line.
    void buildFieldLines(QVBoxLayout *fields, const FieldLines &lines);

private:
    struct Refresher
    {
        QPointer<QWidget> owner;
        std::function<void()> run;
    };

    CustomerNotifier *m_notifier;
    std::vector<Refresher> m_refreshers;
};

//! The frame both forms share: a centred spinner while the state loads, the load error with a
//! "tekrar_dene" retry, or the form in a scrolling area with the save button below it. The form
//! is built again only when `shapeKey` changes.
//! Where a page shows that its load failed: the request error view with "tekrar_dene" in a
//! layout of the page. A new message replaces the view, an empty one removes it.
class LoadErrorSlot
{
public:
    LoadErrorSlot(QVBoxLayout *host, std::function<void()> retry);

    //! Shows the message (stretching the view by `stretch` in the host), or nothing for "".
    void show(const QString &message, int stretch);
    QWidget *view() const { return m_view; }
    QWidget *retryButton() const { return m_retry; }

private:
    QVBoxLayout *m_host;
    std::function<void()> m_retryAction;
    QPointer<QWidget> m_view;
    QPointer<QWidget> m_retry;
    QString m_shown;
};

class CustomerFormContent : public QWidget
{
    Q_OBJECT
public:
    CustomerFormContent(CustomerNotifier *notifier, QString saveTextKey, QWidget *parent = nullptr);

    //! Shows the state; called on every notification.
    void sync();

    QWidget *spinner() const { return m_spinnerPage; }
    //! The error view with its retry button, or null when none is shown.
    QWidget *errorView() const { return m_error ? m_error->view() : nullptr; }
    QWidget *retryButton() const { return m_error ? m_error->retryButton() : nullptr; }
    widget::SButton *saveButton() const { return m_save; }
    //! The form's widget (the scrolling area's content), or null before it was built.
    QWidget *form() const { return m_form; }
    //! True while the spinner is shown.
    bool isShowingSpinner() const;
    //! How often the form was built; a test reads it to see that typing built nothing.
    int buildCount() const { return m_builds; }
    CustomerFormParts *parts() const { return m_parts; }

protected:
    //! Changes whenever the form must be built anew.
    virtual QString shapeKey() const = 0;
    //! Fills the field column and the assignment column (which stays hidden when empty).
    virtual void buildForm(QVBoxLayout *fields, QVBoxLayout *assignments) = 0;
    //! The message of a failed load; empty when there is none.
    virtual QString loadError() const = 0;
    //! When the error replaces the whole form (nothing of it can be used).
    virtual bool errorReplacesForm() const { return true; }
    //! Runs the load again.
    virtual void retry() = 0;
    virtual bool canSave() const = 0;
    virtual void save() = 0;

private:
    void rebuild(const QString &key);
    CustomerNotifier *m_notifier;
    CustomerFormParts *m_parts;
    QStackedWidget *m_stack;
    QWidget *m_spinnerPage;
    QWidget *m_formPage;
    QScrollArea *m_scroll;
    QWidget *m_form = nullptr;
    std::unique_ptr<LoadErrorSlot> m_error;
    widget::SButton *m_save;
    QString m_key;
    bool m_built = false;
    bool m_syncing = false;
    bool m_syncAgain = false;
    int m_builds = 0;
};

} // namespace musteri
