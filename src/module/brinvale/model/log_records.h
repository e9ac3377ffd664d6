#pragma once

// What the log reports show of a record: the session, permission-change and notice logs'
// labels, colours, icons and the texts derived from a session's device information and from a
// record's moment. Plain functions over the record's JSON, safe on any thread (the export
// reads rows on a worker thread): translated labels come in through `LogLabels`.

#include <QColor>
#include <QJsonObject>
#include <QString>

namespace brinvale {

//! The translated labels of the log types, made once on the interface thread.
struct LogLabels
{
    QString giris;
    QString cikis;
    QString oKaldirma;
    QString manuelCikis;
    QString eklendi;
    QString kaldirildi;
    QString bilinmiyor;
    QString detaylariGoster;

    //! The labels in the current language.
    static LogLabels translated();
};

//! How a log type is drawn: the label, its colour and a Material icon name.
struct LogTypeLook
{
    QString label;
    QColor colour;
    QString icon;
};

//! The session types "login", "logout", "removeByLogin" and "remove"; any other text is shown
//! as it is in grey with a question mark, an empty one as "bilinmiyor".
LogTypeLook sessionTypeLook(const QString &type, const LogLabels &labels);
//! The permission-change and notice types "add" and "remove"; others as for sessions.
LogTypeLook changeTypeLook(const QString &type, const LogLabels &labels);

//! A flag of a session's device information counts only when it is the boolean true.
bool logFlag(const QJsonObject &logData, const char *name);
//! A JSON value as text: a text as it is, true/false, a number in its shortest form.
QString logValueText(const QJsonValue &value);

//! The platform text: "-" without device information, else the first set flag of Android,
//! iPhone, iPad, Windows, Mac, Linux, Mobile, Desktop, else "platform", else "Bilinmiyor".
QString platformText(const QJsonObject &row);
//! The browser text: "-" without device information, else "browser", else the first set flag
//! of Chrome, Firefox, Safari, Edge, Opera, else "Bilinmiyor".
QString browserText(const QJsonObject &row);
//! "v" and the version; empty without one.
QString versionText(const QJsonObject &row);
//! "Bot: <isBot>" (present and not false), "Tablet", "Smart TV", joined by ", ".
QString deviceText(const QJsonObject &row);
//! The device information written out as "{key: value, ...}".
QString logDataText(const QJsonObject &logData);

//! The record's moment ("createdAt": an ISO-8601 text or a map with "iso") in local time;
//! invalid when absent or unreadable.
QDateTime logMoment(const QJsonObject &row);
//! The moment in local time as `pattern` ("dd.MM.yyyy", "HH:mm:ss", ...); "-" without one.
QString logMomentText(const QJsonObject &row, const QString &pattern);

//! A text field of the record; `fallback` when it is absent or not a text.
QString logText(const QJsonObject &row, const char *key, const QString &fallback = {});

} // namespace brinvale
