#pragma once

// The members' app content: announcements and slides. What the two pages differ in is data
// (`IcerikTurBilgisi`); the rules over their records and forms are pure functions.

#include "core/model/ordered_json.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace mobil {

enum class IcerikKind { duyuru, slayt };

//! The identifier of the branch option that means every branch.
inline const QString kHepsi = QStringLiteral("hepsi");

//! What an announcement page and a slide page differ in.
struct IcerikTurBilgisi
{
    IcerikKind kind;
    //! The kit's topic, object names and module permission code.
    QString topic;
    QString permission;
    //! Module path of the server's routes.
    QString path;
    QString addTitleKey;
    QString editTitleKey;
    QString addKey;
    QString emptyKey;
    QString emptyIcon;
    QString deleteTitleKey;
    QString deleteTextKey;
    //! Refusal keys in the order the form checks them.
    QString titleMissing;
    QString textMissing;
    QString buttonMissing;
    QString bodyMissing;
    //! Notices.
    QString loadFailed;
    QString added;
    QString addFailed;
    QString updated;
    QString updateFailed;
    QString removed;
    QString removeFailed;
};

const IcerikTurBilgisi &icerikTurBilgisi(IcerikKind kind);

//! One branch choice of the forms.
struct BranchOption
{
    QString id;
    QString label;
};

//! "tum_subeler" first, then every branch record with an objectId not listed yet, labelled by
//! "branchName", "name", "ad", else "bilinmeyen_sube".
QList<BranchOption> branchOptions(const QList<QJsonObject> &branches);
//! The label of the option `id` names; the first option's when none does.
QString branchLabel(const QList<BranchOption> &options, const QString &id);

//! A record of the server's list as the page holds it, its keys checked and defaults filled
//! ("closeButtonLabel" "Anladım", "branchId" "hepsi", "row" 1, "startDate" the moment of
//! reading, a slide's end none when unlimited); none when a key has the wrong type.
std::optional<QJsonObject> readIcerik(IcerikKind kind, const QJsonObject &element,
                                      const QDateTime &now);

//! What the form holds.
struct IcerikForm
{
    QString id;
    QString title;
    QString text;
    QString buttonLabel;
    QString row;
    QString cover;
    QString body;
    //! The option shown ("hepsi" for every branch).
    QString branch = kHepsi;
    //! Whether the user chose a branch in this form.
    bool branchTouched = false;
    //! The edited record's branch as stored ("hepsi" for every branch).
    QString storedBranch = kHepsi;
    bool unlimited = false;
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
};

//! The form over a record (none: a new one, every branch, from `now` for 30 days). An edit
//! starts at its branch when the options hold it, else at every branch.
IcerikForm icerikFormOf(const std::optional<QJsonObject> &record,
                        const QList<BranchOption> &options, const QDateTime &now);
//! The key of the first check that fails; none when the form may be sent.
std::optional<QString> icerikRefusal(IcerikKind kind, const IcerikForm &form);
//! The branch sent: the choice ("" for every branch); for an edit whose branch was not touched,
//! the stored one, so a branch this user does not see stays as it is.
QString branchToSend(const IcerikForm &form);
//! The next free order number: one more than the largest (the largest int stays itself), 1
//! without slides.
int nextSiraNo(const QList<QJsonObject> &slides);
//! The order number typed, else the next free one.
int siraNoOf(const QString &typed, const QList<QJsonObject> &slides);
//! A moment as sent: the server's keep their zone ("Z" for UTC), chosen ones are local without
//! a zone designator; three digits of fraction.
QString isoText(const QDateTime &moment);
//! The body of a create (`creating`) or an update, keys in the server's order. `row` is the
//! slide's order number.
core::OrderedJsonObject icerikBody(IcerikKind kind, const IcerikForm &form, bool creating, int row,
                                   const QDateTime &now);
//! The form as the kit's values carry it, and back.
QJsonObject icerikValues(const IcerikForm &form);
IcerikForm icerikFormFromValues(const QJsonObject &values);

} // namespace mobil
