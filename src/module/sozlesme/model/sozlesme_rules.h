#pragma once

// What the contract pages decide without a widget: the five contract types with their form
// labels and badges, the placeholders each type offers, the template checks, the text an
// approval shows and which document an approved contract opens.

#include "core/i18n/value_keys.h"

#include <QColor>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace sozlesme {

//! The stored type values, in the order the type drop-down offers them.
QStringList sozlesmeTipleri();
//! The drop-down's label of a type: "kvkk" and "paket" as they stand in every language, the
//! others translated.
QString tipEtiketi(const QString &type);
//! A stored type as a list shows it: the drop-down's label of one of the five types ("kvkk",
//! "Genel"); any other value as it was stored.
QString tipMetni(const QString &type);
//! The badge keys of the types ("pack" shows "paket"); an unknown type has none.
const core::ValueKeys &tipRozetAnahtarlari();

//! A type's badge: its label key, icon and colour; an unknown or missing type is "bilinmiyor",
//! grey.
struct TipRozeti
{
    QString key;
    QString icon;
    QColor color;
};
TipRozeti tipRozeti(const QString &type);

//! The placeholders the editor offers for a type: for "pack" the six package tags, then the
//! seven common ones; for any other type (or none) the common ones alone.
QStringList parametreler(const QString &type);
//! What a chip copies: the tag with a space on either side.
QString kopyalanacak(const QString &tag);

//! The first missing field of a template, as its message key: the name, then the content, then
//! the type, each trimmed. None when all three are given.
std::optional<QString> eksikAlan(const QString &name, const QString &content, const QString &type);

//! The text an approved contract shows: its own `content` when the row has one (even an empty
//! one, `contentEvenEmpty`), or when not empty; otherwise the template's `sozlesme.html` with its
//! unfilled tags ("{{nameSurname}}") left out.
QString onayMetni(const QJsonObject &approval, bool contentEvenEmpty);

//! What opening a member's approved contract shows.
struct PdfSecimi
{
    enum class Kind {
        //! A stored document address (http or https), fetched as it is without the session.
        address,
        //! The approved text, with the server's PDF of it behind a button.
        text
    };
    Kind kind = Kind::text;
    QString url;
};
//! The stored `pdfUrl` when it is a web address, else `contentPdfUrl` when it is one, else the
//! text. An address of another scheme (a file, a script) is never opened.
PdfSecimi pdfSecimi(const QJsonObject &approval);

} // namespace sozlesme
