#pragma once

// `ProductPickerDialog`: the add of a vending group's products. It opens with every vending
// product and searches the typed text once the typing has stopped (the shared product search,
// `widget::UrunAraPanel`); a tap on a product chooses it and adds it to the group at once, a
// tap on the chosen one un-chooses it. While an add runs the search is read-only, "iptal" is
// disabled, taps are ignored and a spinner stands in place of "ekle"; a refused add keeps the
// product chosen, so "ekle" tries it again; an accepted one closes the dialog.

#include "core/model/rest_result.h"
#include "core/websocket/scheduler.h"
#include "page/record_list/record_picker.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <optional>

class QFrame;
class QPushButton;

namespace widget {
class UrunAraPanel;
}

namespace otomat {

class ProductPickerDialog final : public recordlist::RecordPicker
{
    Q_OBJECT
public:
    struct Calls
    {
        //! The product search; no text lists every vending product.
        std::function<QCoro::Task<core::RestResult>(std::optional<QString> text)> search;
        //! Adds the chosen product to the group; its outcome is told by the caller.
        std::function<QCoro::Task<core::RestResult>(QString productId)> add;
    };

    ProductPickerDialog(QWidget *window, Calls calls, core::Scheduler *scheduler,
                        std::chrono::milliseconds delay);

    widget::UrunAraPanel *panel() const { return m_panel; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *cancelButton() const { return m_cancel; }
    QWidget *spinner() const { return m_spinner; }
    bool isAdding() const { return m_adding; }
    const std::optional<QJsonObject> &chosen() const { return m_chosen; }
    //! What a tap on a product row does.
    void tap(const QJsonObject &product);

private:
    QWidget *row(const QJsonObject &product, std::function<void()> choose, QWidget *parent);
    QCoro::Task<> addChosen();
    void showAdding();
    //! Marks the chosen row, in place.
    void showChosen();

    Calls m_calls;
    widget::UrunAraPanel *m_panel = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_cancel = nullptr;
    QWidget *m_spinner = nullptr;
    bool m_adding = false;
    std::optional<QJsonObject> m_chosen;
    QList<QPointer<QFrame>> m_rows;
};

} // namespace otomat
