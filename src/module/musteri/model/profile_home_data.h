#pragma once

// What the member profile's home tab shows, read once from the profile reply ("musteri/user/<id>")
// so that the panels only lay it out, and the rules behind it: which money figures a user sees,
// how a lead status and a membership status look, the detail rows in their order.

#include "template/template.h"

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace musteri {

//! A linked profile: the representative, the trainer or the referrer.
struct ProfilePerson
{
    QString objectId;
    QString nameSurname;
};

//! One day of the visits chart.
struct ProfileVisitDay
{
    //! As sent: year-month-day joined by hyphens.
    QString date;
    double minutes = 0;
    //! The duration is an estimate (the exit was not read).
    bool estimated = false;
};

//! One lead of the member.
struct ProfileLead
{
    QString objectId;
    //! "new" when the record has none.
    QString status = QStringLiteral("new");
    //! None: the lead has no category.
    std::optional<QString> categoryName;
    //! Empty: no owner was assigned.
    QString ownerName;
    //! Trimmed; empty: no description line.
    QString description;
    //! None: the lead has no source.
    std::optional<QString> sourceName;
    std::optional<QDateTime> createdAt;
};

//! The last interview: either none recorded, or its date, who held it and its message.
struct ProfileInterview
{
    bool recorded = false;
    //! "dd-MM-yyyy HH:mm" in local time; empty without a readable date.
    QString dateText;
    QString heldBy;
    QString message;
};

//! The visits panel's figures.
struct ProfileVisits
{
    //! The last-visit text.
    QString lastVisit;
    //! The 30-day figures with their units, or " - " when the reply has none.
    QString days30;
    QString minutes30;
    QList<ProfileVisitDay> days;
};

//! The profile reply as the tab reads it. Every key may be missing; what is then shown follows
//! the tab's rules (an empty value, " - ", or no panel).
struct ProfileHome
{
    //! The whole result map (the buttons panel and the hooks get it as sent).
    QJsonObject result;
    //! "bilgiler".
    QJsonObject details;
    //! The keys of "customFields" of "bilgiler" in the order the server wrote them (the
    //! parsed map keeps them sorted); empty when unknown.
    QStringList customFieldOrder;

    //! Empty: no warning panel.
    QString warning;
    //! One entry per blacklist record, in the reply's order.
    QStringList blacklistReasons;
    QString gsmNo;
    //! The membership status word as sent; empty when missing.
    QString status;
    std::optional<ProfilePerson> representative;
    std::optional<ProfilePerson> trainer;
    std::optional<ProfilePerson> referrer;
    //! "currencyIcon" of "finans"."currency"; empty when missing.
    QString currencySign;
    //! The money figures as shown (money text directly followed by the currency sign).
    QString balanceText;
    //! The side of the balance (a debt red, a credit green).
    tmpl::BalanceSide balanceSide = tmpl::BalanceSide::Settled;
    QString walletText;
    //! The wallet's side, coloured by the same rule as on the statement.
    tmpl::BalanceSide walletSide = tmpl::BalanceSide::Settled;
    QString instalmentText;
    QList<ProfileLead> leads;
    //! None: no interview panel ("gorusme" missing or of another kind).
    std::optional<ProfileInterview> interview;
    //! None: no visits panel ("mesaj" of "ziyaret" missing or null).
    std::optional<ProfileVisits> visits;

    //! Reads the result map of a successful reply. `unitDay` and `unitMinute` are the shown
    //! units of the 30-day figures.
    static ProfileHome fromResult(const QJsonObject &result, const QString &unitDay,
                                  const QString &unitMinute,
                                  const QStringList &customFieldOrder = {});
};

//! Which money pairs of the summary panel a user sees; each pair is tested by itself.
struct MoneyPairs
{
    bool balance = false;
    bool wallet = false;
    bool instalment = false;
    friend bool operator==(const MoneyPairs &, const MoneyPairs &) = default;
};

//! True when the user may NOT use `key` of `module` (the client's one permission rule,
//! core::AccountService::yetkiHatasi, in production).
using PermissionRefusal = std::function<bool(const QString &module, const QString &key)>;

//! "bakiye" and "taksit" with the finance key "st_profile_report_page" or "profilFinansOzet";
//! "sanal_cuzdan" with "st_cuzdan_page" or "profilFinansOzet".
MoneyPairs visibleMoneyPairs(const PermissionRefusal &refused);

//! The colour of a membership status: "aktif" green, "potansiyel" orange, "pasif" red, any
//! other word black.
QColor membershipStatusColor(const QString &status);

//! How a lead status is shown: the text (a translation key unless `translate` is false) and
//! its colour.
struct LeadStatusLook
{
    QString text;
    bool translate = true;
    QColor color;
};
//! By exact comparison; a status outside the known ones is shown unchanged in grey.
LeadStatusLook leadStatusLook(const QString &status);

//! One row of the details panel.
struct ProfileDetailRow
{
    //! A translation key, or the label itself for a custom field (`translate` false).
    QString label;
    bool translate = true;
    //! Material icon name.
    QString icon;
    QString value;
    //! The value opens this profile (the referrer).
    std::optional<ProfilePerson> link;
    //! The value cell grows with its text.
    bool grows = false;
};

//! The details panel's rows in order: id, registration date, referrer, the custom fields, then
//! the fixed fields from the birthday to the detail.
QList<ProfileDetailRow> profileDetailRows(const ProfileHome &home, const QString &memberId);

//! A column's tooltip: the date, a line break, then "<estimatedWord>: " for an estimate, the
//! minutes rounded to a whole number and " dk".
QString visitTooltip(const ProfileVisitDay &day, const QString &estimatedWord);

//! An amount as money text directly followed by the currency sign.
QString profileMoneyText(const QJsonValue &amount, const QString &sign);

} // namespace musteri
