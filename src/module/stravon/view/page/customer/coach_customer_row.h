#pragma once

// One row of the coach's customers report as its cells read it, and the row's printed texts.

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace stravon {

//! A member with the coach the member is assigned to.
struct CoachCustomerRow
{
    QString objectId;
    QString nameSurname;
    QString avatarUrl;
    bool isWoman = false;
    QString branchName;
    bool isCustomer = false;
    //! The coach's name; empty when the member has none.
    QString coachName;
    //! The coach's user identifier; empty when the row names none.
    QString coachId;
    //! Empty when the member has no number.
    QString phone;

    //! Reads the keys of a server row; a key of another type counts as absent.
    static CoachCustomerRow read(const QJsonObject &row);

    //! Pressing the name opens the member's profile.
    bool opensMember() const { return !objectId.isEmpty(); }
    //! Pressing the coach's name opens the coach's profile: only with a coach identifier that
    //! is not the no-coach text the server may send in its place. A name without an identifier
    //! is shown but does nothing: there is no profile to open.
    bool opensCoach(const QString &noCoachText) const;
    //! Tapping the number copies it.
    bool copiesPhone() const { return !phone.isEmpty(); }

    //! The printed and exported texts: "objectId", then "nameSurname", "antrenoradi" and
    //! "gsmNo" or "-" each. Reads no translation: the export runs on a worker thread.
    static QStringList printRow(const QJsonObject &row);
};

} // namespace stravon
