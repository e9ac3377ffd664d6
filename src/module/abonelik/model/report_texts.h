#pragma once

// What the membership reports read out of a package movement record and how they show its
// kind: the price and duration of a package assignment, the day amount of a duration update,
// the label of a session-credit movement, and the colours and icons of the movement kinds. Plain
// functions of the record's values (absent values allowed), table-tested in
// tst_abonelik_raporlari and fuzzed in tests/fuzz/abonelik_report_texts.

#include <QColor>
#include <QJsonValue>
#include <QString>

namespace abonelik::rapor {

//! The colour and material icon of a movement kind, with its label (may be empty).
struct KindStyle
{
    QColor colour;
    QString icon;
    QString label;

    bool operator==(const KindStyle &) const = default;
};

//! The price of an assignment's message: the first number (digits, optionally "." and decimals)
//! followed, after optional white space, by the lower-case "try" or by "ücretiyle", as written
//! and followed by " ₺"; "" for none or for a message that is not a text.
QString extractPrice(const QJsonValue &message);
//! The duration of an assignment's message: the first digits followed, after optional white
//! space, by "gün", as "<digits> gün"; "" for none.
QString extractDuration(const QJsonValue &message);
//! The days of a duration update: "addtime" reads "<digits> Gün Eklendi", "removetime"
//! "<digits> Gün Düşürüldü" (case-sensitive, white space optional between the words); the
//! first match as "<digits> gün"; "" for any other type, no message or no match.
QString extractDayAmount(const QJsonValue &message, const QJsonValue &type);
//! The label of a session-credit movement: "Kullanım" for the type "decredit", else "Ekleme" for
//! the direction "in", "Azaltma" for "out", "Diğer" otherwise.
QString operationType(const QJsonValue &direction, const QJsonValue &type);

//! The kind of a logged movement by its exact `type` ("create" green add_circle, "cancel" red
//! cancel, "freeze" blue pause_circle, "unfreeze" orange play_circle, "addtime" purple
//! arrow_upward, "removetime" brown arrow_downward; anything else grey info). The label is the
//! type as it came, "" for none.
KindStyle movementKind(const QJsonValue &type);
//! The kind of a duration update: "addtime" green add_circle_outline "Ekleme", "removetime" red
//! remove_circle_outline "Azaltma", "updateTime" blue edit_calendar "Güncelleme"; otherwise grey
//! schedule without a label.
KindStyle durationKind(const QJsonValue &type);
//! The icon and colour of a credit direction: "in" green add_circle, "out" red remove_circle,
//! else grey swap_horiz (no label).
KindStyle directionKind(const QJsonValue &direction);
//! The colour of an amount by its direction: "in" green, "out" red, else grey.
QColor directionColour(const QJsonValue &direction);

} // namespace abonelik::rapor
