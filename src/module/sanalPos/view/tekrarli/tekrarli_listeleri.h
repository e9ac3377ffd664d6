#pragma once

// The five recurring payment lists (`SanalPosTekrarliOdemeler` active, completed, failed,
// cancelled, and the member profile's), one record-list page shape over their own card: the
// member's name with the e-mail, the status badge, the plan code, the amount, the count and the
// frequency, the card's last four digits with its kind and the start date. A tap opens the plan's
// detail page, after which the list loads again; in the four stand-alone lists the name opens the
// member's profile. The active list's bar has "hepsini_kontrol_et" (every plan checked again,
// then the list loads again) and "yeni_tekrarli_odeme" (the plan form). A failed load shows why
// with "tekrar_dene"; only the latest load counts.

#include "module/sanalPos/public/sanal_pos_pages.h"
#include "module/sanalPos/view/card_parts.h"
#include "page/record_list/record_list_descriptor.h"

#include <QCoroTask>
#include <QFont>
#include <QJsonObject>
#include <QRect>
#include <QString>
#include <functional>

namespace recordlist {
class RecordListPage;
}

namespace sanalPos {

//! The list's calls; tests replace them.
struct TekrarliListCalls
{
    std::function<QCoro::Task<core::RestResult>()> list;
    std::function<QCoro::Task<core::RestResult>()> hepsiniSorgula;
};
TekrarliListCalls tekrarliListCalls(TekrarliListe liste, const QString &memberId = {});

//! Where one plan card's parts lie inside an item rectangle (mirrored right to left) and what
//! they say.
struct TekrarliCardParts
{
    QRect card;
    QRect name;
    QRect email;
    QRect badge;
    QString badgeText;
    QColor badgeColor;
    QRect code;
    //! The amount, the count and the frequency.
    AmountRow amounts;
    //! Null without the card's last four digits.
    QRect cardDigits;
    QString cardText;
    //! Null without a start date.
    QRect start;
    QString startText;
};
TekrarliCardParts tekrarliCardParts(const QJsonObject &plan, const QRect &itemRect,
                                    Qt::LayoutDirection direction, const QFont &font);

recordlist::Descriptor tekrarliListeDescriptor(TekrarliListe liste, TekrarliListCalls calls);
//! The active list's bar and tools, the name action, the detail page on a tap.
void composeTekrarliListePage(recordlist::RecordListPage &page, TekrarliListe liste,
                              TekrarliListCalls calls);

} // namespace sanalPos
