#pragma once

// The members' app feature switches: one table of every switch (field, server key, label,
// section, built-in default, reading order) and the pure rules over it.

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <variant>

namespace mobil {

//! One switch of the app.
struct AyarField
{
    //! The name the page and the notifier share ("aAppChat").
    QString field;
    //! The configuration record's key ("a_appChat").
    QString serverKey;
    //! The label's catalogue key.
    QString labelKey;
    //! The section's heading key; empty for the first section, which has no heading.
    QString sectionKey;
    //! The value while neither the club nor the server's description sets one.
    bool builtIn = false;
    //! Place in the order the values are read (0 first).
    int readOrder = 0;
};

//! Every switch, in the page's order.
const QList<AyarField> &ayarFields();
//! The switch of a field name; none outside the table.
std::optional<AyarField> ayarField(const QString &field);

//! What a switch's value is read from: the club's value, else the server's described default
//! (a map's "default", else a plain described value), else the built-in default. A value read
//! that is no boolean is refused with its key.
std::variant<bool, QString> ayarValue(const AyarField &field, const QJsonObject &current,
                                      const QJsonObject &described);

//! The values of a load, field name to value, read in reading order; `failed` names the first
//! value that was no boolean (the ones read before it stand, the later ones are absent).
struct AyarRead
{
    QHash<QString, bool> values;
    std::optional<QString> failed;
};
AyarRead readAyarlar(const QJsonObject &current, const QJsonObject &described);

//! The body of a save: the switch's one server key with its value; empty for an unknown field.
QJsonObject ayarSaveBody(const QString &field, bool value);

//! The values a reload shows: the loaded ones, except for switches whose save was started after
//! the reload was (their own value stands until their save answers).
QHash<QString, bool> ayarValuesAfterReload(const QHash<QString, bool> &shown,
                                           const QHash<QString, bool> &loaded,
                                           const QSet<QString> &changedSince);

} // namespace mobil
