#pragma once

// The strict reading of a design document's JSON. Every value is checked against the type the
// document form gives it; the first one that does not match stops the whole read with a
// TasarimFormatError naming the member's path ("layers[2].data.textAlign"). JSON null counts as
// a missing member everywhere.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <stdexcept>

namespace widget {

//! A design document that breaks the document form. Nothing of it is returned.
class TasarimFormatError : public std::runtime_error
{
public:
    //! `path` is the member's path from the document's top; `reason` a catalogue key.
    TasarimFormatError(QString path, QString reason);

    const QString &path() const { return m_path; }
    //! The catalogue key of what was wrong ("tasarim_sayi_bekleniyor", ...).
    const QString &reason() const { return m_reason; }
    //! The text shown to the user: the path, ": " and the reason in the current language.
    QString message() const;

private:
    QString m_path;
    QString m_reason;
};

//! Reads the members of one JSON object of a design by the document form's rules.
class TasarimJsonReader
{
public:
    TasarimJsonReader(const QJsonObject &object, QString path = {});

    //! Any JSON number, as a double.
    double number(const QString &key, double fallback) const;
    //! A number that must be there.
    double requiredNumber(const QString &key) const;
    //! A JSON number without a fraction.
    qint64 integer(const QString &key, qint64 fallback) const;
    //! An ARGB colour: an integer from 0 to 4294967295.
    quint32 color(const QString &key, quint32 fallback) const;
    //! An index into a table of `count` entries.
    int index(const QString &key, int fallback, int count) const;
    bool boolean(const QString &key, bool fallback) const;
    QString text(const QString &key, const QString &fallback) const;
    std::optional<QString> optionalText(const QString &key) const;
    QString requiredText(const QString &key) const;
    //! An object; empty when missing.
    QJsonObject object(const QString &key) const;
    std::optional<QJsonObject> optionalObject(const QString &key) const;
    //! An array; empty when missing.
    QJsonArray array(const QString &key) const;
    //! An object member as key → text: strings as they are, numbers in their decimal form,
    //! booleans as "true"/"false" and null as the empty text; an object or array fails.
    QMap<QString, QString> textMap(const QString &key) const;

    //! A reader of the object `object`, found under `member` (a key, or "[i]" for an element).
    TasarimJsonReader child(const QJsonObject &object, const QString &member) const;
    //! The path of `member` below this object.
    QString pathOf(const QString &member) const;

private:
    QJsonValue present(const QString &key) const;
    [[noreturn]] void fail(const QString &key, const char *reason) const;

    const QJsonObject m_object;
    const QString m_path;
};

} // namespace widget
