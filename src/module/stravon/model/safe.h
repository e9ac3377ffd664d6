#pragma once

// The main module's blank rule for texts that travel as parameters the server requires.

#include <QString>

namespace stravon {

struct Safe
{
    //! The text itself when it is not blank after trimming, else "none". The text goes on
    //! untrimmed: only the test trims.
    static QString Null(const QString &text)
    {
        return text.trimmed().isEmpty() ? QStringLiteral("none") : text;
    }
};

} // namespace stravon
