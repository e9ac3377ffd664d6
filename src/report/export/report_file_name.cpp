#include "report/export/report_file_name.h"

namespace report {

namespace {

// Letters that Unicode decomposition leaves alone because they are letters of their own, not a
// base letter with a mark.
QString plainLetter(QChar c)
{
    switch (c.unicode()) {
    case u'ı':
        return QStringLiteral("i");
    case u'ø':
        return QStringLiteral("o");
    case u'ß':
        return QStringLiteral("ss");
    case u'æ':
        return QStringLiteral("ae");
    case u'œ':
        return QStringLiteral("oe");
    case u'đ':
        return QStringLiteral("d");
    case u'ð':
        return QStringLiteral("d");
    case u'ł':
        return QStringLiteral("l");
    case u'þ':
        return QStringLiteral("th");
    default:
        return {};
    }
}

// ASCII letters, digits, "_" and "-"; beyond ASCII, the letters and digits of every script, so
// that a title in Arabic keeps its name. None of them is a separator or a character a file
// system reserves.
bool isSlugCharacter(QChar c)
{
    const char16_t u = c.unicode();
    if (u > 0x7f)
        return c.isLetterOrNumber();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'_' || u == u'-';
}

} // namespace

QString slugify(const QString &text)
{
    // Lower case first: "İ" lowers to "i" plus a combining dot, which the decomposition below
    // then drops with the other marks.
    const QString lowered = text.trimmed().toLower();
    QString plain;
    plain.reserve(lowered.size());
    for (const QChar c : lowered) {
        const QString replacement = plainLetter(c);
        if (!replacement.isEmpty())
            plain += replacement;
        else
            plain += c;
    }
    const QString decomposed = plain.normalized(QString::NormalizationForm_KD);

    QString slug;
    slug.reserve(decomposed.size());
    bool inSpace = false;
    for (const QChar c : decomposed) {
        if (c.isSpace()) {
            if (!inSpace)
                slug += u'-';
            inSpace = true;
            continue;
        }
        inSpace = false;
        if (isSlugCharacter(c))
            slug += c;
    }
    return slug;
}

QString exportTimeStamp(const QDateTime &localTime)
{
    // Qt's "sss" would not pad to three digits, so the seconds are written by hand.
    return localTime.toString(QStringLiteral("dd-MM-yyyy-HH-mm-")) +
           QStringLiteral("%1").arg(localTime.time().second(), 3, 10, QLatin1Char('0'));
}

QString excelFileName(const QString &title, const QDateTime &localTime)
{
    return slugify(title + u'-' + exportTimeStamp(localTime)) + QStringLiteral(".xlsx");
}

} // namespace report
