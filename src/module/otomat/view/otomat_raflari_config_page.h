#pragma once

// `OtomatRaflariConfigPage`: the shelves (motors) of a vending machine. The operator picks a
// machine from the strip, sees its shelves, adds and edits them in the shelf dialog (the
// security code kept for the page's next opening of it), deletes one with the security code and
// switches one off and on. Administrators and managers only. The loads take the latest reply;
// a failed load, deletion or switch shows the failure with "tekrar_dene".

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "module/otomat/api/otomat_api.h"
#include "page/manager.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QStackedLayout;
class QStackedWidget;
class QVBoxLayout;

namespace widget {
class ResponsiveTable;
class TextController;
} // namespace widget

namespace otomat {

class OtomatRaflariConfigPage final : public QWidget, public core::Manager
{
    Q_OBJECT
public:
    explicit OtomatRaflariConfigPage(QWidget *parent = nullptr);

    const QJsonArray &machines() const { return m_machines; }
    const QJsonArray &shelves() const { return m_shelves; }
    std::optional<QJsonObject> chosenMachine() const { return m_chosen; }
    bool isPageLoading() const { return m_pageLoading; }
    bool isShelvesLoading() const { return m_shelvesLoading; }
    widget::ResponsiveTable *table() const { return m_table; }

    //! Makes `machine` the chosen one and loads its shelves.
    void chooseMachine(const QJsonObject &machine);
    //! The shelf dialog: a new shelf without `item`. Completes when it closed and the shelves
    //! were asked for again.
    QCoro::Task<> rafEkleDuzenle(std::optional<QJsonObject> item = std::nullopt);
    //! Asks the security code and deletes the shelf.
    QCoro::Task<> rafSil(QJsonObject shelf);
    //! Switches the shelf to the other state.
    QCoro::Task<> rafDurumDegistir(QJsonObject shelf);

private:
    QCoro::Task<> loadDeviceList();
    QCoro::Task<> loadItems();
    //! The outcome of a deletion or switch: the shelves again, or the failure with a retry.
    QCoro::Task<> runShelfChange(std::function<QCoro::Task<core::RestResult>()> call,
                                 std::function<void()> retry);
    void buildContent();
    void showMachines();
    void showShelves();
    void showShelfFailure(const core::RestResult &failure, std::function<void()> retry);
    QWidget *shelfForm(QStackedWidget *stack);

    OtomatProvider m_provider;
    core::LatestRequest m_deviceRequests;
    core::LatestRequest m_shelfRequests;
    QJsonArray m_machines;
    std::optional<QJsonObject> m_chosen;
    QJsonArray m_shelves;
    bool m_pageLoading = true;
    bool m_shelvesLoading = true;
    bool m_saving = false;
    bool m_sekerSecimi = false;
    std::optional<QJsonObject> m_editing;

    widget::TextController *m_rafAdi = nullptr;
    widget::TextController *m_rafKodu = nullptr;
    widget::TextController *m_raf = nullptr;
    widget::TextController *m_motor = nullptr;
    widget::TextController *m_guvenlikKodu = nullptr;

    QStackedLayout *m_pageStack = nullptr;
    QWidget *m_spinner = nullptr;
    QWidget *m_pageError = nullptr;
    QWidget *m_content = nullptr;
    QHBoxLayout *m_strip = nullptr;
    QLabel *m_otomatSecin = nullptr;
    QWidget *m_divider = nullptr;
    QProgressBar *m_busy = nullptr;
    QStackedWidget *m_shelfArea = nullptr;
    widget::ResponsiveTable *m_table = nullptr;
    QWidget *m_shelfError = nullptr;
    QWidget *m_add = nullptr;
};

} // namespace otomat
