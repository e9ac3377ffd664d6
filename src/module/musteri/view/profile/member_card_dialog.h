#pragma once

// The member card's print dialog: the club's print designs in a drop-down, the card filled
// with the member's data, and the print button. The design chosen last is remembered for the
// next card, whoever the member.

#include "core/model/server_record.h"
#include "widget/print/tasarim_model.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

class QWidget;

namespace musteri {

//! The preference holding the `objectId` of the design chosen last for member cards.
inline constexpr char kCardDesignPreference[] = "customer_print_tasarim_id";

//! The design chosen last; empty when none.
QString rememberedCardDesign();
//! Keeps `designId` (empty: none) for the next card.
void rememberCardDesign(const QString &designId);

//! What one print dialog holds while it is open.
struct MemberCardDialogState
{
    //! The club's designs; empty until loaded, and when loading failed.
    QList<core::ServerRecord> designs;
    std::optional<core::ServerRecord> selected;
    //! The selected design read from its "templateData" and given the card's parameters.
    std::optional<widget::TasarimModel> model;
    //! Why the selected design could not be read (the reader's message); empty otherwise.
    QString designError;
    QString rememberedId;
    widget::TasarimParameters parameters;

    //! Selects `design` (none: nothing) and builds its model; a design that cannot be read
    //! leaves no model and its message in `designError`.
    void select(std::optional<core::ServerRecord> design);
    //! After the designs were loaded: selects the first one whose identifier is the remembered
    //! one; nothing when it is not among them.
    void restoreRemembered();
};

//! Opens the print dialog over `context` for the member whose details are `bilgiler`;
//! completes when the dialog closes.
QCoro::Task<> openMemberCardDialog(QPointer<QWidget> context, QJsonObject bilgiler);

} // namespace musteri
