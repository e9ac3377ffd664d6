#pragma once

// The interface language of one test case: loads the catalogue of `language` and sets the
// application's layout direction (right to left for Arabic); both go back to Turkish, left to
// right, when the scope ends, whatever the case did in between.
//
//     const testsupport::LanguageScope scope(QStringLiteral("ar"));
//     if (scope.rightToLeft()) ...

#include "core/i18n/lang.h"

#include <QGuiApplication>
#include <QSize>
#include <QString>
#include <QTest>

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

//! The screens a page's layout case checks: a laptop and a narrow window, each in Turkish and
//! in Arabic (columns "size" and "language").
inline void addScreenRows()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("language");
    QTest::newRow("1366x768 tr") << QSize(1366, 768) << QStringLiteral("tr");
    QTest::newRow("700x900 tr") << QSize(700, 900) << QStringLiteral("tr");
    QTest::newRow("1366x768 ar") << QSize(1366, 768) << QStringLiteral("ar");
    QTest::newRow("700x900 ar") << QSize(700, 900) << QStringLiteral("ar");
}

//! The screens of `addScreenRows`, each in light and in dark mode (a further column "dark").
inline void addScreenRowsInBothModes()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("dark");
    for (const bool dark : {false, true}) {
        for (const char *language : {"tr", "ar"}) {
            for (const QSize size : {QSize(1366, 768), QSize(700, 900)}) {
                const QString row =
                    QStringLiteral("%1x%2 %3 %4")
                        .arg(size.width())
                        .arg(size.height())
                        .arg(QLatin1String(language),
                             dark ? QStringLiteral("dark") : QStringLiteral("light"));
                QTest::newRow(qPrintable(row)) << size << QString::fromLatin1(language) << dark;
            }
        }
    }
}

} // namespace testsupport
