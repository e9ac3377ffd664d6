#pragma once

// The interface language of one test case: loads the catalogue of `language` and sets the
// application's layout direction (right to left for Arabic); both go back to Turkish, left to
// right, when the scope ends, whatever the case did in between.
//
//     const testsupport::LanguageScope scope(QStringLiteral("ar"));
//     if (scope.rightToLeft()) ...

#include "core/i18n/lang.h"

#include <QGuiApplication>
#include <QString>

namespace testsupport {

class LanguageScope
{
public:
    explicit LanguageScope(const QString &language)
        : m_rightToLeft(language == QStringLiteral("ar"))
    {
        core::Lang::load(language);
        QGuiApplication::setLayoutDirection(m_rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    }
    ~LanguageScope()
    {
        core::Lang::load(QStringLiteral("tr"));
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }
    LanguageScope(const LanguageScope &) = delete;
    LanguageScope &operator=(const LanguageScope &) = delete;

    bool rightToLeft() const { return m_rightToLeft; }

private:
    bool m_rightToLeft;
};

} // namespace testsupport
