// What the dietitian routes share: the record classes of the food catalogue and the rule by
// which two lookup names count as the same.
#pragma once

#include "standin/envelope.h"
#include "standin/record_store.h"
#include "standin/router.h"
#include "standin/texts.h"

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

//! Body measurements: the member ("userId"), "olcumTarih" (local date-time text) and the
//! measured values as the form sent them (texts or numbers).
inline const QString kOlcumClass = QStringLiteral("VucutOlcum");
//! Nutrition plans, their day groups and their food items.
inline const QString kPlanClass = QStringLiteral("BeslenmePlan");
inline const QString kPlanGrupClass = QStringLiteral("BeslenmePlanGrup");
inline const QString kPlanItemClass = QStringLiteral("BeslenmePlanItem");

//! A member of the caller's club; anything else (a staff user, another club's member, no
//! record) is refused as not found.
inline Record memberOf(const RequestContext &context, const QString &id)
{
    std::optional<Record> user =
        id.isEmpty() ? std::nullopt
                     : context.store->get(context.accountNo, QStringLiteral("_User"), id);
    if (!user || user->fields.value(QStringLiteral("isStaff")).toBool(false))
        throw Refusal(404, texts::memberNotFound());
    return *user;
}

//! How a lookup name is compared for duplicates: trimmed, lower case by the Turkish rules.
inline QString sameNameKey(const QString &name)
{
    return QLocale(QLocale::Turkish).toLower(name.trimmed());
}

} // namespace standin::diyetisyen
