#pragma once

#include <QByteArray>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace core {

//! The translation lookup through which every visible text passes.
class Lang
{
public:
    using Args = QHash<QString, QString>;

    //! Loads the catalogue of `code` from the resources; false when there is none.
    static bool load(const QString &code);
    //! The text of `key` in the active language with "{name}" placeholders filled in; a key the
    //! catalogue lacks gives the key itself (and one warning), a blank key the empty text.
    static QString txt(const QString &key, const Args &namedArgs = {});
    //! The locale of interface language `code`: its month and day names and its direction, with
    //! the Western digits and the "1.234,5" separators the money and date texts write in every
    //! language, so that Qt's own editors and calendars show one digit style with the rest of a
    //! screen. Arabic is the Arabic of Libya, whose calendar names are the common Arabic ones
    //! and whose figures are Western; an unknown code is Turkish.
    static QLocale locale(const QString &code);
    //! True when the active language's catalogue holds `key`.
    static bool has(const QString &key);
    //! The keys of a catalogue in the resources, for checks over all languages.
    static QHash<QString, QString> catalogue(const QString &code);
    //! The texts of one catalogue file's bytes, read as catalogue() reads each file: nothing
    //! unless they hold a JSON object.
    static QHash<QString, QString> catalogueFileTexts(const QByteArray &fileBytes);
    //! Keys that more than one file of the language defines, each as "key (file, file)". Each
    //! area owns its keys; a second definition would silently override the first.
    static QStringList duplicateKeys(const QString &code);
};

} // namespace core
