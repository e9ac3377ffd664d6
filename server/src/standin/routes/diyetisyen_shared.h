// What the dietitian routes share: the record classes of the food catalogue and the rule by
// which two lookup names count as the same.
#pragma once

#include <QLocale>
#include <QString>

namespace standin::diyetisyen {

inline const QString kModule = QStringLiteral("diyetisyen");
//! Foods: the read keys of the client ("name", "dietTypes", "portions", ...), "customFood".
inline const QString kBesinClass = QStringLiteral("Besin");
//! Lookup lists: {"name"}, meal kinds also {"row"}.
inline const QString kKategoriClass = QStringLiteral("BesinKategori");
inline const QString kOgunClass = QStringLiteral("BesinOgun");
inline const QString kPorsiyonClass = QStringLiteral("BesinPorsiyon");
//! Blog articles: {"title", "description", "bannerUrl"}.
inline const QString kBlogClass = QStringLiteral("BesinBlog");

//! How a lookup name is compared for duplicates: trimmed, lower case by the Turkish rules.
inline QString sameNameKey(const QString &name)
{
    return QLocale(QLocale::Turkish).toLower(name.trimmed());
}

} // namespace standin::diyetisyen
