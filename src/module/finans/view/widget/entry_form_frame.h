#pragma once

// The frame of the finance money entry pages (collection and payment, wallet credit load,
// income and expense): the progress indicator while the form loads or saves; otherwise the form
// in a scrolling area, with an optional footer below it. The form starts with its branch row;
// then comes the failed load's error with its retry, nothing more while no branch is loaded, or
// the rest of the rows. A row is an icon and a caption at the start and the field after it
// (entry_form::formRow); a caption ending in "*" marks a field the save needs.
//
// The frame names its parts after its `name`: name + "Spinner", "Scroll", "Form", "Row_" + the
// row's key, "Retry", "LoadError", "Branch", "Currency", "Rate" and "Note". A rebuild starts a
// new form with beginForm(): the earlier one leaves the scrolling area at once and is freed once
// the signal that asked for the rebuild has finished.

#include "core/model/server_record.h"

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
    };
    //! The form of `notifier`, which outlives the frame (it belongs to the page).
    EntryFormFrame(Options options, EntryFormNotifier *notifier, QWidget *parent = nullptr);

    //! Only the centred progress indicator.
    void showSpinner();
    //! Starts a new form (the earlier one goes with its rows and its error view) with its
    //! branch row, "*" after its caption when `required`; `offerAll` keeps the prompt entry in
    //! the list, and a choice loads the branch. Then, after a failed load, the error with a
    //! retry of the notifier's load, or only space while no branch is loaded: false when the
    //! form ends there (it is then shown).
    bool beginWithBranch(bool required, bool offerAll);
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
    //! Puts `footer` under the scrolling form in place of the former one.
    void setFooter(QWidget *footer);
    //! The parent of a footer.
    QWidget *formPage() const { return m_formPage; }
    QWidget *footer() const { return m_footer; }

    //! A note field of `lines` lines over `text`.
    QWidget *noteField(widget::TextController *text, int lines);

    // What the user sees, for tests.
    bool showsSpinner() const;
    //! The failed-load view with its retry; null unless a load failed.
    QWidget *errorView() const { return m_errorView; }
    widget::SButton *retryButton() const;
    //! A form row by its key; null when the row is not shown.
    QWidget *row(const QString &key) const { return m_rows.value(key); }

private:
    QWidget *branchField(bool offerAll);
    QWidget *loadErrorView();

    Options m_options;
    EntryFormNotifier *m_notifier = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_spinner = nullptr;
    QWidget *m_formPage = nullptr;
    QVBoxLayout *m_formPageLayout = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_form = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_footer = nullptr;
    QPointer<QWidget> m_errorView;
    QPointer<widget::SButton> m_retry;
    QHash<QString, QPointer<QWidget>> m_rows;
};

} // namespace finans
