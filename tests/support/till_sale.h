/*
 * Builds one completed cart as a JSON body, posts it through core::ApiRequest and hands the reply
 * back to the caller as a plain return value, so a test needs no coroutine of its own.
 */
#pragma once

// A sale at the till as the point of sale posts it, for the tests that follow one sale
// into the back office: the signed-in user's cashier account sells `quantity` of a product at
// `price` to a member, paid in cash.

#include "core/api/api_request.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

namespace markettest {

// An empty `memberId` sends "cari" as null, a sale without a member; the other arguments go out as
// given, unchecked. The account and "staffId" are fixed to the demo club and its administrator,
// whoever is signed in.
inline core::RestResult tillSale(const QString &kasiyerId, const QString &productId,
                                 double quantity, double price, const QString &memberId)
{
    // The line's "uuid" derives from the product, so it repeats from sale to sale; with a single
    // line per cart it stays unique within one.
    const QJsonObject line{{"uuid", QString(QStringLiteral("u-") + productId)},
                           {"product", QJsonObject{{"objectId", productId}}},
                           {"amount", quantity},
                           {"price", price},
                           {"tax", 10},
                           {"discount", 0},
                           {"originalPrice", price},
                           {"discountRate", 0},
                           {"giftProductId", productId},
                           {"isGift", false},
                           {"kupon", QJsonValue::Null},
                           {"branch", QJsonValue::Null},
                           {"depo", QJsonValue::Null}};
    // The payment covers the line exactly, with nothing added for "tax": 2 at 15.0 is paid with
    // 30.0.
    const QJsonObject cash{{"type", "nakit"},
                           {"price", quantity * price},
                           {"subType", ""},
                           {"direction", "in"},
                           {"kupon", QJsonValue::Null}};
    // "orderKey" is made anew on each call, so two calls with the same arguments post two distinct
    // orders.
    const QJsonObject body{
        {"accountModel", QJsonObject{{"accountNo", "100200"},
                                     {"accountName", "Demo"},
                                     {"userData", QJsonObject()}}},
        {"accountNo", "100200"},
        {"cartModel",
         QJsonObject{{"items", QJsonArray{line}},
                     {"payments", QJsonArray{cash}},
                     {"cari", memberId.isEmpty() ? QJsonValue(QJsonValue::Null)
                                                 : QJsonValue(QJsonObject{{"objectId", memberId}})},
                     {"branch", QJsonValue::Null},
                     {"urunKuponlari", QJsonArray()},
                     {"indirimKuponu", QJsonValue::Null}}},
        {"time", QDateTime::currentDateTime().toString(Qt::ISODateWithMs)},
        {"op", "complete"},
        {"source", "market"},
        {"staffId", "userAdmin1"},
        {"orderKey", QUuid::createUuid().toString(QUuid::WithoutBraces)},
        {"rfidNo", QJsonValue::Null},
        {"sunucuDurumu", "no"},
        {"backgroundToken", QJsonValue::Null},
        {"selectedKasiyerId", kasiyerId}};
    core::ApiRequest api;
    // waitFor runs a nested event loop until the reply is in, so a server living in this thread
    // can still answer; `api` stays alive throughout.
    return QCoro::waitFor(
        api.post(QStringLiteral("norvik-market-panel"), QStringLiteral("satis"), body));
}

} // namespace markettest
