#pragma once

// `BeslenmeBesinler`: the food catalogue one category at a time. The categories stand as
// buttons in the title bar; the foods of the chosen one show as simple or detailed cards in a
// list view, with edit and delete on each card and a button for a new food. A failed load shows
// the error with a retry; of overlapping loads only the latest is shown.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QListView;
class QProgressBar;
class QStackedWidget;
class QToolButton;

namespace core {
class PageAppBar;
}

namespace diyetisyen {

class BesinCardDelegate;
class BesinListModel;

class BeslenmeBesinler final : public QWidget
{
    Q_OBJECT
public:
    //! The server calls; the food clients' unless a test replaces them.
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>()> categories;
        std::function<QCoro::Task<core::RestResult>(QString categoryId)> foods;
        std::function<QCoro::Task<core::RestResult>(QString foodId)> remove;
    };

    explicit BeslenmeBesinler(QWidget *parent = nullptr);
    explicit BeslenmeBesinler(Calls calls, QWidget *parent = nullptr);
    ~BeslenmeBesinler() override;

    const QList<core::ServerRecord> &kategoriListesi() const { return m_kategoriler; }
    const std::optional<core::ServerRecord> &seciliKategori() const { return m_secili; }
    const QList<QJsonObject> &besinListesi() const;
    bool isLoading() const { return m_loading; }
    bool detayliGorunum() const { return m_detayli; }

    //! Chooses a category (also the one shown) and loads its foods.
    void selectKategori(int index);
    //! Flips between simple and detailed cards; sends nothing.
    void toggleView();
    //! Loads the foods of the chosen category again.
    void reload();

    // What the user sees, for tests.
    QListView *listView() const { return m_list; }
    BesinListModel *model() const { return m_model; }
    BesinCardDelegate *delegate() const { return m_delegate; }
    QProgressBar *progressBar() const { return m_progress; }
    QWidget *emptyPanel() const { return m_empty; }
    QWidget *errorView() const { return m_errorView; }
    QWidget *retryButton() const { return m_retry; }
    QWidget *shownPanel() const;
    QToolButton *viewToggle() const { return m_toggle; }
    QWidget *newButton() const { return m_new; }
    QList<QWidget *> kategoriButtons() const { return m_kategoriButtons; }
    QRect editArea(int row) const;
    QRect deleteArea(int row) const;

    //! Opens the form for a new food (`row` < 0) or the food of `row`; reloads when it closes.
    QCoro::Task<> openForm(int row);
    //! Asks, deletes the food of `row`, tells the outcome and reloads.
    QCoro::Task<> deleteFood(int row);

private:
    QCoro::Task<> init();
    QCoro::Task<> load();
    void buildBar();
    void rebuild();
    void showError(const QString &text, bool categories);

    Calls m_calls;
    QList<core::ServerRecord> m_kategoriler;
    std::optional<core::ServerRecord> m_secili;
    bool m_loading = true;
    bool m_detayli = false;
    core::LatestRequest m_loads;
    QWidget *m_barHolder = nullptr;
    QPointer<core::PageAppBar> m_bar;
    QList<QWidget *> m_kategoriButtons;
    QToolButton *m_toggle = nullptr;
    QWidget *m_new = nullptr;
    QProgressBar *m_progress = nullptr;
    QStackedWidget *m_stack = nullptr;
    QListView *m_list = nullptr;
    BesinListModel *m_model = nullptr;
    BesinCardDelegate *m_delegate = nullptr;
    QWidget *m_empty = nullptr;
    QPointer<QWidget> m_errorView;
    QPointer<QWidget> m_retry;
};

} // namespace diyetisyen
