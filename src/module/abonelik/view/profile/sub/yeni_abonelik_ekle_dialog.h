#pragma once

// The package picker (`YeniAbonelikEkleDialog`): staff choose the catalogue package of a new
// sale or of a renewal, which then goes to the new-sale dialog. A renewal offers only packages
// of the renewed package's kind (session-based with session-based, time-based with time-based).

#include "core/model/server_record.h"
#include "page/overlay_dialog.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace widget {
class SDropDown;
class STextInput;
class TextController;
} // namespace widget

namespace abonelik {

//! The picker dialog: a drop-down of every offered package, "yada", the search field and the
//! offered packages grouped by category, cut by the search. Closes with the chosen package
//! (a QJsonObject) or without a value (close button).
class PackageChoiceDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    PackageChoiceDialog(QWidget *window, bool renewal, QList<QJsonObject> packets);

    widget::TextController *searchController() const { return m_search; }
    QWidget *searchInput() const { return m_searchInput; }
    QWidget *closeButton() const { return m_close; }
    //! The package buttons of the grouped list shown now, in order.
    QList<QWidget *> packageButtons() const;
    //! The group titles shown now, in order.
    QStringList groupTitles() const;
    //! The entries of the drop-down (every offered package), as shown.
    QStringList dropDownEntries() const;
    //! Chooses the drop-down entry `index`.
    void chooseFromDropDown(int index);

private:
    void rebuildList();

    QList<QJsonObject> m_packets;
    widget::TextController *m_search = nullptr;
    QWidget *m_searchInput = nullptr;
    QWidget *m_close = nullptr;
    widget::SDropDown *m_dropDown = nullptr;
    QVBoxLayout *m_listColumn = nullptr;
    QWidget *m_list = nullptr;
};

class YeniAbonelikEkleDialog
{
public:
    //! Shows the new-sale dialog for the chosen package; true when a sale was recorded.
    using SaleDialogOpener = std::function<QCoro::Task<bool>(QWidget *context, QJsonObject packet,
                                                             std::optional<QJsonObject> renewedPack,
                                                             core::ServerRecord member)>;

    //! Offers `packets` (only those of the renewed package's kind with `renewedPack`) in the
    //! picker and hands the choice to the new-sale dialog. True when a sale was recorded; false
    //! when there was nothing to offer (a short message says so), no choice, or no sale.
    //! `saleDialog`: the module's "not built yet" page unless given.
    static QCoro::Task<bool> open(QWidget *context, QList<QJsonObject> packets,
                                  core::ServerRecord member,
                                  std::optional<QJsonObject> renewedPack = std::nullopt,
                                  SaleDialogOpener saleDialog = {});

    //! The packages offered: all for a new sale; for a renewal those whose "isCreditable" is
    //! true exactly when the renewed package's is (missing counts as time-based).
    static QList<QJsonObject> offeredPackets(const QList<QJsonObject> &packets,
                                             const std::optional<QJsonObject> &renewedPack);
};

} // namespace abonelik
