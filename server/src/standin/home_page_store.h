#pragma once

// A staff user's home page choices: the arrangement of the home button grid (kept as the JSON
// text the client sent, answered decoded) and the classic or standard layout. Kept in a record
// of their own per user, so that they never travel with the user record (staff replies,
// searches).

#include "standin/record_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <optional>

namespace standin::homepage {

inline const QString kClassName = QStringLiteral("_UserHomePage");
inline const QString kButtonsField = QStringLiteral("homeButtons");
inline const QString kOldHomePageField = QStringLiteral("oldHomePage");
//! The largest arrangement text kept: far above a grid of a few hundred buttons.
constexpr qsizetype kMaxButtonsText = 64 * 1024;

//! Merges `changes` into the user's record, creating it on first use.
inline void write(RecordStore &store, const QString &accountNo, const QString &userId,
                  const QJsonObject &changes)
{
    if (!store.update(accountNo, kClassName, userId, changes))
        store.create(accountNo, kClassName, changes, userId);
}

//! The stored arrangement decoded, or an empty list when none is stored.
inline QJsonArray buttons(const RecordStore &store, const QString &accountNo, const QString &userId)
{
    const std::optional<Record> record = store.get(accountNo, kClassName, userId);
    if (!record)
        return {};
    const QByteArray text = record->fields.value(kButtonsField).toString().toUtf8();
    return QJsonDocument::fromJson(text).array();
}

//! The user's own layout choice, or none when they never made one.
inline std::optional<bool> oldHomePage(const RecordStore &store, const QString &accountNo,
                                       const QString &userId)
{
    const std::optional<Record> record = store.get(accountNo, kClassName, userId);
    if (!record || !record->fields.value(kOldHomePageField).isBool())
        return std::nullopt;
    return record->fields.value(kOldHomePageField).toBool();
}

} // namespace standin::homepage
