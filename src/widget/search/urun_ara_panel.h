#pragma once

// `UrunAraPanel`: the product search of every page that picks a product by its name (the shop's
// product groups, the vending shelves), and the name column (the name with the barcode under it)
// that its hits and a shop group's product rows share.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/websocket/scheduler.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace widget {

class TextController;

//! The name of a product entry ("productName", else "name") with its "barcode" under it, when
//! it has one.
QWidget *urunNameColumn(const QJsonObject &entry, QWidget *parent);

//! A text field and the hits under it. Every change of the text asks the server through the
//! injected call; only the latest request's reply replaces the hits (the reply's "results"), and
//! a failed one only ends the searching state.
class UrunAraPanel final : public QWidget
{
    Q_OBJECT
public:
    using Search = std::function<QCoro::Task<core::RestResult>(QString text)>;
    //! Builds the row of one hit; `choose` tells the panel the hit was chosen.
    using HitRow = std::function<QWidget *(const QJsonObject &hit, std::function<void()> choose,
                                           QWidget *parent)>;

    struct Options
    {
        //! The field's hint (a translation key).
        QString hintText = QStringLiteral("urun_ara");
        bool autoFocus = true;
        //! A blank text asks nothing: it empties the hits, ends searching and drops the reply of
        //! a search still on its way. The panel then shows no hit area, leaving the room to what
        //! its page shows instead.
        bool blankClears = false;
        //! The field under the hits instead of above them.
        bool textBelow = false;
        //! None: the name column and an add button.
        HitRow row{};
        //! How long the text must stay unchanged before it is searched; zero searches every
        //! change at once. Only the last text of a burst of typing is searched, and a text
        //! that is the one searched last asks nothing again.
        std::chrono::milliseconds delay{0};
        //! The timers of the delay; null: the event loop's.
        core::Scheduler *scheduler = nullptr;
    };

    explicit UrunAraPanel(Search search, QWidget *parent = nullptr);
    UrunAraPanel(Search search, Options options, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;
    //! Searches the present text at once (a list that opens with every product).
    void searchNow();
    bool isSearching() const { return m_searching; }
    //! The hits shown: maps with "objectId", "productName" (else "name") and "barcode".
    const QJsonArray &hits() const { return m_hits; }
    //! The add button of the hit at `index` (the default rows).
    QWidget *addButton(int index) const;
    //! The row of the hit at `index`.
    QWidget *hitRow(int index) const;

signals:
    void chosen(QString productId);
    //! The whole hit chosen.
    void hitChosen(QJsonObject hit);
    void textChanged(QString text);

private:
    QCoro::Task<> search(QString text);
    void searchLater(const QString &text);
    void showHits();
    QWidget *defaultRow(const QJsonObject &hit, std::function<void()> choose, QWidget *parent);

    Search m_search;
    Options m_options;
    core::LatestRequest m_requests;
    std::unique_ptr<core::Scheduler> m_ownScheduler;
    std::unique_ptr<core::Scheduler::Timer> m_wait;
    std::optional<QString> m_searched;
    bool m_searching = false;
    QJsonArray m_hits;
    TextController *m_text = nullptr;
    QWidget *m_area = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_spinner = nullptr;
    QLabel *m_none = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QList<QWidget *> m_addButtons;
    QList<QWidget *> m_hitRows;
};

} // namespace widget
