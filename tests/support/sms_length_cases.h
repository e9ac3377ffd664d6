#pragma once

// The SMS length table, shared by the rule's own test and the stand-in's count of a send, so
// that the client and the server are held to one table.

#include <QList>
#include <QString>

namespace testsupport {

struct SmsLengthCase
{
    const char *name;
    QString text;
    int charCount;
    int smsCount;
    bool isTurkish;
};

inline QList<SmsLengthCase> smsLengthCases()
{
    const QString latin155(155, u'a');
    return {
        {"empty", QString(), 0, 1, false},
        {"one space", QStringLiteral(" "), 6, 1, false},
        {"155 Latin letters", latin155, 160, 1, false},
        {"156 Latin letters", latin155 + u'a', 161, 2, false},
        {"lower-case ç", QStringLiteral("ç"), 7, 1, true},
        {"capital Ç", QStringLiteral("Ç"), 6, 1, true},
        {"ü", QStringLiteral("ü"), 6, 1, true},
        {"150 Latin letters and ş", QString(150, u'a') + u'ş', 157, 2, true},
        {"150 Latin letters", QString(150, u'a'), 155, 1, false},
        {"1000 Latin letters", QString(1000, u'a'), 1005, 6, false},
        {"an emoji", QStringLiteral("😀"), 7, 1, false},
        {"an emoji in Turkish text", QStringLiteral("Günaydın 😀"), 17, 1, true},
        {"line breaks count", QStringLiteral("a\nb"), 8, 1, false},
        {"Turkish 735 and 736", QString(730, u'a') + u'ö', 736, 6, true},
        {"Turkish 292", QString(286, u'a') + u'ö', 292, 2, true},
        {"Turkish 293", QString(287, u'a') + u'ö', 293, 3, true},
        {"other 765", QString(760, u'a'), 765, 5, false},
        {"other 766", QString(761, u'a'), 766, 6, false},
        {"other 306 and 307", QString(302, u'a'), 307, 3, false},
    };
}

} // namespace testsupport
