#pragma once

// The card of one staff user's cashier definitions and what it reads from them: one block per
// branch definition with its edit and delete buttons, the register, warehouse and bank account
// as outlined chips, and a filled chip per permission the definition holds, with the discount
// limit last. The cashier list shows a header with the user's name and count; the role page
// shows the blocks alone.

#include "core/model/server_record.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <functional>

namespace market {

//! One chip: its material icon and its text.
struct KasiyerChip
{
    QString icon;
    QString text;

    bool operator==(const KasiyerChip &) const = default;
};

//! A staff user's definitions, in the order the server listed them.
struct KasiyerGroup
{
    QString userId;
    QList<core::ServerRecord> definitions;
};

//! The definitions grouped by "userId" in order of first appearance; a definition without one
//! is left out.
QList<KasiyerGroup> groupKasiyerler(const QList<core::ServerRecord> &definitions);
//! The register, warehouse and bank account chips ("Kasa Yok", "Depo Yok", "Hesap Yok" when a
//! name is missing).
QList<KasiyerChip> kasiyerInfoChips(const core::ServerRecord &definition);
//! A chip per flag that is exactly true, in the dialog's order, then the discount limit when it
//! is above 0: the translated "indirim_limit", ": %" and the stored value.
QList<KasiyerChip> kasiyerPermissionChips(const core::ServerRecord &definition);

class KasiyerCard final : public QFrame
{
    Q_OBJECT
public:
    using Action = std::function<void(const core::ServerRecord &definition)>;

    //! `withHeader`: the avatar, the user's name and the count line above the blocks.
    KasiyerCard(const KasiyerGroup &group, bool withHeader, Action onEdit, Action onDelete,
                QWidget *parent = nullptr);

    //! The blocks, one per definition, named "kasiyerBlock_<objectId>".
    QList<QWidget *> blocks() const { return m_blocks; }

private:
    QWidget *buildBlock(const core::ServerRecord &definition);

    Action m_onEdit;
    Action m_onDelete;
    QList<QWidget *> m_blocks;
};

} // namespace market
