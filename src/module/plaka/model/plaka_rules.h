#pragma once

// The rules of a licence plate apart from any page: how a typed plate is read and checked, what
// a lookup's answer counts as, a plate's status and the texts a member and a row show.

#include "core/i18n/value_keys.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace plaka {

//! The lengths an added plate takes, after trimming; inner spaces count.
inline constexpr int kMinPlate = 7;
inline constexpr int kMaxPlate = 9;

//! A typed plate as the pages pass it on: trimmed, upper case by the locale-independent mapping.
QString normalisedPlate(const QString &typed);
//! The key of the add page's error: "plaka_no_bos_olamaz" for a blank one,
//! "gecersiz_plaka_formati" outside 7 to 9 characters; none when it passes.
std::optional<QString> plateError(const QString &typed);
//! The plate a lookup found: a successful reply whose result map holds a non-empty "plaka";
//! none for anything else.
std::optional<QJsonObject> foundPlate(const core::RestResult &reply);
//! A deleted plate ("remove" true; a missing one counts as false).
bool isRemoved(const QJsonObject &plate);
//! The member as the selector box shows it: the name, and the phone in parentheses when there
//! is one.
QString memberLabel(const core::ServerRecord &member);
//! The printed and exported row: plate, member, dates, status.
QStringList plakaPrintRow(const QJsonObject &plate);
//! The date of a row on screen: "dd-MM-yyyy", "-" when missing or unreadable.
QString plakaTarihi(const QJsonValue &value);

//! The home page's counts from the list's reply (0 for a missing one).
struct PlakaStats
{
    qint64 toplamPlaka = 0;
    qint64 aktifPlaka = 0;
    qint64 beklemePlaka = 0;
    qint64 silinmisPlaka = 0;

    static PlakaStats fromResult(const QJsonObject &result);
};

//! The plate statuses as the module shows them.
core::ValueKeys plakaDurumuKeys();

} // namespace plaka
