#pragma once

// `Otomatlar`: the club's vending machines as a record-list page (`src/page/record_list/`).
// Each card shows the seven columns of a machine (name, branch, warehouse, public token,
// session key, protocol, device type); a machine without a warehouse or a public token says so
// in red. Adding and editing open `OtomatEkle` / `OtomatDuzenle` full screen and the list loads
// again when they close; the warehouse's change button opens the binding dialog (the list loads
// again after it); deleting asks for the club's security code in a masked box and deletes
// through the page's notifier. A failed load shows why with "tekrar_dene".

#include "module/otomat/public/otomatlar.h"
#include "page/record_list/record_list_descriptor.h"

#include <QColor>
#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class QFont;

namespace recordlist {
class RecordListPage;
}

namespace otomat {

//! The page's server calls; tests replace them.
struct OtomatListCalls
{
    //! GET "otomatlar".
    std::function<QCoro::Task<core::RestResult>()> list;
    //! "otomat-sil" {"id", "updateKod"}; a refusal is a failed result with the server's message.
    std::function<QCoro::Task<core::RestResult>(QString id, QString updateKod)> remove;
};
OtomatListCalls otomatListCalls();

//! The glyph of the warehouse binding, the card action of the list.
QString depoBaglamaIcon();

//! The list's descriptor over `calls`; the remove call sends the code `pending` holds.
recordlist::Descriptor otomatlarDescriptor(OtomatListCalls calls,
                                           std::shared_ptr<PendingCode> pending);

//! Where one machine card's parts lie inside an item rectangle (mirrored right to left) and
//! what they say. The cells flow in the columns' order, as many on a line as the card takes.
struct OtomatCardParts
{
    struct Cell
    {
        //! The column's heading (translated) and its rectangle.
        QString caption;
        QRect captionRect;
        //! The value shown, its rectangle and colour (red for a missing warehouse or token).
        QString text;
        QRect textRect;
        QColor color;
        //! A press copies the value (the two tokens).
        bool copies = false;
    };
    QRect card;
    //! "ad", "sube", "depo", "publicToken", "token", "protokol", "model".
    QList<Cell> cells;
    //! The warehouse's change button, and edit and delete; null for those who may not change.
    QRect depoChange;
    QRect edit;
    QRect remove;
};
OtomatCardParts otomatCardParts(const QJsonObject &record, const QRect &itemRect,
                                Qt::LayoutDirection direction, bool canChange, const QFont &font);

//! The page's deletion: the masked security-code box ("guvenlik_kodu"); closed or empty sends
//! nothing, else the machine is deleted through the page's notifier with the code.
void deletesWithSecurityCode(recordlist::RecordListPage &page,
                             std::shared_ptr<PendingCode> pending);

//! The list page over `calls`; `editor` makes the add and edit pages, `bindDepot` opens the
//! warehouse binding (both replaced by tests).
struct OtomatlarParts
{
    OtomatListCalls calls = otomatListCalls();
    recordlist::EditorFactory editor{};
    std::function<QCoro::Task<>(QWidget *context, QJsonObject machine)> bindDepot{};
};
//! `composeOtomatlarPage` with its own binding dialog (the module's where unset).
void composeOtomatlarPage(recordlist::RecordListPage &page, std::shared_ptr<PendingCode> pending,
                          std::function<QCoro::Task<>(QWidget *context, QJsonObject machine)> bind);
//! `editsMachinesOnPages` with its own editor pages (the module's where unset).
void editsMachinesOnPages(recordlist::RecordListPage &page, recordlist::EditorFactory editor);
//! `createOtomatlarPage(calls)` over `parts`: its list calls, editor pages and binding dialog.
recordlist::RecordListPage *createOtomatlarPage(OtomatlarParts parts, recordlist::Calls calls = {});

} // namespace otomat
