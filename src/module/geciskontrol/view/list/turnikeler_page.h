#pragma once

// The club's turnstiles as record-list pages over the kit (`src/page/record_list/`), in two
// forms: the technical-service list (the notice, tokens, add for administrators, edit and
// delete with "turnikeAyarGuncelle", the web panel) and the club's own overview (figures over
// the list, the settings page per turnstile). Both show a failed first load as a failure with a
// retry, never as "no turnstiles", and keep their cards when a reload fails.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/geciskontrol/public/turnikeler.h"
#include "page/record_list/record_list_descriptor.h"

#include <QColor>
#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QFont;
class QWidget;

namespace geciskontrol {

//! The pages a list opens. Each builds a page that the list pushes and waits for; the list
//! decides what to reload when it closes.
struct TurnikePageFactories
{
    //! The add page.
    std::function<QWidget *()> ekleme;
    //! The edit page of one turnstile.
    std::function<QWidget *(const QJsonObject &record)> duzenleme;
    //! The settings page of one turnstile.
    std::function<QWidget *(const QJsonObject &record)> ayarlar;

    //! The factories the pages use; tests and the program's wiring replace them.
    static TurnikePageFactories &current();
    //! The module's own pages.
    static TurnikePageFactories defaults();
};

//! The list page of `variant` over `list` (GET "turnikeler": the result value is the "v3" list)
//! and `remove` (DELETE "turnike-sil/<id>"), naming the branches of `branches`. Adding opens the
//! add page (the list loads again after it), editing the edit page (which reloads the list
//! itself) or, on the overview, the settings page (the list loads again after it); a removed
//! turnstile opens neither and cannot be deleted.
recordlist::Descriptor
turnikelerDescriptor(TurnikeListVariant variant, QList<core::ServerRecord> branches,
                     std::function<QCoro::Task<core::RestResult>()> list,
                     std::function<QCoro::Task<core::RestResult>(QString id)> remove);
//! `deletesThroughDialog` naming the branches of `branches`.
void deletesThroughDialog(recordlist::RecordListPage &page, QList<core::ServerRecord> branches);

//! Where a turnstile card's parts lie inside an item rectangle, mirrored under right-to-left, and
//! what they say. `wide`: the window is of the md width class or wider (the actions stand in a
//! narrow column beside the lines, else in a row under them).
struct TurnikeCardParts
{
    QRect card;
    QRect badge;
    QRect name;
    QString nameText;
    QColor nameColor;
    bool removed = false;
    //! The "silindi" tag; null for a turnstile in use.
    QRect removedTag;
    QRect branch;
    QString branchText;
    //! The technical list's token lines (the values' rects; a press copies the value); null on
    //! the overview.
    QRect publicToken;
    QString publicTokenText;
    QRect token;
    QString tokenText;
    //! The code, model and connection lines, each "label: value"; null and empty when the
    //! record has no such value.
    QRect code;
    QString codeText;
    QRect model;
    QString modelText;
    QRect connection;
    QString connectionText;
    //! Null where the variant or the user's rights leave them out; drawn faded and inert on a
    //! removed turnstile.
    QRect edit;
    QRect remove;
    QRect webPanel;
};
TurnikeCardParts turnikeCardParts(const QJsonObject &record, const QString &branchName,
                                  const QRect &itemRect, Qt::LayoutDirection direction,
                                  TurnikeListVariant variant, bool canChange, bool wide,
                                  const QFont &font);

} // namespace geciskontrol
