#pragma once

// The three payment link lists (`SanalPosOdemeLinkleri`, `SanalPosGecersizOdemeLinkleri`,
// `SanalPosTamamlananOdemeLinkleri`), one record-list page shape over their own card: the
// member with the link's name, the state badge, the amount, what was paid and what remains, the
// paid share, the options and times, the address with "Kopyala" and "Aç". Cancelling is the
// kit's delete with its question (not on the completed list); the member's name, "Kopyala" and
// "Aç" are card actions. Only the waiting list has its own bar with the new-link button, shown
// to holders of "sanalPosOdemeLinkDuzenleme". A failed load shows why with "tekrar_dene".

#include "module/sanalPos/public/sanal_pos_pages.h"
#include "module/sanalPos/view/card_parts.h"
#include "page/record_list/record_list_descriptor.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QRect>
#include <QString>
#include <functional>

class QAction;
class QFont;

namespace recordlist {
class RecordListPage;
}

namespace sanalPos {

//! The card actions of a link list, in the order `composeOdemeLinkleriPage` adds them: the
//! member's name opens the profile, "Kopyala" and "Aç" the link's address.
enum class LinkAction { member, copy, open };
//! The action `which` of `page`, a link list; null before it is composed.
QAction *linkAction(const recordlist::RecordListPage &page, LinkAction which);

//! The list's calls; tests replace them.
struct LinkListCalls
{
    std::function<QCoro::Task<core::RestResult>()> list;
    std::function<QCoro::Task<core::RestResult>(QString id)> iptal;
};
LinkListCalls linkListCalls(OdemeLinkListesi liste);

//! Where one link card's parts lie inside an item rectangle (mirrored right to left) and what
//! they say, at the moment `now`.
struct LinkCardParts
{
    QRect card;
    QRect avatar;
    QRect name;
    QRect linkName;
    QRect badge;
    QString badgeText;
    QColor badgeColor;
    //! Null on the completed list and on a cancelled link.
    QRect cancel;
    //! The total, the paid and the remaining amount.
    AmountRow amounts;
    //! Null when the link has no amount.
    QRect progress;
    QRect progressText;
    double ratio = 0;
    struct Chip
    {
        QRect rect;
        QString text;
        QColor color;
    };
    QList<Chip> chips;
    //! The address and its buttons; null on a cancelled link.
    QRect divider;
    QRect address;
    QString addressText;
    QRect copy;
    QRect open;
};
LinkCardParts linkCardParts(const QJsonObject &link, const QRect &itemRect,
                            Qt::LayoutDirection direction, bool cancels, const QFont &font,
                            const QDateTime &now);

//! The list's descriptor over `calls`.
recordlist::Descriptor linkListDescriptor(OdemeLinkListesi liste, LinkListCalls calls);
//! The create page of `editor` (the module's where unset).
void editsOdemeLinkleriOnPages(recordlist::RecordListPage &page, recordlist::EditorFactory editor);

} // namespace sanalPos
