#pragma once

#include "core/async/latest_request.h"
#include "core/notifier/change_notifier.h"
#include "core/websocket/scheduler.h"
#include "widget/dropdown/drop_down_model.h"
#include "widget/dropdown/drop_down_parts.h"
#include "widget/style/style.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;

Q_DECLARE_METATYPE(widget::SDropDownModel)

namespace widget {

class IconView;
class ShrinkLabel;

//! Named options of `SDropDown`.
struct SDropDownOptions
{
    //! A blank entry (identifier "") before the others.
    std::optional<bool> bosEkle{};
    std::optional<TextStyle> dropItemStyle{};
    //! Label of the blank entry; the empty text when absent.
    std::optional<QString> emptyLabel{};
    bool isExpanded = true;
    bool underline = false;
    std::optional<bool> useBorder{};
};

//! Picks one entry of a short list that the page holds. It keeps no choice of its own: the page
//! passes the chosen entry in again with `setSelected` or `rebuild`.
class SDropDown : public QWidget
{
    Q_OBJECT
public:
    using Options = SDropDownOptions;
    //! Receives the chosen entry, or nothing for an entry whose identifier is "".
    using OnChange = std::function<void(std::optional<SDropDownModel>)>;

    //! `selected` holds an `SDropDownModel`, the text identifier of an entry, or nothing; any
    //! other value counts as no choice.
    SDropDown(QList<SDropDownModel> items, OnChange onChange, QVariant selected = {},
              Options options = {}, QWidget *parent = nullptr);

    //! Builds again with new entries and choice, as a page rebuild would.
    void rebuild(QList<SDropDownModel> items, QVariant selected);
    void setSelected(QVariant selected);

    //! The entries offered, the blank one included.
    const QList<SDropDownModel> &shownEntries() const { return m_entries; }
    //! The entry shown as the choice, if any.
    std::optional<SDropDownModel> currentEntry() const;
    //! What the button shows: the choice's label or the hint " - ".
    QString shownText() const;
    DropDownButton *button() const { return m_button; }

private:
    void build();

    QList<SDropDownModel> m_items;
    OnChange m_onChange;
    QVariant m_selected;
    Options m_options;
    QList<SDropDownModel> m_entries;
    DropDownButton *m_button = nullptr;
};

//! The state of one `SDropDownSearch`: the search text, the loading flag, the row shown in the
//! field and the rows of the last search.
class SDropSearchNotifier : public core::ChangeNotifier
{
    Q_OBJECT
public:
    using SearchFunction = std::function<QCoro::Task<QList<SDropModel>>(QString)>;
    using OnChange = std::function<void(SDropModel)>;

    SDropSearchNotifier(QList<SDropModel> items, std::optional<SDropModel> selected,
                        SearchFunction onSearch, OnChange onChange, QObject *parent = nullptr);

    QString searchText() const { return m_searchText; }
    //! Changes the text of the search box, as typing would.
    void setSearchText(const QString &text);
    bool isLoading() const { return m_loading; }
    //! Sets the loading flag; listeners hear of it only when it was clear before.
    void setLoading(bool loading);
    std::optional<SDropModel> selected() const { return m_selected; }
    void setSelected(SDropModel row) { m_selected = std::move(row); }
    const QList<SDropModel> &items() const { return m_items; }
    const QList<SDropModel> &results() const { return m_results; }
    const SearchFunction &onSearch() const { return m_onSearch; }
    const OnChange &onChange() const { return m_onChange; }

    //! Stores the rows of a search, clears the loading flag and notifies.
    void update(QList<SDropModel> rows);
    //! The rows the panel shows: the results while the search text is not empty.
    QList<SDropModel> shownRows() const;

signals:
    void searchTextChanged(const QString &text);

private:
    QString m_searchText;
    bool m_loading = false;
    std::optional<SDropModel> m_selected;
    SearchFunction m_onSearch;
    OnChange m_onChange;
    QList<SDropModel> m_items;
    QList<SDropModel> m_results;
};

//! Picks one row of a list that the caller searches: a click opens a panel with a search box;
//! each change of the search text is handed, after a short delay, to the caller's search.
class SDropDownSearch : public QWidget
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRestartDelay{500};
    static constexpr std::chrono::milliseconds kJustSelectedHold{100};
    static constexpr int kRowHeight = 45;

    SDropDownSearch(QList<SDropModel> items, std::optional<SDropModel> selected,
                    SDropSearchNotifier::SearchFunction onSearch,
                    SDropSearchNotifier::OnChange onChange, QWidget *parent = nullptr);
    ~SDropDownSearch() override;

    //! Timers of the search delay and the pick hold; production uses the event loop's.
    void setScheduler(core::Scheduler *scheduler);
    //! The faded text the field shows while no row (or a row without a name) is chosen.
    void setHint(const QString &hint);

    SDropSearchNotifier &notifier() { return *m_notifier; }
    bool isOpen() const { return m_overlay != nullptr; }
    void open();
    void close();
    //! The open panel, its search box and its list (null while closed).
    QWidget *panel() const;
    QLineEdit *searchBox() const { return m_searchBox; }
    QListWidget *list() const { return m_list; }
    //! The text the field shows.
    QString shownText() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void onSearchTextChanged();
    QCoro::Task<> runSearch(QString text, quint64 generation);
    void pick(int row);
    void refreshField();
    void refreshPanel();

    std::unique_ptr<SDropSearchNotifier> m_notifier;
    core::Scheduler *m_scheduler = nullptr;
    std::unique_ptr<core::Scheduler::Timer> m_searchTimer;
    bool m_searchPending = false;
    std::unique_ptr<core::Scheduler::Timer> m_holdTimer;
    std::unique_ptr<core::Scheduler::Timer> m_focusTimer;
    bool m_justSelected = false;
    core::LatestRequest m_searches;
    ShrinkLabel *m_label = nullptr;
    QString m_hint;
    QWidget *m_spinner = nullptr;
    QPointer<DropOverlay> m_overlay;
    QLineEdit *m_searchBox = nullptr;
    QListWidget *m_list = nullptr;
};

} // namespace widget
