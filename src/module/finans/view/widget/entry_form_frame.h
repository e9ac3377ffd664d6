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

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace widget {
class SButton;
class TextController;
} // namespace widget

namespace finans {

class EntryFormNotifier;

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
        //! What the retry is called in the log.
        const char *retryLabel = "entry form retry";
    };
    //! The form of `notifier`, which outlives the frame (it belongs to the page).
    EntryFormFrame(Options options, EntryFormNotifier *notifier, QWidget *parent = nullptr);

    //! Only the centred progress indicator.
    void showSpinner();
    //! Starts a new form: the earlier one goes with its rows and its error view. Gives the
    //! form, the parent of its fields.
    QWidget *beginForm();
    //! A form row under `key`: the icon, the caption and the field, which moves into the row.
    void addRow(const QString &key, const QString &icon, const QString &caption, QWidget *field);
    //! A widget across the form's width (a selector, a notice, a button row).
    void addWide(QWidget *widget, Qt::Alignment alignment = {});
    //! A thin line between the form's groups of rows.
    void addDivider();
    //! After the branch row: the failed load's error with a retry of the notifier's load, or
    //! only space while no branch is loaded. True when the form ends there (it is then shown).
    bool endsAtBranch();
    //! Ends the form with the space under its last row and shows it.
    void endForm();
    //! Puts `footer` under the scrolling form in place of the former one.
    void setFooter(QWidget *footer);
    //! The parent of a footer.
    QWidget *formPage() const { return m_formPage; }
    QWidget *footer() const { return m_footer; }

    //! The branch drop-down of the notifier; `offerAll` keeps the prompt entry in the list.
    QWidget *branchField(bool offerAll, std::function<void(core::ServerRecord)> onPick);
    //! The currency drop-down of the notifier; `emptyLabel` is the prompt's key.
    QWidget *currencyField(const QString &emptyLabel);
    //! The buying and selling ticks and the rate field of the notifier, with `suffix` beside
    //! the rate; `onTyped` runs on every typed change.
    QWidget *rateField(const QString &suffix, std::function<void()> onTyped = {});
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
