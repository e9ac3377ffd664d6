#pragma once

// What every module may use of the member search: `UserSelectPopup`, the trigger that opens the
// search dialog around any control of a page and hands the chosen person record back.
//
//     auto *pick = new usersearch::UserSelectPopup(
//         button, [this](const core::ServerRecord &user) { setMember(user); });
//     layout->addWidget(pick);

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace usersearch {

//! One server search for the text as typed; the records are the result's `items`.
using SearchSource = std::function<QCoro::Task<core::RestResult>(QString text)>;

//! The pause between a letter typed and its search. Replaceable, so that a test decides when
//! the pause is over instead of waiting for it.
class SearchDelay
{
public:
    virtual ~SearchDelay() = default;
    //! Starts the pause anew: `fire` runs once after `delay` unless `cancel` or another `start`
    //! comes first.
    virtual void start(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
    virtual void cancel() = 0;
    virtual bool isPending() const = 0;
};
//! Makes the pause of one search dialog (a QTimer by default).
using SearchDelayFactory = std::function<std::unique_ptr<SearchDelay>()>;

class UserSearchDialog;

//! A member search around any control (`child`): a tap on it opens the search dialog over the
//! whole window; choosing an entry closes it and calls `onSelect` once with that record, any
//! other way of closing calls nothing. The trigger keeps the typed text (a reopened dialog shows
//! it and searches it again) and the current search, so a reply of an earlier search never
//! replaces a later one's, even across a closed dialog.
class UserSelectPopup : public QWidget
{
    Q_OBJECT
public:
    using OnSelect = std::function<void(const core::ServerRecord &)>;

    //! `title` replaces the dialog's title ("bir_uye_secin"). The trigger takes `child` over.
    UserSelectPopup(QWidget *child, OnSelect onSelect, std::optional<QString> title = {},
                    QWidget *parent = nullptr);
    ~UserSelectPopup() override;

    QWidget *child() const { return m_child; }
    //! Opens the dialog as a tap does and completes when it closes: with the chosen record
    //! (after `onSelect` got it), else none. Only one dialog per trigger at a time.
    QCoro::Task<std::optional<core::ServerRecord>> showUserSelectionDialog();
    //! The dialog while it is open; null otherwise.
    UserSearchDialog *dialog() const;
    //! The text as last typed; it outlives the dialog.
    QString searchText() const { return m_text; }

    //! Replaces the server search (tests, benchmarks); the default asks `CoreUserProvider`.
    void setSearchSource(SearchSource source) { m_source = std::move(source); }
    //! Replaces the typing pause of the dialogs opened from now on.
    void setSearchDelayFactory(SearchDelayFactory factory) { m_delayFactory = std::move(factory); }

    //! One search of `text` under a new current search: its result, or none when a later
    //! search was started before it answered (the answer is dropped). A search that throws
    //! answers with a failed result carrying the exception's text.
    QCoro::Task<std::optional<core::RestResult>> performSearch(QString text);
    //! True while no search was started after the one numbered `id`.
    bool isCurrentSearch(quint64 id) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openFromTap();

    QWidget *m_child;
    OnSelect m_onSelect;
    std::optional<QString> m_title;
    QString m_text;
    core::LatestRequest m_searches;
    SearchSource m_source;
    SearchDelayFactory m_delayFactory;
    QPointer<UserSearchDialog> m_dialog;
};

} // namespace usersearch
