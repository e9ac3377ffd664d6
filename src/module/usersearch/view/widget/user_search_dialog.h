#pragma once

#include "core/model/rest_result.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/overlay_dialog.h"

#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class QToolButton;

namespace usersearch {

class AvatarStore;
class UserResultModel;

//! The member search dialog over the whole window: title row, what the server matches, the
//! search field (upper case as typed) with search and clear buttons, then a progress indicator,
//! the results, or the message of a failed search. Letters search after a pause, text starting
//! with a digit only when submitted (Enter or the search button, at least two characters).
//! Choosing an entry closes the dialog with that record; a tap outside or the close button
//! closes it without one.
class UserSearchDialog final : public core::OverlayDialog
{
    Q_OBJECT
public:
    //! One search under the trigger's current search; none when a later search superseded it.
    using Search = std::function<QCoro::Task<std::optional<core::RestResult>>(QString text)>;

    struct Setup
    {
        //! Empty: the translation of "bir_uye_secin".
        QString title;
        //! The text the trigger kept from the last opening.
        QString text;
        //! Called with every change of the field's text.
        std::function<void(const QString &)> keepText;
        Search search;
        //! Makes every search on its way stale (the field was emptied, or holds a number).
        std::function<void()> forget;
        //! Null: a QTimer.
        SearchDelayFactory delay;
    };

    UserSearchDialog(QWidget *window, Setup setup);
    ~UserSearchDialog() override;

    //! The record chosen; none until an entry was chosen.
    const std::optional<core::ServerRecord> &chosen() const { return m_chosen; }
    //! Closes the dialog with the record of `row`.
    void choose(int row);

    bool isLoading() const { return m_loading; }
    //! The message of the last failed search while it is shown; empty otherwise.
    QString failureText() const;
    QString title() const;
    //! What the field label tells the user the server matches.
    static QString searchFieldLabel();

    QLineEdit *searchField() const { return m_field; }
    QToolButton *searchButton() const { return m_searchButton; }
    QToolButton *clearButton() const { return m_clearButton; }
    QToolButton *closeButton() const { return m_closeButton; }
    QListView *resultList() const { return m_list; }
    UserResultModel *results() const { return m_results; }

signals:
    //! A search's records are shown, or its failure is.
    void searchFinished();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onSearchChanged(const QString &text);
    void onSearchSubmitted();
    void clearResults();
    void setLoading(bool loading);
    QCoro::Task<> executeSearch(QString text);
    void showFailure(const QString &message);

    Setup m_setup;
    std::unique_ptr<SearchDelay> m_delay;
    std::optional<core::ServerRecord> m_chosen;
    bool m_loading = false;
    bool m_opened = false;

    QLabel *m_title = nullptr;
    QToolButton *m_closeButton = nullptr;
    QLineEdit *m_field = nullptr;
    QToolButton *m_searchButton = nullptr;
    QToolButton *m_clearButton = nullptr;
    QStackedWidget *m_body = nullptr;
    QListView *m_list = nullptr;
    QLabel *m_failure = nullptr;
    UserResultModel *m_results = nullptr;
    AvatarStore *m_avatars = nullptr;
};

} // namespace usersearch
