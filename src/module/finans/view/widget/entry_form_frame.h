#pragma once

// The frame of the finance money entry pages (collection and payment, wallet credit load,
// income and expense, and the account postings of the statement: balance scheduling, debit and
// credit): the progress indicator while the form loads or saves; otherwise the form in a
// scrolling area, with an optional footer below it. A form over an EntryFormNotifier starts with
// its branch row; then comes the failed load's error with its retry, nothing more while no
// branch is loaded, or the rest of the rows. A row is an icon and a caption at the start and the
// field after it (entry_form::formRow); a caption ending in "*" marks a field the save needs.
// A boxed frame (the dialogs of the statement) holds its rows in a content box, and its save
// footer is a dialog's bottom bar that keeps its place while the save is hidden.
//
// The frame names its parts after its `name`: name + "Frame", "Spinner", "Scroll", "Form",
// "Row_" + the row's key, "Retry", "LoadError", "Branch", "Currency", "Rate", "Note", "Due",
// "Footer". A rebuild starts a new form with beginForm() (or beginWithBranch()): the earlier one
// leaves the scrolling area at once and is freed once the signal that asked for the rebuild has
// finished.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace widget {
class SButton;
class SDateInput;
class STextInput;
class TextController;
} // namespace widget

namespace finans {

class EntryFormNotifier;

//! What of an EntryFormNotifier decides a form's widgets: a change of it builds the form again,
//! anything else refreshes it in place (the field being typed in keeps its focus).
struct EntryFormShape
{
    bool loading = true;
    bool ready = false;
    bool failed = false;
    QString branch;
    QString currency;
    QString rateSide;
    bool operator==(const EntryFormShape &) const = default;
    static EntryFormShape of(const EntryFormNotifier &notifier);
};

//! Keeps `next` in `kept`; true when it differs from what was kept (the form is built again).
template <class Shape> bool shapeChanged(std::optional<Shape> &kept, const Shape &next)
{
    if (kept && *kept == next)
        return false;
    kept = next;
    return true;
}

//! `EntryFormFrame`: see the top of this file.
class EntryFormFrame : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        //! The prefix of the object names of the frame's parts.
        QString name;
        //! The failed load's object name; name + "LoadError" when empty.
        QString errorName{};
        //! The space between the scrolling form and the footer.
        int footerGap = 0;
        //! The retry button's icon (the refresh arrow).
        char32_t retryIcon = 0xe5d5;
        //! What the retry and a branch choice are called in the log.
        const char *retryLabel = "entry form retry";
        const char *branchLabel = "entry form branch";
        //! The rows stand in a content box with a margin around it.
        bool boxed = false;
        //! The twelfths of a wide row its caption takes.
        int captionSpan = 2;
    };
    //! The form of `notifier`, which outlives the frame (it belongs to the page).
    EntryFormFrame(Options options, EntryFormNotifier *notifier, QWidget *parent = nullptr);
    //! A form over no EntryFormNotifier: beginWithBranch and the currency and rate rows are not
    //! for it.
    explicit EntryFormFrame(Options options, QWidget *parent = nullptr);

    //! Only the centred progress indicator.
    void showSpinner();
    //! Starts a new form without rows (the earlier one goes with its rows and its error view).
    void beginForm();
    //! Starts a new form (the earlier one goes with its rows and its error view) with its
    //! branch row, "*" after its caption when `required`; `offerAll` keeps the prompt entry in
    //! the list, and a choice loads the branch. Then, after a failed load, the error with a
    //! retry of the notifier's load, or only space while no branch is loaded: false when the
    //! form ends there (it is then shown).
    bool beginWithBranch(bool required, bool offerAll);
    //! The branch row: `branches` to choose from, "*" after the caption when `required`,
    //! `offerAll` keeping the prompt entry in the list; a choice runs `onPick`.
    void addBranchRow(const QList<core::ServerRecord> &branches,
                      const std::optional<core::ServerRecord> &selected, bool required,
                      bool offerAll, std::function<void(core::ServerRecord)> onPick);
    //! A failed load's error with a retry running `onRetry`, for addWide.
    QWidget *loadErrorView(const core::RestResult &failure, std::function<void()> onRetry);
    //! The form being built, the parent of its fields.
    QWidget *form() const { return m_form; }
    //! A form row under `key`: the icon, the caption and the field, which moves into the row.
    void addRow(const QString &key, const QString &icon, const QString &caption, QWidget *field);
    //! A widget across the form's width (a selector, a notice, a button row).
    void addWide(QWidget *widget, Qt::Alignment alignment = {});
    //! A thin line between the form's groups of rows.
    void addDivider();
    //! The currency row ("doviz"): the chosen currency's symbol in its caption, the drop-down
    //! with `emptyLabel` as the prompt's key.
    void addCurrencyRow(const QString &emptyLabel);
    //! The rate row ("kur"): the buying and selling ticks and the rate field with `suffix`
    //! beside it; `onTyped` runs on every typed change.
    void addRateRow(const QString &suffix, std::function<void()> onTyped = {});
    //! Ends the form with the space under its last row and shows it.
    void endForm();
    //! endForm() with the save footer's save shown only when `withSave`.
    void endForm(bool withSave);
    //! Puts `footer` under the scrolling form in place of the former one.
    void setFooter(QWidget *footer);
    //! Puts a dialog's bottom bar with `save` alone in its middle under the scrolling form; the
    //! bar keeps its place (and colour) while the save is hidden.
    void setSaveFooter(widget::SButton *save);

    //! The parent of a footer.
    QWidget *formPage() const { return m_formPage; }
    QWidget *footer() const { return m_footer; }

    //! A note field of `lines` lines over `text`, named name + `part`.
    widget::STextInput *noteField(widget::TextController *text, int lines,
                                  const QString &part = QStringLiteral("Note"));
    //! A due-day field over `text`: date only, the earliest day today; a pick hands over the day.
    widget::SDateInput *dueDayField(widget::TextController *text,
                                    std::function<void(QDate)> onPick);

    // What the user sees, for tests.
    bool showsSpinner() const;
    //! The failed-load view with its retry; null unless a load failed.
    QWidget *errorView() const { return m_errorView; }
    widget::SButton *retryButton() const;
    //! The save of the save footer; null while it is not shown.
    widget::SButton *saveButton() const;
    //! A form row by its key; null when the row is not shown.
    QWidget *row(const QString &key) const { return m_rows.value(key); }

private:
    QWidget *notifierErrorView();

    Options m_options;
    EntryFormNotifier *m_notifier = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_spinner = nullptr;
    QWidget *m_formPage = nullptr;
    QVBoxLayout *m_formPageLayout = nullptr;
    QScrollArea *m_scroll = nullptr;
    //! What the scrolling area shows: the form, or the margin around its box.
    QWidget *m_scrolled = nullptr;
    QWidget *m_form = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_footer = nullptr;
    QPointer<QWidget> m_errorView;
    QPointer<widget::SButton> m_retry;
    QPointer<widget::SButton> m_save;
    QHash<QString, QPointer<QWidget>> m_rows;
};

} // namespace finans
